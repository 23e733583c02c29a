#pragma once
// Small builders the interface scenes share: a rect-transformed object, a decoration picture, a
// text label, and UI sprites at the interface's pixel density.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Art.h"
#include "platform/engine/Context.h"
#include "platform/engine/Draw.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "presentation/UIBase.h"
#include "scenes/GameArt.h"

namespace uikit {

inline std::shared_ptr<engine::Sprite> ui(std::shared_ptr<engine::Texture> t) {
  return engine::Sprite::whole(std::move(t), GameArt::kUiPixelsPerUnit);
}

inline engine::GameObject* node(engine::Context& ctx, std::string name, engine::Transform* parent, engine::Vec2 size,
                                engine::Vec2 at = {},
                                engine::RectTransform::Anchor anchor = engine::RectTransform::Anchor::Center) {
  engine::GameObject* go = ctx.createObject(std::move(name), parent);
  auto* rt = go->addComponent<engine::RectTransform>();
  rt->setSize(size.x, size.y);
  rt->anchorTo(anchor, at);
  return go;
}

// An object covering its whole parent.
inline engine::GameObject* layer(engine::Context& ctx, std::string name, engine::Transform* parent) {
  engine::GameObject* go = ctx.createObject(std::move(name), parent);
  go->addComponent<engine::RectTransform>()->stretch();
  return go;
}

// A picture that lets presses through to the buttons around or under it.
inline engine::Image* picture(engine::Context& ctx, std::string name, engine::Transform* parent,
                              std::shared_ptr<engine::Sprite> sprite, engine::Vec2 size, engine::Vec2 at = {},
                              engine::RectTransform::Anchor anchor = engine::RectTransform::Anchor::Center) {
  auto* img = node(ctx, std::move(name), parent, size, at, anchor)->addComponent<engine::Image>();
  img->sprite = std::move(sprite);
  img->raycastTarget = false;
  return img;
}

// A picture that shows nothing yet catches presses: the clear cover over a switch whose own
// picture belongs to another object. Its clearness is in the picture, not in the colour, so a
// panel fading its graphics in to full colour leaves it clear.
inline std::shared_ptr<engine::Sprite> clearPicture() {
  return ui(engine::Art::roundedRect(4, 4, 0, engine::Color::rgb(0xffffff, 0), {}, 0, "clearCover"));
}

struct LabelStyle {
  float size = 28;
  bool bold = true;
  engine::Color color = engine::Color::white();
  std::optional<engine::Color> outline;
  std::optional<engine::Color> shadow;
  engine::TextAlign align = engine::TextAlign::Center;
};

inline engine::Text* label(engine::Context& ctx, std::string name, engine::Transform* parent, std::string text,
                           engine::Vec2 size, engine::Vec2 at, const LabelStyle& s) {
  auto* t = node(ctx, std::move(name), parent, size, at)->addComponent<engine::Text>(std::move(text));
  t->fontSize = s.size;
  t->bold = s.bold;
  t->setColor(s.color);
  t->outline = s.outline;
  t->shadow = s.shadow;
  t->alignment = s.align;
  t->raycastTarget = false;
  return t;
}

// How a panel enters and leaves: what fades (the dim and the box, with all they hold), the box
// that pops from nothing, the title row that drops in from above and the button row that rises
// from below, one button after the other. The rows only move: they fade with the box. `unscaled`
// for panels shown while the game's time is stopped.
struct Motion {
  std::vector<engine::Transform*> fades;
  engine::Transform* box = nullptr;
  std::vector<engine::Transform*> top, bottom;
};
inline UIBase* addMotion(bool unscaled, engine::GameObject& host, const Motion& m) {
  auto* ui = host.addComponent<UIBase>();
  ui->unscaledTime = unscaled;
  for (engine::Transform* t : m.fades) ui->onlyFadeElements.elements.emplace_back(t);
  ui->onlyFadeElements.time = 0.25f;
  ui->onlyFadeElements.elementsDelay = 0;
  if (m.box) ui->scaleElements.elements.emplace_back(m.box);
  ui->scaleElements.time = 0.35f;
  for (engine::Transform* t : m.top) ui->topElements.elements.emplace_back(t);
  ui->topElements.distance = 80;
  ui->topElements.time = 0.3f;
  ui->topElements.Delay = 0.08f;
  ui->topElements.elementsDelay = 0.05f;
  ui->topElements.needFade = false;
  for (engine::Transform* t : m.bottom) ui->bottomElements.elements.emplace_back(t);
  ui->bottomElements.distance = 160;
  ui->bottomElements.time = 0.35f;
  ui->bottomElements.Delay = 0.12f;
  ui->bottomElements.elementsDelay = 0.06f;
  ui->bottomElements.needFade = false;
  return ui;
}

inline engine::Transform* tf(engine::GameObject* go) { return &go->transform(); }
inline engine::Transform* tf(engine::Component* c) { return &c->transform(); }

}  // namespace uikit

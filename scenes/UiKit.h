#pragma once
// Small builders the interface scenes share: a rect-transformed object, a decoration picture, a
// text label, and UI sprites at the interface's pixel density.
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Context.h"
#include "platform/engine/Draw.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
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

}  // namespace uikit

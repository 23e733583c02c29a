#include "platform/device/Toast.h"

#include <algorithm>

#include "platform/engine/Art.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"

namespace device {

namespace {

constexpr float kFadeIn = 0.15f;
constexpr float kFadeOut = 0.35f;
constexpr float kHeight = 64;
constexpr float kFontSize = 28;
// Above every panel and popup of the game's canvases.
constexpr int kSortingOrder = 1000;
// Clear of the banner strip at the bottom centre.
constexpr float kAboveBottom = 150;
constexpr float kUiPixelsPerUnit = 100;

}  // namespace

Toast* Toast::show(engine::Context& ctx, const std::string& text, float seconds) {
  // One at a time: a second message is worth more than the rest of the first.
  for (engine::GameObject* old = ctx.find(kObjectName); old; old = ctx.find(kObjectName)) {
    old->setActive(false);
    ctx.destroy(old);
  }
  engine::Context::Batch batch(ctx);
  engine::GameObject* root = ctx.createObject(kObjectName);
  root->addComponent<engine::Canvas>()->setSortingOrder(kSortingOrder);
  root->addComponent<engine::RectTransform>()->stretch();

  // Wide enough for the text at about 0.55 em a character, within the reference screen.
  const float width = std::clamp(48 + kFontSize * 0.56f * static_cast<float>(text.size()), 240.0f, 1100.0f);
  engine::GameObject* pill = ctx.createObject("toastPlate", &root->transform());
  auto* rt = pill->addComponent<engine::RectTransform>();
  rt->setSize(width, kHeight);
  rt->anchorTo(engine::RectTransform::Anchor::Bottom, {0, kAboveBottom});
  auto* img = pill->addComponent<engine::Image>();
  img->sprite = engine::Sprite::whole(
      engine::Art::roundedRect(static_cast<int>(width), static_cast<int>(kHeight), kHeight / 2,
                               engine::Color::rgb(0x14202e, 0.9f), engine::Color::rgb(0xffffff, 0.85f), 2),
      kUiPixelsPerUnit);
  img->raycastTarget = false;  // a toast never takes a tap meant for what lies under it

  engine::GameObject* line = ctx.createObject("toastText", &pill->transform());
  auto* lrt = line->addComponent<engine::RectTransform>();
  lrt->setSize(width - 32, kHeight - 8);
  lrt->anchorTo(engine::RectTransform::Anchor::Center, {});
  auto* t = line->addComponent<engine::Text>(text);
  t->fontSize = kFontSize;
  t->bold = true;
  t->wrap = false;
  t->raycastTarget = false;

  auto* toast = root->addComponent<Toast>();
  toast->seconds = seconds;
  toast->plate = img;
  toast->label = t;
  toast->setAlpha(0);
  return toast;
}

void Toast::update() {
  age_ += context().time().unscaledDeltaTime;
  const float total = kFadeIn + seconds + kFadeOut;
  if (age_ >= total) {
    gameObject().setActive(false);
    context().destroy(&gameObject());
    return;
  }
  float a = 1;
  if (age_ < kFadeIn) a = age_ / kFadeIn;
  else if (age_ > kFadeIn + seconds) a = 1 - (age_ - kFadeIn - seconds) / kFadeOut;
  setAlpha(a);
}

void Toast::setAlpha(float a) {
  a = std::clamp(a, 0.0f, 1.0f);
  if (engine::Image* p = plate.get()) p->setColor(p->color().withAlpha(a));
  if (engine::Text* l = label.get()) l->setColor(l->color().withAlpha(a));
}

}  // namespace device

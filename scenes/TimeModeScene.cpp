#include "scenes/AdViews.h"
#include "scenes/TimeModeScene.h"

#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Context.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Text.h"
#include "localization/UiText.h"
#include "progress/GoToMainMenu.h"
#include "scenes/GameArt.h"

using namespace engine;

namespace {

void buildTimeMode(Context& ctx) {
  AdViews::setUpScene(ctx);
  GameArt& art = GameArt::get();
  GameObject* cam = ctx.createObject("Main Camera");
  cam->setTag("MainCamera");
  cam->transform().setLocalPosition({0, 0, -10});
  cam->addComponent<Camera>()->orthographicSize = 4.5f;
  GameObject* sky = ctx.createObject("sky");
  auto* r = sky->addComponent<SpriteRenderer>();
  r->sprite = art.sky(ArtWorld::Nature);
  r->size = Vec2{16, 9};

  GameObject* canvas = ctx.createObject("TimeModeCanvas");
  canvas->addComponent<Canvas>();
  GameObject* title = ctx.createObject("title", &canvas->transform());
  auto* trt = title->addComponent<RectTransform>();
  trt->setSize(900, 120);
  trt->anchorTo(RectTransform::Anchor::Center, {0, 80});
  auto* text = title->addComponent<Text>(UiText::text(UiLabel::TimedModeComingSoon));
  text->fontSize = 56;
  text->bold = true;
  text->shadow = Color::rgb(0x000000, 0.35f);

  GameObject* back = ctx.createObject("GoToMenu", &canvas->transform());
  auto* brt = back->addComponent<RectTransform>();
  brt->setSize(110, 110);
  brt->anchorTo(RectTransform::Anchor::Center, {0, -80});
  back->addComponent<Image>()->sprite = art.iconButton(ButtonColor::Red, Icon::Home);
  auto* button = back->addComponent<Button>();
  auto* go = back->addComponent<GoToMainMenu>();
  Ref<GoToMainMenu> ref(go);
  button->bind("GoToMenu", [ref] {
    if (ref) ref->GoToMenu();
  });
}

}  // namespace

void registerTimeModeScene(Context& ctx) { ctx.registerScene("TimeMode", buildTimeMode); }

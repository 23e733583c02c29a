#include "scenes/OfferTemplates.h"

#include <string>
#include <utility>

#include "localization/LocalizatioWatchToContinue.h"
#include "localization/UiText.h"
#include "monetization/Watchvideo.h"
#include "platform/engine/Art.h"
#include "platform/engine/Button.h"
#include "platform/engine/Context.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "presentation/RadialProgress.h"
#include "presentation/UIBase.h"
#include "scenes/GameArt.h"
#include "scenes/UiKit.h"

using namespace engine;
using namespace uikit;

namespace {

GameArt& art() { return GameArt::get(); }

// The card stands to the right of the lost panel (600 wide, centred), clear of its buttons.
constexpr Vec2 kCardAt{462, 10};
constexpr Vec2 kCardSize{270, 400};

std::shared_ptr<Sprite> ring(int d, Color color = Color::rgb(0xffd23f), std::string name = "countdownRing") {
  return ui(Art::disc(d, Color::rgb(0xffffff, 0), color, 12, std::move(name)));
}

// The offer enters after the lost panel has popped: it slides in from the right (the side it
// stands on) and fades, over unscaled time like the panel it belongs to.
void enterFromTheRight(GameObject& go, float delay) {
  auto* motion = go.addComponent<UIBase>();
  motion->unscaledTime = true;
  motion->rightElements.elements.emplace_back(&go.transform());
  motion->rightElements.distance = 220;
  motion->rightElements.time = 0.45f;
  motion->rightElements.Delay = delay;
}

GameObject* watchVideoPanel(Context& ctx, Transform* parent) {
  GameObject* card = node(ctx, "WatchVideoPanel", parent, kCardSize, kCardAt);
  constexpr int pad = GameArt::kPanelShadowPad;
  picture(ctx, "frame", &card->transform(),
          art().panel(static_cast<int>(kCardSize.x) + 2 * pad, static_cast<int>(kCardSize.y) + 2 * pad),
          {kCardSize.x + 2 * pad, kCardSize.y + 2 * pad});
  label(ctx, "offerTitle", &card->transform(), UiText::text(UiLabel::ContinueTitle), {240, 56},
        {0, kCardSize.y / 2 - GameArt::kPanelHeader / 2.0f},
        {34, true, Color::white(), Color::rgb(0x8a4a10), Color::rgb(0x000000, 0.3f)});

  // What the video gives: the clock back with fifteen seconds.
  GameObject* gift = node(ctx, "offerGift", &card->transform(), {170, 54}, {0, 86});
  auto* giftPlate = gift->addComponent<Image>();
  giftPlate->sprite = ui(Art::roundedRect(170, 54, 27, Color::rgb(0x1d3557, 0.9f), Color::rgb(0xffffff, 0.9f), 3));
  giftPlate->raycastTarget = false;
  picture(ctx, "giftClock", &gift->transform(), art().clockBackground(), {38, 42}, {-50, 1});
  label(ctx, "giftSeconds", &gift->transform(), UiText::text(UiLabel::ContinueSeconds), {100, 46}, {16, 0},
        {30, true, Color::rgb(0xffd23f), {}, Color::rgb(0x000000, 0.4f)});

  // The watch button inside the ring that counts the offer down.
  // The track's faintness is in its picture, so the card's fade brings it back just as faint.
  picture(ctx, "ringTrack", &card->transform(), ring(176, Color::rgb(0x8a5a2b, 0.25f), "countdownTrack"), {176, 176},
          {0, -40});
  Image* bar = picture(ctx, "LoadingBar", &card->transform(), ring(176), {176, 176}, {0, -40});
  bar->type = Image::Type::Filled;
  bar->fillMethod = Image::FillMethod::Radial360;
  bar->fillAmount = 0;
  auto* countdown = card->addComponent<RadialProgress>();
  countdown->LoadingBar = bar;
  countdown->currentValue = 0;
  countdown->speed = 100 / OfferTemplates::kOfferSeconds;

  GameObject* press = node(ctx, "WatchVideoPanel/TaskOnClick", &card->transform(), {132, 132}, {0, -40});
  press->addComponent<Image>()->sprite = art().iconButton(ButtonColor::Green, Icon::Play);
  auto* watch = press->addComponent<Watchvideo>();
  Ref<Watchvideo> w(watch);
  press->addComponent<Button>()->bind("TaskOnClick", [w] {
    if (w) w->TaskOnClick();
  });
  enterFromTheRight(*card, 0.25f);
  return card;
}

GameObject* rewardText(Context& ctx, Transform* parent) {
  Text* t = label(ctx, "rewardText", parent, "", {250, 70}, {kCardAt.x, kCardAt.y - 160},
                  {22, true, Color::rgb(0x6b4420), {}, {}});
  t->gameObject().addComponent<LocalizatioWatchToContinue>();
  enterFromTheRight(t->gameObject(), 0.3f);
  return &t->gameObject();
}

GameObject* continueVideoPopUp(Context& ctx, Transform* parent) {
  GameObject* popup = node(ctx, "continueVideoPopUp", parent, {420, 160});
  popup->addComponent<Image>()->sprite = art().panel(420, 160);
  Text* t =
      label(ctx, "continuePrompt", &popup->transform(), "", {380, 100}, {}, {26, true, Color::rgb(0x6b4420), {}, {}});
  t->gameObject().addComponent<LocalizatioWatchToContinue>();
  return popup;
}

}  // namespace

namespace OfferTemplates {

void registerAll(Context& ctx) {
  ctx.registerTemplate("WatchVideoPanel", watchVideoPanel);
  ctx.registerTemplate("rewardText", rewardText);
  ctx.registerTemplate("continueVideoPopUp", continueVideoPopUp);
}

}  // namespace OfferTemplates

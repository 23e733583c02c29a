/*
 * Builds the four ad views out of the game's own pictures and registers them as templates under
 * the names the built-in network uses. Each builder makes a separate root canvas, adds its
 * pictures and buttons, and returns the root; no button gets a handler here. setUpScene() is the
 * entry point: it registers the templates and then creates the ad manager. The only state kept
 * between two showings is the counter that picks the next promotion.
 */
#include "scenes/AdViews.h"

#include <cmath>
#include <memory>

#include "localization/UiText.h"
#include "monetization/AdsLovingManager.h"
#include "platform/ads/BuiltInNetwork.h"
#include "platform/engine/Art.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Context.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "scenes/GameArt.h"
#include "scenes/UiKit.h"

using namespace engine;
using namespace uikit;

namespace {

GameArt& art() { return GameArt::get(); }

// A screen of its own above everything else.
GameObject* overlay(Context& ctx, const char* name, int order) {
  // Created as a root of its own, so the sorting order alone decides what it covers.
  GameObject* root = ctx.createObject(name);
  root->addComponent<Canvas>()->setSortingOrder(order);
  return root;
}

// The clip's picture: a ball flies from the slingshot side in an arc and knocks the bottle off,
// over and over, on the ad network's own clock (it plays while the game is paused too).
class AdClip : public Component {
 public:
  // Set by rewardedVideo() after the component is added; update() checks each one, so a missing
  // picture is skipped and the other still moves.
  Ref<RectTransform> ball, bottle;
  // Start and impact points of the ball, in the frame's coordinates. They agree with where
  // rewardedVideo() places the pictures: the ball at (-250, -40) and the bottle 40 to the right of
  // the impact, at (240, 10).
  Vec2 from{-250, -40}, to{200, 10};
  float period = 1.6f;

  void update() override {
    // Position within the current throw, from 0 up to but not including 1. At 4.0 seconds the
    // remainder over 1.6 is 0.8, so t is 0.5.
    float t = std::fmod(static_cast<float>(context().time().unscaledTime), period) / period;
    // The flight takes the first 0.6 of the throw and then holds at 1, so the ball rests at the
    // impact point while the bottle falls. For t = 0.5 fly is about 0.83 and x is about 125.
    float fly = std::min(1.0f, t / 0.6f);
    if (RectTransform* b = ball.get()) {
      Vec2 p = from + (to - from) * fly;
      // Half a sine wave on top of the straight path: nothing at either end and 150 at the middle,
      // where the ball passes (-25, 135).
      p.y += std::sin(fly * 3.14159f) * 150;
      b->anchorTo(RectTransform::Anchor::Center, p);
    }
    if (RectTransform* bt = bottle.get()) {
      // Knocked over and away once the ball arrives; back on its plank for the next throw.
      float hit = t < 0.6f ? 0 : (t - 0.6f) / 0.4f;
      // A throw with a small lift and a growing fall. At hit 0 the bottle stands at (240, 10), at
      // 0.5 it is at (320, -30), and near 1 it approaches (400, -190).
      bt->anchorTo(RectTransform::Anchor::Center, {to.x + 40 + 160 * hit, to.y + 40 * hit - 240 * hit * hit});
      // The turn grows with the same fraction, so at hit 0 the bottle is upright again without a
      // separate reset.
      bt->transform().setLocalRotation(-200 * hit);
    }
  }
};

void badge(Context& ctx, Transform* parent, Vec2 at) {
  GameObject* b = node(ctx, "adBadge", parent, {54, 30}, at);
  auto* img = b->addComponent<Image>();
  img->sprite = ui(Art::roundedRect(54, 30, 8, Color::rgb(0xffd23f), Color::rgb(0x8a5a00), 2));
  // The badge is only a mark; presses go to whatever lies behind it.
  img->raycastTarget = false;
  label(ctx, "adBadgeText", &b->transform(), UiText::text(UiLabel::AdBadge), {50, 28}, {},
        {18, true, Color::rgb(0x5a3a00), {}, {}});
}

// Returns the button without a handler. The object's name is the same in every view that has one,
// so it is told apart only by its parent view.
Button* closeButton(Context& ctx, Transform* parent, Vec2 at, float size) {
  GameObject* go = node(ctx, "closeAd", parent, {size, size}, at);
  go->addComponent<Image>()->sprite = art().iconButton(ButtonColor::Grey, Icon::Close);
  return go->addComponent<Button>();
}

// ---- interstitial: one of three promotions, in turn ----
struct Promo {
  ArtWorld world;
  UiLabel title, pitch;
};
// The picture and the texts are chosen separately: the first entry promotes the timed mode but
// borrows the Nature scenery. registerAll() takes the turn modulo 3, so a change in the number of
// entries has to be made there too.
constexpr Promo kPromos[] = {{ArtWorld::Nature, UiLabel::AdPromoTimedTitle, UiLabel::AdPromoTimedPitch},
                             {ArtWorld::Desert, UiLabel::AdPromoDesertTitle, UiLabel::AdPromoDesertPitch},
                             {ArtWorld::Snow, UiLabel::AdPromoSnowTitle, UiLabel::AdPromoSnowPitch}};

GameObject* interstitial(Context& ctx, const Promo& promo) {
  GameObject* root = overlay(ctx, ads::BuiltInNetwork::kInterstitialView, AdViews::kSortingOrder);
  GameObject* screen = layer(ctx, "adScreen", &root->transform());
  // Catches every press, so nothing under the ad is pressed through it.
  screen->addComponent<Image>()->setColor(Color::rgb(0x0b1420, 0.88f));

  constexpr float w = 820, h = 520;
  GameObject* card = node(ctx, "adCard", &screen->transform(), {w, h});
  auto* cardImg = card->addComponent<Image>();
  cardImg->sprite =
      ui(Art::roundedRect(static_cast<int>(w), static_cast<int>(h), 26, Color::rgb(0xfff6e0), Color::rgb(0xffffff), 4));
  // The card takes no presses itself; the full-screen image behind it does.
  cardImg->raycastTarget = false;
  // The promoted world, as a window into it.
  GameObject* view = node(ctx, "adPicture", &card->transform(), {w - 40, 260}, {0, 110});
  view->addComponent<Image>()->sprite = art().sky(promo.world);
  view->getComponent<Image>()->raycastTarget = false;
  picture(ctx, "adHills", &view->transform(), art().farHills(promo.world), {w - 40, 130}, {0, -65});
  picture(ctx, "adGround", &view->transform(), art().ground(promo.world), {w - 40, 50}, {0, -105});
  // Three looks of the same skin stand side by side, 56 apart, at x = 150, 206 and 262.
  for (int i = 0; i < 3; ++i)
    picture(ctx, "adBottle", &view->transform(), art().bottle(0, i), {46, 110}, {150.0f + 56 * i, -30});
  picture(ctx, "adBall", &view->transform(), art().ball(), {54, 54}, {-210, 20});
  badge(ctx, &card->transform(), {-w / 2 + 50, h / 2 - 34});

  label(ctx, "adTitle", &card->transform(), UiText::text(promo.title), {w - 80, 64}, {0, -60},
        {46, true, Color::white(), Color::rgb(0x8a4a10), Color::rgb(0x000000, 0.3f)});
  label(ctx, "adPitch", &card->transform(), UiText::text(promo.pitch), {w - 120, 80}, {0, -132},
        {26, true, Color::rgb(0x6b4420), {}, {}});
  GameObject* play = node(ctx, "adClick", &card->transform(), {260, 76}, {0, -h / 2 + 56});
  play->addComponent<Image>()->sprite = art().wideButton(ButtonColor::Green);
  play->addComponent<Button>();
  label(ctx, "adPlayCaption", &play->transform(), UiText::text(UiLabel::Play), {240, 64}, {},
        {32, true, Color::white(), Color::rgb(0x2f7d1c), {}});
  // Centred 6 units in from the corner with a size of 76, so the button reaches beyond the card's
  // edge.
  closeButton(ctx, &card->transform(), {w / 2 - 6, h / 2 - 6}, 76);
  return root;
}

// ---- rewarded clip ----
GameObject* rewardedVideo(Context& ctx) {
  GameObject* root = overlay(ctx, ads::BuiltInNetwork::kRewardedView, AdViews::kSortingOrder);
  GameObject* screen = layer(ctx, "adScreen", &root->transform());
  screen->addComponent<Image>()->setColor(Color::rgb(0x000000, 0.94f));

  constexpr float w = 900, h = 506;
  GameObject* frame = node(ctx, "adFrame", &screen->transform(), {w, h}, {0, 20});
  frame->addComponent<Image>()->sprite = art().sky(ArtWorld::Nature);
  frame->getComponent<Image>()->raycastTarget = false;
  picture(ctx, "adHills", &frame->transform(), art().farHills(ArtWorld::Nature), {w, 220}, {0, -120});
  picture(ctx, "adGround", &frame->transform(), art().ground(ArtWorld::Nature), {w, 80}, {0, -213});
  picture(ctx, "adPlank", &frame->transform(), art().plank(Wood::Light), {220, 30}, {230, -60});
  Image* bottle = picture(ctx, "adBottle", &frame->transform(), art().bottle(0, 0), {50, 120}, {240, 10});
  Image* ball = picture(ctx, "adBall", &frame->transform(), art().ball(), {58, 58}, {-250, -40});
  // Added to the frame after both pictures exist, because it needs their rects. It moves them
  // relative to that frame.
  auto* clip = frame->addComponent<AdClip>();
  clip->ball = ball->rectTransform();
  clip->bottle = bottle->rectTransform();
  badge(ctx, &frame->transform(), {-w / 2 + 44, h / 2 - 30});
  label(ctx, "adVideoTitle", &frame->transform(), UiText::text(UiLabel::AdVideoTitle), {500, 56}, {0, h / 2 - 40},
        {34, true, Color::white(), Color::rgb(0x1d3557), {}});

  // Under the clip: how much is left.
  GameObject* track = node(ctx, "adTrack", &screen->transform(), {w, 12}, {0, -h / 2 + 4});
  track->addComponent<Image>()->setColor(Color::rgb(0xffffff, 0.25f));
  track->getComponent<Image>()->raycastTarget = false;
  // No sprite, so the bar is plain colour. Filled horizontally from an amount of 0, it starts
  // empty, and nothing in this builder advances it.
  Image* bar = picture(ctx, "adProgress", &track->transform(), nullptr, {w, 12});
  bar->setColor(Color::rgb(0xffd23f));
  bar->type = Image::Type::Filled;
  bar->fillMethod = Image::FillMethod::Horizontal;
  bar->fillAmount = 0;
  label(ctx, "adRewardIn", &screen->transform(), UiText::text(UiLabel::AdVideoRewardIn), {200, 44}, {-40, -h / 2 - 34},
        {26, true, Color::rgb(0xdddddd), {}, {}, TextAlign::Right});
  // Starts as an empty text, to be filled while the clip runs. Left alignment against the
  // right-aligned label before it keeps the two together when the number loses a digit.
  label(ctx, "adCountdown", &screen->transform(), "", {80, 44}, {112, -h / 2 - 34},
        {30, true, Color::rgb(0xffd23f), {}, {}, TextAlign::Left});
  // Placed inside the frame this time: its centre is 34 in from the corner and its half size is
  // 30.
  closeButton(ctx, &frame->transform(), {w / 2 - 34, h / 2 - 34}, 60);
  return root;
}

// ---- banner and MRec at the bottom centre ----
GameObject* banner(Context& ctx) {
  // One order below the full-screen views, so an interstitial or a clip covers the banner.
  GameObject* root = overlay(ctx, ads::BuiltInNetwork::kBannerView, AdViews::kSortingOrder - 1);
  // Narrow enough to leave the menu's corner buttons and the shop free.
  constexpr float w = 560, h = 80;
  GameObject* strip = node(ctx, "adBackground", &root->transform(), {w, h}, {0, 0}, RectTransform::Anchor::Bottom);
  strip->addComponent<Image>();  // its colour is the banner background the SDK is given
  // 8 units smaller than the strip each way, which leaves a rim of 4 where the background colour
  // shows.
  GameObject* click = node(ctx, "adBanner/adClick", &strip->transform(), {w - 8, h - 8});
  click->addComponent<Image>()->sprite = ui(Art::roundedRect(static_cast<int>(w - 8), static_cast<int>(h - 8), 14,
                                                             Color::rgb(0x2b5d8a), Color::rgb(0xffd23f), 3));
  click->addComponent<Button>();
  badge(ctx, &click->transform(), {-w / 2 + 44, 0});
  picture(ctx, "adBall", &click->transform(), art().ball(), {44, 44}, {-w / 2 + 104, 0});
  picture(ctx, "adBottle", &click->transform(), art().bottle(0, 1), {26, 62}, {w / 2 - 50, 0});
  // The width is what remains between the pictures: 330 centred on 24 spans -141 to 189, while the
  // ball ends at -154 and the bottle begins at 217.
  label(ctx, "adBannerLine", &click->transform(), UiText::text(UiLabel::AdBannerLine), {w - 230, 64}, {24, 0},
        {20, true, Color::white(), Color::rgb(0x1d3557), {}});
  return root;
}

GameObject* mrec(Context& ctx) {
  GameObject* root = overlay(ctx, ads::BuiltInNetwork::kMRecView, AdViews::kSortingOrder - 1);
  GameObject* box =
      node(ctx, "adMRec/adClick", &root->transform(), {300, 250}, {0, 100}, RectTransform::Anchor::Bottom);
  box->addComponent<Image>()->sprite = art().sky(ArtWorld::Snow);
  // The whole rectangle is the button, so there is no separate caption or close button.
  box->addComponent<Button>();
  badge(ctx, &box->transform(), {-116, 100});
  label(ctx, "adMRecTitle", &box->transform(), UiText::text(UiLabel::AdPromoSnowTitle), {280, 60}, {0, -70},
        {28, true, Color::white(), Color::rgb(0x1d3557), {}});
  return root;
}

}  // namespace

namespace AdViews {

void registerAll(Context& ctx) {
  if (ctx.hasTemplate(ads::BuiltInNetwork::kInterstitialView)) return;  // the promotions keep their turn
  // Shared ownership lets the counter outlive this call inside the stored template.
  auto turn = std::make_shared<int>(0);
  ctx.registerTemplate(ads::BuiltInNetwork::kInterstitialView, [turn](Context& c, Transform*) {
    // The counter is read before it is raised, so the turns run 0, 1, 2 and then 3 % 3 = 0 again.
    const Promo& p = kPromos[static_cast<size_t>((*turn)++ % 3)];
    return interstitial(c, p);
  });
  ctx.registerTemplate(ads::BuiltInNetwork::kRewardedView, [](Context& c, Transform*) { return rewardedVideo(c); });
  ctx.registerTemplate(ads::BuiltInNetwork::kBannerView, [](Context& c, Transform*) { return banner(c); });
  ctx.registerTemplate(ads::BuiltInNetwork::kMRecView, [](Context& c, Transform*) { return mrec(c); });
}

}  // namespace AdViews

void AdViews::setUpScene(Context& ctx) {
  // Registered before the manager is created, so the views are already known by name when it
  // starts.
  registerAll(ctx);
  AdsLovingManager::create(ctx);
}

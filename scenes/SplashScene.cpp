#include "scenes/AdViews.h"
#include "scenes/SplashScene.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Text.h"
#include "localization/UiText.h"
#include "presentation/CountDownSplash.h"
#include "presentation/CurvedText.h"
#include "presentation/Fadeoutsplash.h"
#include "progress/SceneLoader.h"
#include "scenes/GameArt.h"

using namespace engine;

namespace {

// Shows an object a while after the scene opens.
class RevealAfter : public Component {
 public:
  RevealAfter(GameObject* target, float delay) : target_(target), delay_(delay) {}
  void start() override { startCoroutine(reveal()); }

 private:
  Sequence reveal() {
    co_await WaitForSeconds{delay_};
    if (target_) target_->setActive(true);
  }
  Ref<GameObject> target_;
  float delay_;
};


constexpr float kViewHalfHeight = 4.5f;  // a 16 x 9 world view
constexpr float kGroundY = -3.2f;        // the grass line

SpriteRenderer* look(Context& ctx, const char* name, std::shared_ptr<Sprite> sprite, Vec3 at, Vec2 size,
                     int order) {
  GameObject* go = ctx.createObject(name);
  go->transform().setLocalPosition(at);
  auto* r = go->addComponent<SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->size = size;
  r->sortingOrder = order;
  return r;
}

void buildSplash(Context& ctx) {
  AdViews::setUpScene(ctx);
  GameArt& art = GameArt::get();

  // ---- camera and scenery ----
  GameObject* camObj = ctx.createObject("Main Camera");
  camObj->setTag("MainCamera");
  camObj->transform().setLocalPosition({0, 0, -10});
  camObj->addComponent<Camera>()->orthographicSize = kViewHalfHeight;

  look(ctx, "sky", art.sky(ArtWorld::Nature), {0, 0, 0}, {16, 9}, -100)->sortingLayer = SortingLayers::Background;
  look(ctx, "farHills", art.farHills(ArtWorld::Nature), {0, -4.6f, 0}, {16, 5}, -90)->sortingLayer =
      SortingLayers::Background;
  look(ctx, "nearHills", art.nearHills(ArtWorld::Nature), {0, -5.2f, 0}, {16, 4}, -80)->sortingLayer =
      SortingLayers::Background;
  // The ground the scene stands on: its grass line at kGroundY, soil down past the screen's edge.
  for (int i = 0; i < 4; ++i)
    look(ctx, "ground", art.ground(ArtWorld::Nature), {-6.0f + 4.0f * static_cast<float>(i), kGroundY, 0},
         {4.02f, 1.8f}, 0);
  // A slingshot with its ball waiting at its foot, and three bottles on a plank across two crates.
  look(ctx, "slingshotBack", art.slingshotBack(), {-4.6f, kGroundY, 0}, {0.9f, 1.55f}, 4);
  look(ctx, "slingshotFront", art.slingshotFront(), {-4.6f, kGroundY, 0}, {0.9f, 1.55f}, 12);
  look(ctx, "ball", art.ball(), {-3.7f, kGroundY + 0.45f, 0}, {0.9f, 0.9f}, 10);
  constexpr float kCrate = 0.9f, kPlankHeight = 0.28f;
  for (float x : {2.45f, 4.55f})
    look(ctx, "crate", art.crate(), {x, kGroundY + kCrate / 2, 0}, {kCrate, kCrate}, 5);
  const float shelfTop = kGroundY + kCrate + kPlankHeight;
  look(ctx, "shelf", art.plank(Wood::Light), {3.5f, shelfTop - kPlankHeight / 2, 0}, {3.4f, kPlankHeight}, 6);
  for (int i = 0; i < 3; ++i)
    look(ctx, "bottle", art.bottle(0, i), {2.6f + 0.9f * static_cast<float>(i), shelfTop + 0.65f, 0}, {0.5f, 1.3f},
         10);

  // ---- the game's name ----
  GameObject* canvasObj = ctx.createObject("SplashCanvas");
  canvasObj->addComponent<Canvas>();
  GameObject* title = ctx.createObject("title", &canvasObj->transform());
  auto* trt = title->addComponent<RectTransform>();
  trt->setSize(900, 160);
  trt->anchorTo(RectTransform::Anchor::Top, {0, -170});
  // The name arches over the scene: a circle of 1100 px, 52 degrees of it wide.
  auto* text = title->addComponent<CurvedText>(UiText::text(UiLabel::SplashTitle));
  text->radius = 11;
  text->wrapAngle = 52;
  text->fontSize = 110;
  text->bold = true;
  text->outline = Color::rgb(0x1d3b5c);
  text->shadow = Color::rgb(0x000000, 0.35f);
  text->raycastTarget = false;

  // A line under the name that comes in a moment later.
  GameObject* tagline = ctx.createObject("tagline", &canvasObj->transform());
  auto* lrt = tagline->addComponent<RectTransform>();
  lrt->setSize(900, 60);
  // Below the ends of the arched name.
  lrt->anchorTo(RectTransform::Anchor::Top, {0, -345});
  auto* line = tagline->addComponent<Text>(UiText::text(UiLabel::SplashTagline));
  line->fontSize = 40;
  line->bold = true;
  line->shadow = Color::rgb(0x000000, 0.35f);
  line->raycastTarget = false;
  tagline->setActive(false);
  canvasObj->addComponent<RevealAfter>(tagline, 0.8f);

  // ---- the countdown, behind a white flash that fades away ----
  SpriteRenderer* flash = look(ctx, "splash", nullptr, {0, 0, 0}, {16, 9}, 1000);
  GameObject& splash = flash->gameObject();
  splash.addComponent<Fadeoutsplash>();
  splash.addComponent<CountDownSplash>()->timeLeft = kSplashCountdown;

  // The loader is made once here and then outlives every scene.
  SceneLoader::create(ctx, art.ball(), art.ball());
}

}  // namespace

void registerSplashScene(Context& ctx) { ctx.registerScene("Splash", buildSplash); }

/*
 * Builds a demo scene wholly in code. The scene builder makes the pictures, camera, ground, walls
 * and interface, then hands the pictures, the counter label and the hint to a director component.
 * From there the director does the work: its opening rain, a press in the world and the button all
 * end in the same drop method, which creates a body and updates the count. Textures, kinds, tilts
 * and spins draw on the context's one seeded generator, so adding, removing or reordering a draw
 * changes everything that comes after it.
 */
#include "app/Showcase.h"

#include <memory>

#include "platform/engine/Art.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Context.h"
#include "platform/engine/Image.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Synth.h"
#include "platform/engine/Text.h"
#include "platform/engine/UIEvents.h"
#include "platform/tween/Tween.h"

namespace app {

namespace {

using namespace engine;

// Pictures of the showcase, made once per scene load.
struct Pictures {
  // The last number given to each sprite is pixels per world unit, and the colliders in dropBody
  // rely on it: the ball is 96 / 160 = 0.6 units across for a radius of 0.3, and the bottle 40 x
  // 110 at 100 is 0.4 x 1.1. Change a picture's size and its collider must follow.
  std::shared_ptr<Sprite> sky, hills, ground, crate, ball, bottle, button;
  explicit Pictures(Random& rnd) {
    sky = Sprite::whole(Art::verticalGradient(64, 256, Color::rgb(0x5fb8f0), Color::rgb(0xd8f1ff), "sky"), 12.8f);
    ground = Sprite::whole(Art::grass(512, 96, Color::rgb(0x5c9e31), Color::rgb(0x9bd45a), rnd.next(), "ground"), 25.6f);
    crate = Sprite::whole(Art::woodGrain(96, 96, Color::rgb(0xd9a35f), Color::rgb(0x9c6a33), rnd.next(), "crate"), 96);
    ball = Sprite::whole(Art::disc(96, Color::rgb(0xe2473b), Color::rgb(0x8f2119), 5, "ball"), 160);
    bottle = Sprite::whole(Art::roundedRect(40, 110, 14, Color::rgb(0x58c98f, 0.8f), Color::rgb(0x1e7d52), 3, "bottle"), 100);
    button = Sprite::whole(Art::roundedRect(260, 84, 28, Color::rgb(0xffb636), Color::rgb(0xb86e00), 4, "button"), 100);
    const Vec2 hill[] = {{0, 200}, {90, 80}, {200, 140}, {330, 40}, {460, 120}, {512, 90}, {512, 200}};
    hills = Sprite::whole(Art::polygon(512, 200, hill, Color::rgb(0x7cc46a), "hills"), 25.6f);
  }
};

// Returns the object so that a caller can build on it, as the ground does with its tag and
// collider.
GameObject* decoration(Context& ctx, const char* name, std::shared_ptr<Sprite> sprite, Vec3 at, Vec3 scale, int layer) {
  GameObject* go = ctx.createObject(name);
  go->transform().setLocalPosition(at);
  go->transform().setLocalScale(scale);
  auto* r = go->addComponent<SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->sortingLayer = layer;
  return go;
}

// Drops a body of one of three kinds; what falls is decided by the seeded generator.
void dropBody(Context& ctx, const Pictures& pics, Vec2 at) {
  // Draws come in a fixed order: kind, tilt, then spin at the end. Whatever is neither 0 nor 1
  // becomes a bottle.
  int kind = ctx.random().range(0, 3);
  GameObject* go = ctx.createObject(kind == 0 ? "crate" : kind == 1 ? "ball" : "bottle");
  go->transform().setLocalPosition({at.x, at.y, 0});
  go->transform().setLocalRotation(ctx.random().range(-40.0f, 40.0f));
  auto* r = go->addComponent<SpriteRenderer>();
  r->sortingOrder = 5;
  auto* body = go->addComponent<Rigidbody>(BodyType::Dynamic);
  if (kind == 0) {
    r->sprite = pics.crate;
    go->addComponent<BoxCollider>(Vec2{1, 1})->setFriction(0.6f);
  } else if (kind == 1) {
    r->sprite = pics.ball;
    auto* c = go->addComponent<CircleCollider>(0.3f);
    c->setBounciness(0.4f);
  } else {
    r->sprite = pics.bottle;
    go->addComponent<BoxCollider>(Vec2{0.4f, 1.1f});
  }
  body->setAngularVelocity(ctx.random().range(-90.0f, 90.0f));
}

// Drops bodies on a steady beat, counts them on a label, and lets a click in the world drop one
// where the pointer is.
class ShowcaseDirector : public Component {
 public:
  std::shared_ptr<Pictures> pics;
  Ref<Text> counter;
  Ref<GameObject> hint;
  int dropped = 0;

  // The first drop reads pics unchecked, so the scene builder must have filled the fields before
  // this runs.
  void start() override {
    startCoroutine(rain(12));
    invoke("showHint", 1.0f);
  }
  void update() override {
    Input& in = context().input();
    auto* ui = context().findService<UIEvents>();
    // A press over the interface is left to the interface, so pressing the button does not also
    // drop a body behind it. With no UIEvents service, every press counts as one in the world.
    if (in.pointerDown() && !(ui && ui->pointerOverUI())) {
      if (Camera* cam = Camera::main(context())) {
        Vec3 w = cam->screenToWorldPoint(Vec3(in.pointerPosition()));
        drop({w.x, w.y});
      }
    }
  }
  void showHint() {
    if (hint) hint->setActive(true);
  }
  // invoke in start() names its method by string, so the name there and the one in this table must
  // change together.
  std::span<const NamedMethod> methods() const override {
    static const auto table = methodTable<ShowcaseDirector>({{"showHint", &ShowcaseDirector::showHint}});
    return table;
  }
  // With n = 12 there are eleven waits between the first and last drop, about 11 x 0.35 = 3.85
  // seconds.
  Sequence rain(int n) {
    for (int i = 0; i < n; ++i) {
      drop({context().random().range(-6.0f, 6.0f), 6.0f});
      co_await WaitForSeconds{0.35f};
    }
  }
  // Every drop goes through here, which keeps the label in step with the count. The count is of
  // bodies dropped, and the label may be gone without stopping the drop.
  void drop(Vec2 at) {
    dropBody(context(), *pics, at);
    ++dropped;
    if (counter) counter->setText("Bodies: " + std::to_string(dropped));
  }
};

// Offsets have y pointing up, so a label at the top takes a negative y to move inward and one at
// the bottom a positive y.
Text* label(Context& ctx, const char* name, Transform* parent, std::string text, RectTransform::Anchor where, Vec2 offset,
            Vec2 size, float fontSize) {
  GameObject* go = ctx.createObject(name, parent);
  auto* rt = go->addComponent<RectTransform>();
  rt->setSize(size.x, size.y);
  rt->anchorTo(where, offset);
  auto* t = go->addComponent<Text>(std::move(text));
  t->fontSize = fontSize;
  t->shadow = Color::rgb(0x000000, 0.35f);
  return t;
}

void buildShowcase(Context& ctx) {
  ctx.service<PhysicsWorld>();
  auto pics = std::make_shared<Pictures>(ctx.random());

  GameObject* camObj = ctx.createObject("Main Camera");
  camObj->setTag("MainCamera");
  camObj->transform().setLocalPosition({0, 0.5f, -10});
  auto* cam = camObj->addComponent<Camera>();
  cam->orthographicSize = 5.4f;
  cam->backgroundColor = Color::rgb(0x8fd0f5);

  decoration(ctx, "sky", pics->sky, {0, 0.5f, 0}, {4, 1, 1}, SortingLayers::Background);
  decoration(ctx, "hills", pics->hills, {0, -2.4f, 0}, {1.2f, 1, 1}, SortingLayers::Background + 1);
  GameObject* ground = decoration(ctx, "ground", pics->ground, {0, -4.4f, 0}, {1.2f, 1, 1}, SortingLayers::Default);
  ground->setTag("ground");
  // The points are relative to the ground object, so the surface lies at -4.4 + 1.6 = -2.8 in the
  // world, and its ends reach past the walls at x = -10 and 10.
  ground->addComponent<EdgeCollider>()->setPoints({{-12, 1.6f}, {12, 1.6f}});
  for (float x : {-10.0f, 10.0f}) {
    // The walls have a collider but no picture. Their inner faces are at 10 - 0.25 = 9.75 either
    // side, well outside the -6 to 6 range where the rain and the button drop bodies.
    GameObject* wall = ctx.createObject("borderwall");
    wall->transform().setLocalPosition({x, 0, 0});
    wall->addComponent<BoxCollider>(Vec2{0.5f, 30});
  }

  // Interface: a title, a line of text in several scripts, a counter, a hint and a button.
  GameObject* canvasObj = ctx.createObject("Canvas");
  canvasObj->addComponent<Canvas>();
  Transform* ui = &canvasObj->transform();
  label(ctx, "title", ui, "Vantrelo", RectTransform::Anchor::TopLeft, {30, -20}, {360, 70}, 52)->bold = true;
  label(ctx, "scripts", ui, "Hello · Привет · مرحبا 2026 · 你好 · こんにちは", RectTransform::Anchor::Top, {0, -100},
        {900, 50}, 30);
  Text* counter = label(ctx, "counter", ui, "Bodies: 0", RectTransform::Anchor::TopRight, {-30, -30}, {300, 50}, 30);
  GameObject* hint = &label(ctx, "hint", ui, "Click the sky to drop a ball, or press the button",
                            RectTransform::Anchor::Bottom, {0, 40}, {900, 40}, 24)
                          ->gameObject();
  // Hidden until the director's showHint turns it on, one second after it starts.
  hint->setActive(false);

  GameObject* btnObj = ctx.createObject("dropMore", ui);
  auto* brt = btnObj->addComponent<RectTransform>();
  brt->setSize(260, 84);
  brt->anchorTo(RectTransform::Anchor::BottomRight, {-40, 40});
  btnObj->addComponent<Image>()->sprite = pics->button;
  auto* button = btnObj->addComponent<Button>();
  Text* caption = label(ctx, "caption", &btnObj->transform(), "Drop more", RectTransform::Anchor::Center, {}, {240, 70}, 30);
  caption->bold = true;
  // The caption covers most of the button, so it must not take the pointer in the button's place.
  caption->raycastTarget = false;
  auto* click = btnObj->addComponent<AudioSource>();
  click->playOnAwake = false;
  click->clip = Synth::click();

  GameObject* director = ctx.createObject("director");
  auto* d = director->addComponent<ShowcaseDirector>();
  d->pics = pics;
  d->counter = counter;
  d->hint = hint;
  // The callback holds Refs and tests each one before use, so a press does not touch a sound,
  // transform or director that has been destroyed.
  Ref<ShowcaseDirector> dref(d);
  Ref<AudioSource> cref(click);
  Ref<Transform> bref(&btnObj->transform());
  // One press drops six bodies, each with its own random x: after the full rain of 12 and no other
  // drops, the label goes to 18.
  button->onClick.push_back([dref, cref, bref] {
    if (cref) cref->play();
    if (bref) tween::punchScale(*bref, {0.15f, 0.15f, 0}, 0.3f);
    if (auto* dir = dref.get())
      for (int i = 0; i < 6; ++i) dir->drop({dir->context().random().range(-6.0f, 6.0f), 6.5f});
  });
}

}  // namespace

void registerShowcase(Context& ctx) { ctx.registerScene("Showcase", buildShowcase); }

}  // namespace app

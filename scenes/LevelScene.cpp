#include "monetization/PopUpManager.h"
#include "monetization/Watchvideo.h"
#include "scenes/OfferTemplates.h"
#include "scenes/AdViews.h"
#include "scenes/HintLine.h"
#include "scenes/LevelScene.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "audio/AudioManager.h"
#include "audio/GameSounds.h"
#include "core/Global.h"
#include "core/Levels.h"
#include "gameplay/Bird.h"
#include "gameplay/BoxDestroy.h"
#include "gameplay/BreakBrick.h"
#include "gameplay/Brick.h"
#include "gameplay/Destroyer.h"
#include "gameplay/OnCollision.h"
#include "gameplay/Rotate.h"
#include "gameplay/Rotate2.h"
#include "gameplay/boxFall.h"
#include "gameplay/swingscript.h"
#include "gameplay/BirdAnimations.h"
#include "gameplay/CameraFollow.h"
#include "gameplay/GameManager.h"
#include "gameplay/GamePlayControllerTut.h"
#include "gameplay/LevelBuildup.h"
#include "gameplay/MoveLeftandRight.h"
#include "gameplay/MovePlanks11.h"
#include "gameplay/cBigMove.h"
#include "gameplay/cSmallMove.h"
#include "gameplay/moveClouds.h"
#include "gameplay/moveClouds1.h"
#include "gameplay/moveToRight.h"
#include "gameplay/Pig.h"
#include "gameplay/Reset.h"
#include "gameplay/ParallaxScroll.h"
#include "gameplay/SlingShot.h"
#include "gameplay/SlingshotBands.h"
#include "gameplay/ZoomInOut.h"
#include "platform/engine/Art.h"
#include "platform/engine/DeferredTexture.h"
#include "localization/HowToPlay.h"
#include "localization/RenderText.h"
#include "presentation/Fadeout.h"
#include "platform/engine/TextMesh.h"
#include "localization/UiText.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Context.h"
#include "platform/engine/Draw.h"
#include "platform/engine/Input.h"
#include "platform/engine/Joint.h"
#include "platform/engine/Art.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/fragments/Explodable.h"
#include "platform/fragments/ExplosionForce.h"
#include "progress/BallCounter.h"
#include "progress/GamePlayController.h"
#include "progress/MyGameManager.h"
#include "progress/PlayScreenExitPopup.h"
#include "presentation/TutorialHand.h"
#include "scenes/UiKit.h"
#include "progress/menuctrl.h"
#include "scenes/GameArt.h"
#include "scenes/LevelLayout.h"
#include "scenes/LevelPanels.h"

namespace {

// Shards are physical: they can knock over a bottle the ball missed. Each piece that shatters
// takes its cut and scatter from its own name, so whether a throw wins never hangs on the run's
// seed (the seed still picks the bottle looks and other things that only show).
uint32_t shatterSeed(const std::string& name) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h;
}

using namespace engine;

ArtWorld artWorld(LevelWorld w) {
  switch (w) {
    case LevelWorld::Desert: return ArtWorld::Desert;
    case LevelWorld::Snow: return ArtWorld::Snow;
    default: return ArtWorld::Nature;
  }
}

BodyType bodyType(LevelBodyType t) {
  switch (t) {
    case LevelBodyType::Static: return BodyType::Static;
    case LevelBodyType::Kinematic: return BodyType::Kinematic;
    default: return BodyType::Dynamic;
  }
}

Vec2 shapeExtent(const LevelShape& s) {
  if (s.kind == LevelShape::Kind::Box) return s.size;
  Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (Vec2 p : s.points) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return hi - lo;
}

// The largest orthographic size at which the view, wherever the camera may stand (home, and
// anywhere between the follow bounds), still ends inside the level's ground: below it and at its
// left and right ends. The level file's zoomMax caps it, the opening size is its floor.
float widestView(const LevelFile& level) {
  const LevelCamera& c = level.camera;
  float left = 1e9f, right = -1e9f, bottom = 1e9f;
  for (const LevelObject& o : level.objects) {
    if (o.kind != LevelObjectKind::Ground || !o.shape) continue;
    std::vector<Vec2> corners = o.shape->points;
    if (o.shape->kind == LevelShape::Kind::Box) corners = {o.shape->size * -0.5f, o.shape->size * 0.5f};
    for (Vec2 p : corners) {
      left = std::min(left, o.position.x + p.x);
      right = std::max(right, o.position.x + p.x);
      bottom = std::min(bottom, o.position.y + p.y);
    }
  }
  if (left > right) return std::max(c.size, c.zoomMax);  // no ground: nothing to run past
  const float aspect = Input::kScreenWidth / Input::kScreenHeight;
  const float lowestX = std::min(c.start.x, c.minX), highestX = std::max(c.start.x, c.maxX);
  float fit = std::min({c.start.y - bottom, (lowestX - left) / aspect, (right - highestX) / aspect});
  return std::max(c.size, std::min(c.zoomMax, fit));
}

// Everything one build needs to hand from piece to piece.
struct Builder {
  Builder(Context& c, const LevelFile& l, GameArt& a, Transform* under = nullptr)
      : ctx(c), level(l), art(a), world(artWorld(l.world)), base(under) {}

  Context& ctx;
  const LevelFile& level;
  GameArt& art;
  ArtWorld world;
  // What the layout stands in (null: the world); the file's top-level positions are in its space.
  Transform* base;
  // The layout's objects by their names in the file: what its movers, welds, box drops and listed
  // build-up pieces refer to. The scene around may hold other objects of the same names.
  std::unordered_map<std::string, GameObject*> built;
  std::vector<GameObject*> placed;  // made straight under `base`, in the order made

  GameObject* layoutObject(const std::string& name) const {
    auto it = built.find(name);
    return it == built.end() ? nullptr : it->second;
  }
  // A world point in the space of what the layout stands in.
  Vec2 onBase(Vec3 world) const { return base ? base->inverseTransformPoint(world).xy() : world.xy(); }

  void addShape(GameObject* go, const LevelShape& shape, const LevelObject& o) {
    Collider* c = nullptr;
    switch (shape.kind) {
      case LevelShape::Kind::Box: c = go->addComponent<BoxCollider>(shape.size); break;
      case LevelShape::Kind::Polygon: {
        auto* p = go->addComponent<PolygonCollider>();
        p->setPoints(shape.points);
        c = p;
        break;
      }
      case LevelShape::Kind::Edge: {
        auto* e = go->addComponent<EdgeCollider>();
        e->setPoints(shape.points);
        c = e;
        break;
      }
    }
    if (o.trigger) c->setIsTrigger(true);
    if (o.body) {
      c->setFriction(o.body->friction);
      c->setBounciness(o.body->bounciness);
      c->setDensity(o.body->density);
    }
  }

  void addBody(GameObject* go, const LevelBody& b) {
    auto* rb = go->addComponent<Rigidbody>(bodyType(b.type));
    rb->setGravityScale(b.gravityScale);
  }

  SpriteRenderer* addLook(GameObject* go, std::shared_ptr<Sprite> sprite, Vec2 size, int order) {
    auto* r = go->addComponent<SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->size = size;
    r->sortingOrder = order;
    return r;
  }

  // The ground strip: tiles of grass and soil along the top of its box.
  void groundLook(GameObject* go, const LevelShape& shape) {
    if (shape.kind != LevelShape::Kind::Box) return;
    const float tile = 4;
    int n = std::max(1, static_cast<int>(std::ceil(shape.size.x / tile)));
    float width = shape.size.x / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
      // The picture's pivot sits on its walking surface: put it on the top of the box.
      GameObject* t = ctx.createObject("groundTile", &go->transform());
      t->transform().setLocalPosition({-shape.size.x / 2 + width * (static_cast<float>(i) + 0.5f), shape.size.y / 2, 0});
      addLook(t, art.ground(world), {width + 0.02f, 3.0f}, -5);
    }
    // A ground deeper than its strip goes on as plain soil of the strip's bottom colour, so a wide
    // view never ends in a band of sky under the grass.
    const float stripDepth = 2.5f;  // the strip reaches this far below the walking surface
    const float below = shape.size.y - stripDepth;
    if (below <= 0) return;
    GameObject* deep = ctx.createObject("groundDeep", &go->transform());
    deep->transform().setLocalPosition({0, -shape.size.y / 2 + below / 2, 0});
    SpriteRenderer* fill = addLook(deep, nullptr, {shape.size.x, below + 0.05f}, -6);
    fill->color = bottomColour(*art.ground(world));
  }

  static Color bottomColour(const Sprite& sprite) {
    const Texture* t = sprite.texture.get();
    if (!t || t->width == 0 || t->height == 0) return Color::rgb(0x7a4a2a);
    engine::ensurePixels(*t);
    float r = 0, g = 0, b = 0;
    for (int x = 0; x < t->width; ++x) {
      Color c = Art::unpack(t->at(x, t->height - 1));
      r += c.r;
      g += c.g;
      b += c.b;
    }
    const float n = static_cast<float>(t->width);
    return {r / n, g / n, b / n, 1};
  }

  void buildObject(const LevelObject& o, Transform* parent) {
    GameObject* go = ctx.createObject(o.name, parent);
    built[o.name] = go;
    if (parent == base) placed.push_back(go);
    go->transform().setLocalPosition({o.position.x, o.position.y, 0});
    go->transform().setLocalRotation(o.rotation);
    if (o.tag != "Untagged") go->setTag(o.tag);
    Vec2 extent = o.shape ? shapeExtent(*o.shape) : Vec2{1, 1};

    switch (o.kind) {
      case LevelObjectKind::Bottle: {
        addBody(go, o.body.value_or(LevelBody{}));
        addShape(go, o.shape.value_or(LevelShape{LevelShape::Kind::Box, {0.45f, 1.1f}, {}}), o);
        auto* r = go->addComponent<SpriteRenderer>();
        r->sortingOrder = Pig::kSortingOrder;
        r->size = shapeExtent(o.shape.value_or(LevelShape{LevelShape::Kind::Box, {0.45f, 1.1f}, {}}));
        auto* src = go->addComponent<AudioSource>();
        src->playOnAwake = false;
        src->clip = GameSounds::glassBurst();
        // Glass bursts into many small shards that tumble, bounce and are gone in about a
        // second: enough to read as a smash, short enough that a level of many bottles stays
        // light on the physics.
        auto* shatter = go->addComponent<fragments::Explodable>();
        shatter->fragmentCount = LevelScene::kBottleShards;
        shatter->seed = shatterSeed(o.name);
        shatter->fragmentLifetime = 1.2f;
        shatter->fadeDuration = 0.6f;
        shatter->explodeForce = 3.5f;
        shatter->scatterSpin = 720;
        shatter->fragmentBounciness = 0.35f;
        shatter->fragmentLayer = SortingLayers::Effects;
        shatter->afterExplode = fragments::SourceAfterExplode::Destroy;
        auto* blast = go->addComponent<fragments::ExplosionForce>();
        blast->force = level.explosion.force;
        blast->radius = level.explosion.radius;
        blast->maxFragmentSpeed = 5;
        go->addComponent<Pig>()->burstEffect = "glassBurst";
        break;
      }
      case LevelObjectKind::Plank:
      case LevelObjectKind::Box: {
        addBody(go, o.body.value_or(LevelBody{}));
        if (o.shape) addShape(go, *o.shape, o);
        bool crate = std::fabs(extent.x - extent.y) < 0.25f;
        bool wears = o.kind == LevelObjectKind::Plank && o.breaks == LevelPlankBreaks::Wear;
        // An upright post or column gets the plank picture turned on its side, so its grain
        // runs along the post instead of being stretched across it.
        bool upright = !crate && extent.y > extent.x * 1.5f;
        bool shatters = o.kind == LevelObjectKind::Plank && o.breaks == LevelPlankBreaks::Shatter;
        std::shared_ptr<Sprite> look = shatters ? art.glassPane()
                                       : crate  ? art.worldBox(world)
                                       : upright ? art.worldPost(world, wears)
                                                 : art.worldPlank(world, wears);
        addLook(go, std::move(look), extent, 2);
        if (wears) {
          auto* src = go->addComponent<AudioSource>();
          src->playOnAwake = false;
          src->clip = GameSounds::thud();
          go->addComponent<Brick>()->health = o.health;
        } else if (o.kind == LevelObjectKind::Plank && o.breaks == LevelPlankBreaks::Shatter) {
          auto* shatter = go->addComponent<fragments::Explodable>();
          shatter->fragmentCount = 6;
          shatter->seed = shatterSeed(o.name);
          shatter->fragmentLifetime = 4;
          go->addComponent<BreakBrick>();
        }
        if (o.kind == LevelObjectKind::Box && o.vanishOnGround) go->addComponent<BoxDestroy>();
        break;
      }
      case LevelObjectKind::Ground:
        if (o.shape) {
          addShape(go, *o.shape, o);
          groundLook(go, *o.shape);
        }
        break;
      case LevelObjectKind::Water:
        if (o.shape) {
          addShape(go, *o.shape, o);
          // The wave crest is the picture's top edge.
          GameObject* w = ctx.createObject("waterLook", &go->transform());
          w->transform().setLocalPosition({0, extent.y / 2, 0});
          addLook(w, art.water(world), extent, 6);
        }
        break;
      case LevelObjectKind::Wall:
        if (o.shape) addShape(go, *o.shape, o);
        break;
      case LevelObjectKind::Scenery: {
        std::shared_ptr<Sprite> s;
        switch (o.look) {
          case LevelSceneryLook::Cloud: s = art.cloud(static_cast<int>(o.name.size()) % GameArt::kCloudShapes); break;
          case LevelSceneryLook::Tree: s = art.tree(world); break;
          case LevelSceneryLook::Bush: s = art.bush(world); break;
          case LevelSceneryLook::Rock: s = art.rock(world); break;
          case LevelSceneryLook::Sun: s = art.sun(); break;
          case LevelSceneryLook::Hill: s = art.nearHills(world); break;
        }
        auto* r = addLook(go, s, o.shape ? extent : Vec2{2, 1}, -20);
        r->sortingLayer = SortingLayers::Background;
        if (o.parallax) go->addComponent<ParallaxScroll>()->parallaxFactor = *o.parallax;
        break;
      }
      case LevelObjectKind::Prop:
        buildProp(go, o, extent);
        break;
      case LevelObjectKind::Marker:
        break;  // a plain point
    }
    if (!o.active) go->setActive(false);
    for (const LevelObject& child : o.children) buildObject(child, &go->transform());
  }

  void buildProp(GameObject* go, const LevelObject& o, Vec2 extent) {
    switch (o.prop.kind) {
      case LevelPropKind::RemovalZone:
        if (o.shape) addShape(go, *o.shape, o);
        go->addComponent<Destroyer>();
        // A player has to see where things vanish: a dark pit with a striped warning rim.
        addLook(go, art.removalPit(world), extent, 7);
        break;
      case LevelPropKind::Carrier:
        addBody(go, o.body.value_or(LevelBody{LevelBodyType::Kinematic}));
        if (o.shape) addShape(go, *o.shape, o);
        addLook(go, art.carrier(), extent, 2);
        go->addComponent<OnCollision>();
        break;
      case LevelPropKind::Pendulum: {
        LevelBody body = o.body.value_or(LevelBody{});
        body.type = LevelBodyType::Dynamic;
        addBody(go, body);
        if (o.shape) addShape(go, *o.shape, o);
        // A dark wooden arm whose grain runs along it, in every world.
        addLook(go, extent.y > extent.x ? art.worldPost(ArtWorld::Nature, true) : art.plank(Wood::Dark), extent, 2);
        auto* hinge = go->addComponent<HingeJoint>();
        hinge->setAnchor(o.prop.hinge);
        auto* swing = go->addComponent<swingscript>();
        swing->leftPushRange = o.prop.leftPushRange;
        swing->rightPushRange = o.prop.rightPushRange;
        swing->velocityThreshold = o.prop.velocityThreshold;
        if (onLayout(go)) pendulumGallows(go, o, extent);
        break;
      }
      case LevelPropKind::Spinner:
        // A solid wooden cross: its arms knock the ball (and whatever else flies into them)
        // aside, turning inside the physics steps on a kinematic body.
        go->addComponent<Rigidbody>(BodyType::Kinematic);
        go->addComponent<BoxCollider>(kSpinnerArm);
        go->addComponent<BoxCollider>(Vec2{kSpinnerArm.y, kSpinnerArm.x});
        if (o.prop.speed == static_cast<int>(Rotate::kDegreesPerSecond))
          go->addComponent<Rotate>();
        else
          go->addComponent<Rotate2>()->degrees = o.prop.speed;
        addLook(go, art.spinner(), {2, 2}, 1);
        if (onLayout(go)) spinnerPost(go, o);
        break;
      case LevelPropKind::BoxDrop:
        boxDrops.push_back({go, o.prop.boxes});
        break;
    }
  }

  // ---- what the moving props hang or turn on ----
  // Steel posts, beams, chains and ropes: fixed scenery drawn behind the layout (the ground's
  // grass covers their feet), standing from the start like the ground, and never in the way of
  // the ball. Only props standing straight on the layout get them; one riding on something that
  // moves would leave its support behind.
  static constexpr int kSupportOrder = -6;  // behind planks and bottles, under the ground's grass
  static constexpr float kPoleWidth = 0.24f;
  static constexpr Vec2 kSpinnerArm{1.95f, 0.28f};  // one bar of the cross, as the picture draws it

  bool onLayout(GameObject* go) const {
    const Transform* parent = go->transform().parent();
    return parent && parent->parent() == base;
  }

  // The highest ground surface under x that lies below `below`.
  std::optional<float> groundBelow(float x, float below) const {
    std::optional<float> best;
    for (const LevelObject* g : level.objectsOf(LevelObjectKind::Ground)) {
      if (!g->shape || g->shape->kind != LevelShape::Kind::Box) continue;
      Vec2 half = g->shape->size * 0.5f;
      if (std::fabs(x - g->position.x) > half.x) continue;
      float top = g->position.y + half.y;
      if (top < below && (!best || top > *best)) best = top;
    }
    return best;
  }

  // A length of steel from a to b (points in the base's space), standing on its own.
  void strut(const std::string& name, Vec2 a, Vec2 b) {
    GameObject* go = ctx.createObject(name, base);
    placed.push_back(go);
    Vec2 mid = (a + b) * 0.5f, d = b - a;
    go->transform().setLocalPosition({mid.x, mid.y, 0});
    // The picture runs up its y axis, lit on its left: turned to a beam, the light comes from above.
    go->transform().setLocalRotation(std::atan2(d.y, d.x) * kRad2Deg - 90);
    addLook(go, art.pole(), {kPoleWidth, d.length()}, kSupportOrder);
  }

  // A support's decoration at a point in the base's space.
  SpriteRenderer* fitting(const std::string& name, std::shared_ptr<Sprite> sprite, Vec2 at, Vec2 size, int order) {
    GameObject* go = ctx.createObject(name, base);
    placed.push_back(go);
    go->transform().setLocalPosition({at.x, at.y, 0});
    return addLook(go, std::move(sprite), size, order);
  }

  // The spinner turns on an axle at the top of a post that stands on the ground below it.
  void spinnerPost(GameObject* go, const LevelObject& o) {
    Vec2 axle = onBase(go->transform().position());
    if (auto ground = groundBelow(axle.x, axle.y)) strut(o.name + "Post", {axle.x, *ground - 0.3f}, axle);
  }

  // The pendulum hangs by a short chain from a beam, which a post beside its swing holds up.
  void pendulumGallows(GameObject* go, const LevelObject& o, Vec2 extent) {
    Vec2 hinge = onBase(go->transform().transformPoint(Vec3{o.prop.hinge.x, o.prop.hinge.y, 0}));
    const float length = std::max(extent.x, extent.y);
    const float beamY = hinge.y + 0.85f;
    // A plank's length aside: however far it swings (up to level), it passes clear of the post.
    const float postX = hinge.x + std::max(1.2f, length + 0.1f);
    strut(o.name + "Beam", {hinge.x - 0.3f, beamY}, {postX + kPoleWidth / 2, beamY});
    if (auto ground = groundBelow(postX, beamY))
      strut(o.name + "Post", {postX, *ground - 0.3f}, {postX, beamY + kPoleWidth / 2});
    // Links from under the beam down to the hinge, every other one seen edge-on.
    const float top = beamY - kPoleWidth / 2 + 0.05f;
    const int links = LevelFile::kPendulumChainLinks;
    for (int i = 0; i < links; ++i) {
      float y = top - (static_cast<float>(i) + 0.5f) * (top - hinge.y) / static_cast<float>(links);
      auto* link = fitting(o.name + "Chain" + std::to_string(i), art.chainLink(), {hinge.x, y},
                           {i % 2 ? 0.09f : 0.2f, 0.36f}, 1);
      link->color = i % 2 ? Color::rgb(0x9aa4ae) : Color::white();
    }
    fitting(o.name + "Pin", art.bolt(), hinge, {0.26f, 0.26f}, 3);
  }

  // Drop boxes hang on hooks and ropes from a beam across them, a post at each end.
  void boxDropBeam(GameObject* holder, const std::vector<GameObject*>& boxes) {
    if (boxes.empty()) return;
    float left = 1e9f, right = -1e9f, topMost = -1e9f;
    for (GameObject* box : boxes) {
      Vec2 at = onBase(box->transform().position());
      const LevelObject* lo = level.find(box->name());
      Vec2 half = (lo && lo->shape ? shapeExtent(*lo->shape) : Vec2{1, 1}) * 0.5f;
      left = std::min(left, at.x - half.x);
      right = std::max(right, at.x + half.x);
      topMost = std::max(topMost, at.y + half.y);
    }
    const std::string& name = holder->name();
    const float beamY = std::max(onBase(holder->transform().position()).y, topMost + 0.45f);
    const float x0 = left - 0.15f, x1 = right + 0.15f;
    strut(name + "Beam", {x0 - kPoleWidth / 2, beamY}, {x1 + kPoleWidth / 2, beamY});
    for (float x : {x0, x1})
      if (auto ground = groundBelow(x, beamY)) strut(name + "Post", {x, *ground - 0.3f}, {x, beamY + kPoleWidth / 2});
    // The hook's bend holds the box's top edge; the rope runs from its eye up into the beam.
    constexpr float kHookEyeAbove = 0.26f, kHookEyeRight = 7.0f / GameArt::kWorldPixelsPerUnit;
    for (GameObject* box : boxes) {
      Vec2 at = onBase(box->transform().position());
      const LevelObject* lo = level.find(box->name());
      float top = at.y + (lo && lo->shape ? shapeExtent(*lo->shape).y : 1) * 0.5f;
      fitting(name + "Hook", art.hook(), {at.x, top}, {0.3f, 0.4f}, 3);
      float ropeTop = beamY - 0.04f, ropeBottom = top + kHookEyeAbove;
      if (ropeTop > ropeBottom)
        fitting(name + "Rope", art.rope(), {at.x + kHookEyeRight, ropeTop}, {0.1f, ropeTop - ropeBottom},
                kSupportOrder + 1);
    }
  }

  // Box drops name boxes that may come later in the file: wired once everything exists.
  struct BoxDropLink {
    GameObject* holder;
    std::vector<std::string> boxes;
  };
  std::vector<BoxDropLink> boxDrops;
  void linkBoxDrops() {
    for (const BoxDropLink& d : boxDrops) {
      auto* fall = d.holder->addComponent<boxFall>();
      Ref<Transform>* slots[] = {&fall->box1, &fall->box2, &fall->box3, &fall->box4,
                                 &fall->box5, &fall->box6, &fall->box7};
      std::vector<GameObject*> hung;
      for (size_t i = 0; i < d.boxes.size() && i < 7; ++i)
        if (GameObject* box = layoutObject(d.boxes[i])) {
          *slots[i] = &box->transform();
          hung.push_back(box);
        }
      if (onLayout(d.holder)) boxDropBeam(d.holder, hung);
    }
  }

  Transform* named(const std::string& name) const {
    GameObject* go = layoutObject(name);
    return go ? &go->transform() : nullptr;
  }

  // Each mover is a holder object beside what it moves (same parent, like its markers).
  void buildMover(const LevelMover& m) {
    Transform* moved = m.moves.empty() ? nullptr : named(m.moves.front());
    if (!moved) return;
    GameObject* holder = ctx.createObject(m.name, moved->parent());
    if (moved->parent() == base) placed.push_back(holder);
    switch (m.kind) {
      case LevelMoverKind::PingPong: {
        auto* c = holder->addComponent<MoveLeftandRight>();
        c->speed = m.speed;
        c->childTransf = moved;
        c->transfB = named(m.to);
        break;
      }
      case LevelMoverKind::ThreePoint: {
        auto* c = holder->addComponent<MovePlanks11>();
        c->speed = m.speed;
        c->positionA = moved;
        c->positionB = named(m.to);
        c->positionC = named(m.then);
        break;
      }
      case LevelMoverKind::Loop: {
        const LevelObject* o = level.find(m.moves.front());
        if (o && o->kind == LevelObjectKind::Scenery && o->look == LevelSceneryLook::Cloud) {
          auto* c = holder->addComponent<moveClouds>();
          c->speed = m.speed;
          c->childTransf = moved;
          c->transfB = named(m.to);
        } else {
          auto* c = holder->addComponent<cBigMove>();
          c->speed = m.speed;
          c->childTransf = moved;
          c->transfB = named(m.to);
        }
        break;
      }
      case LevelMoverKind::LoopFromRestart: {
        auto* c = holder->addComponent<cSmallMove>();
        c->speed = m.speed;
        c->childTransf = moved;
        c->transfB = named(m.to);
        c->nextLoopObj = named(m.restart);
        break;
      }
      case LevelMoverKind::CloudPair: {
        auto* c = holder->addComponent<moveClouds1>();
        c->speed = m.speed;
        c->childTransf = moved;
        if (m.moves.size() > 1) c->cloudSmall = named(m.moves[1]);
        c->transfB = named(m.to);
        break;
      }
      case LevelMoverKind::DelayedSlide: {
        auto* c = holder->addComponent<moveToRight>();
        c->speed = m.speed;
        Ref<Transform>* slots[] = {&c->bottle1, &c->bottle2, &c->bottle3, &c->bottle4};
        for (size_t i = 0; i < m.moves.size() && i < 4; ++i) *slots[i] = named(m.moves[i]);
        c->targetPosObj = named(m.to);
        break;
      }
    }
  }

  // Welds bottles to the planks the file names, once both exist.
  void joints(const std::vector<LevelObject>& objects) {
    for (const LevelObject& o : objects) {
      if (o.kind == LevelObjectKind::Bottle && !o.joint.empty()) {
        GameObject* bottle = layoutObject(o.name);
        GameObject* plank = layoutObject(o.joint);
        if (bottle && plank)
          if (auto* j = bottle->addComponent<FixedJoint>()) j->setConnectedBody(plank->getComponent<Rigidbody>());
      }
      joints(o.children);
    }
  }

  void scenery(Camera& cam) {
    // The sky travels with the camera, big enough for the widest zoom.
    GameObject* sky = ctx.createObject("sky", &cam.transform());
    sky->transform().setLocalPosition({0, 0, 10});
    auto* r = addLook(sky, art.sky(world), {44, 24}, -100);
    r->sortingLayer = SortingLayers::Background;
    struct Layer {
      const char* name;
      std::shared_ptr<Sprite> sprite;
      float y, height, factor;
      int order;
    };
    const float groundTop = -4;
    // Both layers reach down behind the ground, so no sky shows between hills and grass.
    const Layer layers[] = {{"farHills", art.farHills(world), groundTop - 0.2f, 7, 4, -90},
                            {"nearHills", art.nearHills(world), groundTop - 0.5f, 4.5f, 2, -80}};
    for (const Layer& l : layers) {
      GameObject* holder = ctx.createObject(l.name);
      holder->addComponent<ParallaxScroll>()->parallaxFactor = l.factor;
      for (int i = -2; i <= 4; ++i) {
        GameObject* piece = ctx.createObject(l.name, &holder->transform());
        piece->transform().setLocalPosition({static_cast<float>(i) * 12, l.y, 0});
        auto* pr = addLook(piece, l.sprite, {12.05f, l.height}, l.order);
        pr->sortingLayer = SortingLayers::Background;
      }
    }
    if (world == ArtWorld::Desert) {
      // Hot air shimmering over the sand, in front of the dunes and behind the layout.
      GameObject* haze = ctx.createObject("heatHaze");
      haze->addComponent<ParallaxScroll>()->parallaxFactor = 6;
      for (int i = -2; i <= 5; ++i) {
        GameObject* piece = ctx.createObject("heatHaze", &haze->transform());
        piece->transform().setLocalPosition({static_cast<float>(i) * 8, groundTop - 0.1f, 0});
        auto* hr = addLook(piece, art.heatHaze(), {8.04f, 1.6f}, -60);
        hr->sortingLayer = SortingLayers::Background;
      }
    }
    if (world == ArtWorld::Desert) {
      // A high sun that keeps its place on screen.
      GameObject* sun = ctx.createObject("sun", &cam.transform());
      sun->transform().setLocalPosition({5.2f, 3.4f, 5});
      auto* sr = addLook(sun, art.sun(), {2.6f, 2.6f}, -95);
      sr->sortingLayer = SortingLayers::Background;
    }
    for (int i = 0; i < 4; ++i) {
      GameObject* c = ctx.createObject("cloud");
      c->transform().setLocalPosition({-8.0f + 7.5f * static_cast<float>(i), 3.2f + 0.6f * static_cast<float>(i % 2), 0});
      auto* cr = addLook(c, art.cloud(i % GameArt::kCloudShapes), {3.2f, 1.4f}, -70);
      cr->sortingLayer = SortingLayers::Background;
      c->addComponent<ParallaxScroll>()->parallaxFactor = 3;
    }
  }
};

// The puff that marks each piece of the layout as it appears.
void registerBuildEffect(Context& ctx) {
  if (ctx.hasTemplate("buildEffect")) return;
  ctx.registerTemplate("buildEffect", [](Context& c, Transform* parent) {
    GameObject* go = c.createObject("buildEffect", parent);
    auto* ps = go->addComponent<ParticleSystem>();
    ps->looping = false;
    ps->emissionRate = 0;
    ps->bursts = {{0.0f, 14}};
    ps->startLifetime = {0.3f, 0.6f};
    ps->startSpeed = {1.0f, 2.5f};
    ps->startSize = {0.12f, 0.25f};
    ps->angleSpread = 360;
    ps->startColor = Color::rgb(0xfff3b0);
    ps->endColor = Color::rgb(0xffffff, 0);
    ps->sortingLayer = SortingLayers::Effects;
    return go;
  });
}

// The flash and dust where a bottle bursts: one bright glint, a spray of small sparkles and a
// puff of dust that drifts up and thins out.
void registerGlassBurst(Context& ctx) {
  if (ctx.hasTemplate("glassBurst")) return;
  ctx.registerTemplate("glassBurst", [](Context& c, Transform* parent) {
    GameObject* go = c.createObject("glassBurst", parent);
    auto sparkle = GameArt::get().glint();
    // Made once for every burst of the process, not once per burst.
    static const std::shared_ptr<Sprite> puff = Sprite::whole(Art::softDisc(32, Color::white(), "dustPuff"), 32);

    GameObject* flash = c.createObject("glint", &go->transform());
    auto* f = flash->addComponent<ParticleSystem>();
    f->emissionRate = 0;
    f->bursts = {{0.0f, 1}};
    f->startLifetime = {0.28f, 0.28f};
    f->startSpeed = {0, 0};
    f->startSize = {1.1f, 1.1f};
    f->endSizeMultiplier = 0.3f;
    f->startColor = Color::rgb(0xffffff);
    f->endColor = Color::rgb(0xfff6d0, 0);
    f->sprite = sparkle;
    f->sortingLayer = SortingLayers::Effects;
    f->sortingOrder = 2;

    GameObject* sparks = c.createObject("sparks", &go->transform());
    auto* s = sparks->addComponent<ParticleSystem>();
    s->emissionRate = 0;
    s->bursts = {{0.0f, 7}};
    s->startLifetime = {0.3f, 0.55f};
    s->startSpeed = {1.5f, 4.0f};
    s->startSize = {0.18f, 0.32f};
    s->endSizeMultiplier = 0.2f;
    s->direction = 90;
    s->angleSpread = 200;
    s->gravityModifier = 0.4f;
    s->startColor = Color::rgb(0xffffff);
    s->endColor = Color::rgb(0xe8f8ff, 0);
    s->sprite = sparkle;
    s->sortingLayer = SortingLayers::Effects;
    s->sortingOrder = 1;

    GameObject* dust = c.createObject("dust", &go->transform());
    auto* d = dust->addComponent<ParticleSystem>();
    d->emissionRate = 0;
    d->bursts = {{0.0f, 10}};
    d->startLifetime = {0.6f, 1.0f};
    d->startSpeed = {0.3f, 1.1f};
    d->startSize = {0.25f, 0.45f};
    d->endSizeMultiplier = 2.2f;
    d->direction = 90;
    d->angleSpread = 170;
    d->gravityModifier = -0.02f;
    d->startColor = Color::rgb(0xcfc0a0, 0.75f);
    d->endColor = Color::rgb(0xe6dccb, 0);
    d->sprite = puff;
    d->sortingLayer = SortingLayers::Effects;
    return go;
  });
}

// ---- the steps of a level scene, in the order LevelScene::build takes them ----

// The holders that outlive the scene (a later copy destroys itself).
MyGameManager* holders(Context& ctx, GameArt& art) {
  AdViews::setUpScene(ctx);
  AudioManager::create(ctx);
  MyGameManager* mode = MyGameManager::create(ctx);
  if (mode->BottleSprite.empty()) mode->BottleSprite = art.bottleSprites();
  return mode;
}

// The level controller, given its level; the rest of its fields are wired once their objects exist.
GameManager* levelController(Context& ctx, const LevelFile& level) {
  GameObject* gmObj = ctx.createObject("GameManager");
  auto* gm = gmObj->addComponent<GameManager>();
  gm->currentLevel = level.currentLevel;
  return gm;
}

// The camera: where it opens, how far it follows and zooms, and the sky and hills it carries.
CameraFollow* camera(Builder& b) {
  Context& ctx = b.ctx;
  const LevelFile& level = b.level;
  GameObject* camObj = ctx.createObject("Main Camera");
  camObj->setTag("MainCamera");
  camObj->transform().setLocalPosition({level.camera.start.x, level.camera.start.y, -10});
  auto* cam = camObj->addComponent<Camera>();
  cam->orthographicSize = level.camera.size;
  cam->backgroundColor = Color::rgb(0x9bd3f2);
  auto* follow = camObj->addComponent<CameraFollow>();
  follow->minCameraX = level.camera.minX;
  follow->maxCameraX = level.camera.maxX;
  auto* zoom = camObj->addComponent<ZoomInOut>();
  zoom->zoomModifierSpeed = level.camera.pinchSpeed;
  zoom->maxSize = widestView(level);
  // The start zoom stays within what a pinch may reach.
  auto* startZoom = camObj->addComponent<Reset>();
  startZoom->widening = std::clamp(level.camera.startWiden, 0.0f, zoom->maxSize - level.camera.size);
  b.scenery(*cam);
  return follow;
}

}  // namespace

LevelLayout LevelLayout::build(Context& ctx, const LevelFile& level, Transform* parent, GameArt& art) {
  // Made outside a scene's build, the components would wake as they are added, before their
  // fields are set (the build-up before its list of pieces).
  Context::Batch batch(ctx);
  registerGlassBurst(ctx);
  Builder b{ctx, level, art, parent};
  LevelLayout out;

  GameObject* layout = ctx.createObject(level.buildUp.root, parent);
  b.placed.push_back(layout);
  out.root = layout;
  // The layout root holds what builds itself up; ground, walls, water and scenery stand from the
  // start (pieces that appeared before the ground would fall through the world).
  for (const LevelObject& o : level.objects) {
    bool fixed = o.kind == LevelObjectKind::Ground || o.kind == LevelObjectKind::Wall ||
                 o.kind == LevelObjectKind::Water || o.kind == LevelObjectKind::Scenery;
    b.buildObject(o, fixed ? parent : &layout->transform());
  }
  // Welds, box drops and movers name objects anywhere in the file: wired once all of them exist.
  b.joints(level.objects);
  b.linkBoxDrops();
  for (const LevelMover& m : level.movers) b.buildMover(m);
  if (level.buildUp.order != LevelBuildUp::Order::None) {
    registerBuildEffect(ctx);
    auto* buildup = layout->addComponent<LevelBuildup>();
    buildup->effect = "buildEffect";
    if (level.buildUp.order == LevelBuildUp::Order::Listed)
      for (const std::string& name : level.buildUp.pieces)
        if (GameObject* piece = b.layoutObject(name)) buildup->pieces.emplace_back(piece);
    out.buildup = buildup;
  }

  for (const LevelObject* o : level.objectsOf(LevelObjectKind::Bottle))
    if (GameObject* go = b.layoutObject(o->name)) out.bottles.emplace_back(go->getComponent<Pig>());
  out.objects.assign(b.placed.begin(), b.placed.end());
  return out;
}

namespace {

// The balls, each resting where the file puts it until its turn.
void balls(Builder& b) {
  Context& ctx = b.ctx;
  const LevelFile& level = b.level;
  GameArt& art = b.art;
  for (const LevelBall& ball : level.balls) {
    GameObject* go = ctx.createObject(ball.name);
    go->setTag("Bird");
    go->transform().setLocalPosition({ball.position.x, ball.position.y, 0});
    go->addComponent<Rigidbody>(BodyType::Kinematic);
    go->addComponent<CircleCollider>(GameVariables::BirdColliderRadiusNormal)->setBounciness(0.2f);
    b.addLook(go, art.ball(), {0.9f, 0.9f}, 1);
    auto* src = go->addComponent<AudioSource>();
    src->playOnAwake = false;
    src->clip = GameSounds::whoosh();
    go->addComponent<Bird>();
  }
}

// The slingshot: its named points, its picture, its rubber and the preview dot.
SlingShot* slingshot(Builder& b) {
  Context& ctx = b.ctx;
  GameArt& art = b.art;
  const LevelSlingshot& s = b.level.slingshot;
  GameObject* slingObj = ctx.createObject("slingShot");
  slingObj->transform().setLocalPosition({s.position.x, s.position.y, 0});
  auto point = [&](const char* name, Vec2 at) {
    GameObject* p = ctx.createObject(name, &slingObj->transform());
    p->transform().setLocalPosition({at.x, at.y, 0});
    return p;
  };
  GameObject* left = point("leftSlingShootOrigin", s.leftSlingShootOrigin);
  GameObject* right = point("rightSlingShootOrigin", s.rightSlingShootOrigin);
  GameObject* behind = point("leftOrgin2", s.leftOrgin2);
  GameObject* wait = point("birdWaitPosition", s.birdWaitPosition);
  point("Bird Wait Position (1)", s.birdWaitPosition);
  // A soft glow behind the waiting ball shows a new player where to take hold; it fades away over
  // the level's first seconds.
  GameObject* glow = point("startGlow", s.birdWaitPosition);
  b.addLook(glow, art.glint(), {2.3f, 2.3f}, -1)->color = Color::rgb(0xffd84a);
  glow->addComponent<Fadeout>();
  // The picture's fork tips stand 1.0 above its foot and 0.3 to each side: scale it to the
  // level's tips.
  float forkHeight = std::max(0.2f, (s.leftSlingShootOrigin.y + s.rightSlingShootOrigin.y) / 2);
  Vec2 slingSize{0.9f * forkHeight, 1.15f * forkHeight};
  GameObject* back = point("slingshotBack", {(s.leftSlingShootOrigin.x + s.rightSlingShootOrigin.x) / 2, 0});
  b.addLook(back, art.slingshotBack(), slingSize, 0);
  GameObject* front = point("slingshotFront", {(s.leftSlingShootOrigin.x + s.rightSlingShootOrigin.x) / 2, 0});
  auto* fr = b.addLook(front, art.slingshotFront(), slingSize, 3);
  fr->sortingLayer = SortingLayers::Foreground;
  auto* sling = slingObj->addComponent<SlingShot>();
  sling->leftSlingShootOrigin = &left->transform();
  sling->rightSlingShootOrigin = &right->transform();
  sling->leftOrgin2 = &behind->transform();
  sling->birdWaitPosition = &wait->transform();
  sling->throwSpeed = s.throwSpeed;
  sling->oldLine = s.preview == LevelPreview::Line;
  sling->_interval = s.previewInterval;
  sling->scaleDecreaseRate = s.dotShrink;
  // The rubber as players know it: the rear band behind the ball, the pouch and the front band
  // over it, both hanging between the tips when the slingshot is empty.
  for (SlingshotBands::Part part : {SlingshotBands::Part::Rear, SlingshotBands::Part::Front}) {
    bool rear = part == SlingshotBands::Part::Rear;
    GameObject* holder = ctx.createObject(rear ? "rearBand" : "frontBand", &slingObj->transform());
    auto* bands = holder->addComponent<SlingshotBands>();
    bands->sling = sling;
    bands->part = part;
    bands->pouch = art.pouch()->texture;
    bands->sortingLayer = rear ? SortingLayers::Default : SortingLayers::Foreground;
    bands->sortingOrder = rear ? 0 : 200;
  }
  // One trajectory dot, for levels that preview the flight as dots.
  sling->_dot = "trajectoryDot";
  if (!ctx.hasTemplate("trajectoryDot"))
    ctx.registerTemplate("trajectoryDot", [](Context& c, Transform* parent) {
      GameObject* dot = c.createObject("trajectoryDot", parent);
      // The slingshot scales the dot itself; the picture inside is a little larger, so the last,
      // smallest dots of the row still show.
      GameObject* look = c.createObject("dotLook", &dot->transform());
      look->transform().setLocalScale({1.3f, 1.3f, 1});
      auto* r = look->addComponent<SpriteRenderer>();
      r->sprite = GameArt::get().trajectoryDot();
      r->sortingLayer = SortingLayers::Foreground;
      return dot;
    });
  return sling;
}

// The puffs that go off when a ball is thrown.
void throwEffect(Context& ctx) {
  GameObject* effect = ctx.createObject("BirdAnimations");
  for (int i = 0; i < 2; ++i) {
    GameObject* puff = ctx.createObject("puff", &effect->transform());
    auto* ps = puff->addComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->looping = false;
  }
  effect->addComponent<BirdAnimations>();
}

// What the panels' buttons call: the play controls, the end panels' buttons, the ball counter
// and the exit popup.
struct LevelControls {
  GamePlayController* play;
  menuctrl* panelButtons;
};
LevelControls levelControls(Context& ctx, const LevelPanels& ui) {
  GameObject* controls = ctx.createObject("GamePlayController");
  auto* play = controls->addComponent<GamePlayController>();
  play->gamePausePanel = ui.gamePausePanel;
  play->pauseBtn = ui.pauseBtn;
  play->replayBtn = ui.replayBtn;
  play->sound = ui.sound;
  play->mute = ui.mute;
  play->MusicBtn = ui.musicImage;
  auto* panelButtons = controls->addComponent<menuctrl>();
  controls->addComponent<BallCounter>()->label = ui.ballsLeft;
  if (ui.PlayScreenExitPopup) ui.PlayScreenExitPopup->addComponent<PlayScreenExitPopup>();
  return {play, panelButtons};
}

// Every button of the panels, bound to the operation it is named after.
void bindButtons(const LevelPanels& ui, const LevelControls& controls) {
  Ref<GamePlayController> playRef(controls.play);
  Ref<menuctrl> menuRef(controls.panelButtons);
  auto bind = [](const Ref<Button>& button, std::string operation, std::function<void()> fn) {
    if (button) button->bind(std::move(operation), std::move(fn));
  };
  bind(ui.pause, "pause", [playRef] { if (playRef) playRef->pause(); });
  bind(ui.resume, "resume", [playRef] { if (playRef) playRef->resume(); });
  bind(ui.replay, "Load", [playRef] { if (playRef) playRef->Load(0); });
  bind(ui.pausePanelReplay, "Load", [playRef] { if (playRef) playRef->Load(0); });
  bind(ui.muteButton, "Mute", [playRef] { if (playRef) playRef->Mute(); });
  bind(ui.soundButton, "Sound", [playRef] { if (playRef) playRef->Sound(); });
  bind(ui.MusicBtnClick, "MusicBtnClick", [playRef] { if (playRef) playRef->MusicBtnClick(); });
  bind(ui.GoToMain, "GoToMain", [playRef] { if (playRef) playRef->GoToMain(); });
  bind(ui.PlayExitYesClick, "PlayExitYesClick", [] {
    if (auto* p = PlayScreenExitPopup::Instance.get()) p->PlayExitYesClick();
  });
  bind(ui.PlayExitNoClick, "PlayExitNoClick", [] {
    if (auto* p = PlayScreenExitPopup::Instance.get()) p->PlayExitNoClick();
  });
  bind(ui.NextLevel, "NextLevel", [menuRef] { if (menuRef) menuRef->NextLevel(0); });
  bind(ui.Load, "Load", [menuRef] { if (menuRef) menuRef->Load(0); });
  bind(ui.failLoad, "Load", [menuRef] { if (menuRef) menuRef->Load(0); });
  bind(ui.GoBack, "GoBack", [menuRef] { if (menuRef) menuRef->GoBack(); });
  bind(ui.failGoBack, "GoBack", [menuRef] { if (menuRef) menuRef->GoBack(); });
}

// The continue offer: its templates by name, the pop-up holder, and the reward canvas's controls.
void continueOffer(Context& ctx, const LevelPanels& ui, GameManager* gm) {
  auto bind = [](const Ref<Button>& button, std::string operation, std::function<void()> fn) {
    if (button) button->bind(std::move(operation), std::move(fn));
  };
  OfferTemplates::registerAll(ctx);
  GameObject* popups = ctx.createObject("PopUpManager", &ui.root->transform());
  popups->addComponent<RectTransform>()->stretch();
  popups->addComponent<PopUpManager>()->continueVideoPopUp = "continueVideoPopUp";
  if (ui.TaskOnClick) {
    Ref<Watchvideo> watch(ui.TaskOnClick->gameObject().addComponent<Watchvideo>());
    bind(ui.TaskOnClick, "TaskOnClick", [watch] { if (watch) watch->TaskOnClick(); });
  }
  Ref<GameManager> gmRef(gm);
  bind(ui.skipRewardVideo, "skipRewardVideo", [gmRef] { if (gmRef) gmRef->skipRewardVideo(); });
}

// The level controller's view of the level: what it follows, throws with, counts and shows.
void wireController(GameManager* gm, const LevelFile& level, const LevelPanels& ui, CameraFollow* follow,
                    SlingShot* sling) {
  gm->cameraFollow = follow;
  gm->slingShot = sling;
  gm->target = level.target;
  gm->currentLevel = level.currentLevel;
  gm->gameOverPanel = ui.gameOverPanel;
  gm->gameFailed = ui.gameFailed;
  gm->rewardCanvas = ui.rewardCanvas;
  gm->blackBg = ui.blackBg;
  gm->levelup = ui.levelup;
  gm->menu = ui.menu;
  gm->retry = ui.retry;
  gm->failRetry = ui.failRetry;
  gm->failMenu = ui.failMenu;
  gm->skipLevelBtn = ui.skipLevelBtn;
  gm->star1 = ui.star1;
  gm->star2 = ui.star2;
  gm->star3 = ui.star3;
  gm->star0 = ui.star0;
  gm->pauseBtn = ui.pauseBtn;
  gm->replayBtn = ui.replayBtn;
  gm->txt = ui.txt;
  gm->levelNo = ui.levelNo;
  gm->levelNoFail = ui.levelNoFail;
  gm->skipLevelText = ui.skipLevelText;
  gm->ZeroStarsImage = ui.ZeroStarsImage;
  gm->gameFailedMsg = ui.gameFailedMsg;
  gm->stars.assign(ui.stars.begin(), ui.stars.end());
  gm->TimeText = ui.TimeText;
  gm->WinPanelCoinText = ui.WinPanelCoinText;
}

// The water warning a level may carry: made after the level controller, whose creation publishes
// the level the hint reads.
void waterHint(Context& ctx, const LevelFile& level) {
  if (!level.waterHint) return;
  GameObject* hint = ctx.createObject("waterHint");
  hint->transform().setPosition({level.waterHint->position.x, level.waterHint->position.y, 0});
  auto* mesh = hint->addComponent<TextMesh>();
  mesh->text = level.waterHint->text;
  mesh->characterSize = level.waterHint->size;
  mesh->color = Color::white();
  mesh->outline = Color::rgb(0x1d3557);
  hint->addComponent<RenderText>();
}

// Level 1's tutorial over the panels: the tint, the title and the hand that shows the pull, and the
// Done button for the caller to bind. Other levels have none (null handles).
struct Tutorial {
  GamePlayControllerTut* controller = nullptr;
  Button* doneSelected = nullptr;
};
Tutorial tutorial(Builder& b, const LevelPanels& ui) {
  Context& ctx = b.ctx;
  const LevelFile& level = b.level;
  GameArt& art = b.art;
  const LevelSlingshot& s = level.slingshot;
  if (level.tutorial) {
    GameObject* blur = ctx.createObject("Blur_bg", &ui.root->transform());
    blur->addComponent<RectTransform>()->stretch();
    auto* blurImage = blur->addComponent<Image>();
    blurImage->sprite = art.blurTint();
    // "Tuto 2" shows how to throw: the title, and a hand that drags the ball in the slingshot
    // back along the pull and lets go, over and over, wherever the camera has the slingshot.
    GameObject* hand = uikit::layer(ctx, "Tuto 2", &ui.root->transform());
    hand->addComponent<HowToPlay>()->howToPlay =
        uikit::label(ctx, "howToPlay", &hand->transform(), "", {900, 90}, {0, 190},
                     {64, true, Color::white(), Color::rgb(0x8a4a10), Color::rgb(0x000000, 0.35f)});
    auto* guide = hand->addComponent<TutorialHand>();
    guide->from = level.tutorial->handFrom.value_or(s.position + s.birdWaitPosition);
    guide->to = level.tutorial->handTo.value_or(guide->from + Vec2{-1.4f, -0.4f});
    // Bands, ball, hand: the order they are drawn in. Both bands pass behind the ball to the
    // pouch on its far side, so they never lie across it.
    auto band = [&](const char* name) {
      Image* b = uikit::picture(ctx, name, &hand->transform(), nullptr, {10, 7});
      b->setColor(Color::rgb(0x4a2616));
      b->rectTransform()->anchorAt({0, 0});
      b->rectTransform()->pivot = {0, 0.5f};
      return b->rectTransform();
    };
    guide->rearTip = s.position + s.rightSlingShootOrigin;
    guide->frontTip = s.position + s.leftSlingShootOrigin;
    guide->rearBand = band("tutorRearBand");
    guide->frontBand = band("tutorFrontBand");
    Image* ghost = uikit::picture(ctx, "tutorBall", &hand->transform(), art.ball(), {60, 60});
    ghost->preserveAspect = true;
    ghost->rectTransform()->anchorAt({0, 0});
    ghost->rectTransform()->pivot = {0.5f, 0.5f};
    guide->ball = ghost->rectTransform();
    guide->ballImage = ghost;
    Image* finger = uikit::picture(ctx, "tutorHand", &hand->transform(), art.tutorialHand(), {125, 150});
    finger->preserveAspect = true;
    RectTransform* frt = finger->rectTransform();
    frt->anchorAt({0, 0});
    frt->pivot = art.tutorialHand()->pivot;
    guide->hand = frt;
    guide->handImage = finger;
    // "Done" is the holder the level controller finds and hides by that name; the pressable
    // button inside is named after the operation it calls.
    GameObject* done = ctx.createObject("Done", &ui.root->transform());
    auto* drt = done->addComponent<RectTransform>();
    drt->setSize(220, 80);
    drt->anchorTo(RectTransform::Anchor::Bottom, {0, 90});
    GameObject* press = ctx.createObject("doneSelected", &done->transform());
    press->addComponent<RectTransform>()->stretch();
    press->addComponent<Image>()->sprite = art.wideButton(ButtonColor::Green);
    auto* doneButton = press->addComponent<Button>();
    GameObject* label = ctx.createObject("DoneLabel", &press->transform());
    label->addComponent<RectTransform>()->stretch();
    auto* t = label->addComponent<Text>(UiText::text(UiLabel::Done));
    t->bold = true;
    t->fontSize = 34;
    t->raycastTarget = false;
    // The overlay freezes the level until Done; Done brings the first ball and builds the level.
    GameObject* tutObj = ctx.createObject("GamePlayControllerTut");
    auto* tut = tutObj->addComponent<GamePlayControllerTut>();
    tut->pauseBtn = ui.pauseBtn;
    tut->replayBtn = ui.replayBtn;
    tut->doneBtn = done;
    tut->rewardBG = blur;
    tut->TutorialPanel = hand;
    if (!Global::tutorialDisplaye) {
      if (ui.pauseBtn) ui.pauseBtn->setActive(false);
      if (ui.replayBtn) ui.replayBtn->setActive(false);
    }
    return {tut, doneButton};
  }
  return {};
}

}  // namespace

// Each step makes its objects inside the scene's batch: the components wake when the build is done,
// in the order their objects were made. The bottles draw their looks from the seeded generator as
// they wake, so the steps keep their order even where one does not need another's objects.
void LevelScene::build(Context& ctx, const LevelFile& level) { build(ctx, level, Hooks{}); }

void LevelScene::build(Context& ctx, const LevelFile& level, const Hooks& hooks) {
  GameArt& art = GameArt::get();
  Builder b{ctx, level, art};
  ctx.service<PhysicsWorld>();

  MyGameManager* mode = holders(ctx, art);
  // Before the layout: it publishes the level number as it wakes, and the build-up reads it as it wakes.
  GameManager* gm = levelController(ctx, level);
  waterHint(ctx, level);
  CameraFollow* follow = camera(b);
  if (hooks.layout)
    hooks.layout(ctx);
  else
    LevelLayout::build(ctx, level, nullptr, art);
  balls(b);
  SlingShot* sling = slingshot(b);
  throwEffect(ctx);
  HintLine::build(ctx, level);

  LevelPanels ui = LevelPanels::build(ctx);
  if (mode->MusicOn == nullptr) {
    mode->MusicOn = ui.MusicOn;
    mode->MusicOff = ui.MusicOff;
  }
  LevelControls controls = levelControls(ctx, ui);
  bindButtons(ui, controls);
  continueOffer(ctx, ui, gm);
  wireController(gm, level, ui, follow, sling);
  if (hooks.panels) hooks.panels(ctx, ui);

  // After the panels: it hides their pause and replay controls until Done.
  Tutorial tut = tutorial(b, ui);
  if (tut.doneSelected) {
    Ref<GamePlayControllerTut> tutRef(tut.controller);
    tut.doneSelected->bind("doneSelected", [tutRef] {
      if (tutRef) tutRef->doneSelected();
    });
  }
}

std::vector<std::string> LevelScene::registerAll(Context& ctx, const std::filesystem::path& dir) {
  std::vector<std::string> problems;
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return {dir.string() + ": the level folder is missing"};
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.path().extension() == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  std::vector<std::shared_ptr<LevelFile>> levels;
  std::map<int, std::string> declaredBy;  // level id -> the file that gave it
  for (const auto& f : files) {
    std::string error;
    std::optional<LevelFile> level = LevelFile::load(f, error);
    // A second file for the same level would quietly replace the first scene; the first (in name
    // order) stays and the second is reported, so which one plays never depends on chance.
    if (level) {
      auto [it, fresh] = declaredBy.emplace(level->currentLevel, f.string());
      if (!fresh) {
        error = f.string() + ": /currentLevel: level " + std::to_string(level->currentLevel) +
                " is already given by " + it->second + "; this file is not used";
        level.reset();
      }
    }
    if (!level) {
      ctx.log().error(error);
      problems.push_back(error);
      continue;
    }
    levels.push_back(std::make_shared<LevelFile>(std::move(*level)));
  }
  // Build indices follow the play order across the worlds.
  const auto& order = Levels::playOrder();
  auto rank = [&](int id) { return std::find(order.begin(), order.end(), id) - order.begin(); };
  std::stable_sort(levels.begin(), levels.end(),
                   [&](const auto& a, const auto& b) { return rank(a->currentLevel) < rank(b->currentLevel); });
  for (const auto& level : levels)
    ctx.registerScene(Levels::sceneName(level->currentLevel), [level](Context& c) { LevelScene::build(c, *level); });
  return problems;
}

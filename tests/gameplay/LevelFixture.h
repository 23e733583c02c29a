#pragma once
// A small level in a fresh headless context: a camera, a ground line, a slingshot with its named
// points, and two balls tagged "Bird" (the second waits with its collider off, as the level
// controller leaves it). Input goes in as a player's pointer would, at world points.
//
// The camera shows 16 x 9 units around (0, 0), so points on a 1/16 grid in x (and 9/16 in y)
// survive the trip through screen pixels exactly; the release thresholds are tested on them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "core/Global.h"
#include "core/ProcessState.h"
#include "gameplay/Bird.h"
#include "gameplay/BirdAnimations.h"
#include "gameplay/GameManager.h"
#include "gameplay/SlingShot.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Context.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Rigidbody.h"
#include "progress/MyGameManager.h"

namespace level_test {

using namespace engine;

// The slingshot's named points.
struct SlingGeometry {
  Vec2 left{-0.25f, 0};
  Vec2 right{0.25f, 0};
  Vec2 wait{0, 0};
  Vec2 behindPouch{0.5f, 0.25f};
};

class LevelFixture : public ::testing::Test {
 protected:
  Context ctx;
  Camera* camera = nullptr;
  SlingShot* sling = nullptr;
  GameObject* ball = nullptr;
  GameObject* secondBall = nullptr;

  static constexpr float kThrowSpeed = 5;

  LevelFixture() {
    ctx.log().setEcho(false);
    ctx.trace().capture(true);
    resetProcessState();
  }
  ~LevelFixture() override { resetProcessState(); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) ctx.runFrame(1.0f / 60);
  }
  void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
  PhysicsWorld& world() { return ctx.service<PhysicsWorld>(); }

  // Camera, ground and a lone ball are enough for the ball's own rules.
  void buildStage() {
    Context::Batch batch(ctx);
    GameObject* cam = ctx.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    camera = cam->addComponent<Camera>();
    camera->orthographicSize = 4.5f;

    GameObject* ground = ctx.createObject("ground");
    ground->setTag("ground");
    ground->transform().setPosition({0, -3});
    ground->addComponent<EdgeCollider>()->setPoints({{-40, 0}, {40, 0}});
  }

  GameObject* makeBall(const std::string& name, Vec2 at) {
    Context::Batch batch(ctx);
    GameObject* go = ctx.createObject(name);
    go->setTag("Bird");
    go->transform().setPosition(at);
    go->addComponent<Rigidbody>();
    go->addComponent<CircleCollider>(0.45f);
    go->addComponent<AudioSource>()->playOnAwake = false;
    go->addComponent<Bird>();
    return go;
  }

  // The whole level as the controller leaves it when a ball rests at the slingshot.
  void buildLevel(SlingGeometry g = {}) {
    buildStage();
    ball = makeBall("Bird1", g.wait);
    secondBall = makeBall("Bird2", {-6, -2.5f});
    {
      Context::Batch batch(ctx);
      auto point = [&](const char* name, Vec2 at) {
        GameObject* go = ctx.createObject(name);
        go->transform().setPosition(at);
        return &go->transform();
      };
      Transform* left = point("leftSlingShootOrigin", g.left);
      Transform* right = point("rightSlingShootOrigin", g.right);
      Transform* behind = point("leftOrgin2", g.behindPouch);
      Transform* wait = point("birdWaitPosition", g.wait);
      GameObject* go = ctx.createObject("slingShot");
      sling = go->addComponent<SlingShot>();
      sling->leftSlingShootOrigin = left;
      sling->rightSlingShootOrigin = right;
      sling->leftOrgin2 = behind;
      sling->rightOrigin2 = right;
      sling->birdWaitPosition = wait;
      sling->throwSpeed = kThrowSpeed;
      sling->birdToThrow = ball;
    }
    secondBall->getComponent<CircleCollider>()->setEnabled(false);
    frames(1);
  }

  // The audio holder with "SOUND" on (or off), started so its fields are filled.
  void withSound(bool on = true) {
    ctx.prefs().setInt("SOUND", on ? 1 : 0);
    AudioManager::create(ctx);
    frames(1);
  }

  Vec2 screenOf(Vec2 world) const {
    Vec3 s = camera->worldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
  }
  void pointer(InputEvent::Kind kind, Vec2 world) {
    InputEvent e;
    e.kind = kind;
    e.screen = screenOf(world);
    ctx.input().queueEvent(e);
  }
  void down(Vec2 world) {
    pointer(InputEvent::Kind::PointerDown, world);
    frames(1);
  }
  void moveTo(Vec2 world) {
    pointer(InputEvent::Kind::PointerMove, world);
    frames(1);
  }
  void up() {
    InputEvent e;
    e.kind = InputEvent::Kind::PointerUp;
    ctx.input().queueEvent(e);
    frames(1);
  }
  // Grab the ball at rest, hold it at `to`, let go.
  void pull(Vec2 to) {
    down(ball->transform().position().xy());
    moveTo(to);
    up();
  }

  Bird& bird(GameObject* go) { return *go->getComponent<Bird>(); }
  static Vec2 pos(GameObject* go) { return go->transform().position().xy(); }
  int soundsOf(const std::string& src) {
    int n = 0;
    for (const auto& line : ctx.trace().linesOf("sound")) n += line.value("src", "") == src;
    return n;
  }
};

}  // namespace level_test

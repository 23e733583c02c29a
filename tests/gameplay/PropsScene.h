#pragma once
// Small physics scenes for the plank, box and hazard components: ground, planks, balls and
// boxes built in code in a fresh context, with the shared game state cleared around each test.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "audio/AudioManager.h"
#include "core/Global.h"
#include "core/ProcessState.h"
#include "gameplay/GameManager.h"
#include "gameplay/Pig.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Collision.h"
#include "platform/engine/Context.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/SpriteRenderer.h"
#include "progress/MyGameManager.h"

namespace props_test {

using namespace engine;

class PropsScene : public ::testing::Test {
 protected:
  Context ctx;

  PropsScene() {
    ctx.log().setEcho(false);
    ctx.trace().capture(true);
    resetProcessState();
    ctx.prefs().setInt("SOUND", 1);
  }
  ~PropsScene() override { resetProcessState(); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) ctx.runFrame(1.0f / 60);
  }
  void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
  bool runUntil(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      frames(1);
    }
    return done();
  }

  // Objects made by the helpers are awoken when the helper returns (the batch ends), so a test
  // sets scene data inside `extra`, before the components' creation hooks run.
  using Extra = std::function<void(GameObject&)>;

  GameObject* ground(float y = 0, const Extra& extra = {}) {
    Context::Batch batch(ctx);
    GameObject* g = ctx.createObject("ground");
    g->setTag("ground");
    g->transform().setPosition({0, y});
    g->addComponent<EdgeCollider>()->setPoints({{-50, 0}, {50, 0}});
    if (extra) extra(*g);
    return g;
  }
  // A body with a box collider; `type` Static gives it a static rigid body.
  GameObject* box(const std::string& name, Vec2 at, Vec2 size, BodyType type, const std::string& tag = "Untagged",
                  const Extra& extra = {}) {
    Context::Batch batch(ctx);
    GameObject* g = ctx.createObject(name);
    g->setTag(tag);
    g->transform().setPosition(at);
    g->addComponent<Rigidbody>(type);
    g->addComponent<BoxCollider>(size);
    if (extra) extra(*g);
    return g;
  }
  // A plank without a body of its own: it sits on the world's static body, as level planks do.
  GameObject* plank(const std::string& name, Vec2 at, Vec2 size, const Extra& extra = {}) {
    Context::Batch batch(ctx);
    GameObject* g = ctx.createObject(name);
    g->setTag("Brick");
    g->transform().setPosition(at);
    g->addComponent<BoxCollider>(size);
    if (extra) extra(*g);
    return g;
  }
  GameObject* ball(const std::string& name, Vec2 at, Vec2 velocity = {}, const std::string& tag = "Bird") {
    Context::Batch batch(ctx);
    GameObject* g = ctx.createObject(name);
    g->setTag(tag);
    g->transform().setPosition(at);
    g->addComponent<Rigidbody>(BodyType::Dynamic)->setVelocity(velocity);
    g->addComponent<CircleCollider>(0.45f);
    return g;
  }

  static void quietSource(GameObject& g) {
    auto* src = g.addComponent<AudioSource>();
    src->playOnAwake = false;
    src->clip = AudioClip::silence("thud", 0.2);
  }
  static void sprite(GameObject& g, Vec2 size) { g.addComponent<SpriteRenderer>()->size = size; }

  // A contact as the physics layer hands it over, for cases that need exact speeds.
  static Collision contact(GameObject* other, Vec2 otherVelocity = {}, Vec2 ownVelocity = {}) {
    Collision c;
    c.gameObject = other;
    c.collider = other->getComponent<Collider>();
    c.rigidbody = other->getComponent<Rigidbody>();
    c.otherVelocity = otherVelocity;
    c.ownVelocity = ownVelocity;
    c.relativeVelocity = ownVelocity - otherVelocity;
    return c;
  }

  GameObject* object(const char* name) { return ctx.findIncludingInactive(name); }
  int soundsOf(const std::string& src) {
    int n = 0;
    for (const auto& line : ctx.trace().linesOf("sound")) n += line.value("src", "") == src;
    return n;
  }
  int logLines(const std::string& text) {
    int n = 0;
    for (const auto& line : ctx.trace().linesOf("log")) n += line.value("text", "") == text;
    return n;
  }
};

}  // namespace props_test

/*
 * Gives a physics test its own engine context, short builders for a ground line, boxes and balls,
 * and a component that writes down the contacts and triggers it hears. A test builds objects,
 * steps the context with frames() at 60 frames a second, then reads positions, bodies or the
 * recorded hits. The context owns what the builders return, so those pointers are dead once an
 * object is destroyed or its scene unloaded. The Recorder copies values out of the collision, so
 * its notes can be read after the event is over.
 */
#pragma once
// A small physics scene in a fresh context, and a component that writes down what it hears.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Collider.h"
#include "platform/engine/Collision.h"
#include "platform/engine/Context.h"
#include "platform/engine/Joint.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Rigidbody.h"

namespace physics_test {

using namespace engine;

// The other object is kept by name and not by pointer, so an entry outlives it.
struct Heard {
  std::string other;
  Vec2 relativeVelocity;
  Vec2 ownVelocity;
  int contactCount = 0;
  Vec2 firstPoint;
  bool otherHasBody = false;
  long long frame = 0;
};

// Notes every contact and trigger its object hears of; `onHit` lets a test act in the handler.
struct Recorder : Component {
  std::vector<Heard> hits;
  std::vector<std::string> triggers;
  std::function<void(const Collision&)> onHit;
  std::function<void(Collider&)> onTrigger;
  void onCollisionEnter(const Collision& c) override {
    hits.push_back({c.gameObject->name(), c.relativeVelocity, c.ownVelocity, c.contactCount, c.contacts[0],
                    c.rigidbody != nullptr, context().time().frameCount});
    // Runs after the hit is stored, so a handler that destroys or disables something acts when the
    // entry is already complete.
    if (onHit) onHit(c);
  }
  void onTriggerEnter(Collider& other) override {
    triggers.push_back(other.gameObject().name());
    if (onTrigger) onTrigger(other);
  }
  bool wantsUpdate() const override { return false; }
};

class PhysicsScene : public ::testing::Test {
 protected:
  Context ctx;

  PhysicsScene() { ctx.log().setEcho(false); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) ctx.runFrame(1.0f / 60);
  }
  PhysicsWorld& world() { return ctx.service<PhysicsWorld>(); }

  // A flat two-sided ground line at height y.
  GameObject* ground(float y = 0, float halfWidth = 50) {
    Context::Batch batch(ctx);
    GameObject* g = ctx.createObject("ground");
    g->transform().setPosition({0, y});
    g->addComponent<EdgeCollider>()->setPoints({{-halfWidth, 0}, {halfWidth, 0}});
    return g;
  }
  GameObject* box(std::string name, Vec2 at, Vec2 size = {1, 1}, BodyType type = BodyType::Dynamic) {
    Context::Batch batch(ctx);
    GameObject* g = ctx.createObject(std::move(name));
    g->transform().setPosition(at);
    g->addComponent<Rigidbody>(type);
    g->addComponent<BoxCollider>(size);
    return g;
  }
  GameObject* ball(std::string name, Vec2 at, float radius = 0.5f, BodyType type = BodyType::Dynamic) {
    Context::Batch batch(ctx);
    GameObject* g = ctx.createObject(std::move(name));
    g->transform().setPosition(at);
    g->addComponent<Rigidbody>(type);
    g->addComponent<CircleCollider>(radius);
    return g;
  }
  // Meant for objects that have a Rigidbody, such as those from box() and ball(), not ground().
  static Rigidbody& body(GameObject* g) { return *g->getComponent<Rigidbody>(); }
  static Vec2 pos(GameObject* g) { return g->transform().position().xy(); }
};

}  // namespace physics_test

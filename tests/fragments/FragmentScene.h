#pragma once
// A small headless physics scene with a ground line, and helpers to make breakable sprites and
// read shards back in world space.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Collider.h"
#include "platform/engine/Context.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/fragments/Explodable.h"
#include "platform/fragments/FragmentRenderer.h"
#include "platform/fragments/Shatter.h"

namespace fragments_test {

using namespace engine;
using fragments::Explodable;
using fragments::FragmentRenderer;
using fragments::Shatter;

// A 40 x 120 px picture at 100 px per unit: a bottle of 0.4 x 1.2 units.
inline std::shared_ptr<Sprite> bottleSprite() {
  auto t = Texture::create(40, 120, "bottle");
  std::fill(t->pixels.begin(), t->pixels.end(), 0xff30a040u);
  return Sprite::whole(t, 100);
}

struct Pose {
  Vec2 position;
  float rotation = 0;
  Vec2 scale{1, 1};
};

// A shard's polygon in world space, as its collider places it.
inline std::vector<Vec2> worldPolygon(GameObject& shard) {
  std::vector<Vec2> out;
  for (Vec2 p : shard.getComponent<PolygonCollider>()->points()) out.push_back(shard.transform().transformPoint(p).xy());
  return out;
}
inline int alive(const std::vector<Ref<GameObject>>& list) {
  int n = 0;
  for (auto& r : list) n += r != nullptr;
  return n;
}

class FragmentScene : public ::testing::Test {
 protected:
  FragmentScene() { ctx.log().setEcho(false); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) ctx.runFrame(1.0f / 60);
  }
  PhysicsWorld& world() { return ctx.service<PhysicsWorld>(); }

  GameObject* ground(float y = 0) {
    Context::Batch batch(ctx);
    GameObject* g = ctx.createObject("ground");
    g->transform().setPosition({0, y});
    g->addComponent<EdgeCollider>()->setPoints({{-50, 0}, {50, 0}});
    return g;
  }

  // A dynamic bottle with a box collider the size of its sprite.
  Explodable* bottle(const std::string& name, Pose pose, std::shared_ptr<Sprite> sprite = bottleSprite()) {
    Context::Batch batch(ctx);
    GameObject* g = ctx.createObject(name);
    g->transform().setPosition(pose.position);
    g->transform().setRotation(pose.rotation);
    g->transform().setLocalScale({pose.scale.x, pose.scale.y, 1});
    auto* r = g->addComponent<SpriteRenderer>();
    r->sprite = sprite;
    g->addComponent<Rigidbody>(BodyType::Dynamic);
    g->addComponent<BoxCollider>(sprite->size());
    return g->addComponent<Explodable>();
  }

  Context ctx;
};

}  // namespace fragments_test

#include "platform/fragments/Explodable.h"

#include <cmath>
#include <string>

#include "platform/engine/Collider.h"
#include "platform/engine/Context.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/fragments/FragmentRenderer.h"
#include "platform/fragments/Shatter.h"

namespace fragments {

using namespace engine;

namespace {

// What a shard takes over from its source's body and shape.
struct Material {
  Vec2 velocity;
  float angularVelocity = 0;  // degrees per second
  Vec2 centreOfMass;
  std::optional<float> mass;  // shared out by area
  float gravityScale = 1, linearDrag = 0, angularDrag = 0.05f;
  float friction = 0.4f, bounciness = 0, density = 1;
};

Material materialOf(GameObject& source) {
  Material m;
  m.centreOfMass = source.transform().position().xy();
  if (Rigidbody* rb = source.getComponent<Rigidbody>()) {
    m.gravityScale = rb->gravityScale();
    m.linearDrag = rb->linearDrag();
    m.angularDrag = rb->angularDrag();
    if (rb->bodyType() == BodyType::Dynamic && rb->body()) {
      m.velocity = rb->velocity();
      m.angularVelocity = rb->angularVelocity();
      m.centreOfMass = rb->worldCenterOfMass();
      // Only a body with a shape has a mass of its own; Box2D gives a bare one 1 kg.
      if (rb->body()->GetFixtureList()) m.mass = rb->mass();
    }
  }
  if (Collider* c = source.getComponent<Collider>()) {
    m.friction = c->friction();
    m.bounciness = c->bounciness();
    m.density = c->density();
  }
  return m;
}

}  // namespace

std::vector<Ref<GameObject>> Explodable::explode() {
  if (exploded_) return fragments_;
  Context& ctx = context();
  GameObject& source = gameObject();
  auto* sprite = source.getComponent<SpriteRenderer>();
  if (!sprite) {
    ctx.log().warning("Explodable on " + source.name() + ": no SpriteRenderer to break");
    return {};
  }
  const Transform& pose = transform();
  const Vec2 size = sprite->drawnSize();
  const Vec3 scale = pose.lossyScale();
  // Cut in the shape the player sees, so a stretched sprite still breaks into chunky shards.
  const Vec2 shown{std::fabs(size.x * scale.x), std::fabs(size.y * scale.y)};
  if (!(shown.x > 0 && shown.y > 0)) {
    ctx.log().warning("Explodable on " + source.name() + ": the sprite has no size to break");
    return {};
  }
  exploded_ = true;

  Random own(seed.value_or(1));
  Random& random = seed ? own : ctx.random();
  const std::vector<Shatter::Polygon> pieces = Shatter::cutRectangle(shown, fragmentCount, random);
  const Material material = materialOf(source);
  const float totalArea = shown.x * shown.y;

  // The sprite's rectangle in its object's space, pivot at the origin.
  const Vec2 pivot = sprite->sprite ? sprite->sprite->pivot : Vec2{0.5f, 0.5f};
  const Vec2 lower{-pivot.x * size.x, -pivot.y * size.y};
  const Vec2 worldCentre = pose.transformPoint(Vec3(lower + size * 0.5f)).xy();

  // Texture coordinates of the region the sprite shows, flips included.
  std::shared_ptr<Texture> texture;
  Rect uvRect{0, 0, 1, 1};
  if (sprite->sprite && sprite->sprite->texture && sprite->sprite->texture->width > 0 &&
      sprite->sprite->texture->height > 0) {
    texture = sprite->sprite->texture;
    const float tw = static_cast<float>(texture->width), th = static_cast<float>(texture->height);
    const Rect& r = sprite->sprite->region;
    uvRect = {r.x / tw, r.y / th, r.w / tw, r.h / th};
  }
  auto uvOf = [&](Vec2 local) {
    float fx = (local.x - lower.x) / size.x, fy = (local.y - lower.y) / size.y;
    if (sprite->flipX) fx = 1 - fx;
    if (sprite->flipY) fy = 1 - fy;
    return Vec2{uvRect.x + fx * uvRect.w, uvRect.y + (1 - fy) * uvRect.h};
  };

  std::vector<FragmentRenderer*> renderers;
  struct Motion {
    Rigidbody* body;
    Vec2 velocity;
    float angularVelocity;
  };
  std::vector<Motion> motions;
  {
    // One batch: every shard is fully set up before any of its bodies wakes.
    Context::Batch batch(ctx);
    std::vector<Vec2> local, uvs;
    for (size_t k = 0; k < pieces.size(); ++k) {
      local.clear();
      uvs.clear();
      for (Vec2 p : pieces[k]) {
        local.push_back({lower.x + p.x / std::fabs(scale.x), lower.y + p.y / std::fabs(scale.y)});
        uvs.push_back(uvOf(local.back()));
      }
      std::vector<Vec2> placed;
      for (Vec2 p : local) placed.push_back({p.x * scale.x, p.y * scale.y});
      if (!PolygonCollider::validate(local) || !PolygonCollider::validate(placed)) {
        ctx.log().warning("Explodable on " + source.name() + ": left out a piece Box2D cannot take");
        continue;
      }

      GameObject* shard = ctx.createObject(source.name() + " fragment " + std::to_string(k));
      shard->layer = source.layer;
      shard->transform().setPosition(pose.position());
      shard->transform().setRotation(pose.rotation());
      shard->transform().setLocalScale(scale);

      // A point of a spinning body moves with the spin too; then the shard flies outward.
      const Vec2 at = pose.transformPoint(Vec3(Shatter::centroid(local))).xy();
      const Vec2 arm = at - material.centreOfMass;
      Vec2 velocity = material.velocity + Vec2{-arm.y, arm.x} * (material.angularVelocity * kDeg2Rad);
      Vec2 outward = (at - burstFrom.value_or(worldCentre)).normalized();
      if (outward == Vec2{}) outward = rotate({1, 0}, random.range(0.0f, 360.0f));
      velocity += outward * (explodeForce * random.range(0.5f, 1.0f));

      auto* body = shard->addComponent<Rigidbody>(BodyType::Dynamic);
      body->setGravityScale(material.gravityScale);
      body->setLinearDrag(material.linearDrag);
      body->setAngularDrag(material.angularDrag);
      motions.push_back({body, velocity, material.angularVelocity + random.range(-scatterSpin, scatterSpin)});

      auto* collider = shard->addComponent<PolygonCollider>();
      collider->setFriction(material.friction);
      collider->setBounciness(fragmentBounciness.value_or(material.bounciness));
      collider->setDensity(material.density);
      collider->setPoints(local);
      if (material.mass) body->setMass(*material.mass * std::fabs(Shatter::area(pieces[k])) / totalArea);

      auto* look = shard->addComponent<FragmentRenderer>();
      look->texture = texture;
      look->color = sprite->color;
      look->sortingLayer = fragmentLayer.value_or(sprite->sortingLayer);
      look->sortingOrder = fragmentOrder.value_or(sprite->sortingOrder);
      look->setPiece(local, uvs);
      renderers.push_back(look);
      fragments_.emplace_back(shard);
    }
  }
  // Set once the shapes exist: Box2D keeps the body origin's speed when a shape moves the
  // centre of mass, so a speed set earlier would come out wrong for a spinning source.
  for (const Motion& m : motions) {
    m.body->setVelocity(m.velocity);
    m.body->setAngularVelocity(m.angularVelocity);
  }
  if (fragmentLifetime > 0)
    for (FragmentRenderer* r : renderers) r->fadeOut(fragmentLifetime, fadeDuration);

  hideSource();
  if (afterExplode == SourceAfterExplode::Destroy) {
    destroyPending_ = true;
    stepped_ = false;
  }
  return fragments_;
}

void Explodable::hideSource() {
  GameObject& source = gameObject();
  Rigidbody* body = source.getComponent<Rigidbody>();
  if (auto* sprite = source.getComponent<SpriteRenderer>()) sprite->setEnabled(false);
  for (Collider* c : source.getComponents<Collider>()) c->setEnabled(false);
  // Child colliders riding on the same body are part of the same picture.
  if (body)
    for (Collider* c : source.getComponentsInChildren<Collider>(true))
      if (c->attachedRigidbody() == body) c->setEnabled(false);
  // An invisible body with no shape would otherwise keep falling forever.
  if (body) body->setSimulated(false);
}

void Explodable::deleteFragments() {
  Context& ctx = context();
  for (const Ref<GameObject>& f : fragments_)
    if (GameObject* g = f.get()) ctx.destroy(g);
  fragments_.clear();
}

void Explodable::fixedUpdate() {
  if (destroyPending_) stepped_ = true;
}

void Explodable::lateUpdate() {
  if (destroyPending_ && stepped_) {
    destroyPending_ = false;
    context().destroy(&gameObject());
  }
}

}  // namespace fragments

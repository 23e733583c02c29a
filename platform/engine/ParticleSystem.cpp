/*
 * Simulates short-lived particles and draws them as one batch of quads. Each update first ages and
 * moves the living ones, then, while playing, feeds emit() from two sources: bursts that have come
 * due and whole particles accrued from the emission rate. The cycle clock, the burst mark and the
 * accrued fraction belong together and are reset together by play(). Stopping only ends emission,
 * so movement and drawing go on until the list is empty.
 */
#include "platform/engine/ParticleSystem.h"

#include <cmath>

#include "platform/engine/Art.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Context.h"
#include "platform/engine/Transform.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kEpsilon = 1e-5f;
}  // namespace

void ParticleSystem::onEnable() {
  if (playOnAwake) play();
}

void ParticleSystem::play() {
  // Playing again in mid-cycle changes nothing; only a stopped system starts a new cycle.
  if (playing_) return;
  playing_ = true;
  elapsed_ = 0;
  firedUpTo_ = -1;  // bursts at 0 go out on the first update
  owed_ = 0;
}

void ParticleSystem::stop() { playing_ = false; }

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::emit(int count) {
  Random& rng = context().random();
  const Vec2 origin = transform().position().xy();
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Particle p;
    p.position = origin;
    // The order of these draws (lifetime, speed, size, angle) is part of the result: swapping two
    // of them changes the particles a given seed produces.
    p.lifetime = rng.range(startLifetime.min, startLifetime.max);
    float speed = rng.range(startSpeed.min, startSpeed.max);
    p.size = rng.range(startSize.min, startSize.max);
    // direction 90 with angleSpread 60 gives angles from 60 to 120 degrees.
    float angle = (direction + rng.range(-angleSpread / 2, angleSpread / 2)) * kDeg2Rad;
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    particles_.push_back(p);
  }
}

void ParticleSystem::update() {
  const float dt = context().time().deltaTime;
  if (dt <= 0) return;

  // Move what exists first, so particles born this frame start exactly at the emitter.
  const Vec2 gravity{0, -kGravity * gravityModifier};
  for (Particle& p : particles_) {
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    p.age += dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!playing_) return;
  elapsed_ += dt;
  fireBursts();
  owed_ += emissionRate * dt;
  if (owed_ >= 1) {
    // Only whole particles go out and the fraction waits: a rate of 10 with dt 0.25 owes 2.5,
    // emits 2 and keeps 0.5, so the next update owes 3.
    int n = static_cast<int>(owed_);
    owed_ -= static_cast<float>(n);
    emit(n);
  }
  // Sums of 1/60 s land a hair short of round numbers; a one-second cycle is 60 frames.
  if (elapsed_ + kEpsilon >= duration) {
    if (looping && duration > 0) {
      // Subtracting keeps the overshoot, so cycles don't drift: 1.25 s into a 1 s cycle becomes
      // 0.25 s of the next. The second fireBursts() lets bursts at time 0 go out in this same
      // update.
      elapsed_ -= duration;
      firedUpTo_ = -1;
      fireBursts();
    } else {
      playing_ = false;
    }
  }
}

void ParticleSystem::fireBursts() {
  // Each burst falls into exactly one window (firedUpTo_, elapsed_ + kEpsilon] of a cycle, since
  // the end of one window is the open start of the next.
  for (const Burst& b : bursts)
    if (b.time > firedUpTo_ && b.time <= elapsed_ + kEpsilon) emit(b.count);
  firedUpTo_ = elapsed_ + kEpsilon;
}

void ParticleSystem::draw(Painter& painter, const Camera& camera) {
  if (particles_.empty()) return;
  const Texture* tex = sprite && sprite->texture ? sprite->texture.get() : nullptr;
  Rect uv{0, 0, 1, 1};
  if (tex && tex->width > 0 && tex->height > 0) {
    const float tw = static_cast<float>(tex->width), th = static_cast<float>(tex->height);
    uv = {sprite->region.x / tw, sprite->region.y / th, sprite->region.w / tw, sprite->region.h / th};
  } else {
    // Made on the first draw that needs it and kept for later ones.
    if (!disc_) disc_ = Art::softDisc(32, Color::white(), "particle");
    tex = disc_.get();
  }
  const float upp = camera.unitsPerPixel();
  std::vector<Vertex> v;
  std::vector<int> idx;
  v.reserve(particles_.size() * 4);
  idx.reserve(particles_.size() * 6);
  // One batch for the whole system: every particle is a tinted quad of the same texture.
  for (const Particle& p : particles_) {
    // Runs from 0 at birth to 1 at death; a lifetime of zero counts as the end and avoids dividing
    // by it.
    float t = p.lifetime > 0 ? clamp01(p.age / p.lifetime) : 1;
    Color c = Color::lerp(startColor, endColor, t);
    if (c.a <= 0) continue;
    // Half the quad's side in pixels: size 0.2 with an end multiplier of 0.5 at t = 1 is 0.1 units
    // across, and at 0.01 units per pixel that is a half side of 5.
    float half = p.size * (1 + (endSizeMultiplier - 1) * t) / 2 / upp;
    Vec2 s = camera.worldToScreenPoint(p.position).xy();
    int base = static_cast<int>(v.size());
    // The corners with the smaller screen y take the larger v.
    v.push_back({{s.x - half, s.y - half}, c, {uv.x, uv.y + uv.h}});
    v.push_back({{s.x + half, s.y - half}, c, {uv.x + uv.w, uv.y + uv.h}});
    v.push_back({{s.x + half, s.y + half}, c, {uv.x + uv.w, uv.y}});
    v.push_back({{s.x - half, s.y + half}, c, {uv.x, uv.y}});
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  if (!idx.empty()) painter.triangles(tex, v, idx);
}

}  // namespace engine

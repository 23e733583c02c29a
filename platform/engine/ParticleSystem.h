#pragma once
// A small particle emitter (glass splinters, dust, sparkles). It simulates in update() with
// scaled game time and takes every random choice from the context's seeded generator, so the
// same seed gives the same particles; it needs no renderer to run. Particles are drawn as soft
// discs, or as `sprite` when one is set. Units are world units and seconds.
#include <memory>
#include <vector>

#include "platform/engine/Draw.h"

namespace engine {

class ParticleSystem : public Renderer {
 public:
  struct Burst {
    float time = 0;  // seconds into each cycle
    int count = 10;
  };
  struct Range {
    float min = 1, max = 1;
  };

  float duration = 1;  // length of one emission cycle
  bool looping = false;
  bool playOnAwake = true;  // plays whenever the component becomes enabled
  float emissionRate = 0;   // particles per second while playing
  std::vector<Burst> bursts;
  int maxParticles = 500;

  Range startLifetime{1, 1};
  Range startSpeed{1, 3};
  Range startSize{0.1f, 0.2f};  // diameter
  float direction = 90;         // degrees; the middle of the cone particles leave in
  float angleSpread = 360;      // width of that cone in degrees
  float gravityModifier = 0;    // times 9.81 units/s² downward
  Color startColor = Color::white();
  Color endColor = Color::white().withAlpha(0);  // colour at the end of a particle's life
  float endSizeMultiplier = 1;                   // size at the end of life, relative to start
  std::shared_ptr<Sprite> sprite;

  struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.1f;
  };

  void play();
  void stop();   // emission stops; living particles finish their lives
  void clear();  // removes every particle
  bool isPlaying() const { return playing_; }
  // Emits `count` particles at once, at the object's position, playing or not.
  void emit(int count);
  const std::vector<Particle>& particles() const { return particles_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  bool isAlive() const { return playing_ || !particles_.empty(); }

  bool wantsUpdate() const override { return true; }
  void onEnable() override;
  void update() override;
  void draw(Painter& painter, const Camera& camera) override;

 private:
  std::vector<Particle> particles_;
  bool playing_ = false;
  void fireBursts();
  float elapsed_ = 0;     // into the current cycle
  float firedUpTo_ = -1;  // bursts up to this time of the cycle are out
  float owed_ = 0;        // fraction of a particle the emission rate has accrued
  std::shared_ptr<Texture> disc_;
};

}  // namespace engine

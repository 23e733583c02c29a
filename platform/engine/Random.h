#pragma once
// The one seeded source of randomness of a context (--seed). Own arithmetic over the raw
// generator keeps results identical whatever the standard library's distributions do.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(uint32_t seed = 1) : gen_(seed) {}
  void seed(uint32_t s) { gen_.seed(s); }
  // [0, 1)
  float value() { return static_cast<float>((gen_() >> 8) * (1.0 / 16777216.0)); }
  // [min, max]
  float range(float min, float max) { return min + (max - min) * value(); }
  // [min, maxExclusive); min when the range is empty
  int range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    uint32_t span = static_cast<uint32_t>(maxExclusive - min);
    return min + static_cast<int>(gen_() % span);
  }
  uint32_t next() { return gen_(); }

 private:
  std::mt19937 gen_;
};

}  // namespace engine

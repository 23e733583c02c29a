#pragma once
// Whether a ball still waits for its throw or is in flight. Balls expose it as `birdState`;
// components that must keep still while a ball flies (the pinch zoom, waiting balls that keep
// their screen place) compare against it. The values are saved in scene data as integers.
#include <cstdint>

enum class BirdState : int32_t { BeforeThrown = 0, Thrown = 1 };

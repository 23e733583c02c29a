#pragma once
// A small world for tween tests: one context, a box object, and a frame runner.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/engine/Context.h"
#include "platform/tween/Tween.h"

namespace engine {
inline void PrintTo(const Vec3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(const Color& c, std::ostream* os) {
  *os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
}  // namespace engine

class TweenWorld : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  void frames(int n) {
    for (int i = 0; i < n; ++i) ctx.runFrame(kFrame);
  }
  // The frame being run, counted from 1 (inside a callback: the frame it runs in).
  long long frameNumber() const { return ctx.time().frameCount + 1; }

  engine::Context ctx;
  engine::GameObject* box = ctx.createObject("box");
  engine::Transform& tf = box->transform();
};

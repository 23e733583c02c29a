#pragma once
// A row of hanging boxes let go one after another: each keeps the gravity scale the level gives
// it (none, so that it hangs) until its moment comes, then falls like any other body.
//
// The moments follow scaled game time, so a paused game holds the boxes where they are.
#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

class boxFall : public engine::Component {
 public:
  engine::Ref<engine::Transform> box1, box2, box3, box4, box5, box6, box7;
  // Game time when the row was created. Kept at the clock's own precision, so that the strict
  // "later than" at a release moment does not hinge on rounding.
  double time = 0;

  // Seconds after creation at which box1 … box7 are let go.
  static constexpr std::array<double, 7> kReleaseAfter = {3.5, 8, 12, 16, 20, 24, 28};
  // Clock readings this close count as the same moment: far below a frame, far above the drift.
  static constexpr double kSameMoment = 1e-4;

  void awake() override;
  void update() override;

 private:
  std::array<engine::Ref<engine::Rigidbody>, 7> bodies_;  // each box's body, found when first due
};

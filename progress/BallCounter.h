#pragma once
// The play bar's ball count: how many balls the player still has to throw, the one resting on
// the slingshot included. It drops the moment a ball leaves the slingshot, so the count is right
// during the flight, and never shows the reserve ball that the level keeps out of play.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Text.h"

class BallCounter : public engine::Component {
 public:
  engine::Ref<engine::Text> label;

  // The number shown for `left` balls (a "×" label stands before it).
  static std::string textFor(int left);
  // Balls still to throw in the level being played.
  int ballsLeft() const;

  void update() override;

 private:
  int shown_ = -1;
};

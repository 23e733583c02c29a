#include "progress/BallCounter.h"

#include <algorithm>

#include "core/Global.h"

std::string BallCounter::textFor(int left) { return std::to_string(left); }

int BallCounter::ballsLeft() const {
  // The level controller publishes the playable balls when its level starts; reading the shared
  // state keeps the interface free of the controller's header.
  return std::max(0, Global::TotalbirdCount - Global::birdCount);
}

void BallCounter::update() {
  int left = ballsLeft();
  if (left == shown_ || !label) return;
  shown_ = left;
  label->setText(textFor(left));
}

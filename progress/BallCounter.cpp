#include "progress/BallCounter.h"

#include <algorithm>

#include "core/Global.h"
#include "gameplay/GameManager.h"

std::string BallCounter::textFor(int left) { return "\u00d7 " + std::to_string(left); }

int BallCounter::ballsLeft() const {
  const GameManager* gm = GameManager::Instant.get();
  if (!gm || &gm->context() != &context()) return 0;
  return std::max(0, static_cast<int>(gm->birds.size()) - Global::birdCount);
}

void BallCounter::update() {
  int left = ballsLeft();
  if (left == shown_ || !label) return;
  shown_ = left;
  label->setText(textFor(left));
}

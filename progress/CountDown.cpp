/*
 * A coroutine lowers timeLeft once a second while update writes it to the label each frame; the
 * two share only that field, so neither waits for the other.
 */
#include "progress/CountDown.h"

#include <charconv>

#include "platform/engine/Context.h"

void CountDown::awake() {
  startCoroutine(tick());
  context().setTimeScale(1);
}

engine::Sequence CountDown::tick() {
  for (;;) {
    co_await engine::WaitForSeconds{1};
    timeLeft -= 1;
  }
}

void CountDown::update() {
  if (engine::Text* t = countdown.get()) t->setText(shown(timeLeft));
}

std::string CountDown::shown(float value) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  if (ec != std::errc{}) return "0";
  return std::string(buf, end);
}

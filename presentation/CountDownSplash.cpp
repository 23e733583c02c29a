#include "presentation/CountDownSplash.h"

#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"

void CountDownSplash::start() {
  startCoroutine(tick());
  context().setTimeScale(1);
  fadeScript = gameObject().getComponent<Fadeoutsplash>();
}

engine::Sequence CountDownSplash::tick() {
  for (;;) {
    co_await engine::WaitForSeconds{1};
    timeLeft -= 1;
  }
}

void CountDownSplash::update() {
  // An exact comparison on purpose: a countdown that does not land on 1 never leaves the splash.
  if (timeLeft == 1) context().loadScene("MainMenu");
}

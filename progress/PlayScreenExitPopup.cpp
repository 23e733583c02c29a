#include "progress/PlayScreenExitPopup.h"

#include "audio/SoundGate.h"
#include "platform/engine/Context.h"
#include "progress/GamePlayController.h"

void PlayScreenExitPopup::awake() {
  Instance = this;
  if (transform().childCount() > 0) ExitPopup = &transform().child(0)->gameObject();
}

void PlayScreenExitPopup::OpenThisPopUp() {
  SoundGate::click(context());
  context().setTimeScale(0);
  if (ExitPopup) ExitPopup->setActive(true);
}

void PlayScreenExitPopup::PlayExitYesClick() {
  context().setTimeScale(1);
  if (GamePlayController* g = GamePlayController::Instant.get()) g->YesGoback();
}

void PlayScreenExitPopup::PlayExitNoClick() {
  context().setTimeScale(1);
  if (ExitPopup) ExitPopup->setActive(false);
}

bool PlayScreenExitPopup::shown() {
  PlayScreenExitPopup* p = Instance.get();
  return p && p->ExitPopup && p->ExitPopup->activeInHierarchy();
}

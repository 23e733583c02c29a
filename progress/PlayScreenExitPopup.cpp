/*
 * Freezes the level while asking for confirmation: opening sets the time scale to 0, and either
 * answer sets it back to 1 first.
 */
#include "progress/PlayScreenExitPopup.h"

#include "audio/SoundGate.h"
#include "platform/engine/Context.h"
#include "presentation/UIBase.h"
#include "progress/GamePlayController.h"

void PlayScreenExitPopup::awake() {
  Instance = this;
  if (transform().childCount() > 0) ExitPopup = &transform().child(0)->gameObject();
}

void PlayScreenExitPopup::OpenThisPopUp() {
  SoundGate::click(context());
  context().setTimeScale(0);
  UIBase::open(ExitPopup.get());
}

void PlayScreenExitPopup::PlayExitYesClick() {
  context().setTimeScale(1);
  // With no live controller the answer only restores the time scale; the popup is not closed here.
  if (GamePlayController* g = GamePlayController::Instant.get()) g->YesGoback();
}

void PlayScreenExitPopup::PlayExitNoClick() {
  context().setTimeScale(1);
  UIBase::close(ExitPopup.get());
}

bool PlayScreenExitPopup::shown() {
  PlayScreenExitPopup* p = Instance.get();
  // Once its exit has started the popup is answered: the back key opens it again.
  return p && UIBase::isOpen(p->ExitPopup.get());
}

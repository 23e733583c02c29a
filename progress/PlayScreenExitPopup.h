#pragma once
// The popup that asks whether to leave the level. Its object's first child is the popup itself.
#include "core/ProcessState.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class PlayScreenExitPopup : public engine::Component {
 public:
  static inline engine::Ref<PlayScreenExitPopup> Instance;
  engine::Ref<engine::GameObject> ExitPopup;

  void awake() override;
  bool wantsUpdate() const override { return false; }

  void OpenThisPopUp();    // click sound; time scale 0; show the popup
  void PlayExitYesClick();  // time scale 1; leave the level through the play bar
  void PlayExitNoClick();   // time scale 1; hide the popup
  // True while the popup of the current scene is shown.
  static bool shown();
};

inline const ProcessState::Registration playScreenExitPopupState{"PlayScreenExitPopup",
                                                                   [] { PlayScreenExitPopup::Instance.reset(); }};

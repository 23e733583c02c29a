#pragma once
// The level scene's pop-up holder: it makes the continue pop-up from its template as its child
// when the scene starts and keeps it hidden. Nothing in the game opens it, and the skip-level
// offer is never made; both stay ready for a scene that wants them.
#include <string>

#include "core/ProcessState.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class PopUpManager : public engine::Component {
 public:
  // Template names, set in the scene.
  std::string skipButton;
  std::string watchVideoPopUp;
  std::string continueVideoPopUp;
  bool skipActive = false;
  bool continuePopActive = false;

  static inline engine::Ref<engine::GameObject> skipbtn, watchVideoPup, continueVideoPup;

  void start() override;
  bool wantsUpdate() const override { return false; }
};

inline const ProcessState::Registration popUpManagerState{"PopUpManager", [] {
                                                            PopUpManager::skipbtn.reset();
                                                            PopUpManager::watchVideoPup.reset();
                                                            PopUpManager::continueVideoPup.reset();
                                                          }};

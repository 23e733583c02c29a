#pragma once
// The continue offer on the lost panel. The level controller puts this component on the lost
// panel when the level starts; the first time the panel comes up in the scene (whatever lost the
// level) it makes the offer from the templates "WatchVideoPanel" and "rewardText", shows both
// and takes the banner away. That happens once per level scene: after a granted reward or a
// withdrawn offer, later losses in the same scene show the plain lost panel. A replay loads the
// scene again and so brings a new offer.
#include "core/ProcessState.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class LevelFailWatchVideo : public engine::Component {
 public:
  static constexpr const char* kPanelTemplate = "WatchVideoPanel";
  static constexpr const char* kTextTemplate = "rewardText";

  engine::Ref<engine::GameObject> WatchVideoPanel;  // the offer panel, from its template
  engine::Ref<engine::GameObject> rewardText;       // the reward text, from its template

  // The live offer (the one of the current level scene).
  static inline engine::Ref<LevelFailWatchVideo> instance;

  // Hides the offer and brings the banner back (a granted reward, or the countdown ran out).
  void HideDialogue();

  void awake() override;
  bool wantsUpdate() const override { return false; }
};

inline const ProcessState::Registration levelFailWatchVideoState{"LevelFailWatchVideo",
                                                                 [] { LevelFailWatchVideo::instance.reset(); }};

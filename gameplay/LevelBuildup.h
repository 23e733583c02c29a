#pragma once
// Builds the level layout up in front of the player: every piece is hidden when the level
// opens and then shown one after another, 0.2 s apart, each with the appearance effect. On the
// first level, before the tutorial has been through, the pieces wait hidden until the
// tutorial's Done button starts the build-up:
//
//   LevelBuildup* b = LevelBuildup::Instance.get();
//   if (b) b->startCoroutine(b->BuildIt());
//
// Set-up by the level scene builder (inside the scene's batch, before the component wakes):
//   - put the component on the root object of the layout;
//   - `pieces`: the order in which the pieces appear, root left out. Left empty, the root's
//     whole hierarchy is taken in tree order (a parent before its children, siblings in order).
//     Either way only pieces active at that moment take part; a piece that starts inactive
//     stays hidden;
//   - `effect`: name of the template copied at each piece as it appears (empty: no effect).
//
// The wake-up also decides between building at once and waiting, from Global::tutorialDisplaye
// and Global::currentLevel, so the level number must be published before this component wakes.
#include <string>
#include <vector>

#include "core/ProcessState.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Transform.h"

class LevelBuildup : public engine::Component {
 public:
  static constexpr float kPieceInterval = 0.2f;  // scaled seconds between two pieces
  static constexpr float kEffectLife = 2.0f;     // an effect copy is removed this long after it appears

  static inline engine::Ref<LevelBuildup> Instance;

  std::vector<engine::Ref<engine::GameObject>> pieces;  // filled by the scene builder, or empty
  std::string effect;                                   // template name
  // Gathered when the component wakes: the root first, then every piece that takes part.
  std::vector<engine::Ref<engine::Transform>> objs;

  void awake() override;

  // The sequence that shows `objs` one by one; the caller starts it on this component.
  engine::Sequence BuildIt();

 private:
  void gather();
  void showEffectAt(engine::Transform& piece);
};

inline const ProcessState::Registration levelBuildupState{"LevelBuildup", [] { LevelBuildup::Instance.reset(); }};

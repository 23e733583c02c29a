#pragma once
// The buttons of the won and lost panels: replay, next level, back to level selection.
#include "platform/engine/Component.h"

class menuctrl : public engine::Component {
 public:
  float currentAdDisplayTime = 0;

  void Load(int level);       // replays the current level; the argument is ignored
  void NextLevel(int level);  // the next level along the world chain; the argument is ignored
  void GoBack();
  bool wantsUpdate() const override { return false; }

  // The scene after `level` on the next-level chain, switching world and mode where the chain
  // crosses into another world. After the last level the chain goes back to level selection.
  static std::string nextScene(engine::Context& ctx, int level);
};

#pragma once
// The level-selection screen: locks and stars of every level button from the saved progress,
// the star totals of the three worlds, and only the pages of the chosen world on show.
#include <array>
#include <map>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class LevelMenuController : public engine::Component {
 public:
  // lock<L> of each level button, keyed by level number (lock1 exists but is never shown).
  std::map<int, engine::Ref<engine::GameObject>> lock;
  // level<L>_0star ... level<L>_3star of each level button, keyed by level number.
  std::map<int, std::array<engine::Ref<engine::GameObject>, 4>> levelStars;
  engine::Ref<engine::Text> nStarCount;
  engine::Ref<engine::Text> dStartCount;
  engine::Ref<engine::Text> sStarCount;
  engine::Ref<engine::GameObject> nWorld;
  engine::Ref<engine::GameObject> sWorld;
  engine::Ref<engine::GameObject> dWorld;

  // The buttons of levels 1-36 (PlayGame, PlayGame2 ... loadLevel6 ... PlayGame36 all do this):
  // nothing more than the click while the level's lock shows.
  void PlayGame(int level);
  // The buttons of levels 113-150 and 213-224: opens when the level before it was won.
  void LoadLevel(int level);
  void GoBack();
  void GoToMenu();

  void start() override;
  void update() override;
  void onApplicationPause(bool paused) override;

 private:
  static void show(const engine::Ref<engine::GameObject>& go, bool on);
};

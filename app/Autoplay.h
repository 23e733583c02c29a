#pragma once
// The autoplay bot (--autoplay): it aims and throws like a player, through the same input path.
// Before each throw it tries candidate pulls on copies of the running game (forked processes,
// since the engine is deterministic) and throws the pull that knocks down the most bottles.
// Given a plan (a level's stored winning throws, or the level checker's trial), it makes those
// throws first, each once the next ball rests in the slingshot, and searches only after them.
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Context;
}

namespace app {

class Autoplay {
 public:
  struct Pull {
    float angle;     // direction of the launch, degrees above the horizontal
    float distance;  // how far the ball is pulled back from the pull centre (1.0 to 1.5)
    bool operator==(const Pull&) const = default;
  };
  struct Stats {
    int throws = 0;
    int candidatesTried = 0;
  };

  // Queues this frame's input; call before every frame.
  void beforeFrame(engine::Context& ctx);
  // Every level scene entered looks for its stored plan here (<folder>/<scene>.plan) and
  // follows it when there is one; a plan that cannot be read is logged and the bot searches.
  void usePlans(std::filesystem::path folder) { planFolder_ = std::move(folder); }
  // The timed run ("TimeMode") plays one layout per load of its scene: each load follows the
  // stored plan of the layout it holds (<folder>/TIMED<index>.plan), so the bot clears layout
  // after layout against the run's clock.
  void useTimedPlans(std::filesystem::path folder) { timedPlanFolder_ = std::move(folder); }
  // Throws these first, in order; after them the bot searches, or (searchAfter false) waits.
  void followPlan(std::vector<Pull> throws, bool searchAfter);
  // Every planned throw has been made, searching is off, and a ball waits to be thrown.
  bool outOfPlan() const { return outOfPlan_; }
  const Stats& stats() const { return stats_; }
  // The candidate pulls the search tries for each throw.
  static std::vector<Pull> candidates();

 private:
  struct Step {
    engine::InputEvent::Kind kind;
    engine::Vec2 world;
  };
  std::optional<std::vector<Step>> planFor(engine::Context& ctx, const Pull& pull) const;
  Pull search(engine::Context& ctx);
  // Runs the rest of a shot in this (forked) process and scores it.
  static long long playOut(engine::Context& ctx, const std::vector<Step>& plan);
  static void queue(engine::Context& ctx, const Step& step);

  void enterLevel(engine::Context& ctx);

  std::filesystem::path planFolder_;
  std::filesystem::path timedPlanFolder_;
  std::vector<Pull> throws_;  // the plan being followed
  size_t nextThrow_ = 0;
  bool searchAfter_ = true;
  bool outOfPlan_ = false;
  std::vector<Step> plan_;  // the input steps of the throw under way
  size_t planStep_ = 0;
  int readyFrames_ = 0;
  // The level controller last seen, and since which frame. A handle, not an address: the next
  // layout's or a replay's controller may be made where the last one was.
  engine::Ref<engine::Object> seen_;
  long long seenAt_ = 0;
  Stats stats_;
};

}  // namespace app

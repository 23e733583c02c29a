#pragma once
// Plays named states on its object. Each state is a clip: a length, a loop flag and a sample
// function that poses the object at a point of the clip (0..1). A state that does not loop holds
// its last pose when it ends, then moves on to `next` when that names a state.
//
//   anim->addState({"Appear", 0.4f, false, [](GameObject& go, float t) { ... }, "Idle"});
//   anim->play("Appear");
//
// The first state added plays when the animator starts, unless play() was called before.
// Advances in update() by scaled time (the default: it freezes at time scale 0) or unscaled.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

struct AnimatorState {
  std::string name;
  float duration = 1;  // seconds; 0 jumps to the end
  bool loop = false;
  std::function<void(GameObject&, float normalizedTime)> sample;
  std::string next;  // state to play when a non-looping state ends
};

class Animator : public Component {
 public:
  enum class UpdateMode { Scaled, Unscaled };

  float speed = 1;
  UpdateMode updateMode = UpdateMode::Scaled;

  // Adds a state, or replaces the one of the same name.
  void addState(AnimatorState state);
  bool hasState(std::string_view name) const;

  // Plays a state from its start; a state that is running already keeps running. With a time,
  // jumps there (normalized) in any case. An unknown name logs a warning and changes nothing.
  bool play(std::string_view name, std::optional<float> normalizedTime = std::nullopt);

  // The state playing (or last played); empty before any.
  const std::string& currentState() const;
  // True while `name` is the current state and has not ended (looping states never end).
  bool isPlaying(std::string_view name) const;
  // Time into the current state in clip lengths: keeps counting past 1 for a looping state,
  // stops at 1 for one that has ended.
  float normalizedTime() const;

  void start() override;
  void update() override;

 private:
  const AnimatorState* current() const;
  void enter(size_t index, float normalizedTime);
  void sample();

  std::vector<AnimatorState> states_;
  size_t current_ = 0;
  bool playing_ = false;  // a state has been entered
  bool ended_ = false;
  float time_ = 0;  // seconds into the current state
};

}  // namespace engine

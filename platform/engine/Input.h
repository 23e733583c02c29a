#pragma once
// What the player is doing this frame: the primary pointer, raw touches, the back key and the
// mouse wheel, in pixels of the 1280x720 reference screen (y grows upward, as touch input on
// the phone reported it). Fed by SDL events, by a scripted input file or by tests, always
// through queueEvent(), and applied at the start of a frame.
//
// A press of a button by its object's name (a script's {"click":"pause"}) is input too: it waits
// in the queue like a tap and is handed to the button inside the frame, where a tap's click
// lands (UIEvents), so whatever the button starts runs on the frame clock like a real press.
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  float deltaTime = 0;
  TouchPhase phase = TouchPhase::Began;
};

struct InputEvent {
  enum class Kind { PointerDown, PointerMove, PointerUp, Touches, Back, Wheel, Key, Click };
  Kind kind = Kind::PointerMove;
  Vec2 screen;                 // pointer position
  std::vector<Vec2> touches;   // Touches: all fingers now down (empty lifts them)
  float wheel = 0;             // Wheel: notches, positive away from the player
  int key = 0;                 // Key: an SDL keycode
  std::string target;          // Click: the name of the button's object

  static InputEvent click(std::string objectName) {
    InputEvent e;
    e.kind = Kind::Click;
    e.target = std::move(objectName);
    return e;
  }
};

class Input {
 public:
  static constexpr float kScreenWidth = 1280.0f;
  static constexpr float kScreenHeight = 720.0f;

  // Primary pointer (mouse button 0 or the first finger).
  bool pointerDown() const { return pointerDown_; }  // went down this frame
  bool pointerHeld() const { return pointerHeld_; }
  bool pointerUp() const { return pointerUp_; }      // released this frame
  Vec2 pointerPosition() const { return pointer_; }

  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& touch(int i) const { return touches_.at(static_cast<size_t>(i)); }

  bool backDown() const { return backDown_; }  // the device back key (Escape) went down
  float wheel() const { return wheel_; }
  bool keyDown(int key) const;
  // The buttons pressed by name this frame, in the order they were queued.
  const std::vector<std::string>& clicks() const { return clicks_; }

  void queueEvent(InputEvent e) { queue_.push_back(std::move(e)); }
  // The events waiting for the next frame, in the order they will be applied (a recording
  // writes them down just before the frame runs).
  const std::vector<InputEvent>& queued() const { return queue_; }
  // Applies the queued events for a frame; `dt` is the frame's unscaled length.
  void beginFrame(float dt);

 private:
  void setTouches(const std::vector<Vec2>& fingers, float dt);
  std::vector<InputEvent> queue_;
  bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false;
  Vec2 pointer_{kScreenWidth / 2, kScreenHeight / 2};
  std::vector<Touch> touches_;
  bool pointerTouch_ = false;  // touch 0 is driven by the pointer
  bool rawTouches_ = false;    // touches come from a Touches event
  float sinceTouchMove_ = 0;
  bool backDown_ = false;
  float wheel_ = 0;
  std::vector<int> keys_;
  std::vector<std::string> clicks_;
};

}  // namespace engine

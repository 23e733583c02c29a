/*
 * Turns queued events into the state that stays readable for one frame. beginFrame clears the
 * one-frame flags and lists, ages the touches, then applies the queue in order, so later events
 * see the effect of earlier ones. Touch 0 can be driven by the pointer, or the whole touch list
 * can come from Touches events; pointerTouch_ and rawTouches_ keep the two sources apart.
 */
#include "platform/engine/Input.h"

#include <algorithm>

namespace engine {

bool Input::keyDown(int key) const { return std::find(keys_.begin(), keys_.end(), key) != keys_.end(); }

void Input::beginFrame(float dt) {
  pointerDown_ = pointerUp_ = backDown_ = false;
  wheel_ = 0;
  keys_.clear();
  clicks_.clear();
  // Fingers lifted last frame are gone; the rest are stationary until they move.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  sinceTouchMove_ += dt;

  std::vector<InputEvent> events;
  // Swapping empties queue_ before the events are applied and leaves them in a local list, from
  // which click names can be moved.
  events.swap(queue_);
  for (InputEvent& e : events) {
    switch (e.kind) {
      case InputEvent::Kind::PointerDown:
        pointerDown_ = pointerHeld_ = true;
        pointer_ = e.screen;
        if (!rawTouches_) {
          touches_.clear();
          touches_.push_back({0, e.screen, {}, 0, TouchPhase::Began});
          pointerTouch_ = true;
          sinceTouchMove_ = 0;
        }
        break;
      case InputEvent::Kind::PointerMove: {
        Vec2 delta = e.screen - pointer_;
        pointer_ = e.screen;
        if (pointerTouch_ && !touches_.empty() && (delta.x != 0 || delta.y != 0)) {
          Touch& t = touches_[0];
          t.deltaPosition = t.deltaPosition + delta;
          t.position = e.screen;
          t.deltaTime = sinceTouchMove_;
          // A touch that began this frame stays Began even if it also moved, so its start is not
          // hidden from readers.
          if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
          sinceTouchMove_ = 0;
        }
        break;
      }
      case InputEvent::Kind::PointerUp:
        // A release without a press before it is not reported. Press and release in one frame set
        // both flags and leave held false.
        if (pointerHeld_) pointerUp_ = true;
        pointerHeld_ = false;
        if (pointerTouch_ && !touches_.empty()) touches_[0].phase = TouchPhase::Ended;
        pointerTouch_ = false;
        break;
      case InputEvent::Kind::Touches:
        setTouches(e.touches, dt);
        break;
      case InputEvent::Kind::Back:
        backDown_ = true;
        break;
      case InputEvent::Kind::Wheel:
        wheel_ += e.wheel;
        break;
      case InputEvent::Kind::Key:
        keys_.push_back(e.key);
        break;
      case InputEvent::Kind::Click:
        clicks_.push_back(std::move(e.target));
        break;
    }
  }
}

void Input::setTouches(const std::vector<Vec2>& fingers, float) {
  pointerTouch_ = false;
  // An empty list gives touch 0 back to the pointer from its next press.
  rawTouches_ = !fingers.empty();
  std::vector<Touch> next;
  for (size_t i = 0; i < fingers.size(); ++i) {
    // The finger id is the position in the list. Going from three fingers to one keeps id 0 and
    // reports ids 1 and 2 as Ended at their last positions.
    Touch t{static_cast<int>(i), fingers[i], {}, 0, TouchPhase::Began};
    auto old = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& o) { return o.fingerId == t.fingerId; });
    if (old != touches_.end() && old->phase != TouchPhase::Ended) {
      t.deltaPosition = fingers[i] - old->position;
      t.phase = (t.deltaPosition.x != 0 || t.deltaPosition.y != 0) ? TouchPhase::Moved : TouchPhase::Stationary;
      t.deltaTime = sinceTouchMove_;
    }
    next.push_back(t);
  }
  for (const Touch& o : touches_)
    if (o.fingerId >= static_cast<int>(fingers.size())) next.push_back({o.fingerId, o.position, {}, 0, TouchPhase::Ended});
  touches_ = std::move(next);
  sinceTouchMove_ = 0;
}

}  // namespace engine

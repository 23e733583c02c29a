/*
 * Moves a content box inside a view box in answer to drags, springs, coasting and direct calls.
 * Edges are compared as screen boxes, while positions and velocity stay in the content's anchored
 * units, so deltas are converted between the two spaces. A drag records its starting point, each
 * drag event places the content from that start, and lateUpdate() measures the speed while
 * dragging or applies spring and inertia after release. Listeners are called at the end of
 * lateUpdate(), not where the content is set.
 */
#include "platform/engine/ScrollRect.h"

#include "platform/engine/Context.h"

namespace engine {

namespace {

float& axisOf(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far past an edge the content shows when pulled `over` past it: less and less the further
// it is pulled, never more than the view's size.
float rubber(float over, float viewSize) {
  // Pulling 100 past the edge of a 400 view gives 1 - 1 / 1.1375, about 0.121, so about 48 shows.
  if (viewSize <= 0) return 0;
  float shown = (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize;
  return over < 0 ? -shown : shown;
}

// A critically damped spring towards `target` that settles in about `smoothTime` seconds.
float springTo(float current, float target, float& vel, float smoothTime, float dt) {
  // The polynomial below approximates exp(x), which keeps the step stable on long frames; the
  // floor on smoothTime avoids dividing by zero.
  float omega = 2 / std::max(0.0001f, smoothTime);
  float x = omega * dt;
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (vel + omega * change) * dt;
  vel = (vel - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  if ((target - current > 0) == (out > target)) {  // never spring through the edge
    out = target;
    vel = 0;
  }
  return out;
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return gameObject().getComponent<RectTransform>();
}

bool ScrollRect::bounds(Rect& view, Rect& contentBox) const {
  RectTransform* v = viewRect();
  RectTransform* c = content.get();
  if (!v || !c) return false;
  view = v->screenRect();
  contentBox = c->screenRect();
  return true;
}

Vec2 ScrollRect::screenToContent(Vec2 d) const {
  const GameObject* parent = content ? content->gameObject().parentObject() : nullptr;
  if (!parent) return d;
  Affine2 m = RectTransform::spaceOf(*parent).toScreen;
  return m.invertible() ? m.inverse().applyVector(d) : Vec2{};
}

Vec2 ScrollRect::contentToScreen(Vec2 d) const {
  const GameObject* parent = content ? content->gameObject().parentObject() : nullptr;
  return parent ? RectTransform::spaceOf(*parent).toScreen.applyVector(d) : d;
}

bool ScrollRect::scrolls(int axis) const {
  if (!(axis == 0 ? horizontal : vertical)) return false;
  Rect v, c;
  if (!bounds(v, c)) return false;
  return axis == 0 ? c.w > v.w : c.h > v.h;
}

// The boxes show where the content is now, so the difference between `pos` and the current
// position is added to try `pos` without moving anything. With a view from 100 to 500, a low edge
// landing at 120 gives -20 and a high edge landing at 460 gives 40.
Vec2 ScrollRect::overshoot(Vec2 pos) const {
  Rect v, c;
  if (!bounds(v, c)) return {};
  Vec2 move = contentToScreen(pos - content->anchoredPosition());
  Vec2 off;
  for (int axis = 0; axis < 2; ++axis) {
    if (!scrolls(axis)) continue;
    float lo = axis == 0 ? c.x + move.x : c.y + move.y;
    float size = axis == 0 ? c.w : c.h;
    float viewLo = axis == 0 ? v.x : v.y, viewSize = axis == 0 ? v.w : v.h;
    if (lo > viewLo)
      axisOf(off, axis) = viewLo - lo;
    else if (lo + size < viewLo + viewSize)
      axisOf(off, axis) = viewLo + viewSize - (lo + size);
  }
  return screenToContent(off);
}

void ScrollRect::setContentPosition(Vec2 pos) {
  if (RectTransform* c = content.get()) c->setAnchoredPosition(pos);
}

Vec2 ScrollRect::normalizedPosition() const {
  Rect v, c;
  if (!bounds(v, c)) return {};
  return {c.w > v.w ? (v.x - c.x) / (c.w - v.w) : 0.0f, c.h > v.h ? (v.y - c.y) / (c.h - v.h) : 0.0f};
}

// Inverts normalizedPosition(): with a view at 0 of width 400 and content 1000 wide, 0.25 puts the
// content's left edge at -150. Values are not clamped to 0..1, and an axis whose content fits is
// left alone.
void ScrollRect::setNormalizedPosition(Vec2 n) {
  Rect v, c;
  if (!bounds(v, c)) return;
  Vec2 move;
  if (c.w > v.w) move.x = (v.x - n.x * (c.w - v.w)) - c.x;
  if (c.h > v.h) move.y = (v.y - n.y * (c.h - v.h)) - c.y;
  setContentPosition(content->anchoredPosition() + screenToContent(move));
}

void ScrollRect::setHorizontalNormalizedPosition(float x) { setNormalizedPosition({x, normalizedPosition().y}); }
void ScrollRect::setVerticalNormalizedPosition(float y) { setNormalizedPosition({normalizedPosition().x, y}); }

void ScrollRect::start() {
  if (RectTransform* v = viewRect()) v->clipChildren = true;
  if (content) prevPosition_ = content->anchoredPosition();
  lastNotified_ = normalizedPosition();
}

void ScrollRect::onDisable() {
  dragging_ = false;
  velocity = {};
}

void ScrollRect::onInitializePotentialDrag(const PointerEvent&) { velocity = {}; }

void ScrollRect::onBeginDrag(const PointerEvent& e) {
  if (!content) return;
  dragging_ = true;
  pointerStart_ = e.position;
  contentStart_ = content->anchoredPosition();
}

void ScrollRect::onDrag(const PointerEvent& e) {
  if (!dragging_ || !content) return;
  // Counted from the drag's start rather than from the last event, so the rubber-band shortening
  // does not pile up.
  Vec2 moved = screenToContent(e.position - pointerStart_);
  Vec2 pos = content->anchoredPosition();
  for (int axis = 0; axis < 2; ++axis)
    if (scrolls(axis)) axisOf(pos, axis) = axisOf(contentStart_, axis) + axisOf(moved, axis);
  Vec2 off = overshoot(pos);
  if (movementType == MovementType::Clamped) {
    pos += off;
  } else if (movementType == MovementType::Elastic) {
    Rect v, c;
    bounds(v, c);
    // `off` points back to the edge, so adding it and taking off the rubber part leaves the
    // content just that far outside: 100 past a 400 view, -100 + 48 moves it back by 52.
    Vec2 viewSize = screenToContent({v.w, v.h});
    for (int axis = 0; axis < 2; ++axis)
      if (axisOf(off, axis) != 0)
        axisOf(pos, axis) += axisOf(off, axis) - rubber(axisOf(off, axis), std::fabs(axisOf(viewSize, axis)));
  }
  setContentPosition(pos);
}

void ScrollRect::onEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollRect::lateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  if (RectTransform* v = viewRect()) v->clipChildren = true;
  float dt = context().time().unscaledDeltaTime;
  if (dt <= 0) return;
  Vec2 pos = c->anchoredPosition();
  if (!dragging_) {
    Vec2 off = overshoot(pos);
    for (int axis = 0; axis < 2; ++axis) {
      float& vel = axisOf(velocity, axis);
      float& p = axisOf(pos, axis);
      if (!scrolls(axis)) {
        vel = 0;
      } else if (movementType == MovementType::Elastic && axisOf(off, axis) != 0) {
        float target = p + axisOf(off, axis);
        p = springTo(p, target, vel, elasticity, dt);
        if (std::fabs(p - target) < 0.01f) {
          p = target;
          vel = 0;
        }
      } else if (inertia) {
        // Raising to dt makes the slowing independent of the frame rate: at 0.135 a speed of 1000
        // is about 135 after one second, in however many frames.
        vel *= std::pow(decelerationRate, dt);
        if (std::fabs(vel) < 1) vel = 0;
        p += vel * dt;
      } else {
        vel = 0;
      }
    }
    if (movementType == MovementType::Clamped) {
      // Checked after the move, so coasting into an edge stops there and loses its speed on that
      // axis only.
      Vec2 fix = overshoot(pos);
      pos += fix;
      if (fix.x != 0) velocity.x = 0;
      if (fix.y != 0) velocity.y = 0;
    }
    if (!(pos == c->anchoredPosition())) setContentPosition(pos);
  } else if (inertia) {
    // Smoothed, so the speed at release is that of the last few frames, not of the last jitter.
    Vec2 now = (pos - prevPosition_) / dt;
    // At 60 frames a second the new speed weighs 1/6; from 0.1 seconds up it replaces the old one.
    velocity = Vec2::lerp(velocity, now, std::min(1.0f, dt * 10));
  }
  prevPosition_ = c->anchoredPosition();
  notifyIfMoved();
}

void ScrollRect::notifyIfMoved() {
  Vec2 n = normalizedPosition();
  if (n == lastNotified_) return;
  lastNotified_ = n;
  // A copy, so a listener may add or remove listeners while the loop runs.
  std::vector<std::function<void(Vec2)>> listeners = onValueChanged;
  for (auto& f : listeners)
    if (f) f(n);
}

}  // namespace engine

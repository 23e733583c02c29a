/*
 * Turns a tree of objects with anchors, pivots and sizes into rectangles on the screen. A query
 * walks up the parents to the outermost canvas, then comes back down, deriving each level's space
 * from the one above. The result isn't stored, so a change to an ancestor shows in the next query,
 * and each query costs the depth of the tree. The setters work the other way, solving for the size
 * delta and position that give the wanted rectangle.
 */
#include "platform/engine/RectTransform.h"

#include <vector>

#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"

namespace engine {

Affine2 Affine2::inverse() const {
  float det = determinant();
  if (std::fabs(det) <= 1e-12f) return {};
  float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

// Scales first, then rotates, then moves. Zero degrees skips the trigonometry.
Affine2 Affine2::trs(Vec2 t, float degrees, Vec2 s) {
  float cs = 1, sn = 0;
  if (degrees != 0) {
    float r = degrees * kDeg2Rad;
    cs = std::cos(r);
    sn = std::sin(r);
  }
  return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

// Upright box around the four mapped corners: a 100 x 100 rect turned by 45 degrees gives about
// 141 x 141.
Rect RectSpace::screenBounds() const {
  const Vec2 corners[4] = {toScreen.apply({rect.x, rect.y}), toScreen.apply({rect.x + rect.w, rect.y}),
                           toScreen.apply({rect.x + rect.w, rect.y + rect.h}),
                           toScreen.apply({rect.x, rect.y + rect.h})};
  Vec2 lo = corners[0], hi = corners[0];
  for (const Vec2& p : corners) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectSpace::contains(Vec2 screenPoint) const {
  // A rect scaled to nothing (a pop-in tween at its start) must not catch clicks.
  if (!toScreen.invertible()) return false;
  return rect.contains(toScreen.inverse().apply(screenPoint));
}

// ---------------------------------------------------------------- spaces

RectSpace RectTransform::screenSpace(const GameObject& canvasObject) {
  Vec2 piv{0.5f, 0.5f};
  if (const auto* rt = canvasObject.getComponent<RectTransform>()) piv = rt->pivot;
  const float w = Input::kScreenWidth, h = Input::kScreenHeight;
  // The rect is measured from its pivot, so the two pivot terms cancel and its corner lands on
  // screen (0, 0).
  return {Affine2::translation({piv.x * w, piv.y * h}), {-piv.x * w, -piv.y * h, w, h}};
}

RectSpace RectTransform::childSpace(const RectSpace& parent, const GameObject& child) {
  // Plain objects fill their parent, so grouping objects need no RectTransform of their own.
  Vec2 aMin{0, 0}, aMax{1, 1}, piv{0.5f, 0.5f}, sd{0, 0};
  if (const auto* rt = child.getComponent<RectTransform>()) {
    aMin = rt->anchorMin;
    aMax = rt->anchorMax;
    piv = rt->pivot;
    sd = rt->sizeDelta;
  }
  const Rect& pr = parent.rect;
  // A parent 400 wide with anchors 0.25 to 0.75 and a size delta of -20 gives 200 - 20 = 180.
  float w = pr.w * (aMax.x - aMin.x) + sd.x;
  float h = pr.h * (aMax.y - aMin.y) + sd.y;
  Vec2 ref{pr.x + pr.w * (aMin.x + (aMax.x - aMin.x) * piv.x), pr.y + pr.h * (aMin.y + (aMax.y - aMin.y) * piv.y)};
  const Transform& t = child.transform();
  Vec3 s = t.localScale();
  Affine2 local = Affine2::trs(ref + t.localPosition().xy(), t.localRotation(), {s.x, s.y});
  // The child's origin is its pivot, so rotation and scale act about that point.
  return {parent.toScreen * local, {-piv.x * w, -piv.y * h, w, h}};
}

RectSpace RectTransform::spaceOf(const GameObject& go) {
  std::vector<const GameObject*> chain;
  for (const GameObject* g = &go; g; g = g->parentObject()) chain.push_back(g);
  // The outermost canvas is the screen; anything above it (or the top object when there is no
  // canvas at all) does not take part in layout.
  size_t root = chain.size() - 1;
  for (size_t i = chain.size(); i-- > 0;)
    if (chain[i]->getComponent<Canvas>()) {
      root = i;
      break;
    }
  RectSpace s = screenSpace(*chain[root]);
  // Index 0 is the object itself, so this runs from just below the root down to it.
  for (size_t i = root; i-- > 0;) s = childSpace(s, *chain[i]);
  return s;
}

// ---------------------------------------------------------------- this rect

Vec2 RectTransform::anchoredPosition() const { return transform().localPosition().xy(); }

void RectTransform::setAnchoredPosition(Vec2 p) {
  Vec3 old = transform().localPosition();
  transform().setLocalPosition({p.x, p.y, old.z});
}

RectSpace RectTransform::space() const { return spaceOf(gameObject()); }
Rect RectTransform::rect() const { return space().rect; }
Rect RectTransform::screenRect() const { return space().screenBounds(); }
bool RectTransform::contains(Vec2 screenPoint) const { return space().contains(screenPoint); }

void RectTransform::setSize(float w, float h) {
  Vec2 parentSize{Input::kScreenWidth, Input::kScreenHeight};
  if (const GameObject* p = gameObject().parentObject(); p && !gameObject().getComponent<Canvas>()) {
    Rect pr = spaceOf(*p).rect;
    parentSize = {pr.w, pr.h};
  }
  // Solves childSpace's size formula for the delta, so the anchors must already be final.
  sizeDelta = {w - parentSize.x * (anchorMax.x - anchorMin.x), h - parentSize.y * (anchorMax.y - anchorMin.y)};
}

void RectTransform::anchorTo(Anchor where, Vec2 offset) {
  // Indexed by the value of Anchor: the order here must follow that enum.
  static constexpr Vec2 points[] = {{0.5f, 0.5f}, {0.5f, 0}, {0.5f, 1}, {0, 0.5f}, {1, 0.5f},
                                    {0, 0},       {1, 0},    {0, 1},    {1, 1}};
  anchorAt(points[static_cast<int>(where)], offset);
}

void RectTransform::anchorAt(Vec2 anchor, Vec2 offset) {
  Rect r = rect();  // keep the size a stretched rect had
  // With both anchors equal, the parent's size drops out and sizeDelta becomes the plain size.
  anchorMin = anchorMax = pivot = anchor;
  setSize(r.w, r.h);
  setAnchoredPosition(offset);
}

void RectTransform::stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {-(left + right), -(bottom + top)};
  // Parent 400 wide, margins 10 and 30, pivot 0.5: width 360, position -10, so the edges run from
  // -190 to 170 within -200 to 200. A later pivot change would shift them.
  setAnchoredPosition({left + (-right - left) * pivot.x, bottom + (-top - bottom) * pivot.y});
}

}  // namespace engine

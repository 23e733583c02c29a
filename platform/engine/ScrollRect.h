#pragma once
// A scroll view: dragging moves `content` inside `viewport`, and on release it keeps moving and
// slows down (inertia). Children of the viewport are clipped to it when drawn and hit-tested.
//
// Positions and velocity are in the content's anchored-position units (reference pixels on an
// unscaled canvas), and all motion follows unscaled time. A page snapper built on top can read
// isDragging(), velocity and content->anchoredPosition(), set `velocity` to zero to take over,
// and move the content with setNormalizedPosition(); it may implement the drag handlers on the
// same object to hear the drag begin and end (handlers run in component order).
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/UIEvents.h"

namespace engine {

class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // null: this object's own RectTransform
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds to spring back after pulling past an edge
  bool inertia = true;
  // Share of the speed kept after one second of coasting.
  float decelerationRate = 0.135f;
  Vec2 velocity;  // units per second

  // Called with normalizedPosition() whenever the content moved.
  std::vector<std::function<void(Vec2)>> onValueChanged;

  bool isDragging() const { return dragging_; }
  void stopMovement() { velocity = {}; }

  // 0 shows the left (bottom) edge of the content, 1 the right (top) edge.
  Vec2 normalizedPosition() const;
  void setNormalizedPosition(Vec2 n);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void setHorizontalNormalizedPosition(float x);
  void setVerticalNormalizedPosition(float y);

  void start() override;
  void onDisable() override;
  void lateUpdate() override;
  void onInitializePotentialDrag(const PointerEvent& e) override;
  void onBeginDrag(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onEndDrag(const PointerEvent& e) override;

 private:
  RectTransform* viewRect() const;
  // Screen boxes of the viewport and of the content; false when either is missing.
  bool bounds(Rect& view, Rect& contentBox) const;
  // How far (in content units) the content must move to get back inside the edges, were it
  // moved to `pos`; zero on axes that do not scroll or where it already fits.
  Vec2 overshoot(Vec2 pos) const;
  Vec2 screenToContent(Vec2 screenDelta) const;
  Vec2 contentToScreen(Vec2 contentDelta) const;
  void setContentPosition(Vec2 pos);
  void notifyIfMoved();
  bool scrolls(int axis) const;

  bool dragging_ = false;
  Vec2 pointerStart_;
  Vec2 contentStart_;
  Vec2 prevPosition_;
  Vec2 lastNotified_{-1e30f, -1e30f};
};

}  // namespace engine

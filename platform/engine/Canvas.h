#pragma once
// A screen-space UI overlay covering the whole 1280x720 reference screen.
//
// It draws every active, enabled Graphic of its subtree in hierarchy order (parents before
// children, siblings in order), so later graphics are on top; UIEvents hit-tests in the same
// order. A nested Canvas draws its own subtree (the outer one skips it), with its own order.
// Canvases are drawn by `screenOrder` (sortingOrder), ties in creation order: inDrawOrder().
//
// Creating a canvas creates the UIEvents service (in awake), so any scene with a canvas gets
// buttons and drags without further set-up.
#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/Draw.h"
#include "platform/engine/RectTransform.h"

namespace engine {

class Context;
class Graphic;

class Canvas : public ScreenDrawable {
 public:
  int sortingOrder() const { return screenOrder; }
  void setSortingOrder(int order) { screenOrder = order; }

  void awake() override;
  void drawScreen(Painter& painter) override;
  bool wantsUpdate() const override { return false; }

  // One Graphic of this canvas as it is drawn: where, and the clip it is drawn under.
  struct Item {
    Graphic* graphic;
    RectSpace space;
    std::optional<Rect> clip;
  };
  // Every active, enabled Graphic of the subtree in drawing order (back to front).
  void forEachGraphic(const std::function<void(const Item&)>& fn) const;

  // Active, enabled canvases, back to front.
  static std::vector<Canvas*> inDrawOrder(const Context& ctx);
};

}  // namespace engine

#pragma once
// Turns the scroll view on the same object into a paged view: each direct child of the content
// is one page; a release snaps to a whole page, a short quick swipe turns one page, and the
// arrows step page by page. Optional indicator icons mark the page on show.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Draw.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/UIEvents.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
}  // namespace engine

class ScrollSnapRect : public engine::Component,
                       public engine::BeginDragHandler,
                       public engine::DragHandler,
                       public engine::EndDragHandler {
 public:
  float fastSwipeThresholdTime = 0.3f;
  int fastSwipeThresholdDistance = 100;
  float decelerationRate = 10;
  std::vector<engine::Vec2> _pagePositions;
  int startingPage = 0;
  engine::Ref<engine::GameObject> prevButton;
  engine::Ref<engine::GameObject> nextButton;
  std::shared_ptr<engine::Sprite> unselectedPage;
  std::shared_ptr<engine::Sprite> selectedPage;
  engine::Ref<engine::GameObject> pageSelectionIcons;

  void NextScreen();
  void PreviousScreen();
  void LerpToPage(int page);
  void SetPage(int page);
  int GetNearestPage() const;
  void SetPageSelection(int page);

  int currentPage() const { return _currentPage; }
  int pageCount() const { return _pageCount; }
  bool isLerping() const { return _lerp; }

  void start() override;
  void update() override;
  void onBeginDrag(const engine::PointerEvent& e) override;
  void onDrag(const engine::PointerEvent& e) override;
  void onEndDrag(const engine::PointerEvent& e) override;

 private:
  engine::Vec2 contentPosition() const;
  void setContentPosition(engine::Vec2 p);
  static void show(const engine::Ref<engine::GameObject>& go, bool on);
  void updateArrows();

  int _fastSwipeThresholdMaxLimit = 0;
  engine::Ref<engine::ScrollRect> _scrollRectComponent;
  engine::Ref<engine::RectTransform> _scrollRectRect;
  engine::Ref<engine::RectTransform> _container;
  bool _horizontal = true;
  int _pageCount = 0;
  int _currentPage = 0;
  bool _lerp = false;
  engine::Vec2 _lerpTo;
  bool _dragging = false;
  double _timeStamp = 0;
  engine::Vec2 _startPosition;
  bool _showPageSelection = false;
  int _previousPageSelectionIndex = -1;
  std::vector<engine::Ref<engine::Image>> _pageSelectionImages;
};

/*
 * Lays the pages out once at start, then moves the content between the stored positions, one for
 * each page. Arrows, swipes and releases pick a page and set a target; update then glides the
 * content there frame by frame, while a drag stops the glide. The stored positions and the current
 * page are shared by these steps, so start must fill them before a page can be reached.
 */
#include "progress/ScrollSnapRect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Global.h"
#include "core/LevelRules.h"
#include "platform/engine/Button.h"
#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Transform.h"

using engine::Vec2;

void ScrollSnapRect::show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.get()) g->setActive(on);
}

Vec2 ScrollSnapRect::contentPosition() const {
  engine::RectTransform* c = _container.get();
  return c ? c->anchoredPosition() : Vec2{};
}

void ScrollSnapRect::setContentPosition(Vec2 p) {
  if (engine::RectTransform* c = _container.get()) c->setAnchoredPosition(p);
}

void ScrollSnapRect::start() {
  engine::Context& ctx = context();
  _scrollRectComponent = gameObject().getComponent<engine::ScrollRect>();
  _scrollRectRect = gameObject().getComponent<engine::RectTransform>();
  engine::ScrollRect* view = _scrollRectComponent.get();
  engine::RectTransform* viewRect = _scrollRectRect.get();
  if (view) _container = view->content;
  engine::RectTransform* container = _container.get();
  _pageCount = container ? container->gameObject().transform().childCount() : 0;

  if (view && view->horizontal && !view->vertical) {
    _horizontal = true;
  } else if (view && !view->horizontal && view->vertical) {
    _horizontal = false;
  } else {
    ctx.log().warning("Confusing setting of horizontal/vertical direction. Default set to horizontal.");
    _horizontal = true;
  }
  _lerp = false;

  // Every page is exactly one viewport wide, laid out around the content's centre, so the
  // content position that centres page i is the negated position of page i.
  _pagePositions.clear();
  engine::Rect viewBox = viewRect ? viewRect->rect() : engine::Rect{};
  // The page step is in whole units. It also caps a quick swipe, so a drag of a full page or more
  // snaps to the nearest page instead.
  const int s = static_cast<int>(_horizontal ? viewBox.w : viewBox.h);
  _fastSwipeThresholdMaxLimit = s;
  if (container) {
    const int total = s * _pageCount;
    if (_horizontal)
      container->setSize(static_cast<float>(total), viewBox.h);
    else
      container->setSize(viewBox.w, static_cast<float>(total));
    container->setAnchoredPosition(_horizontal ? Vec2{static_cast<float>(total / 2), 0}
                                               : Vec2{0, static_cast<float>(total / 2)});
    for (int i = 0; i < _pageCount; ++i) {
      engine::Transform* page = container->gameObject().transform().child(i);
      // With s = 800 and three pages, total is 2400 and the pages sit at x = -800, 0 and 800, so
      // the stored positions are 800, 0 and -800. Vertical pages run downwards, from y = 800 to
      // -800.
      Vec2 at = _horizontal ? Vec2{static_cast<float>(s / 2 - total / 2 + i * s), 0}
                            : Vec2{0, static_cast<float>(total / 2 - s / 2 - i * s)};
      if (auto* rt = page->gameObject().getComponent<engine::RectTransform>()) {
        rt->anchorTo(engine::RectTransform::Anchor::Center, at);
        rt->setSize(_horizontal ? static_cast<float>(s) : viewBox.w, _horizontal ? viewBox.h : static_cast<float>(s));
      } else {
        page->setLocalPosition({at.x, at.y, 0});
      }
      _pagePositions.push_back(Vec2{-at.x, -at.y});
    }
  }

  SetPage(startingPage);

  _showPageSelection = unselectedPage != nullptr && selectedPage != nullptr;
  if (_showPageSelection) {
    engine::GameObject* icons = pageSelectionIcons.get();
    if (!icons || icons->transform().childCount() != _pageCount) {
      ctx.log().warning("Different count of pages and selection icons - will not show page selection");
      _showPageSelection = false;
    } else {
      _previousPageSelectionIndex = -1;
      _pageSelectionImages.clear();
      for (int i = 0; i < icons->transform().childCount(); ++i) {
        engine::Image* image = icons->transform().child(i)->gameObject().getComponent<engine::Image>();
        if (!image)
          ctx.log().warning("Page selection icon at position " + std::to_string(i) + " is missing Image component");
        // A missing Image still takes a slot, so index i keeps meaning page i; setIcon skips the
        // null entry.
        _pageSelectionImages.emplace_back(image);
      }
    }
  }
  if (_showPageSelection) SetPageSelection(startingPage);

  if (engine::GameObject* next = nextButton.get())
    if (auto* b = next->getComponent<engine::Button>()) b->bind("NextScreen", [this] { NextScreen(); });
  if (engine::GameObject* prev = prevButton.get())
    if (auto* b = prev->getComponent<engine::Button>()) b->bind("PreviousScreen", [this] { PreviousScreen(); });

  // Come back to the page of the level just played.
  const int steps = LevelRules::selectionPageSteps(Global::currentLevel);
  // Each call moves _currentPage on at once, so the steps add up with no frame between them: three
  // steps from page 0 of five give one glide straight to page 3. Steps beyond the last page are
  // clamped away.
  for (int i = 0; i < steps; ++i) NextScreen();
}

void ScrollSnapRect::update() {
  if (!_lerp) return;
  const float dt = context().time().deltaTime;
  // The share of the remaining way covered this frame, so the glide slows near its target. At rate
  // 10 a 0.02 s frame covers 0.2 of it; a 0.5 s frame would give 5 and is cut to 1, which lands on
  // the target, not past it.
  const float t = std::clamp(decelerationRate * dt, 0.0f, 1.0f);
  Vec2 p = contentPosition();
  p = p + (_lerpTo - p) * t;
  // Ever smaller steps would not settle, so within half a unit (0.25 squared) the content is put
  // exactly on the target. Clearing the velocity keeps leftover scrolling from moving it off
  // again.
  if (Vec2::distance(p, _lerpTo) * Vec2::distance(p, _lerpTo) < 0.25f) {
    p = _lerpTo;
    _lerp = false;
    if (engine::ScrollRect* view = _scrollRectComponent.get()) view->velocity = {};
  }
  setContentPosition(p);
  if (_showPageSelection) SetPageSelection(GetNearestPage());
}

// _currentPage names the destination from here on, before the content arrives. The inner max keeps
// the clamp range valid with no pages, where _pageCount - 1 is -1.
void ScrollSnapRect::LerpToPage(int page) {
  page = std::clamp(page, 0, std::max(0, _pageCount - 1));
  if (page < static_cast<int>(_pagePositions.size())) _lerpTo = _pagePositions[static_cast<size_t>(page)];
  _lerp = true;
  _currentPage = page;
  updateArrows();
}

void ScrollSnapRect::SetPage(int page) {
  page = std::clamp(page, 0, std::max(0, _pageCount - 1));
  if (page < static_cast<int>(_pagePositions.size())) setContentPosition(_pagePositions[static_cast<size_t>(page)]);
  _currentPage = page;
  updateArrows();
}

// Every way onto a page (an arrow, a quick swipe, a drag that snaps, the start page) ends here,
// so the arrows always match the page the view settles on: no way back from the first page, no
// way on from the last one, whatever the world's page count.
void ScrollSnapRect::updateArrows() {
  show(prevButton, _currentPage > 0);
  show(nextButton, _currentPage < _pageCount - 1);
}

void ScrollSnapRect::NextScreen() { LerpToPage(_currentPage + 1); }

void ScrollSnapRect::PreviousScreen() { LerpToPage(_currentPage - 1); }

int ScrollSnapRect::GetNearestPage() const {
  if (_pagePositions.empty()) return _currentPage;
  const Vec2 p = contentPosition();
  int nearest = 0;
  float best = 0;
  for (size_t i = 0; i < _pagePositions.size(); ++i) {
    const Vec2 d = _pagePositions[i] - p;
    const float sq = d.x * d.x + d.y * d.y;
    // Only a strictly smaller distance wins, so a tie keeps the lower page.
    if (i == 0 || sq < best) {
      best = sq;
      nearest = static_cast<int>(i);
    }
  }
  return nearest;
}

void ScrollSnapRect::SetPageSelection(int page) {
  // Called on each frame of a glide, so an unchanged page returns before an icon is touched.
  if (page == _previousPageSelectionIndex) return;
  auto setIcon = [this](int i, const std::shared_ptr<engine::Sprite>& sprite) {
    if (i < 0 || i >= static_cast<int>(_pageSelectionImages.size())) return;
    if (engine::Image* image = _pageSelectionImages[static_cast<size_t>(i)].get()) {
      image->sprite = sprite;
      image->setNativeSize();
    }
  };
  if (_previousPageSelectionIndex >= 0) setIcon(_previousPageSelectionIndex, unselectedPage);
  setIcon(page, selectedPage);
  _previousPageSelectionIndex = page;
}

void ScrollSnapRect::onBeginDrag(const engine::PointerEvent&) {
  _lerp = false;
  _dragging = false;
}

void ScrollSnapRect::onDrag(const engine::PointerEvent&) {
  if (!_dragging) {
    _dragging = true;
    // The swipe is measured from the first drag event, in time that ignores the time scale.
    _timeStamp = context().time().unscaledTime;
    _startPosition = contentPosition();
  } else if (_showPageSelection) {
    SetPageSelection(GetNearestPage());
  }
}

void ScrollSnapRect::onEndDrag(const engine::PointerEvent&) {
  const Vec2 p = contentPosition();
  // Positive means towards the next page on either axis: stored x falls from page to page, while
  // stored y rises.
  const float d = _horizontal ? _startPosition.x - p.x : p.y - _startPosition.y;
  const double held = context().time().unscaledTime - _timeStamp;
  const float distance = std::fabs(d);
  // With the defaults and an 800-unit page, 150 units in 0.2 s turns one page from _currentPage;
  // 60 units, or 150 in 0.5 s, goes to the nearest page.
  if (held < fastSwipeThresholdTime && distance > static_cast<float>(fastSwipeThresholdDistance) &&
      distance < static_cast<float>(_fastSwipeThresholdMaxLimit)) {
    if (d > 0)
      NextScreen();
    else
      PreviousScreen();
  } else {
    LerpToPage(GetNearestPage());
  }
  _dragging = false;
}

/*
 * Walks a canvas's subtree back to front and draws its Graphics. visit() carries each object's
 * space and clip down the tree, and forEachGraphic() hands them out as Items. drawScreen() draws
 * upright elements straight into the painter and sends turned or mirrored ones through a
 * MappedPainter.
 */
#include "platform/engine/Canvas.h"

#include <algorithm>

#include "platform/engine/Context.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/UIEvents.h"

namespace engine {

namespace {

// Rects that do not meet give a rect of size 0, not nullopt, since nullopt means unclipped and
// would show everything. A clip of x 0, w 100 with a rect of x 80, w 50 leaves x 80, w 20.
std::optional<Rect> intersect(std::optional<Rect> clip, Rect r) {
  if (!clip) return r;
  float x0 = std::max(clip->x, r.x), y0 = std::max(clip->y, r.y);
  float x1 = std::min(clip->x + clip->w, r.x + r.w), y1 = std::min(clip->y + clip->h, r.y + r.h);
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Hands a rotated or mirrored element's drawing on through the rest of its map, so Graphics
// only ever draw into an upright rect.
class MappedPainter : public Painter {
 public:
  MappedPainter(Painter& inner, Affine2 map) : inner_(inner), map_(map) {}
  void triangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) override {
    // The caller's vertices are const, so the map is applied to a copy; the buffer keeps its
    // capacity between calls.
    buffer_.assign(vertices.begin(), vertices.end());
    for (Vertex& v : buffer_) v.pos = map_.apply(v.pos);
    inner_.triangles(texture, buffer_, indices);
  }
  void text(std::string_view utf8, const TextStyle& style, Rect box) override {
    // Text cannot turn; it keeps its box size around the box's moved centre.
    Vec2 c = map_.apply({box.x + box.w / 2, box.y + box.h / 2});
    inner_.text(utf8, style, {c.x - box.w / 2, c.y - box.h / 2, box.w, box.h});
  }
  void textMesh(std::string_view utf8, const TextStyle& style, Rect box, const MeshModifier& modify) override {
    // A mesh can turn: the element's own changes first, in its upright rect, then the map.
    inner_.textMesh(utf8, style, box, [&](std::span<Vertex> vertices) {
      if (modify) modify(vertices);
      for (Vertex& v : vertices) v.pos = map_.apply(v.pos);
    });
  }
  Vec2 measureText(std::string_view utf8, const TextStyle& style, float maxWidth) override {
    return inner_.measureText(utf8, style, maxWidth);
  }
  void setClip(std::optional<Rect> clip) override { inner_.setClip(clip); }

 private:
  Painter& inner_;
  Affine2 map_;
  std::vector<Vertex> buffer_;
};

void visit(const GameObject& go, const RectSpace& space, std::optional<Rect> clip,
           const std::function<void(const Canvas::Item&)>& fn) {
  // The object's own Graphics go out before the clip is narrowed, so clipChildren cuts the
  // children but not the object itself.
  for (auto& c : go.components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && !g->destroyRequested() && g->enabled()) fn({g, space, clip});
  if (const auto* rt = go.getComponent<RectTransform>(); rt && rt->clipChildren)
    clip = intersect(clip, space.screenBounds());
  for (Transform* t : go.transform().children()) {
    const GameObject& child = t->gameObject();
    // activeSelf() is enough, as the walk starts at an active canvas and enters no inactive child.
    // A child with a Canvas is skipped even when that canvas is disabled.
    if (!child.activeSelf() || child.destroyRequested() || child.getComponent<Canvas>()) continue;
    visit(child, RectTransform::childSpace(space, child), clip, fn);
  }
}

}  // namespace

void Canvas::awake() { context().service<UIEvents>(); }

void Canvas::forEachGraphic(const std::function<void(const Item&)>& fn) const {
  if (!isActiveAndEnabled()) return;
  visit(gameObject(), RectTransform::spaceOf(gameObject()), std::nullopt, fn);
}

void Canvas::drawScreen(Painter& painter) {
  std::optional<Rect> current;
  forEachGraphic([&](const Item& item) {
    // The painter keeps its clip between calls, so it is told only of changes; the reset after the
    // walk keeps the last clip from reaching what is drawn next.
    if (item.clip != current) {
      painter.setClip(item.clip);
      current = item.clip;
    }
    const Affine2& m = item.space.toScreen;
    const Rect& r = item.space.rect;
    // Positive a and d without rotation mean no turn and no mirroring, so the screen bounds are
    // the rect to draw in.
    if (m.axisAligned() && m.a > 0 && m.d > 0) {
      item.graphic->uiScale_ = m.d;
      item.graphic->drawUI(painter, item.space.screenBounds());
      return;
    }
    // The lengths of the map's two axes are the scale without the turn: a quarter turn at scale 2
    // has a = d = 0 but still gives sx = sy = 2.
    float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
    // A zero scale would also leave upright without an inverse.
    if (sx <= 0 || sy <= 0) return;  // scaled to nothing
    Vec2 pivot = m.apply({0, 0});
    Affine2 upright{sx, 0, 0, sy, pivot.x, pivot.y};
    // Undoes the upright scale and position, then applies the full map. The Graphic thus draws at
    // its final size around the pivot, and the mapping adds just what is left, such as the turn or
    // the mirroring.
    MappedPainter mapped(painter, m * upright.inverse());
    item.graphic->uiScale_ = sy;
    item.graphic->drawUI(mapped, {pivot.x + r.x * sx, pivot.y + r.y * sy, r.w * sx, r.h * sy});
  });
  if (current) painter.setClip(std::nullopt);
}

std::vector<Canvas*> Canvas::inDrawOrder(const Context& ctx) {
  // Asked every frame while a pointer is known (its hover): from the context's kept list, not a
  // search of every component.
  std::vector<Canvas*> all = ctx.componentsOfType<Canvas>();
  std::erase_if(all, [](Canvas* c) {
    const GameObject& go = c->gameObject();
    return go.destroyRequested() || !go.activeInHierarchy() || !c->enabled();
  });
  // The sort must be stable: canvases with equal screenOrder keep their order in the context's
  // list.
  std::stable_sort(all.begin(), all.end(), [](Canvas* a, Canvas* b) { return a->screenOrder < b->screenOrder; });
  return all;
}

}  // namespace engine

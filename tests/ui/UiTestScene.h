/*
 * Builds a small UI in a fresh context for each test, feeds it pointer events and captures what
 * its canvases draw. Pointer helpers queue an input event and then run a frame, so a test can
 * check the result as soon as the helper returns. Drawing goes to a painter that copies its input,
 * together with the clip in force at that moment, into lists that the test can inspect. Clicks are
 * gathered by button name in a list on the fixture.
 */
#pragma once
// Helpers for UI tests: a Painter that records what it is asked to draw, and a fixture holding a
// context with one canvas, with ways to build rects and buttons and to drive the pointer.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Context.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "platform/engine/UIEvents.h"

namespace uitest {

using namespace engine;

class RecordingPainter : public Painter {
 public:
  struct Tris {
    const Texture* texture;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    std::optional<Rect> clip;
    // Sums the absolute area of each index triple, so winding does not matter and overlapping
    // triangles count twice. The points (0, 0), (4, 0) and (0, 3) give |4 * 3 - 0 * 0| / 2 = 6.
    // Leftover indices that form no full triple are ignored.
    double area() const {
      double a = 0;
      for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vec2 p = vertices[static_cast<size_t>(indices[i])].pos, q = vertices[static_cast<size_t>(indices[i + 1])].pos,
             r = vertices[static_cast<size_t>(indices[i + 2])].pos;
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
      }
      return a;
    }
    // Needs at least one vertex, since at(0) throws on an empty list. It covers all vertices,
    // including those that no index uses, and does not apply the clip.
    Rect bounds() const {
      Vec2 lo = vertices.at(0).pos, hi = lo;
      for (const Vertex& v : vertices) {
        lo = {std::min(lo.x, v.pos.x), std::min(lo.y, v.pos.y)};
        hi = {std::max(hi.x, v.pos.x), std::max(hi.y, v.pos.y)};
      }
      return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
  };
  struct Label {
    std::string text;
    TextStyle style;
    Rect box;
    std::optional<Rect> clip;
  };
  std::vector<Tris> tris;
  std::vector<Label> labels;
  std::vector<std::optional<Rect>> clipCalls;
  std::optional<Rect> clip;
  // What was drawn, in order: "tris" or the text of a label.
  std::vector<std::string> order;

  // Vertices and indices are copied because the spans need not outlive the call. The texture is
  // kept as a bare pointer, so it must still exist if a test reads through it.
  void triangles(const Texture* texture, std::span<const Vertex> v, std::span<const int> i) override {
    tris.push_back({texture, {v.begin(), v.end()}, {i.begin(), i.end()}, clip});
    order.push_back("tris");
  }
  void text(std::string_view utf8, const TextStyle& style, Rect box) override {
    labels.push_back({std::string(utf8), style, box, clip});
    order.push_back(std::string(utf8));
  }
  // A made-up metric that needs no font: "abc" at size 20 measures 30 by 20. It counts bytes, so a
  // multi-byte character is wider than a plain one.
  Vec2 measureText(std::string_view utf8, const TextStyle& style, float) override {
    return {static_cast<float>(utf8.size()) * style.size * 0.5f, style.size};
  }
  void setClip(std::optional<Rect> c) override {
    clip = c;
    clipCalls.push_back(c);
  }
};

inline void expectRectNear(Rect actual, Rect expected, float eps = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.w, expected.w, eps);
  EXPECT_NEAR(actual.h, expected.h, eps);
}

class UiScene : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60;

  // A derived fixture with its own SetUp has to call this one first, or canvasObject stays null
  // and rect() without a parent dereferences it.
  void SetUp() override {
    ctx.trace().capture(true);
    ctx.log().setEcho(false);
    canvasObject = ctx.createObject("Canvas");
    canvas = canvasObject->addComponent<Canvas>();
  }

  // A rect anchored and pivoted at the centre of its parent, at `pos` from there.
  RectTransform* rect(const std::string& name, Transform* parent, Vec2 size, Vec2 pos = {}) {
    GameObject* go = ctx.createObject(name, parent ? parent : &canvasObject->transform());
    auto* rt = go->addComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->setAnchoredPosition(pos);
    return rt;
  }
  Image* image(const std::string& name, Transform* parent, Vec2 size, Vec2 pos = {}) {
    return rect(name, parent, size, pos)->gameObject().addComponent<Image>();
  }
  // A button with an Image, counting its clicks in clicks[name].
  Button* button(const std::string& name, Transform* parent, Vec2 size, Vec2 pos = {}) {
    Image* img = image(name, parent, size, pos);
    auto* b = img->gameObject().addComponent<Button>();
    // The name is captured by value because the lambda outlives this call. Buttons that share a
    // name share one click count.
    b->onClick.push_back([this, name] { clicked.push_back(name); });
    return b;
  }
  int clicks(const std::string& name) const {
    return static_cast<int>(std::count(clicked.begin(), clicked.end(), name));
  }

  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) ctx.runFrame(kDt);
  }
  // Only queues the event. The helpers below run a frame after it so that it gets handled.
  void pointer(InputEvent::Kind kind, Vec2 p = {}) {
    InputEvent e;
    e.kind = kind;
    e.screen = p;
    ctx.input().queueEvent(e);
  }
  void down(Vec2 p) {
    pointer(InputEvent::Kind::PointerDown, p);
    frames();
  }
  void moveTo(Vec2 p) {
    pointer(InputEvent::Kind::PointerMove, p);
    frames();
  }
  void up() {
    pointer(InputEvent::Kind::PointerUp);
    frames();
  }
  void tap(Vec2 p) {
    down(p);
    up();
  }
  // Drags from `from` to `to` in `steps` frames, without releasing.
  void drag(Vec2 from, Vec2 to, int steps) {
    down(from);
    // The press takes one frame and each step another. Four steps from x = 0 to 100 visit 25, 50,
    // 75 and 100, and the last step lands on `to` because its factor is 1. With 0 steps only the
    // press happens.
    for (int i = 1; i <= steps; ++i) moveTo(Vec2::lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
  }
  RecordingPainter draw() {
    // A new painter per call means the result holds one drawing pass and nothing from earlier
    // ones.
    RecordingPainter p;
    for (Canvas* c : Canvas::inDrawOrder(ctx)) c->drawScreen(p);
    return p;
  }

  Context ctx;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
  std::vector<std::string> clicked;
  static constexpr Vec2 kCentre{640, 360};
};

}  // namespace uitest

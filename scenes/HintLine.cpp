#include "scenes/HintLine.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Draw.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LineRenderer.h"
#include "presentation/HintActive.h"

using namespace engine;

namespace HintLine {

namespace {

constexpr float kDash = 0.42f, kGap = 0.28f;        // world units along the line
constexpr float kWidth = 0.13f, kRimWidth = 0.27f;  // the dash, and the dark rim under it
constexpr float kHeadLength = 0.6f;
constexpr float kHeadAngle = 32 * kDeg2Rad;
// Warm white over a dark rim: it reads against every world's sky, sand and snow.
constexpr Color kInk = Color::rgb(0xfff6c8);
constexpr Color kRim = Color::rgb(0x1d3557, 0.75f);
// In front of the layout, behind the water warning.
constexpr int kOrder = 40;

void stroke(Context& ctx, Transform& parent, const std::string& name, const std::vector<Vec2>& points) {
  for (int pass = 0; pass < 2; ++pass) {
    GameObject* go = ctx.createObject(name + (pass == 0 ? "Rim" : ""), &parent);
    auto* line = go->addComponent<LineRenderer>();
    std::vector<Vec3> at;
    for (Vec2 p : points) at.push_back({p.x, p.y, 0});
    line->setPositions(at);
    line->startWidth = line->endWidth = pass == 0 ? kRimWidth : kWidth;
    line->startColor = line->endColor = pass == 0 ? kRim : kInk;
    line->roundCaps = true;
    line->sortingLayer = SortingLayers::Foreground;
    line->sortingOrder = kOrder + pass;
  }
}

}  // namespace

std::vector<std::vector<Vec2>> dashes(const std::vector<Vec2>& points, float dash, float gap) {
  std::vector<std::vector<Vec2>> out;
  if (points.size() < 2 || !(dash > 0) || !(gap >= 0)) return out;
  std::vector<float> along{0};
  for (size_t i = 1; i < points.size(); ++i) along.push_back(along.back() + (points[i] - points[i - 1]).length());
  const float total = along.back();
  auto pointAt = [&](float d) {
    size_t i = 1;
    while (i + 1 < points.size() && along[i] < d) ++i;
    const float len = along[i] - along[i - 1];
    const float t = len > 0 ? (d - along[i - 1]) / len : 0;
    return points[i - 1] + (points[i] - points[i - 1]) * std::clamp(t, 0.0f, 1.0f);
  };
  // Laid out from the head back, so the arrow's head always sits on a whole dash.
  for (float end = total; end > 0; end -= dash + gap) {
    const float start = std::max(0.0f, end - dash);
    std::vector<Vec2> d{pointAt(start)};
    for (size_t i = 1; i + 1 < points.size(); ++i)
      if (along[i] > start && along[i] < end) d.push_back(points[i]);
    d.push_back(pointAt(end));
    out.insert(out.begin(), std::move(d));
  }
  return out;
}

void build(Context& ctx, const LevelFile& level) {
  if (!level.hintLine) return;
  const LevelHintLine& h = *level.hintLine;
  GameObject* line = ctx.createObject("hintLine");
  int n = 0;
  for (const std::vector<Vec2>& d : dashes(h.points, kDash, kGap))
    stroke(ctx, line->transform(), "hintDash" + std::to_string(n++), d);
  // The head: two arms back from the tip, along the last stretch of the line.
  const Vec2 tip = h.points.back();
  const Vec2 back = (h.points[h.points.size() - 2] - tip).normalized();
  auto arm = [&](float a) {
    const float c = std::cos(a), s = std::sin(a);
    return tip + Vec2{back.x * c - back.y * s, back.x * s + back.y * c} * kHeadLength;
  };
  stroke(ctx, line->transform(), "hintHead", {arm(kHeadAngle), tip, arm(-kHeadAngle)});
  line->setActive(false);

  GameObject* watcher = ctx.createObject("hintActive");
  auto* hint = watcher->addComponent<HintActive>();
  hint->hintLine = line;
  hint->bottle1 = ctx.findIncludingInactive(h.bottles[0]);
  hint->bottle2 = ctx.findIncludingInactive(h.bottles[1]);
  hint->bottle3 = ctx.findIncludingInactive(h.bottles[2]);
}

}  // namespace HintLine

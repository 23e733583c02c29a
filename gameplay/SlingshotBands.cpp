#include "gameplay/SlingshotBands.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "gameplay/Bird.h"
#include "gameplay/SlingShot.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"

using engine::Color;
using engine::Vec2;

namespace {

Vec2 perpendicular(Vec2 d) { return {-d.y, d.x}; }
Color scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color towardWhite(Color c, float k) { return Color::lerp(c, Color::white().withAlpha(c.a), k); }

// The pouch picture's measures, as shares of its height, from its top: where the inside of the
// cup bottoms out.
constexpr float kCupInside = 22.0f / 64;
constexpr float kSeatedWidth = 0.95f, kSeatedDepth = 0.42f;  // across the pull, along it
constexpr float kSlackWidth = 0.5f, kSlackDepth = 0.26f;
constexpr float kTieApart = 0.14f;  // the bands are tied on either side of the cup's middle
constexpr float kSag = 0.42f;       // how far the empty pouch hangs below the tips

}  // namespace

float SlingshotBands::stretchedWidth(float restWidth, float length) {
  if (length <= kRestLength) return restWidth;
  // Rubber keeps its volume: pulled longer it gets thinner, up to a point.
  return restWidth * std::max(kThinnest, std::pow(kRestLength / length, 0.75f));
}

bool SlingshotBands::ballSeated() const {
  const SlingShot* s = sling.get();
  if (!s || !s->isActiveAndEnabled() || s->slingShootState == SlingshotState::BirdFlying) return false;
  const engine::GameObject* ball = s->birdToThrow.get();
  if (!ball || !ball->activeInHierarchy()) return false;
  if (const Bird* bird = ball->getComponent<Bird>(); bird && bird->birdState != BirdState::BeforeThrown) return false;
  if (const auto* look = ball->getComponent<engine::SpriteRenderer>(); look && !look->enabled()) return false;
  // A ball still on its way in, or far off, is not in the pouch.
  Vec2 m = s->slingShootMiddleVector.xy();
  return Vec2::distance(ball->transform().position().xy(), m) <= SlingShot::kMaxPull + ballRadius;
}

std::optional<SlingshotBands::Shape> SlingshotBands::shape() const {
  const SlingShot* s = sling.get();
  if (!s || !s->leftSlingShootOrigin || !s->rightSlingShootOrigin) return std::nullopt;
  Shape out;
  out.frontTip = s->leftSlingShootOrigin->position().xy();
  out.rearTip = s->rightSlingShootOrigin->position().xy();
  const float restWidth = s->slingShootLineRenderer1 ? s->slingShootLineRenderer1->startWidth : 0.3f;

  if (ballSeated()) {
    out.holdsBall = true;
    Vec2 b = s->birdToThrow->transform().position().xy();
    // The cup sits on the ball's far side as seen from behind the pouch, as the slingshot's own
    // pouch line does.
    Vec2 behind = s->leftOrgin2 ? s->leftOrgin2->position().xy() : out.rearTip;
    Vec2 u = (b - behind).normalized();
    if (u.sqrLength() < 0.5f) u = {-1, 0};
    Vec2 n = perpendicular(u);
    out.pouchWidth = kSeatedWidth;
    out.pouchHeight = kSeatedDepth;
    // The inside of the cup presses a little into the ball's back, so no gap shows.
    float top = (ballRadius - 0.06f) - kCupInside * kSeatedDepth;
    out.pouchCentre = b + u * (top + kSeatedDepth / 2);
    out.pouchUp = u * -1.0f;
    Vec2 tie = b + u * (ballRadius + 0.03f);
    Vec2 endA = tie + n * kTieApart, endB = tie - n * kTieApart;
    // Each band takes the end on its own side, so they straddle the ball.
    bool aFront = Vec2::distance(out.frontTip, endA) - Vec2::distance(out.rearTip, endA) <
                  Vec2::distance(out.frontTip, endB) - Vec2::distance(out.rearTip, endB);
    out.frontEnd = aFront ? endA : endB;
    out.rearEnd = aFront ? endB : endA;
  } else {
    // Empty: the pouch hangs between the tips, opening up.
    Vec2 mid = (out.frontTip + out.rearTip) * 0.5f;
    out.pouchWidth = kSlackWidth;
    out.pouchHeight = kSlackDepth;
    out.pouchUp = {0, 1};
    Vec2 along = (out.rearTip - out.frontTip).normalized();
    if (along.sqrLength() < 0.5f) along = {1, 0};
    Vec2 bottom = mid - Vec2{0, kSag};
    out.pouchCentre = bottom + out.pouchUp * (kSlackDepth * 0.2f);
    out.frontEnd = bottom - along * (kSlackWidth * 0.42f) + out.pouchUp * (kSlackDepth * 0.3f);
    out.rearEnd = bottom + along * (kSlackWidth * 0.42f) + out.pouchUp * (kSlackDepth * 0.3f);
  }
  out.frontWidth = stretchedWidth(restWidth, Vec2::distance(out.frontTip, out.frontEnd));
  out.rearWidth = stretchedWidth(restWidth, Vec2::distance(out.rearTip, out.rearEnd));
  return out;
}

void SlingshotBands::awake() {
  if (SlingShot* s = sling.get())
    for (engine::LineRenderer* line :
         {s->slingShootLineRenderer1.get(), s->slingShootLineRenderer2.get(), s->slingBeltRenderer.get()})
      if (line) line->forceRenderingOff = true;
}

void SlingshotBands::drawBand(engine::Painter& painter, const engine::Camera& camera, Vec2 tip, Vec2 end, float width,
                              bool slack) const {
  const SlingShot* s = sling.get();
  Color rubber = s && s->slingShootLineRenderer1 ? s->slingShootLineRenderer1->startColor : Color::rgb(0x6b3a22);
  const float upp = camera.unitsPerPixel();
  // A slack band sags a little; a stretched one runs straight.
  constexpr int kPoints = 6;
  std::vector<Vec2> pts;
  std::vector<float> widths;
  for (int i = 0; i < kPoints; ++i) {
    float t = static_cast<float>(i) / (kPoints - 1);
    Vec2 p = Vec2::lerp(tip, end, t);
    if (slack) p.y -= 0.05f * 4 * t * (1 - t);
    pts.push_back(camera.worldToScreenPoint({p.x, p.y, 0}).xy());
    // Tied tight at the tip, a touch narrower where it meets the leather.
    widths.push_back(width * (1.0f - 0.25f * t) / upp);
  }
  auto strip = [&](const std::vector<Vec2>& at, float scale, float extra, Color c) {
    std::vector<float> w;
    for (float x : widths) w.push_back(x * scale + extra);
    std::vector<Color> colors(at.size(), c);
    // Square ends: the tip end hides in the rubber wrapped round the prong, the other in the leather.
    engine::LineRenderer::drawStrip(painter, at, w, colors, false, false);
  };
  strip(pts, 1.0f, 1.5f, scaled(rubber, 0.5f));  // dark rim
  strip(pts, 1.0f, 0.0f, rubber);
  // A sheen along the band's upper side.
  Vec2 dir = (pts.back() - pts.front()).normalized();
  Vec2 side = perpendicular(dir);
  if (side.y < 0) side = side * -1.0f;
  std::vector<Vec2> sheen;
  for (size_t i = 0; i < pts.size(); ++i) sheen.push_back(pts[i] + side * (widths[i] * 0.2f));
  strip(sheen, 0.25f, 0.0f, towardWhite(rubber, 0.25f));
}

void SlingshotBands::drawPouch(engine::Painter& painter, const engine::Camera& camera, const Shape& s) const {
  if (!pouch) return;
  Vec2 up = s.pouchUp, right{up.y, -up.x};
  Vec2 hw = right * (s.pouchWidth / 2), hh = up * (s.pouchHeight / 2);
  Vec2 world[4] = {s.pouchCentre - hw - hh, s.pouchCentre + hw - hh, s.pouchCentre + hw + hh, s.pouchCentre - hw + hh};
  Vec2 screen[4];
  for (int i = 0; i < 4; ++i) screen[i] = camera.worldToScreenPoint({world[i].x, world[i].y, 0}).xy();
  painter.texturedQuad(*pouch, screen, {0, 0, 1, 1}, Color::white());
}

void SlingshotBands::draw(engine::Painter& painter, const engine::Camera& camera) {
  std::optional<Shape> s = shape();
  if (!s) return;
  if (part == Part::Rear) {
    drawBand(painter, camera, s->rearTip, s->rearEnd, s->rearWidth, !s->holdsBall);
    return;
  }
  drawPouch(painter, camera, *s);
  drawBand(painter, camera, s->frontTip, s->frontEnd, s->frontWidth, !s->holdsBall);
}

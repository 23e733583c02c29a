#include "presentation/TutorialHand.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/Context.h"
#include "platform/engine/Transform.h"

using engine::Vec2;

namespace {

float smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

float phase(float t, float a, float b) { return std::clamp((t - a) / (b - a), 0.0f, 1.0f); }

}  // namespace

TutorialHand::Pose TutorialHand::poseAt(float t) const {
  Pose p{};
  const Vec2 pull = to - from;
  // The hand comes in from below the ball and rises onto it.
  const Vec2 approach = from + Vec2{0.35f, -0.9f};
  if (t < kPressAt) {
    float k = smooth(phase(t, 0, kPressAt));
    p.finger = Vec2::lerp(approach, from, k);
    p.handAlpha = k;
    p.handScale = 1.08f;
  } else if (t < kDragAt) {
    p.finger = from;
    p.handAlpha = 1;
    p.handScale = 1.08f - 0.12f * smooth(phase(t, kPressAt, kDragAt));  // the press
  } else if (t < kReleaseAt) {
    p.finger = from + pull * smooth(phase(t, kDragAt, kHoldAt));
    p.handAlpha = 1;
    p.handScale = 0.96f;
  } else {
    p.finger = to;
    p.handAlpha = 1 - smooth(phase(t, kFadeAt, kLoopSeconds));
    p.handScale = 0.96f + 0.12f * smooth(phase(t, kReleaseAt, kReleaseAt + 0.15f));  // the finger lifts
  }
  // The ball sits under the finger until the release, then flies off against the pull, fading.
  if (t < kReleaseAt) {
    p.ballAt = t < kDragAt ? from : p.finger;
    p.ballAlpha = 1;
    p.bandsToBall = true;
  } else {
    float k = phase(t, kReleaseAt, kReleaseAt + 0.45f);
    p.ballAt = to - pull * (3.5f * k);
    p.ballAlpha = 1 - k;
  }
  return p;
}

void TutorialHand::update() {
  engine::Context& ctx = context();
  engine::Camera* cam = engine::Camera::main(ctx);
  if (!cam) return;
  const float t = static_cast<float>(std::fmod(ctx.time().unscaledTime, static_cast<double>(kLoopSeconds)));
  const Pose p = poseAt(t);
  auto screen = [cam](Vec2 w) {
    engine::Vec3 s = cam->worldToScreenPoint({w.x, w.y, 0});
    return Vec2{s.x, s.y};
  };
  if (engine::RectTransform* h = hand.get()) {
    h->setAnchoredPosition(screen(p.finger));
    h->transform().setLocalScale({p.handScale, p.handScale, 1});
  }
  if (engine::Image* i = handImage.get()) i->setAlpha(p.handAlpha);
  if (engine::RectTransform* b = ball.get()) {
    const Vec2 centre = screen(p.ballAt);
    const float d = 2 * (screen(p.ballAt + Vec2{ballRadius, 0}).x - centre.x);
    b->setAnchoredPosition(centre);
    b->setSize(d, d);
  }
  if (engine::Image* i = ballImage.get()) i->setAlpha(p.ballAlpha);
  // Each band runs from its fork tip to the ball's far side while the ball is held, and snaps
  // straight between the tips once it is let go.
  const Vec2 pouch = p.ballAt + (p.ballAt - from).normalized() * ballRadius * 0.6f;
  auto band = [&](engine::RectTransform* b, Vec2 tip, Vec2 end) {
    if (!b) return;
    const Vec2 a = screen(tip), e = screen(end);
    const Vec2 d = e - a;
    b->setAnchoredPosition(a);
    b->setSize(std::max(1.0f, d.length()), b->rect().h);
    b->transform().setLocalRotation(std::atan2(d.y, d.x) * 180 / 3.14159265f);
  };
  band(rearBand.get(), rearTip, p.bandsToBall ? pouch : frontTip);
  band(frontBand.get(), frontTip, p.bandsToBall ? pouch : rearTip);
}

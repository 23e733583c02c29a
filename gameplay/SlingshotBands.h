#pragma once
// How the slingshot's rubber looks: two bands from the fork tips to a leather pouch. While a ball
// sits in the slingshot (resting, pulled or being put back) the pouch cups the ball's back and
// the bands run to its two ends, thinner the further they are stretched; with no ball the pouch
// hangs slack between the tips.
//
// The slingshot keeps driving its own band and pouch lines (points, colour, width, visibility),
// as its rules say; this component draws what they stand for in their place, so those lines are
// kept out of the picture. It takes the band colour and the rest width from them.
//
// The look is drawn at two depths, one component each: `Part::Rear` draws the band from the rear
// (right) fork tip and sorts behind the ball; `Part::Front` draws the pouch and the band from the
// front (left) tip over the ball, on the bands' own sorting place.
//
//   auto* rear = behind->addComponent<SlingshotBands>();
//   rear->sling = sling; rear->part = SlingshotBands::Part::Rear; rear->pouch = art.pouch()->texture;
#include <memory>
#include <optional>

#include "platform/engine/Draw.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class SlingShot;

class SlingshotBands : public engine::Renderer {
 public:
  enum class Part { Rear, Front };

  engine::Ref<SlingShot> sling;
  Part part = Part::Front;
  std::shared_ptr<engine::Texture> pouch;  // the cup, opening at the top of the picture
  float ballRadius = 0.45f;

  // Below this share of the rest width a stretched band stops thinning.
  static constexpr float kThinnest = 0.35f;
  // Tip-to-pouch length at which a band has its full width (world units).
  static constexpr float kRestLength = 0.6f;

  // Where the rubber runs this frame, in world units: each band from its tip to its pouch end.
  struct Shape {
    engine::Vec2 frontTip, rearTip;
    engine::Vec2 frontEnd, rearEnd;
    engine::Vec2 pouchCentre, pouchUp;  // pouchUp points from the cup's bottom to its opening
    float pouchWidth = 0, pouchHeight = 0;
    float frontWidth = 0, rearWidth = 0;
    bool holdsBall = false;
  };
  // Nothing to draw (no slingshot, or its fork is unknown): nullopt.
  std::optional<Shape> shape() const;
  // The width of a band stretched to `length`, starting from the rest width `restWidth`.
  static float stretchedWidth(float restWidth, float length);

  void awake() override;
  void draw(engine::Painter& painter, const engine::Camera& camera) override;

 private:
  bool ballSeated() const;
  void drawBand(engine::Painter& painter, const engine::Camera& camera, engine::Vec2 tip, engine::Vec2 end, float width,
                bool slack) const;
  void drawPouch(engine::Painter& painter, const engine::Camera& camera, const Shape& s) const;
};

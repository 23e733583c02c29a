// The checks of a level that look at more than one field: counts, names, references between
// objects, where markers sit, and shapes that Box2D must accept as they are.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include <box2d/box2d.h>

#include "core/LevelRules.h"
#include "platform/engine/Collider.h"
#include "scenes/LevelFile.h"

namespace {

using engine::Vec2;

struct Problem {
  std::string where;
  std::string what;
};
[[noreturn]] void fail(std::string where, std::string what) { throw Problem{std::move(where), std::move(what)}; }

std::string q(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::string pathOr(const std::string& path, const std::string& name) { return path.empty() ? "object " + q(name) : path; }

const char* kindName(LevelObjectKind k) {
  switch (k) {
    case LevelObjectKind::Bottle: return "a bottle";
    case LevelObjectKind::Plank: return "a plank";
    case LevelObjectKind::Box: return "a box";
    case LevelObjectKind::Ground: return "ground";
    case LevelObjectKind::Water: return "water";
    case LevelObjectKind::Wall: return "a wall";
    case LevelObjectKind::Prop: return "a prop";
    case LevelObjectKind::Marker: return "a marker";
    case LevelObjectKind::Scenery: return "scenery";
  }
  return "an object";
}

std::string num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

// An object's place in the world: its parents' positions and turns applied to its own.
struct Pose {
  Vec2 position;
  float degrees = 0;
  Vec2 apply(Vec2 local) const {
    float r = degrees * 3.14159265358979f / 180.0f, c = std::cos(r), sn = std::sin(r);
    return {position.x + c * local.x - sn * local.y, position.y + sn * local.x + c * local.y};
  }
  Vec2 toLocal(Vec2 world) const {
    float r = degrees * 3.14159265358979f / 180.0f, c = std::cos(r), sn = std::sin(r);
    Vec2 d = world - position;
    return {c * d.x + sn * d.y, -sn * d.x + c * d.y};
  }
};

// The outline points of a shape in its object's own space (a box's four corners).
std::vector<Vec2> outline(const LevelShape& s) {
  if (s.kind != LevelShape::Kind::Box) return s.points;
  Vec2 h = s.size * 0.5f;
  return {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
}

bool insideConvex(const std::vector<Vec2>& poly, Vec2 p) {
  float sign = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
    float c = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    if (c == 0) return false;  // on the outline counts as outside: a ball can rest on it
    if (sign == 0) sign = c;
    else if ((c > 0) != (sign > 0)) return false;
  }
  return true;
}

// Where each object of the tree sits.
struct Place {
  const LevelObject* object;
  const LevelObject* parent;  // null at the top level
  const LevelObject* top;     // its top-level ancestor (itself at the top level)
};

class Checker {
 public:
  explicit Checker(const LevelFile& lf) : lf_(lf) {}

  void run() {
    checkCounts();
    checkNames();
    for (const LevelObject& o : lf_.objects) checkObject(o);
    checkTarget();
    checkSlingshot();
    checkCamera();
    checkWorldPlaces();
    checkStage();
    checkReferences();
    checkMovers();
    checkBuildUp();
    checkTutorial();
    checkHintLine();
  }

 private:
  void checkCounts() {
    // The last ball by name is held back as the reserve, so one ball would leave no shot at all.
    if (lf_.balls.size() < 2)
      fail("/balls", "a level needs at least 2 balls (the last by name is the reserve), got " +
                         std::to_string(lf_.balls.size()));
    if (lf_.balls.size() > LevelFile::kMaxBalls)
      fail("/balls", "a level may have at most " + std::to_string(LevelFile::kMaxBalls) + " balls, got " +
                         std::to_string(lf_.balls.size()));
    // Every bottle opens with its own pieces and sound, and every object is a body the solver
    // steps each frame: past these counts a level stalls as it opens and stutters in play.
    size_t bottles = lf_.objectsOf(LevelObjectKind::Bottle).size(), objects = 0;
    countObjects(lf_.objects, objects);
    if (bottles > LevelFile::kMaxBottles)
      fail("/bottles", "a level may have at most " + std::to_string(LevelFile::kMaxBottles) + " bottles, got " +
                           std::to_string(bottles));
    if (objects > LevelFile::kMaxObjects)
      fail("/", "a level may have at most " + std::to_string(LevelFile::kMaxObjects) + " objects, got " +
                    std::to_string(objects));
    if (lf_.movers.size() > LevelFile::kMaxMovers)
      fail("/movers", "a level may have at most " + std::to_string(LevelFile::kMaxMovers) + " movers, got " +
                          std::to_string(lf_.movers.size()));
  }

  static void countObjects(const std::vector<LevelObject>& list, size_t& n) {
    for (const LevelObject& o : list) {
      ++n;
      countObjects(o.children, n);
    }
  }

  void claim(const std::string& name, const std::string& where, const std::string& namePath) {
    if (name.empty()) fail(namePath, "a name may not be empty");
    auto [it, fresh] = owners_.emplace(name, where);
    if (!fresh) fail(namePath, "the name " + q(name) + " is already used at " + it->second);
  }

  void placeAll(const std::vector<LevelObject>& list, const LevelObject* parent, const LevelObject* top) {
    for (const LevelObject& o : list) {
      const LevelObject* t = top ? top : &o;
      std::string where = pathOr(o.path, o.name);
      claim(o.name, where, o.path.empty() ? where : o.path + "/name");
      // What the builder draws for a prop is named after it.
      for (const std::string& support : LevelFile::supportNames(o))
        claim(support, where + " (its support)", o.path.empty() ? where : o.path + "/name");
      places_[o.name] = {&o, parent, t};
      order_.push_back(&o);
      placeAll(o.children, &o, t);
    }
  }

  void checkNames() {
    // Objects the scene builder makes itself are named too, and scripts find them by name.
    for (const char* point : {"leftSlingShootOrigin", "rightSlingShootOrigin", "leftOrgin2", "birdWaitPosition",
                              "slingshotMiddleVector", "startGlow"})
      claim(point, std::string("/slingshot/") + point, "/slingshot/" + std::string(point));
    claim("slingShot", "/slingshot", "/slingshot");
    claim(lf_.buildUp.root, "/buildUp/root", "/buildUp/root");
    if (lf_.tutorial)
      for (const char* n : {"Tuto 2", "Done", "doneSelected", "Blur_bg"}) claim(n, "/tutorial", "/tutorial");
    if (lf_.hintLine) claim("hintLine", "/hintLine", "/hintLine");
    for (const LevelBall& b : lf_.balls) {
      std::string where = pathOr(b.path, b.name);
      claim(b.name, where, b.path.empty() ? where : b.path + "/name");
    }
    placeAll(lf_.objects, nullptr, nullptr);
    for (const LevelMover& m : lf_.movers) {
      std::string where = pathOr(m.path, m.name);
      claim(m.name, where, m.path.empty() ? where : m.path + "/name");
    }
    // Claimed last, so the message points at the level's object rather than at the interface.
    for (std::string_view button : LevelFile::interfaceNames()) {
      auto it = owners_.find(std::string(button));
      if (it != owners_.end())
        fail(it->second + "/name", "the name " + q(button) + " is taken by a button of the level's interface");
    }
  }

  void checkObject(const LevelObject& o) {
    const std::string where = pathOr(o.path, o.name);
    if (o.shape) {
      const LevelShape& s = *o.shape;
      switch (s.kind) {
        case LevelShape::Kind::Box:
          if (!(s.size.x > 0 && s.size.y > 0) || !std::isfinite(s.size.x) || !std::isfinite(s.size.y))
            fail(where + "/size", "a box needs a positive width and height");
          break;
        case LevelShape::Kind::Polygon: {
          std::string why = LevelFile::polygonProblem(s.points);
          if (!why.empty()) fail(where + "/polygon", why);
          break;
        }
        case LevelShape::Kind::Edge:
          if (o.kind != LevelObjectKind::Ground && o.kind != LevelObjectKind::Wall)
            fail(where + "/edge", "only ground and walls may be edge chains");
          if (s.points.size() < 2)
            fail(where + "/edge", "an edge chain needs at least 2 points, got " + std::to_string(s.points.size()));
          for (size_t i = 0; i + 1 < s.points.size(); ++i)
            if (!(Vec2::distance(s.points[i], s.points[i + 1]) > b2_linearSlop))
              fail(where + "/edge/" + std::to_string(i + 1),
                   "points " + std::to_string(i) + " and " + std::to_string(i + 1) + " are the same");
          break;
      }
    }
    if (o.kind == LevelObjectKind::Marker && !o.children.empty())
      fail(where + "/children", "a marker has no children");
    if (o.shape) {
      checkReach(o, where);
      if (o.body && o.body->type == LevelBodyType::Dynamic && o.shape->kind == LevelShape::Kind::Polygon)
        checkInertia(o, where);
    }
    for (const LevelObject& c : o.children) checkObject(c);
  }

  // The software renderer works in integers: a shape thousands of units across overflows it.
  static void checkReach(const LevelObject& o, const std::string& where) {
    const char* field = o.shape->kind == LevelShape::Kind::Box       ? "/size"
                        : o.shape->kind == LevelShape::Kind::Polygon ? "/polygon"
                                                                     : "/edge";
    for (Vec2 p : outline(*o.shape))
      if (!(std::fabs(p.x) <= LevelFile::kShapeReach && std::fabs(p.y) <= LevelFile::kShapeReach))
        fail(where + field, "the shape reaches " + num(std::max(std::fabs(p.x), std::fabs(p.y))) +
                                " from the object's position; at most " + num(LevelFile::kShapeReach));
  }

  // Box2D takes a polygon's inertia about the body's origin and then moves it to the centre of
  // mass, in floats; for a small polygon far from its object's position that difference cancels
  // to nothing or below, and the solver aborts. Compare it with the inertia about the centre,
  // computed in doubles.
  static void checkInertia(const LevelObject& o, const std::string& where) {
    b2PolygonShape shape;
    std::vector<b2Vec2> pts;
    for (Vec2 p : o.shape->points) pts.emplace_back(p.x, p.y);
    shape.Set(pts.data(), static_cast<int32>(pts.size()));
    b2MassData m;
    shape.ComputeMass(&m, o.body->density);
    float rotational = m.I - m.mass * b2Dot(m.center, m.center);  // what the body ends up with

    double cx = 0, cy = 0, area = 0, inertia = 0;
    const auto& p = o.shape->points;
    for (size_t i = 0; i < p.size(); ++i) {
      double ax = p[i].x, ay = p[i].y, bx = p[(i + 1) % p.size()].x, by = p[(i + 1) % p.size()].y;
      double c = ax * by - bx * ay;
      area += c / 2;
      cx += (ax + bx) * c / 6;
      cy += (ay + by) * c / 6;
      inertia += c * (ax * ax + ax * bx + bx * bx + ay * ay + ay * by + by * by) / 12;
    }
    cx /= area;
    cy /= area;
    double exact = std::fabs(o.body->density * (inertia - area * (cx * cx + cy * cy)));
    if (!(rotational > 0) || std::fabs(rotational - exact) > 0.01 * exact)
      fail(where + "/polygon", "the polygon lies too far from the object's position for its size (the physics "
                               "would spin it wrongly); put the position inside the shape");
  }

  void checkTarget() {
    size_t bottles = lf_.objectsOf(LevelObjectKind::Bottle).size();
    if (lf_.target < 0) fail("/target", "the target may not be negative");
    // A target of 0 is met before the first throw: the level would be won as it opens.
    if (lf_.target == 0) fail("/target", "the target must be at least 1, or the level is won before a ball is thrown");
    if (static_cast<size_t>(lf_.target) > bottles)
      fail("/target", "the target " + std::to_string(lf_.target) + " is more than the " + std::to_string(bottles) +
                          " bottles of the level, so it can never be won");
  }

  void checkSlingshot() {
    const LevelSlingshot& s = lf_.slingshot;
    // The guard against pulling through the stem assumes the left tip really is on the left.
    if (!(s.leftSlingShootOrigin.x < s.rightSlingShootOrigin.x))
      fail("/slingshot/rightSlingShootOrigin", "the right fork tip must lie right of the left one");
    // The pouch is drawn along the direction from this point to the ball: on the rest point it
    // would have no direction.
    if (Vec2::distance(s.leftOrgin2, s.birdWaitPosition) <= 0.01f)
      fail("/slingshot/leftOrgin2", "must not sit on birdWaitPosition");
    if (!(s.throwSpeed > 0)) fail("/slingshot/throwSpeed", "must be above 0");
    if (!(s.previewInterval > 0)) fail("/slingshot/previewInterval", "must be above 0");
    if (!(s.dotShrink >= 0 && s.dotShrink * 24 < 0.3f))
      fail("/slingshot/dotShrink", "must be at least 0 and below 0.0125, or the last dots vanish");
  }

  void checkCamera() {
    const LevelCamera& c = lf_.camera;
    if (!(c.size > 0)) fail("/camera/size", "the orthographic size must be above 0");
    if (!(c.minX <= c.maxX)) fail("/camera/maxX", "must be at least minX");
    if (!(c.zoomMax >= c.size)) fail("/camera/zoomMax", "must be at least the camera's size");
  }

  static void within(Vec2 p, const std::string& where) {
    if (!(std::fabs(p.x) <= LevelFile::kWorldReach && std::fabs(p.y) <= LevelFile::kWorldReach))
      fail(where, "lies at [" + num(p.x) + ", " + num(p.y) + "] in the world, more than " +
                      num(LevelFile::kWorldReach) + " from its origin");
  }

  void placeTree(const std::vector<LevelObject>& list, const Pose& parent) {
    for (const LevelObject& o : list) {
      Pose pose{parent.apply(o.position), parent.degrees + o.rotation};
      poses_[&o] = pose;
      within(pose.position, pathOr(o.path, o.name) + "/position");
      placeTree(o.children, pose);
    }
  }

  // Everything is drawn through the camera, so every point must come out as a drawable number.
  void checkWorldPlaces() {
    placeTree(lf_.objects, Pose{});
    for (const LevelBall& b : lf_.balls) within(b.position, pathOr(b.path, b.name) + "/position");
    within(lf_.slingshot.position, "/slingshot/position");
    within(lf_.camera.start, "/camera/start");
    within({lf_.camera.minX, 0}, "/camera/minX");
    within({lf_.camera.maxX, 0}, "/camera/maxX");
    if (lf_.tutorial) {
      if (lf_.tutorial->handFrom) within(*lf_.tutorial->handFrom, "/tutorial/handFrom");
      if (lf_.tutorial->handTo) within(*lf_.tutorial->handTo, "/tutorial/handTo");
    }
  }

  // The stage is what the ground and walls span; a ball or a follow bound well past it is a slip
  // (a lost minus sign), and the ball's rest point inside the ground would throw from the earth.
  void checkStage() {
    bool any = false;
    float lo = 0, hi = 0, bottom = 0, top = 0;
    for (const LevelObject* o : order_) {
      if (o->kind != LevelObjectKind::Ground && o->kind != LevelObjectKind::Wall) continue;
      for (Vec2 local : outline(*o->shape)) {
        Vec2 w = poses_[o].apply(local);
        lo = any ? std::min(lo, w.x) : w.x;
        hi = any ? std::max(hi, w.x) : w.x;
        bottom = any ? std::min(bottom, w.y) : w.y;
        top = any ? std::max(top, w.y) : w.y;
        any = true;
      }
    }
    const Vec2 rest = lf_.slingshot.position + lf_.slingshot.birdWaitPosition;
    for (const LevelObject* o : order_) {
      if (o->kind != LevelObjectKind::Ground) continue;
      if (insideGround(*o, rest))
        fail("/slingshot/birdWaitPosition", "the ball's rest point [" + num(rest.x) + ", " + num(rest.y) +
                                                "] is inside the ground " + q(o->name));
    }
    if (!any) return;
    const float viewHeight = 2 * lf_.camera.zoomMax, viewWidth = viewHeight * 16 / 9;
    const std::string span = "the stage (the ground and walls span x " + num(lo) + " to " + num(hi) + ", y " +
                             num(bottom) + " to " + num(top) + ", plus one view)";
    for (const LevelBall& b : lf_.balls) {
      Vec2 p = b.position;
      if (p.x < lo - viewWidth || p.x > hi + viewWidth || p.y < bottom - viewHeight || p.y > top + viewHeight)
        fail(pathOr(b.path, b.name) + "/position", "the ball lies far outside " + span);
    }
    if (lf_.camera.minX < lo - viewWidth) fail("/camera/minX", "lies far outside " + span);
    if (lf_.camera.maxX > hi + viewWidth) fail("/camera/maxX", "lies far outside " + span);
  }

  bool insideGround(const LevelObject& g, Vec2 world) {
    const Pose& pose = poses_[&g];
    Vec2 p = pose.toLocal(world);
    const LevelShape& s = *g.shape;
    if (s.kind == LevelShape::Kind::Box) return std::fabs(p.x) < s.size.x / 2 && std::fabs(p.y) < s.size.y / 2;
    if (s.kind == LevelShape::Kind::Polygon) return insideConvex(s.points, p);
    // An edge chain is the ground's surface: under it is inside.
    for (size_t i = 0; i + 1 < s.points.size(); ++i) {
      Vec2 a = s.points[i], b = s.points[i + 1];
      if (a.x > b.x) std::swap(a, b);
      if (p.x < a.x || p.x > b.x || a.x == b.x) continue;
      float y = a.y + (b.y - a.y) * (p.x - a.x) / (b.x - a.x);
      if (p.y < y) return true;
    }
    return false;
  }

  const Place& existing(const std::string& name, const std::string& where) {
    auto it = places_.find(name);
    if (it == places_.end()) fail(where, "no object is named " + q(name));
    return it->second;
  }

  void checkReferences() {
    for (const LevelObject* object : order_) {
      const LevelObject& o = *object;
      const std::string where = pathOr(o.path, o.name);
      if (!o.joint.empty()) {
        const Place& p = existing(o.joint, where + "/joint");
        if (p.object->kind != LevelObjectKind::Plank)
          fail(where + "/joint", q(o.joint) + " is " + kindName(p.object->kind) + ", not a plank");
      }
      if (o.kind == LevelObjectKind::Prop && o.prop.kind == LevelPropKind::BoxDrop) {
        std::set<std::string> seen;
        for (size_t i = 0; i < o.prop.boxes.size(); ++i) {
          std::string bp = where + "/boxes/" + std::to_string(i);
          const Place& p = existing(o.prop.boxes[i], bp);
          if (p.object->kind != LevelObjectKind::Box)
            fail(bp, q(o.prop.boxes[i]) + " is " + kindName(p.object->kind) + ", not a box");
          if (!seen.insert(o.prop.boxes[i]).second) fail(bp, q(o.prop.boxes[i]) + " is listed twice");
        }
        if (o.prop.boxes.empty() || o.prop.boxes.size() > 7) fail(where + "/boxes", "a box drop holds 1 to 7 boxes");
      }
    }
  }

  static std::string parentText(const Place& p) {
    return p.parent ? "under " + q(p.parent->name) : "at the top level";
  }

  void checkMovers() {
    for (const LevelMover& m : lf_.movers) {
      const std::string where = pathOr(m.path, m.name);
      if (!(m.speed >= 0) || !std::isfinite(m.speed)) fail(where + "/speed", "must be 0 or more");
      size_t minMoved = 1, maxMoved = 1;
      if (m.kind == LevelMoverKind::CloudPair) minMoved = maxMoved = 2;
      if (m.kind == LevelMoverKind::DelayedSlide) maxMoved = 4;
      if (m.moves.size() < minMoved || m.moves.size() > maxMoved)
        fail(where + "/moves", "this kind of mover moves " + std::to_string(minMoved) +
                                   (minMoved == maxMoved ? "" : " to " + std::to_string(maxMoved)) + " objects");

      std::vector<std::pair<std::string, const Place*>> moved;
      for (size_t i = 0; i < m.moves.size(); ++i) {
        std::string mp = m.kind == LevelMoverKind::DelayedSlide ? where + "/moves/" + std::to_string(i)
                         : i == 0                               ? where + "/moves"
                                                                : where + "/alsoMoves";
        const Place& p = existing(m.moves[i], mp);
        if (p.object->kind == LevelObjectKind::Marker) fail(mp, q(m.moves[i]) + " is a marker; markers stay put");
        moved.emplace_back(m.moves[i], &p);
      }

      std::vector<std::pair<std::string, std::string>> markers{{"to", m.to}};
      if (m.kind == LevelMoverKind::ThreePoint) markers.emplace_back("then", m.then);
      if (m.kind == LevelMoverKind::LoopFromRestart) markers.emplace_back("restart", m.restart);
      for (const auto& [field, marker] : markers) {
        std::string mp = where + "/" + field;
        if (marker.empty()) fail(mp, "required field is missing");
        const Place& p = existing(marker, mp);
        if (p.object->kind != LevelObjectKind::Marker)
          fail(mp, q(marker) + " is " + kindName(p.object->kind) + ", not a marker");
        // Marker points are read as local positions and used in the moved object's parent space.
        for (const auto& [movedName, mv] : moved)
          if (p.parent != mv->parent)
            fail(mp, "the marker " + q(marker) + " is " + parentText(p) + " but " + q(movedName) + " is " +
                         parentText(*mv) + "; a marker must have the same parent as the object it moves");
      }
    }
  }

  void checkBuildUp() {
    const LevelBuildUp& b = lf_.buildUp;
    if (b.order != LevelBuildUp::Order::Listed) return;
    if (b.pieces.empty()) fail("/buildUp/order", "list at least one piece, or use \"none\"");
    std::set<std::string> seen;
    for (size_t i = 0; i < b.pieces.size(); ++i) {
      std::string pp = "/buildUp/order/" + std::to_string(i);
      const Place& p = existing(b.pieces[i], pp);
      LevelObjectKind k = p.top->kind;
      if (k != LevelObjectKind::Plank && k != LevelObjectKind::Box && k != LevelObjectKind::Bottle &&
          k != LevelObjectKind::Prop && k != LevelObjectKind::Marker)
        fail(pp, q(b.pieces[i]) + " is not part of the layout (only bottles, planks, boxes, props, markers and "
                                  "what they hold build up)");
      if (!seen.insert(b.pieces[i]).second) fail(pp, q(b.pieces[i]) + " is listed twice");
    }
  }

  void checkTutorial() {
    // The tutorial's level waits in its first phase until the tutorial's done button is pressed.
    const bool wanted = LevelRules::hasTutorial(lf_.currentLevel);
    if (wanted && !lf_.tutorial)
      fail("/tutorial", "level 1 needs its tutorial: without the done button the level never starts");
    if (!wanted && lf_.tutorial) fail("/tutorial", "only level 1 has a tutorial");
  }

  void checkHintLine() {
    if (!lf_.hintLine) return;
    const LevelHintLine& h = *lf_.hintLine;
    std::set<std::string> seen;
    for (size_t i = 0; i < h.bottles.size(); ++i) {
      const std::string where = "/hintLine/bottles/" + std::to_string(i);
      const Place& p = existing(h.bottles[i], where);
      if (p.object->kind != LevelObjectKind::Bottle)
        fail(where, q(h.bottles[i]) + " is " + kindName(p.object->kind) + ", not a bottle");
      // The line waits for three bottles; one named twice would leave it waiting for two.
      if (!seen.insert(h.bottles[i]).second) fail(where, q(h.bottles[i]) + " is named twice");
    }
    for (size_t i = 0; i < h.points.size(); ++i) {
      const std::string where = "/hintLine/points/" + std::to_string(i);
      within(h.points[i], where);
      // A point on its neighbour gives a dash, or the arrow's head, no direction.
      if (i > 0 && (h.points[i] - h.points[i - 1]).length() < 0.01f)
        fail(where, "lies on the point before it");
    }
  }

  const LevelFile& lf_;
  std::map<std::string, std::string> owners_;  // name -> where it was first used
  std::map<std::string, Place> places_;
  std::vector<const LevelObject*> order_;  // the tree, a parent before its children
  std::map<const LevelObject*, Pose> poses_;
};

}  // namespace

const std::vector<std::string_view>& LevelFile::interfaceNames() {
  // The buttons LevelPanels builds, by object name; a test builds every level scene and checks
  // this list against the buttons it really finds.
  static const std::vector<std::string_view> names{
      "pause",         "replayBtn/Load",     "GoBack",          "Load",          "NextLevel",
      "skipLevelBtn",  "gameFailed/GoBack",  "gameFailed/Load", "TaskOnClick",   "skipRewardVideo",
      "Mute",          "Sound",              "MusicBtnClick",   "GoToMain",      "resume",
      "gamePausePanel/Load", "PlayExitNoClick", "PlayExitYesClick"};
  return names;
}

std::string LevelFile::validate() const {
  try {
    Checker(*this).run();
  } catch (const Problem& p) {
    return p.where + ": " + p.what;
  }
  return {};
}

std::vector<std::string> LevelFile::supportNames(const LevelObject& prop) {
  if (prop.kind != LevelObjectKind::Prop) return {};
  std::vector<std::string> out;
  auto add = [&](const char* ending) { out.push_back(prop.name + ending); };
  switch (prop.prop.kind) {
    case LevelPropKind::Spinner: add("Post"); break;
    case LevelPropKind::Pendulum:
      for (const char* e : {"Beam", "Post", "Pin"}) add(e);
      for (int i = 0; i < kPendulumChainLinks; ++i) out.push_back(prop.name + "Chain" + std::to_string(i));
      break;
    case LevelPropKind::BoxDrop:
      for (const char* e : {"Beam", "Post", "Hook", "Rope"}) add(e);
      break;
    case LevelPropKind::RemovalZone:
    case LevelPropKind::Carrier: break;
  }
  return out;
}

std::string LevelFile::polygonProblem(std::span<const Vec2> points) {
  std::string why;
  if (!engine::PolygonCollider::validate(points, &why)) return why;
  // Box2D drops a point on the line through its neighbours without a word, so the shape would
  // differ from the one written; such a point is always a slip.
  const size_t n = points.size();
  for (size_t i = 0; i < n; ++i) {
    Vec2 prev = points[(i + n - 1) % n], here = points[i], next = points[(i + 1) % n];
    Vec2 e = next - prev;
    float distance = std::fabs(e.x * (here.y - prev.y) - e.y * (here.x - prev.x)) / e.length();
    if (distance < b2_linearSlop)
      return "point " + std::to_string(i) + " lies on the line through points " + std::to_string((i + n - 1) % n) +
             " and " + std::to_string((i + 1) % n);
  }
  return {};
}

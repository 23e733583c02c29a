// The checks of a level that look at more than one field: counts, names, references between
// objects, where markers sit, and shapes that Box2D must accept as they are.
#include <cmath>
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
    checkReferences();
    checkMovers();
    checkBuildUp();
    checkTutorial();
  }

 private:
  void checkCounts() {
    // The last ball by name is held back as the reserve, so one ball would leave no shot at all.
    if (lf_.balls.size() < 2)
      fail("/balls", "a level needs at least 2 balls (the last by name is the reserve), got " +
                         std::to_string(lf_.balls.size()));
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
                              "slingshotMiddleVector"})
      claim(point, std::string("/slingshot/") + point, "/slingshot/" + std::string(point));
    claim("slingShot", "/slingshot", "/slingshot");
    claim(lf_.buildUp.root, "/buildUp/root", "/buildUp/root");
    if (lf_.tutorial)
      for (const char* n : {"Tuto 2", "Done", "doneSelected", "Blur_bg"}) claim(n, "/tutorial", "/tutorial");
    for (const LevelBall& b : lf_.balls) {
      std::string where = pathOr(b.path, b.name);
      claim(b.name, where, b.path.empty() ? where : b.path + "/name");
    }
    placeAll(lf_.objects, nullptr, nullptr);
    for (const LevelMover& m : lf_.movers) {
      std::string where = pathOr(m.path, m.name);
      claim(m.name, where, m.path.empty() ? where : m.path + "/name");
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
    for (const LevelObject& c : o.children) checkObject(c);
  }

  void checkTarget() {
    size_t bottles = lf_.objectsOf(LevelObjectKind::Bottle).size();
    if (lf_.target < 0) fail("/target", "the target may not be negative");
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

  const LevelFile& lf_;
  std::map<std::string, std::string> owners_;  // name -> where it was first used
  std::map<std::string, Place> places_;
  std::vector<const LevelObject*> order_;  // the tree, a parent before its children
};

}  // namespace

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

#pragma once
// A level file: everything a level scene is built from, read and checked before anything is built.
//
// Files live in content/levels/LEVEL<n>.json (one per level) and content/timed/ (the timed-mode
// layouts, same format; name those TIMED<index>.json so the LEVEL<n> name rule below does not
// apply to them). A file that fails any check gives exactly one error, "<file>: <where>: <what>",
// where <where> is the JSON path of the offending value (/bottles/2/position) or, for text that is
// not JSON at all, its line and column. Nothing is returned for a bad file, so a scene is either
// built from a complete, consistent description or not at all.
//
// ---------------------------------------------------------------------------------------------
// Format version 1
// ---------------------------------------------------------------------------------------------
// Units: positions are [x, y] in world units (metres; x right, y up), relative to the parent
// object (top-level objects: the world). Rotations are degrees, counter-clockwise. Times are
// seconds, speeds units per second, spin speeds degrees per second. Every field not marked
// "required" may be left out and takes the default shown. Unknown fields are errors (a typo would
// otherwise be silently ignored), and so is a field given twice.
//
// Limits: at most 2 MiB of text and 64 levels of nesting; coordinates within +-10000; sizes from
// 0.01 to 1000; rotations within +-3600. What the physics and the drawing handle bounds more:
// every object, ball and camera point lies within +-250 of the world's origin (children counted
// where they end up); no shape point lies more than 100 from its object's position; a moving
// body's shape keeps its centre near enough to its object's position for Box2D's float inertia;
// density 0.01 to 1000; a parallax factor at least 0.1 away from 0; the camera's size 1 to 100.
// Counts, so a level opens and plays smoothly: at most 20 balls, 100 bottles, 500 objects and
// 100 movers. Where the level has ground or walls, the balls and the camera's follow bounds stay
// within their span widened by one view (width, and height for balls); the ball's rest point
// (slingshot position + birdWaitPosition) is not inside the ground. An error line is cut after
// 300 characters.
//
// {
//   "formatVersion": 1,                    required; the only version so far
//   "currentLevel": 3,                     required; the level id (1-12, 113-150 nature, 13-24,
//                                          213-224 desert, 25-36 snow). In a file named
//                                          LEVEL<n>.json it must be n.
//   "target": 4,                           required; bottles that must go down to win, 1 to the
//                                          number of bottles in the file
//   "idea": "A tower to topple",           the designer's one-line note on what the level is
//                                          about (at most 200 characters); the game never shows it
//   "world": "nature",                     sky and hills: "nature" | "desert" | "snow"; default:
//                                          the world of currentLevel (nature for other ids)
//   "camera": {                            required
//     "start": [0, 0],                     required; home position of the camera
//     "size": 5.4,                         required; orthographic size (half the view height), > 0
//     "minX": 0, "maxX": 12,               bounds of the camera's x while it follows a ball
//     "zoomMax": 10.5,                     largest size a pinch reaches (at least "size"); the
//                                          game lowers it where a view that wide would show
//                                          past the ground's bottom or ends (home and follow
//                                          bounds), never below "size"
//     "startWiden": 0.8,                   size added just after the level opens (>= 0), up to
//                                          that largest size
//     "pinchSpeed": 0.01                   size change per pixel of finger movement (> 0)
//   },
//   "slingshot": {                         required; the points are relative to "position" and
//     "position": [-6, -2],                become child objects with these names
//     "leftSlingShootOrigin": [-0.3, 1],   required; fork tip of the left band
//     "rightSlingShootOrigin": [0.3, 1],   required; fork tip of the right band (right of the left)
//     "leftOrgin2": [0, 0.6],              required; point behind the pouch the pouch is pushed
//                                          away from; must not sit on birdWaitPosition
//     "birdWaitPosition": [0, 0.9],        required; where the ball rests before a pull
//     "slingshotMiddleVector": [0, 1],     the pull centre; always the midpoint of the two fork
//                                          tips, so it may only be written with that value
//     "throwSpeed": 10,                    required; throw-speed factor, > 0
//     "preview": "line",                   trajectory preview: "line" | "dots"
//     "previewInterval": 0.7,              time-step factor of the preview, > 0: dot N shows
//                                          where the ball is N x this many physics steps after
//                                          the release; the shipped levels pick it so a usual
//                                          aim shows about half the way to the bottles
//     "dotShrink": 0.01                    size step between dots, 0 to below 0.0125 (25 dots
//   },                                     starting at 0.3 must all keep a size)
//   "balls": [                             required; at least 2 objects tagged "Bird", top level
//     {"name": "Bird1", "position": [-9, -3.5]}      name and position required. The names fix
//   ],                                     the order (plain text order: "Bird10" < "Bird2"); the
//                                          last name is the reserve ball, so k balls give k-1 shots
//   "bottles": [ ... ],  "planks": [ ... ],  "boxes": [ ... ],     the level's objects, see below
//   "ground": [ ... ],   "water": [ ... ],   "walls": [ ... ],
//   "props": [ ... ],    "markers": [ ... ], "scenery": [ ... ],
//   "movers": [ ... ],                     behaviours that move objects, see below
//   "buildUp": {                           how the layout appears when the level opens
//     "root": "Layout",                    name of the object that holds the layout
//     "order": "tree"                      "tree": every active bottle, plank, box, prop and
//   },                                     marker, a parent before its children, sections in the
//                                          order planks, boxes, bottles, props, markers;
//                                          "none": everything stands from the start;
//                                          ["plank1", "bottle1", ...]: these layout objects, in
//                                          this order (the others stand from the start)
//   "tutorial": {                          required on level 1 and allowed only there (the level
//     "handFrom": [-6, -1.1],              waits for its done button); its objects are "Tuto 2",
//     "handTo": [-7.4, -1.5]               "Done" and "Blur_bg". The hand drags between the two
//   },                                     world points; default: birdWaitPosition and 1.4 left,
//                                          0.4 below it
//   "explosion": {"force": 8, "radius": 3} the push on shattered pieces (both > 0)
//   "waterHint": {                         a hint drawn in the level over its water: the
//     "text": "Mind the water",            words it is authored with (kept for languages the
//     "position": [0, 2],                  game does not know; the levels with a water hint
//     "size": 0.35                         write theirs in the player's language); world point
//   }                                      of its centre; letter height in world units (0.35)
//   "hintLine": {                          a dashed arrow drawn in the level, hidden until the
//     "bottles": ["b1", "b2", "b3"],       three bottles named here (three different bottles of
//                                          the level) are all gone; then it shows, once, for the
//                                          rest of the level: where to throw next
//     "points": [[-4, -2], [3, -2.6]]      the line's world points, 2 to 8, no two neighbours
//   }                                      the same; the arrow's head is at the last point.
//                                          The builder names the line "hintLine"
// }
//
// Names are unique across the whole level: balls, objects and movers, and the names the builder
// gives its own objects (the slingshot's points, "slingShot", the build-up root, and on level 1
// "Tuto 2", "Done" with its button "doneSelected", and "Blur_bg"). No level object takes the name of
// a button of the level's interface (interfaceNames()), which scripts and players press by name.
//
// Objects. Every object has "name" (required, unique in the level, no surrounding blanks),
// "position" (required; [0, 0] for ground and walls), "rotation" (0), "active" (true; an inactive object is built hidden and
// the build-up leaves it hidden) and "children": an object holding the same sections as the top
// level (bottles, planks, boxes, ground, water, walls, props, markers, scenery), e.g. bottles
// standing on a moving platform. Markers have only a name and a position and no children.
//
// Shapes (in the object's own space): "size": [width, height] makes a box centred on the object;
// "polygon": [[x, y], ...] a convex polygon of 3 to 8 points, either winding, no two points the
// same, no point on the line through its neighbours, with a real area; "edge": [[x, y], ...] a
// chain of 2 or more segments (ground and walls only). Exactly one of them where a shape is needed.
//
// Physics (bottles, planks, boxes, carriers): "body": "static" | "kinematic" | "dynamic",
// "density" (> 0, 1), "friction" (0-10, 0.4), "bounciness" (0-1, 0), "gravityScale" (-100-100, 1).
//
// | section  | tag        | fields besides the common ones                                       |
// |----------|------------|----------------------------------------------------------------------|
// | bottles  | "Pig"      | "tag": "Pig" | "pig" (the lower-case tag is what bottle-to-bottle      |
// |          |            | clinks and joint releases test); shape (default "size": [0.45, 1.1]); |
// |          |            | physics (dynamic); "joint": name of a plank the bottle is welded to   |
// | planks   | "Brick"    | shape (required); physics (dynamic); "breaks": "none" | "wear" (loses |
// |          |            | health on hits) | "shatter" (breaks when a ball hits it); "health":   |
// |          |            | 70, only with "wear"                                                  |
// | boxes    | —          | shape (required); physics (dynamic); "vanishOnGround": false (removed |
// |          |            | 2 s after touching the ground)                                        |
// | ground   | "ground"   | shape (size, polygon or edge; required); static                      |
// | water    | "water"    | shape (size or polygon; required); a static trigger                  |
// | walls    | "borderwall" | shape (size, polygon or edge; required); static                    |
// | markers  | —          | only "name" and "position": end points of movers                     |
// | scenery  | —          | "look": "cloud" | "hill" | "tree" | "bush" | "rock" | "sun" (required); |
// |          |            | "size": [2, 1]; "parallax": factor (not 0, none: fixed in the world); |
// |          |            | "keepScreenPlace": false (stays put on screen while zooming)          |
// | props    | —          | "kind" (required), then by kind:                                      |
// |          |            |   "removalZone": shape (required); a trigger that removes balls,      |
// |          |            |     bottles and planks falling in                                     |
// |          |            |   "carrier": shape (required), physics (kinematic); picks up the      |
// |          |            |     first object named "bottle" that touches it                       |
// |          |            |   "pendulum": shape (required), physics without "body" (always        |
// |          |            |     dynamic), "hinge": [x, y] (required, own space), "leftPushRange"  |
// |          |            |     (required, -1 to 0), "rightPushRange" (required, 0 to 1),         |
// |          |            |     "velocityThreshold" (required, > 0, degrees per second)           |
// |          |            |   "spinner": "speed": -180 (whole degrees per second; children turn   |
// |          |            |     with it); a solid wooden cross 2 across that knocks the ball      |
// |          |            |     aside, turning on a post that stands on the ground below it       |
// |          |            |   "boxDrop": "boxes": 1 to 7 box names, released at 3.5, 8, 12, 16,   |
// |          |            |     20, 24 and 28 s (give them "gravityScale": 0 so they hang); they  |
// |          |            |     hang on hooks from a beam over them, on a post at each end        |
// |          |            | A pendulum hangs by a chain from a beam whose post stands beside its  |
// |          |            | swing. Posts, beams, chains and ropes are scenery (no colliders) and  |
// |          |            | are drawn only for props placed straight in the layout               |
//
// Movers ("movers": [...]) each have "name" (required, unique), "kind" (required), "speed"
// (required, 0-1000) and name markers and moved objects. A marker's position is used in the moved
// object's parent space, so every marker must have the same parent as the object it moves.
// | kind              | fields                      | motion                                       |
// |-------------------|-----------------------------|----------------------------------------------|
// | "pingPong"        | "moves", "to"               | start <-> marker, turning at each end         |
// | "threePoint"      | "moves", "to", "then"       | to the first marker, then between the two     |
// | "loop"            | "moves", "to"               | start -> marker, jump back, again (clouds)    |
// | "loopFromRestart" | "moves", "to", "restart"    | -> marker, jump to "restart", again           |
// | "cloudPair"       | "moves", "alsoMoves", "to"  | both -> marker, each jumps back to its start  |
// | "delayedSlide"    | "moves": [1 to 4 names], "to" | each slides to the marker, starting 2, 10, |
// |                   |                             | 18 and 24 s after the level opens, and stays  |
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

enum class LevelWorld { Nature, Desert, Snow };
enum class LevelBodyType { Static, Kinematic, Dynamic };
enum class LevelObjectKind { Bottle, Plank, Box, Ground, Water, Wall, Prop, Marker, Scenery };
enum class LevelPropKind { RemovalZone, Carrier, Pendulum, Spinner, BoxDrop };
enum class LevelMoverKind { PingPong, ThreePoint, Loop, LoopFromRestart, CloudPair, DelayedSlide };
enum class LevelPlankBreaks { None, Wear, Shatter };
enum class LevelSceneryLook { Cloud, Hill, Tree, Bush, Rock, Sun };
enum class LevelPreview { Line, Dots };

struct LevelCamera {
  engine::Vec2 start;
  float size = 5;
  float minX = 0, maxX = 12;
  float zoomMax = 10.5f;
  float startWiden = 0.8f;
  float pinchSpeed = 0.01f;
};

struct LevelSlingshot {
  engine::Vec2 position;
  // Relative to `position`.
  engine::Vec2 leftSlingShootOrigin{-0.3f, 1.0f};
  engine::Vec2 rightSlingShootOrigin{0.3f, 1.0f};
  engine::Vec2 leftOrgin2{0, 0.6f};
  engine::Vec2 birdWaitPosition{0, 0.9f};
  float throwSpeed = 10;
  LevelPreview preview = LevelPreview::Line;
  float previewInterval = 0.7f;
  float dotShrink = 0.01f;

  // The pull centre, relative to `position`: always the midpoint of the fork tips.
  engine::Vec2 slingshotMiddleVector() const {
    return (leftSlingShootOrigin + rightSlingShootOrigin) * 0.5f;
  }
};

struct LevelBall {
  std::string name;
  engine::Vec2 position;
  std::string path;  // where it came from in the file, for later messages
};

struct LevelShape {
  enum class Kind { Box, Polygon, Edge };
  Kind kind = Kind::Box;
  engine::Vec2 size{1, 1};           // Box: full width and height
  std::vector<engine::Vec2> points;  // Polygon or Edge
};

struct LevelBody {
  LevelBodyType type = LevelBodyType::Dynamic;
  float density = 1;
  float friction = 0.4f;
  float bounciness = 0;
  float gravityScale = 1;
};

struct LevelProp {
  LevelPropKind kind = LevelPropKind::RemovalZone;
  // Pendulum.
  engine::Vec2 hinge;
  float leftPushRange = -0.3f;
  float rightPushRange = 0.3f;
  float velocityThreshold = 60;
  // Spinner.
  int speed = -180;
  // Box drop.
  std::vector<std::string> boxes;
};

struct LevelObject {
  LevelObjectKind kind = LevelObjectKind::Plank;
  std::string name;
  std::string tag = "Untagged";  // the engine tag the built object carries
  engine::Vec2 position;
  float rotation = 0;
  bool active = true;
  bool trigger = false;              // water and removal zones
  std::optional<LevelShape> shape;   // none for markers and spinners, box drops
  std::optional<LevelBody> body;     // none for markers, scenery, spinners, box drops

  std::string joint;                 // bottles: the plank it is welded to, or empty
  LevelPlankBreaks breaks = LevelPlankBreaks::None;  // planks
  float health = 70;                 // planks that wear
  bool vanishOnGround = false;       // boxes
  LevelProp prop;                    // props
  LevelSceneryLook look = LevelSceneryLook::Cloud;   // scenery
  std::optional<float> parallax;     // scenery
  bool keepScreenPlace = false;      // scenery

  std::vector<LevelObject> children;
  std::string path;
};

struct LevelMover {
  LevelMoverKind kind = LevelMoverKind::PingPong;
  std::string name;
  float speed = 1;
  // The moved objects: one; two for CloudPair (the second is "alsoMoves"); 1 to 4 for DelayedSlide.
  std::vector<std::string> moves;
  std::string to;       // marker of the far point
  std::string then;     // ThreePoint: the second marker
  std::string restart;  // LoopFromRestart: where each pass starts again
  std::string path;
};

struct LevelBuildUp {
  enum class Order { Tree, None, Listed };
  Order order = Order::Tree;
  std::string root = "Layout";
  std::vector<std::string> pieces;  // Listed
};

struct LevelTutorial {
  std::optional<engine::Vec2> handFrom;  // world points
  std::optional<engine::Vec2> handTo;
};

struct LevelWaterHint {
  std::string text;
  engine::Vec2 position;
  float size = 0.35f;  // world units
};

struct LevelHintLine {
  static constexpr size_t kMaxPoints = 8;
  std::vector<std::string> bottles;  // exactly three
  std::vector<engine::Vec2> points;  // world points; the arrow's head at the last
};

struct LevelExplosion {
  float force = 8;
  float radius = 3;
};

struct LevelFile {
  static constexpr int kFormatVersion = 1;
  static constexpr std::uintmax_t kMaxBytes = 2u * 1024 * 1024;
  static constexpr int kMaxDepth = 64;
  static constexpr size_t kMaxErrorChars = 300;
  static constexpr float kWorldReach = 250;     // every point of the level, from the origin
  static constexpr float kShapeReach = 100;     // every shape point, from its object's position
  static constexpr float kMinDensity = 0.01f, kMaxDensity = 1000;
  static constexpr float kMinCameraSize = 1, kMaxCameraSize = 100;
  static constexpr size_t kMaxBalls = 20, kMaxBottles = 100, kMaxObjects = 500, kMaxMovers = 100;

  // The object names of the level scene's buttons; a level object may not hide one of them.
  static const std::vector<std::string_view>& interfaceNames();

  // Reads and checks a file. On failure returns nothing and sets `error` to one line naming the
  // file, the JSON path (or line and column) and the problem.
  static std::optional<LevelFile> load(const std::filesystem::path& file, std::string& error);
  // The same for text already in memory; `fileName` is only used in messages and for the
  // LEVEL<n>.json name rule.
  static std::optional<LevelFile> parse(std::string_view text, const std::string& fileName, std::string& error);

  // The checks that span more than one field (names, references, markers, counts, geometry).
  // Runs as part of parse; a level made in code can call it too. Empty when the level is sound,
  // otherwise "<path>: <problem>".
  std::string validate() const;
  // Why Box2D would not take these points as a polygon as they are; empty when it would.
  static std::string polygonProblem(std::span<const engine::Vec2> points);
  // The names the level builder gives what a prop hangs or turns on (a spinner's post, a
  // pendulum's beam, post, pin and chain links, a box drop's beam, posts, hooks and ropes): the
  // prop's name with one of these endings. They count as taken names of the level.
  static std::vector<std::string> supportNames(const LevelObject& prop);
  static constexpr int kPendulumChainLinks = 3;

  // Any object of the tree by name (not balls, movers or slingshot points); null when none.
  const LevelObject* find(std::string_view name) const;
  // Every object of that kind, a parent before its children, in file order.
  std::vector<const LevelObject*> objectsOf(LevelObjectKind kind) const;

  int formatVersion = kFormatVersion;
  int currentLevel = 0;
  int target = 0;
  std::string idea;
  LevelWorld world = LevelWorld::Nature;
  LevelCamera camera;
  LevelSlingshot slingshot;
  std::vector<LevelBall> balls;
  // The top-level objects, sections in the order planks, boxes, bottles, props, markers, ground,
  // walls, water, scenery; each section in file order.
  std::vector<LevelObject> objects;
  std::vector<LevelMover> movers;
  LevelBuildUp buildUp;
  std::optional<LevelTutorial> tutorial;
  LevelExplosion explosion;
  std::optional<LevelWaterHint> waterHint;
  std::optional<LevelHintLine> hintLine;
  std::string fileName;

 private:
  static std::optional<LevelFile> parseUncut(std::string_view text, const std::string& fileName, std::string& error);
};

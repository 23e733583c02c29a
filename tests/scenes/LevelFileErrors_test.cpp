// Bad level files: each case is a good level with one change, and must give one error that names
// the file, where the problem is (JSON path, or line for broken text) and what it is.
#include <gtest/gtest.h>

#include <ostream>

#include "scenes/LevelFile.h"

namespace {

// A small good level; the cases below change one thing in it.
constexpr const char* kGood = R"({
  "formatVersion": 1,
  "currentLevel": 3,
  "target": 2,
  "camera": {"start": [0, 0], "size": 5.4},
  "slingshot": {
    "position": [-6, -2],
    "leftSlingShootOrigin": [-0.3, 1], "rightSlingShootOrigin": [0.3, 1],
    "leftOrgin2": [0, 0.6], "birdWaitPosition": [0, 0.9],
    "throwSpeed": 10
  },
  "balls": [
    {"name": "Bird1", "position": [-9, -3.5]},
    {"name": "Bird2", "position": [-10, -3.5]}
  ],
  "planks": [
    {"name": "plank1", "position": [3, -2], "size": [4, 0.3]},
    {"name": "platform", "position": [6, 0], "size": [2, 0.3], "body": "kinematic",
     "children": {"markers": [{"name": "platformEnd", "position": [0, 2]}],
                  "planks": [{"name": "lift", "position": [0, 0.5], "size": [1, 0.2]}]}}
  ],
  "bottles": [
    {"name": "bottle1", "position": [2, -1.3], "joint": "plank1"},
    {"name": "bottle2", "position": [4, -1.3]}
  ],
  "ground": [{"name": "ground", "edge": [[-20, -4], [30, -4]]}],
  "markers": [{"name": "plank1End", "position": [3, 1]}],
  "movers": [{"name": "liftMover", "kind": "pingPong", "moves": "lift", "to": "platformEnd", "speed": 1}]
})";

// One row of the table: an edit to kGood and the error it must cause. It is an aggregate, so rows
// in kCases fill the fields by position; moving or inserting a field shifts the meaning of each
// row. The last field has a default, so a row may leave it out.
struct BadCase {
  // Becomes the last part of the gtest name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  // Must match kGood character for character, blanks and line breaks included, and only its first
  // occurrence is replaced. "[4, -1.3]" works for bottle2 because bottle1 stands at [2, -1.3].
  const char* from;  // text of kGood to replace; null: `to` is the whole file
  // The row holds a bare pointer and owns nothing, so built text has to come from a string that
  // outlives the tests, such as the constants above kCases.
  const char* to;
  const char* where;  // JSON path, or "line L" for text that is not JSON
  // A fragment that may occur anywhere in the error, so a row can stop before a part it does not
  // fix: NegativeTarget ends at "from 0 to". Some fragments hold values worked out from kGood. In
  // ChildFarOutInTheWorld, lift at [0, 300] under platform at [6, 0] gives [6, 300]. In
  // RestPointInsideTheGround, the slingshot at y -6 plus birdWaitPosition 0.9 gives -5.1, below
  // the ground edge at -4.
  const char* problem;
  // The default agrees with "currentLevel": 3 in kGood, since a level number in the file name is
  // compared with that field. The rows for ids 99 and 37 use names without a number, so that the
  // unknown id is the only thing wrong, not a mismatch with the name.
  const char* fileName = "LEVEL3.json";
};
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of BadCase.
// Without it a failing test would print the raw bytes of the struct.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

// Builds the level text for one row. Each call starts from a fresh copy of kGood, so no edit
// carries over into another case.
std::string textOf(const BadCase& c) {
  // With no text to replace, the row's own text is the complete input, as in TopLevelArray, and
  // kGood plays no part.
  if (!c.from) return c.to;
  std::string text = kGood;
  // The first match counts, even if it is nested. For TooManyObjects, "markers": [ is found first
  // inside the children of platform, so the new markers land there and not in the top-level list.
  size_t at = text.find(c.from);
  // Catches a row that went stale after an edit to kGood. It is an EXPECT because gtest's ASSERT
  // macros need a function that returns void.
  EXPECT_NE(at, std::string::npos) << "the case's text is not in the good level: " << c.from;
  // Guarded because replace throws std::out_of_range when given npos. If nothing matched, the
  // unchanged good level is returned and the row has already been marked as failed.
  if (at != std::string::npos) text.replace(at, std::string(c.from).size(), c.to);
  return text;
}

// Has no members of its own; it only ties the test below to BadCase, so that gtest runs the body
// once per row and hands over the row through GetParam.
struct BadLevel : ::testing::TestWithParam<BadCase> {};

// Guards the meaning of the whole table: if kGood had an error of its own, a row could fail, or
// even pass, because of that error and not because of its one change. When many rows fail
// together, look at this test first.
TEST(GoodLevel, TheBaseOfTheTableLoads) {
  std::string error;
  std::optional<LevelFile> lf = LevelFile::parse(kGood, "LEVEL3.json", error);
  // An ASSERT, so the test stops here with the parser's message and does not go on to read an
  // empty optional.
  ASSERT_TRUE(lf) << error;
  // The object lift stands only inside the children of platform, so the lookup by name has to
  // reach nested objects, and lift itself must come out without children.
  EXPECT_EQ(lf->find("lift")->children.size(), 0u);
}

TEST_P(BadLevel, GivesOneErrorNamingFilePathAndProblem) {
  const BadCase& c = GetParam();
  // Starts empty, so a parse that fails without filling in a message is caught by the prefix check
  // below.
  std::string error;
  // The level text is passed in directly. The file name is a separate argument that appears at the
  // start of the error and is compared with currentLevel.
  std::optional<LevelFile> lf = LevelFile::parse(textOf(c), c.fileName, error);
  // An EXPECT, so the checks on the message still run and show their details when the level was
  // wrongly accepted.
  EXPECT_FALSE(lf);
  // For WrongTypeOfPosition this gives "LEVEL3.json: /bottles/1/position". For EmptyFile it is
  // just "LEVEL3.json: ", with nothing required about a place.
  const std::string prefix = std::string(c.fileName) + ": " + c.where;
  // Searching backwards from position 0 can match only at the very start, so this is a starts-with
  // test. What follows the prefix is not checked here: a row with "/" accepts every path, and
  // "/planks/0" would also accept "/planks/0/size". Give the longest path that is known.
  EXPECT_EQ(error.rfind(prefix, 0), 0u) << "error: " << error << "\nexpected it to start with: " << prefix;
  EXPECT_NE(error.find(c.problem), std::string::npos) << "error: " << error << "\nexpected: " << c.problem;
  // Matters most where level text could find its way into the message, as in IdeaOnTwoLines, whose
  // JSON escape becomes a real line break once parsed.
  EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
  // Counts bytes, not visible characters, and allows three beyond the limit.
  // HundredThousandCharacterKey and LongNameInAMessage put the most pressure on this, since their
  // keys and names are far longer than a readable message.
  EXPECT_LE(error.size(), LevelFile::kMaxErrorChars + 3) << "a readable line, however long the file's names";
}

// Nested empty arrays, so deep(2) is "[[]]". The brackets balance, which leaves the depth as the
// only thing wrong with the text.
std::string deep(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }
// The expected column follows from this text. The part before the brackets is 26 characters, so
// the first bracket is at column 27, and it is already level 2 because the outer object is level
// 1. Level 65, the first one past the limit of 64, is the 64th bracket, at column 26 + 64 = 90.
// Changing the text before the brackets moves that column.
const std::string kTooDeep = "{\"formatVersion\": 1, \"x\": " + deep(80) + "}";
// Blanks after the closing brace are legal JSON, so the content is still the good level and only
// the size is wrong. The padding alone equals the limit, so the text exceeds it by the length of
// kGood, whatever the limit is.
const std::string kTooBig = std::string(kGood) + std::string(LevelFile::kMaxBytes, ' ');

// `count` copies of an entry, comma-separated, each with its own name "<stem><i>".
std::string many(int count, const std::string& stem, const std::string& rest) {
  std::string out;
  // The separator goes before each entry but the first, so many(2, "b", "\"position\": [0, 0]")
  // gives {"name": "b0", "position": [0, 0]}, {"name": "b1", "position": [0, 0]}. The numbered
  // names keep a duplicate name from being the error.
  for (int i = 0; i < count; ++i)
    out += (i ? ", " : "") + std::string("{\"name\": \"") + stem + std::to_string(i) + "\", " + rest + "}";
  // Ends without a comma. The constants below add one, because the entries already in kGood follow
  // the inserted ones in the same array.
  return out;
}
// Replaces only the opening of the array, so the two bottles of kGood stay: 101 new ones plus 2
// make the 103 in the expected message. Adding a bottle to kGood changes that number.
const std::string kManyBottles =
    "\"bottles\": [" + many(LevelFile::kMaxBottles + 1, "b", "\"position\": [4, -1.3]") + ", ";
// Needs no extra one: the limit's worth of markers together with the objects already in kGood is
// over it. As the new markers are nested under platform, the case also relies on children being
// counted in the total.
const std::string kManyObjects =
    "\"markers\": [" + many(LevelFile::kMaxObjects, "m", "\"position\": [0, 0]") + ", ";
// 21 new balls plus Bird1 and Bird2 make the 23 in the expected message.
const std::string kManyBalls = "\"balls\": [" + many(LevelFile::kMaxBalls + 1, "ball", "\"position\": [-9, -3.5]") + ", ";
// Takes the place of the target field and puts the same field back at its end, so the level lacks
// nothing and the unknown key is the only error. The row expects just the first ten letters of the
// key, as the message cannot hold all of it.
const std::string kLongKey = "\"" + std::string(100000, 'k') + "\": 1, \"target\": 2,";
// Leaves the object open on purpose: it replaces only the start of the bottle2 entry, and the
// position and closing brace that follow in kGood complete it.
const std::string kLongName = "{\"name\": \"" + std::string(5000, 'n') + "\"";

// Must stay below the string constants above: they are built at start-up in the order they are
// written, and the rows take their c_str() pointers then. Some rows also fix which error wins when
// a change causes two. TypoAtTopLevel leaves target missing as well, yet expects the unknown
// field; HintLineOnePoint names bottle1 twice, yet expects the error about the points. Reordering
// checks in the parser can therefore fail rows whose messages did not change.
const BadCase kCases[] = {
    // The text itself.
    {"EmptyFile", nullptr, "", "", "the file is empty"},
    {"OnlyBlanks", nullptr, " \n\t\n", "", "the file is empty"},
    {"TooBig", nullptr, kTooBig.c_str(), "", "more than the 2 MiB a level file may have"},
    {"TooDeep", nullptr, kTooDeep.c_str(), "line 1, column 90", "nested deeper than 64 levels"},
    {"MissingComma", "\"target\": 2,", "\"target\": 2", "line 5, column 10", "not valid JSON: syntax error"},
    {"NaNIsNotJson", "[4, -1.3]", "[NaN, -1.3]", "line 24, column 38", "not valid JSON"},
    {"NumberBeyondDouble", "[4, -1.3]", "[1e999, -1.3]", "line 24, column 38", "the number 1e999 is too large"},
    {"DuplicateKey", "\"target\": 2,", "\"target\": 2, \"target\": 3,", "/target", "the field \"target\" is given twice"},
    {"TopLevelArray", nullptr, "[1, 2]", "/", "expected an object {...}, got an array of 2"},
    // The version and the required fields.
    {"UnknownVersion", "\"formatVersion\": 1", "\"formatVersion\": 2", "/formatVersion",
     "unknown format version 2 (this game reads version 1)"},
    {"MissingVersion", "\"formatVersion\": 1,", "", "/formatVersion", "required field is missing"},
    {"MissingTarget", "\"target\": 2,", "", "/target", "required field is missing"},
    {"MissingBallName", "{\"name\": \"Bird2\", ", "{", "/balls/1/name", "required field is missing"},
    {"MissingPlankShape", ", \"size\": [4, 0.3]", "", "/planks/0/size", "a shape is required: give \"size\" or \"polygon\""},
    // Types and ranges.
    {"WrongTypeOfPosition", "[4, -1.3]", "\"4, -1.3\"", "/bottles/1/position",
     "expected an array of two numbers [x, y], got the text \"4, -1.3\""},
    {"ThreeNumbersForAPoint", "[4, -1.3]", "[4, -1.3, 0]", "/bottles/1/position", "expected an array of two numbers"},
    {"TargetNotWhole", "\"target\": 2,", "\"target\": 1.5,", "/target", "expected a whole number, got 1.5"},
    {"TargetAsText", "\"target\": 2,", "\"target\": \"2\",", "/target", "expected a whole number, got the text \"2\""},
    {"NumberTooLargeForAFloat", "[4, -1.3]", "[1e39, -1.3]", "/bottles/1/position/0", "the number 1e+39 is too large"},
    {"HugeCoordinate", "[4, -1.3]", "[4, -1e30]", "/bottles/1/position/1",
     "expected a number from -10000 to 10000, got -1e+30"},
    {"NegativeSize", "[4, 0.3]", "[-4, 0.3]", "/planks/0/size/0", "expected a number from 0.01 to 1000, got -4"},
    {"TinyCameraSize", "\"size\": 5.4", "\"size\": 0.001", "/camera/size", "expected a number from 1 to 100, got 0.001"},
    {"ZeroCameraSize", "\"size\": 5.4", "\"size\": 0", "/camera/size", "expected a number from 1 to 100, got 0"},
    {"WaterHintWithoutText", "\"target\": 2,", "\"target\": 2, \"waterHint\": {\"position\": [0, 2]},",
     "/waterHint/text", "required field is missing"},
    {"WaterHintTextNotAText", "\"target\": 2,", "\"target\": 2, \"waterHint\": {\"text\": 3, \"position\": [0, 2]},",
     "/waterHint/text", "expected a text in quotes, got 3"},
    {"WaterHintZeroSize", "\"target\": 2,",
     "\"target\": 2, \"waterHint\": {\"text\": \"x\", \"position\": [0, 2], \"size\": 0},", "/waterHint/size",
     "expected a number above 0"},
    // The hint line waits for three different bottles of the level and needs a direction.
    {"HintLineTwoBottles", "\"target\": 2,",
     "\"target\": 2, \"hintLine\": {\"bottles\": [\"bottle1\", \"bottle2\"], \"points\": [[0, 0], [1, 0]]},",
     "/hintLine/bottles", "expected 3 names, got 2"},
    {"HintLineUnknownBottle", "\"target\": 2,",
     "\"target\": 2, \"hintLine\": {\"bottles\": [\"bottle1\", \"bottle2\", \"bottle9\"], "
     "\"points\": [[0, 0], [1, 0]]},",
     "/hintLine/bottles/2", "no object is named \"bottle9\""},
    {"HintLinePlankForABottle", "\"target\": 2,",
     "\"target\": 2, \"hintLine\": {\"bottles\": [\"bottle1\", \"plank1\", \"bottle2\"], "
     "\"points\": [[0, 0], [1, 0]]},",
     "/hintLine/bottles/1", "\"plank1\" is a plank, not a bottle"},
    {"HintLineBottleTwice", "\"target\": 2,",
     "\"target\": 2, \"hintLine\": {\"bottles\": [\"bottle1\", \"bottle2\", \"bottle1\"], "
     "\"points\": [[0, 0], [1, 0]]},",
     "/hintLine/bottles/2", "\"bottle1\" is named twice"},
    {"HintLineOnePoint", "\"target\": 2,",
     "\"target\": 2, \"hintLine\": {\"bottles\": [\"bottle1\", \"bottle2\", \"bottle1\"], \"points\": [[0, 0]]},",
     "/hintLine/points", "expected 2 to 8 points [x, y], got 1"},
    {"HintLineNinePoints", "\"target\": 2,",
     "\"target\": 2, \"hintLine\": {\"bottles\": [\"bottle1\", \"bottle2\", \"bottle1\"], \"points\": "
     "[[0, 0], [1, 0], [2, 0], [3, 0], [4, 0], [5, 0], [6, 0], [7, 0], [8, 0]]},",
     "/hintLine/points", "expected 2 to 8 points [x, y], got 9"},
    {"HintLinePointRepeated", "{\"name\": \"bottle2\", \"position\": [4, -1.3]}\n  ],",
     "{\"name\": \"bottle2\", \"position\": [4, -1.3]}, {\"name\": \"bottle3\", \"position\": [5, -1.3]}],"
     " \"hintLine\": {\"bottles\": [\"bottle1\", \"bottle2\", \"bottle3\"], \"points\": [[0, 0], [1, 1], [1, 1]]},",
     "/hintLine/points/2", "lies on the point before it"},
    {"HintLineMisspeltField", "\"target\": 2,",
     "\"target\": 2, \"hintLine\": {\"bottle\": [\"bottle1\", \"bottle2\", \"bottle1\"], "
     "\"points\": [[0, 0], [1, 0]]},",
     "/hintLine/bottle", "unknown field \"bottle\""},
    {"ZeroThrowSpeed", "\"throwSpeed\": 10", "\"throwSpeed\": 0", "/slingshot/throwSpeed", "expected a number above 0"},
    {"ZeroDotSpacing", "\"throwSpeed\": 10", "\"throwSpeed\": 10, \"preview\": \"dots\", \"previewInterval\": 0",
     "/slingshot/previewInterval", "expected a number above 0"},
    {"DotSpacingAsText", "\"throwSpeed\": 10", "\"throwSpeed\": 10, \"previewInterval\": \"1.8\"",
     "/slingshot/previewInterval", "expected a number"},
    {"UnknownPreview", "\"throwSpeed\": 10", "\"throwSpeed\": 10, \"preview\": \"arc\"", "/slingshot/preview",
     "expected one of \"line\", \"dots\", got \"arc\""},
    {"UnknownBodyType", "\"body\": \"kinematic\"", "\"body\": \"moving\"", "/planks/1/body",
     "expected one of \"static\", \"kinematic\", \"dynamic\", got \"moving\""},
    {"NegativeTarget", "\"target\": 2,", "\"target\": -1,", "/target", "expected a whole number from 0 to"},
    // Numbers the physics and the drawing cannot take.
    {"DensityThatAbortsBox2D", "{\"name\": \"bottle2\", \"position\": [4, -1.3]}",
     "{\"name\": \"bottle2\", \"position\": [4, -1.3], \"density\": 1e-39}", "/bottles/1/density",
     "expected a number from 0.01 to 1000, got 1e-39"},
    {"DensityNoBallMoves", "\"joint\": \"plank1\"", "\"joint\": \"plank1\", \"density\": 5000", "/bottles/0/density",
     "expected a number from 0.01 to 1000, got 5000"},
    {"PolygonTenThousandAcross", "\"size\": [4, 0.3]", "\"polygon\": [[-5000, -5000], [5000, -5000], [0, 5000]]",
     "/planks/0/polygon", "the shape reaches 5000 from the object's position; at most 100"},
    {"BoxHundredsAcross", "[4, 0.3]", "[400, 0.3]", "/planks/0/size", "the shape reaches 200 from the object's position"},
    {"SmallPolygonFarFromItsPosition", "\"size\": [4, 0.3]", "\"polygon\": [[90, 90], [90.1, 90], [90, 90.1]]",
     "/planks/0/polygon", "the polygon lies too far from the object's position for its size"},
    {"ObjectFarOutInTheWorld", "[4, -1.3]", "[4, -1300]", "/bottles/1/position",
     "lies at [4, -1300] in the world, more than 250 from its origin"},
    {"ChildFarOutInTheWorld", "\"position\": [0, 0.5]", "\"position\": [0, 300]", "/planks/1/children/planks/0/position",
     "lies at [6, 300] in the world"},
    {"SlingshotFarOutInTheWorld", "\"position\": [-6, -2]", "\"position\": [-6000, -2]", "/slingshot/position",
     "more than 250 from its origin"},
    {"ParallaxNearZero", "\"ground\": [",
     "\"scenery\": [{\"name\": \"cloud1\", \"look\": \"cloud\", \"position\": [0, 3], \"parallax\": 0.001}],\n  \"ground\": [",
     "/scenery/0/parallax", "a parallax factor must be at least 0.1 away from 0, got 0.001"},
    // Counts past what the game opens and plays smoothly.
    {"ThousandsOfBottles", "\"bottles\": [", kManyBottles.c_str(), "/bottles", "at most 100 bottles, got 103"},
    {"TooManyObjects", "\"markers\": [", kManyObjects.c_str(), "/", "at most 500 objects, got"},
    {"TooManyBalls", "\"balls\": [", kManyBalls.c_str(), "/balls", "expected 0 to 20 balls {\"name\", \"position\"}, got 23"},
    // Unknown fields, with the nearest known name.
    {"TypoInCamera", "\"size\": 5.4", "\"sise\": 5.4", "/camera/sise", "unknown field \"sise\" (did you mean \"size\"?)"},
    {"TypoAtTopLevel", "\"target\": 2,", "\"trget\": 2,", "/trget", "unknown field \"trget\" (did you mean \"target\"?)"},
    {"TypoInChildren", "{\"markers\":", "{\"marker\":", "/planks/1/children/marker",
     "unknown field \"marker\" (did you mean \"markers\"?)"},
    {"FieldOfAnotherKind", "\"speed\": 1}", "\"speed\": 1, \"then\": \"plank1End\"}", "/movers/0/then",
     "does not belong to a \"pingPong\" mover"},
    {"HealthWithoutWear", "\"size\": [4, 0.3]}", "\"size\": [4, 0.3], \"health\": 50}", "/planks/0/health",
     "health only counts for a plank with \"breaks\": \"wear\""},
    {"TwoShapes", "\"size\": [4, 0.3]}", "\"size\": [4, 0.3], \"polygon\": [[0, 0], [1, 0], [0, 1]]}", "/planks/0",
     "give only one shape"},
    // Counts and names.
    {"OneBall", ",\n    {\"name\": \"Bird2\", \"position\": [-10, -3.5]}", "", "/balls",
     "a level needs at least 2 balls (the last by name is the reserve), got 1"},
    {"TargetAboveBottles", "\"target\": 2,", "\"target\": 3,", "/target",
     "the target 3 is more than the 2 bottles of the level"},
    {"DuplicateName", "{\"name\": \"bottle2\"", "{\"name\": \"bottle1\"", "/bottles/1/name",
     "the name \"bottle1\" is already used at /bottles/0"},
    {"NameTakenBySlingshot", "{\"name\": \"bottle2\"", "{\"name\": \"birdWaitPosition\"", "/bottles/1/name",
     "is already used at /slingshot/birdWaitPosition"},
    {"NameTakenByAPropsSupport", "\"markers\": [{\"name\": \"plank1End\", \"position\": [3, 1]}]",
     "\"props\": [{\"name\": \"spin\", \"kind\": \"spinner\", \"position\": [0, 3]}], "
     "\"markers\": [{\"name\": \"plank1End\", \"position\": [3, 1]}, {\"name\": \"spinPost\", \"position\": [0, 0]}]",
     "/markers/1/name", "the name \"spinPost\" is already used at /props/0 (its support)"},
    {"EmptyName", "{\"name\": \"bottle2\"", "{\"name\": \"\"", "/bottles/1/name", "a name may not be empty"},
    {"NameWithTrailingBlank", "{\"name\": \"bottle2\"", "{\"name\": \"bottle2 \"", "/bottles/1/name",
     "starts or ends with a blank"},
    {"TargetZero", "\"target\": 2,", "\"target\": 0,", "/target", "the target must be at least 1"},
    {"LevelIdNotOfTheGame", "\"currentLevel\": 3", "\"currentLevel\": 99", "/currentLevel",
     "99 is not a level id of the game", "custom.json"},
    {"LevelIdBetweenWorlds", "\"currentLevel\": 3", "\"currentLevel\": 37", "/currentLevel",
     "37 is not a level id of the game", "layout.json"},
    {"NameHidesAButton", "{\"name\": \"bottle2\"", "{\"name\": \"pause\"", "/bottles/1/name",
     "the name \"pause\" is taken by a button of the level's interface"},
    {"MoverNameHidesAButton", "\"name\": \"liftMover\"", "\"name\": \"resume\"", "/movers/0/name",
     "taken by a button of the level's interface"},
    {"HundredThousandCharacterKey", "\"target\": 2,", kLongKey.c_str(), "/kkkkkkkkkk", "unknown field"},
    {"LongNameInAMessage", "{\"name\": \"bottle2\"", kLongName.c_str(), "/bottles/1/name", "a name may have at most"},
    // Places that make no sense on the stage the ground and walls span.
    {"RestPointInsideTheGround", "\"position\": [-6, -2]", "\"position\": [-6, -6]", "/slingshot/birdWaitPosition",
     "the ball's rest point [-6, -5.1] is inside the ground \"ground\""},
    {"BallFarOffTheStage", "[-9, -3.5]", "[-200, -3.5]", "/balls/0/position", "the ball lies far outside the stage"},
    {"BallHighAboveTheStage", "[-9, -3.5]", "[-9, 100]", "/balls/0/position", "the ball lies far outside the stage"},
    {"CameraBoundFarOffTheStage", "\"size\": 5.4}", "\"size\": 5.4, \"maxX\": 200}", "/camera/maxX",
     "lies far outside the stage"},
    {"FileNameDisagrees", "\"currentLevel\": 3", "\"currentLevel\": 4", "/currentLevel",
     "4 does not match the file name (level 3)"},
    {"IdeaOnTwoLines", "\"target\": 2,", "\"target\": 2, \"idea\": \"a tower\\nto topple\",", "/idea",
     "the idea is one line of at most 200 characters"},
    {"IdeaNotText", "\"target\": 2,", "\"target\": 2, \"idea\": 7,", "/idea", "expected a text in quotes, got"},
    {"TutorialOffLevel1", "\"target\": 2,", "\"target\": 2, \"tutorial\": {},", "/tutorial",
     "only level 1 has a tutorial"},
    // References.
    {"DanglingJoint", "\"joint\": \"plank1\"", "\"joint\": \"plank9\"", "/bottles/0/joint", "no object is named \"plank9\""},
    {"JointToABottle", "\"joint\": \"plank1\"", "\"joint\": \"bottle2\"", "/bottles/0/joint",
     "\"bottle2\" is a bottle, not a plank"},
    {"DanglingMovedObject", "\"moves\": \"lift\"", "\"moves\": \"lif\"", "/movers/0/moves", "no object is named \"lif\""},
    {"MoverToAPlank", "\"to\": \"platformEnd\"", "\"to\": \"plank1\"", "/movers/0/to",
     "\"plank1\" is a plank, not a marker"},
    {"MarkerUnderAnotherParent", "\"to\": \"platformEnd\"", "\"to\": \"plank1End\"", "/movers/0/to",
     "the marker \"plank1End\" is at the top level but \"lift\" is under \"platform\"; a marker must have the same "
     "parent"},
    // Shapes Box2D would quietly change.
    {"ConcavePolygon", "\"size\": [4, 0.3]", "\"polygon\": [[0, 0], [2, 0], [1, 0.5], [2, 1], [0, 1]]",
     "/planks/0/polygon", "the polygon is not convex"},
    {"CollinearPoint", "\"size\": [4, 0.3]", "\"polygon\": [[0, 0], [1, 0], [2, 0], [2, 1], [0, 1]]",
     "/planks/0/polygon", "point 1 lies on the line through points 0 and 2"},
    {"PointsOnOneLine", "\"size\": [4, 0.3]", "\"polygon\": [[0, 0], [1, 0], [2, 0]]", "/planks/0/polygon",
     "they lie on one line"},
    {"DuplicatePoint", "\"size\": [4, 0.3]", "\"polygon\": [[0, 0], [1, 0], [1, 0], [0, 1]]", "/planks/0/polygon",
     "points 1 and 2 are the same"},
    {"NinePoints", "\"size\": [4, 0.3]",
     "\"polygon\": [[2, 0], [1.5, 1.3], [0.3, 2], [-1, 1.7], [-1.9, 0.7], [-1.9, -0.7], [-1, -1.7], [0.3, -2], "
     "[1.5, -1.3]]",
     "/planks/0/polygon", "a polygon may have at most 8 points, got 9"},
    {"TinyPolygon", "\"size\": [4, 0.3]", "\"polygon\": [[0, 0], [0.002, 0], [0, 0.002]]", "/planks/0/polygon",
     "points 0 and 1 are the same"},
    {"EdgeWithOnePoint", "[[-20, -4], [30, -4]]", "[[-20, -4]]", "/ground/0/edge", "an edge chain needs at least 2 points, got 1"},
    {"EdgeRepeatsAPoint", "[[-20, -4], [30, -4]]", "[[-20, -4], [-20, -4], [30, -4]]", "/ground/0/edge/1",
     "points 0 and 1 are the same"},
    // Slingshot geometry.
    {"PouchPointOnRest", "\"leftOrgin2\": [0, 0.6]", "\"leftOrgin2\": [0, 0.9]", "/slingshot/leftOrgin2",
     "must not sit on birdWaitPosition"},
    {"ForkTipsSwapped", "\"rightSlingShootOrigin\": [0.3, 1]", "\"rightSlingShootOrigin\": [-0.5, 1]",
     "/slingshot/rightSlingShootOrigin", "must lie right of the left one"},
    {"WrongMiddle", "\"throwSpeed\": 10", "\"throwSpeed\": 10, \"slingshotMiddleVector\": [0, 0.9]",
     "/slingshot/slingshotMiddleVector", "must be the midpoint of the two fork tips, [0, 1]"},
};

INSTANTIATE_TEST_SUITE_P(LevelFile, BadLevel, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

}  // namespace

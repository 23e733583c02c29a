// Reading a level file: bounded text, JSON syntax, then every field with its type and range.
// The checks that tie fields together live in LevelFileCheck.cpp.
#include "scenes/LevelFile.h"

#include "core/Content.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <set>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/Levels.h"

namespace {

using Json = nlohmann::ordered_json;
using engine::Vec2;

// Thrown inside the reader only; parse turns it into the one error line.
struct Problem {
  // The place as shown to the designer: a path such as "/planks/0/name", a line-and-column text
  // for errors found before the tree exists, or empty for errors about the whole text, where
  // parseUncut leaves the place out.
  std::string where;
  std::string what;
};
// Being [[noreturn]], it lets a reader such as choice end on a fail without a return value, and
// lets code after a check rely on the check having passed.
[[noreturn]] void fail(std::string where, std::string what) { throw Problem{std::move(where), std::move(what)}; }

// ------------------------------------------------------------------------------- paths, texts

// A key is echoed in paths and messages; a pasted blob as a key must not flood the one error line.
constexpr size_t kMaxShownKey = 60;

// The path follows JSON Pointer, where "/" separates the parts, so a key "a/b" is written "a~1b"
// and a "~" becomes "~0". The cut comes before the escaping, so the limit counts the key's own
// bytes: 60 slashes still show as 120 characters.
std::string escapeKey(std::string_view key) {
  std::string out;
  bool cut = key.size() > kMaxShownKey;
  if (cut) key = key.substr(0, kMaxShownKey);
  for (char c : key) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else if (std::iscntrl(static_cast<unsigned char>(c))) out += '?';  // keeps the error on one line
    else out += c;
  }
  return cut ? out + "..." : out;
}
std::string at(const std::string& path, std::string_view key) { return path + "/" + escapeKey(key); }
// Array places count from 0, so the third plank is "/planks/2".
std::string at(const std::string& path, size_t index) { return path + "/" + std::to_string(index); }

// Numbers as a designer would write them. %g alone would turn 1000000 into "1e+06", so whole
// values below 1e15 are printed in full, which also keeps them well inside the buffer. Fractions
// get six significant digits, and infinity fails the 1e15 test and prints as "inf".
std::string num(double v) {
  char buf[40];
  if (v == std::floor(v) && std::fabs(v) < 1e15) std::snprintf(buf, sizeof buf, "%.0f", v);
  else std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// Quoted text goes into a one-line message, so control characters become "?" and anything past 60
// bytes is replaced by dots.
std::string inQuotes(std::string_view s) {
  std::string out = "\"";
  for (char c : s.substr(0, 60)) out += std::iscntrl(static_cast<unsigned char>(c)) ? '?' : c;
  if (s.size() > 60) out += "...";
  return out + "\"";
}

// What a value is, for "expected X, got Y".
std::string describe(const Json& j) {
  // Texts are quoted, while arrays show just their length and objects nothing of their content, so
  // a large value cannot swamp the message. The default branch takes the library's remaining
  // kinds, which JSON text does not produce.
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return j.get<bool>() ? "true" : "false";
    case Json::value_t::string: return "the text " + inQuotes(j.get_ref<const std::string&>());
    case Json::value_t::array: return "an array of " + std::to_string(j.size());
    case Json::value_t::object: return "an object";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return num(j.get<double>());
    default: return "something else";
  }
}


// Levenshtein distance without regard to ASCII case, kept in a single row: before round i, row[j]
// is the cost of turning the first i-1 characters of a into the first j of b. "sped" to "speed"
// costs 1, "Speed" to "speed" costs 0, and an empty a costs b.size().
size_t editDistance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    // Saves the old row[0] before it is overwritten; the first column's keep-or-replace step still
    // needs the value from the previous round.
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t above = row[j];
      bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) == std::tolower(static_cast<unsigned char>(b[j - 1]));
      // On the right, row[j] is still the previous round (drop a character of a), row[j - 1] is
      // already this round (insert one of b), and diagonal is the previous round one column back
      // (keep or replace). Changing the loop's direction or the order of these assignments mixes
      // the rounds.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

using Names = std::vector<std::string_view>;

// The nearest allowed name, for a field that is probably a typo of it.
std::string suggestion(std::string_view key, const Names& allowed) {
  std::string_view best;
  // The + 1 goes with the strict comparison below: distances up to max(2, length / 3) are
  // accepted. A key of 7 letters may be 2 edits off, one of 12 letters 4. With nothing that near,
  // best stays empty and no hint is given.
  size_t bestDistance = std::max<size_t>(2, key.size() / 3) + 1;
  for (std::string_view a : allowed) {
    size_t d = editDistance(key, a);
    // Strictly less, so among equally near names the one listed first wins.
    if (d < bestDistance) {
      bestDistance = d;
      best = a;
    }
  }
  return best.empty() ? std::string() : " (did you mean " + inQuotes(best) + "?)";
}

// ------------------------------------------------------------------------------- the text

// Nesting is bounded before nlohmann sees the text, so a hostile file cannot make it build an
// arbitrarily deep tree.
void scanDepth(std::string_view text) {
  // A single pass that counts open brackets and nothing else. It does not check that they match:
  // "[}" counts as closed here and is left for the parser to report.
  int depth = 0;
  bool inString = false, escaped = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // Brackets inside a text must not count, and a quote after a backslash must not end the text.
    // Without the escaped flag, the text "\"[" would seem to end at its inner quote and the
    // bracket would be counted as nesting.
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > LevelFile::kMaxDepth)
        fail(lineAndColumn(text, i), "nested deeper than " + std::to_string(LevelFile::kMaxDepth) + " levels");
    } else if ((c == ']' || c == '}') && depth > 0) {
      // The depth > 0 condition above keeps stray closing brackets from driving the count
      // negative, which would let later nesting go deeper than the limit unnoticed.
      --depth;
    }
  }
}

// nlohmann keeps the last of two equal keys without a word; a designer who pasted a block twice
// would never learn which one counts. The parser callback sees every key with its place.
Json parseJson(std::string_view text) {
  // One frame per object or array still open. An array's frame counts the elements begun, from -1
  // before the first; an object's frame holds the key being read and the keys met so far.
  struct Frame {
    bool array;
    long index = -1;
    std::string key;
    std::set<std::string> keys;
  };
  std::vector<Frame> stack;
  // Joins the open frames into a path. For a second "name" in the first plank the stack holds the
  // key "planks", the index 0 and the key "name", giving "/planks/0/name".
  auto pathOf = [&stack] {
    std::string p;
    for (const Frame& f : stack) p += f.array ? "/" + std::to_string(f.index) : "/" + escapeKey(f.key);
    return p;
  };
  // Moves the enclosing array on to its next element. It has to run before a new frame is pushed,
  // or the new array would be counted instead of the one that holds it. In an object nothing
  // moves, since the key event has already named the place.
  auto element = [&stack] {
    if (!stack.empty() && stack.back().array) ++stack.back().index;
  };
  Json::parser_callback_t callback = [&](int, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
        element();
        stack.push_back(Frame{false, -1, {}, {}});
        break;
      case Json::parse_event_t::array_start:
        element();
        stack.push_back(Frame{true, -1, {}, {}});
        break;
      case Json::parse_event_t::value:
        element();
        break;
      case Json::parse_event_t::key: {
        Frame& f = stack.back();
        // The key is stored before the duplicate test so that pathOf ends in the repeated field
        // itself and not in the one before it.
        f.key = parsed.get<std::string>();
        // The Problem thrown here passes through the parser and through the handlers below, which
        // take only the library's own exceptions, and reaches parseUncut. Each object has its own
        // set, so the same key in two different objects is fine.
        if (!f.keys.insert(f.key).second) fail(pathOf(), "the field " + inQuotes(f.key) + " is given twice");
        break;
      }
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        stack.pop_back();
        break;
    }
    // Returning false would make the parser drop the value; the callback is here to watch, not to
    // filter.
    return true;
  };
  try {
    // The handlers below run from specific to general. Json::exception is the base of the other
    // two, so placed first it would take their errors and the exact places would be lost.
    return Json::parse(text.begin(), text.end(), callback);
  } catch (const Json::parse_error& e) {
    std::string detail = e.what();
    // The library's message starts with its own error id, line and column. The text is taken from
    // after the ": " that follows "column ", because the place is given separately below; if the
    // message has another form, it is kept whole.
    size_t column = detail.find("column ");
    size_t colon = column == std::string::npos ? std::string::npos : detail.find(": ", column);
    detail = colon == std::string::npos ? detail : detail.substr(colon + 2);
    // The library counts bytes from 1 and uses 0 for an unknown place, so 1 is taken off and 0
    // stays 0.
    size_t offset = e.byte > 0 ? e.byte - 1 : 0;
    fail(lineAndColumn(text, offset), "not valid JSON: " + detail);
  } catch (const Json::out_of_range& e) {
    // A number too large even for a double ("1e999"); point at it.
    std::string detail = e.what();
    // The library quotes the offending number in its message, as in '1e999'. The first and last
    // quote mark cut it out, and the token is then looked up in the text to get a line and column;
    // when that fails, the place is just "/".
    size_t q1 = detail.find('\''), q2 = detail.rfind('\'');
    std::string token = q1 != std::string::npos && q2 > q1 ? detail.substr(q1 + 1, q2 - q1 - 1) : "";
    size_t offset = token.empty() ? std::string_view::npos : text.find(token);
    std::string where = offset == std::string_view::npos ? "/" : lineAndColumn(text, offset);
    fail(where, "the number " + token + " is too large");
  } catch (const Json::exception& e) {
    fail("/", std::string("not valid JSON: ") + e.what());
  }
}

// ------------------------------------------------------------------------------- values

struct Range {
  // Both bounds belong to the range unless openLo or openHi takes one out: {0, 1, true} accepts 1
  // but not 0, and {-1, 0, false, true} accepts -1 but not 0.
  double lo, hi;
  bool openLo = false;
  bool openHi = false;
};
// The default range of point, so it bounds x and y of positions, polygon and edge points, and the
// tips of the slingshot alike.
constexpr Range kCoord{-10000, 10000};
constexpr Range kSize{0.01, 1000};
constexpr Range kRotation{-3600, 3600};

// Puts the range into the words of the error: {0, 10} reads "from 0 to 10", {0, 1, true} reads
// "above 0 and at most 1", and {-1, 0, false, true} reads "at least -1 and below 0".
std::string rangeText(Range r) {
  if (!r.openLo && !r.openHi) return "from " + num(r.lo) + " to " + num(r.hi);
  return std::string(r.openLo ? "above " : "at least ") + num(r.lo) + (r.openHi ? " and below " : " and at most ") +
         num(r.hi);
}

// The root has the empty path, which is shown as "/". The next readers look fields up by key, so
// this check comes first wherever an object is expected.
const Json& object(const Json& j, const std::string& path) {
  if (!j.is_object()) fail(path.empty() ? "/" : path, "expected an object {...}, got " + describe(j));
  return j;
}

const Json& array(const Json& j, const std::string& path, size_t minCount, size_t maxCount, const char* of) {
  if (!j.is_array()) fail(path, std::string("expected an array of ") + of + ", got " + describe(j));
  if (j.size() < minCount || j.size() > maxCount) {
    // Equal limits are shown as one number: two names where three are needed gives "expected 3
    // names, got 2". Differing limits read "1 to 7", and a maximum above 100000 is treated as no
    // real limit and left out.
    std::string count = minCount == maxCount ? std::to_string(minCount)
                        : maxCount > 100000 ? "at least " + std::to_string(minCount)
                                            : std::to_string(minCount) + " to " + std::to_string(maxCount);
    fail(path, "expected " + count + " " + of + ", got " + std::to_string(j.size()));
  }
  return j;
}

// Fields outside `allowed` are errors, named with the nearest allowed one.
void onlyFields(const Json& j, const std::string& path, const Names& allowed) {
  // Stops at the first unknown field in the order of the file, which ordered_json preserves.
  // Callers run it before they read optional fields; otherwise a misspelt one would look like a
  // field left out and its default would be used in silence.
  for (const auto& [key, value] : j.items()) {
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
      fail(at(path, key), "unknown field " + inQuotes(key) + suggestion(key, allowed));
  }
}

// Null means the key is absent. A field written as null is present and comes back as a value, so
// the type check that follows refuses it: null is not a way to ask for the default. The pointer
// looks into the tree and is valid as long as the tree is.
const Json* maybe(const Json& j, std::string_view key) {
  auto it = j.find(std::string(key));
  return it == j.end() ? nullptr : &*it;
}

// The error names the missing field's own path, as in "/camera/start", and not just the object
// that lacks it.
const Json& need(const Json& j, const std::string& path, std::string_view key) {
  const Json* v = maybe(j, key);
  if (!v) fail(at(path, key), "required field is missing");
  return *v;
}

float number(const Json& j, const std::string& path, Range r) {
  if (!j.is_number()) fail(path, "expected a number, got " + describe(j));
  double d = j.get<double>();
  // The range is checked on the float, since that is the value the game keeps. With an open lower
  // bound of 0, 1e-60 is above 0 as a double but rounds to 0 as a float, and is refused.
  float f = static_cast<float>(d);
  // A number such as 1e39 fits a double but becomes infinity as a float, so it gets its own
  // message before the range test.
  if (!std::isfinite(f)) fail(path, "the number " + num(d) + " is too large (expected " + rangeText(r) + ")");
  if (f < r.lo || f > r.hi || (r.openLo && f == r.lo) || (r.openHi && f == r.hi))
    fail(path, "expected a number " + rangeText(r) + ", got " + num(d));
  return f;
}

// For an optional number. The fallback is returned as it is, without a range check; callers mostly
// pass the struct's own initial value, so the defaults live in the struct and not here.
float number(const Json& j, const std::string& path, std::string_view key, Range r, float fallback) {
  const Json* v = maybe(j, key);
  return v ? number(*v, at(path, key), r) : fallback;
}

// Goes by the value and not by the spelling: 3, 3.0 and 1e3 are whole, 2.5 is not. The caller's
// range must lie within int, as the cast at the end relies on it; the widest one used here ends at
// 1e9.
int whole(const Json& j, const std::string& path, Range r) {
  if (!j.is_number()) fail(path, "expected a whole number, got " + describe(j));
  double d = j.get<double>();
  if (!std::isfinite(d) || d != std::floor(d)) fail(path, "expected a whole number, got " + num(d));
  if (d < r.lo || d > r.hi) fail(path, "expected a whole number " + rangeText(r) + ", got " + num(d));
  return static_cast<int>(d);
}

bool flag(const Json& j, const std::string& path, std::string_view key, bool fallback) {
  const Json* v = maybe(j, key);
  if (!v) return fallback;
  // Only the JSON values true and false count; 0, 1 and "true" are refused rather than converted.
  if (!v->is_boolean()) fail(at(path, key), "expected true or false, got " + describe(*v));
  return v->get<bool>();
}

// Accepts any text, even an empty one. Callers with tighter rules add them: name for names,
// readLevel for the length and single line of the idea.
std::string text(const Json& j, const std::string& path) {
  if (!j.is_string()) fail(path, "expected a text in quotes, got " + describe(j));
  return j.get<std::string>();
}

// Names are how scripts, markers and joints find objects, so they must survive being typed.
std::string name(const Json& j, const std::string& path) {
  std::string s = text(j, path);
  // Has to come before the blank test, since front() and back() are undefined on an empty string.
  // Blanks inside a name are allowed.
  if (s.empty()) fail(path, "a name may not be empty");
  if (s.size() > 100) fail(path, "a name may have at most 100 characters");
  if (std::isspace(static_cast<unsigned char>(s.front())) || std::isspace(static_cast<unsigned char>(s.back())))
    fail(path, "the name " + inQuotes(s) + " starts or ends with a blank");
  for (char c : s)
    if (std::iscntrl(static_cast<unsigned char>(c))) fail(path, "the name " + inQuotes(s) + " holds a control character");
  return s;
}

template <class E>
E choice(const Json& j, const std::string& path, std::initializer_list<std::pair<std::string_view, E>> options) {
  // The list of options is made up front because both failures below show it. Matching is exact,
  // case included, which is what lets "Pig" and "pig" stand as two separate options for a bottle's
  // tag.
  std::string list;
  for (const auto& o : options) list += (list.empty() ? "" : ", ") + inQuotes(o.first);
  if (!j.is_string()) fail(path, "expected one of " + list + ", got " + describe(j));
  const std::string& s = j.get_ref<const std::string&>();
  for (const auto& o : options)
    if (o.first == s) return o.second;
  fail(path, "expected one of " + list + ", got " + inQuotes(s));
}

Vec2 point(const Json& j, const std::string& path, Range r = kCoord) {
  // The pair is checked as a whole first, so a wrong shape is described as one, as in "got an
  // array of 3". A range error after that points at the coordinate: "/camera/start/1" is the y of
  // the camera's start.
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
    fail(path, "expected an array of two numbers [x, y], got " + describe(j));
  return {number(j[0], at(path, size_t{0}), r), number(j[1], at(path, size_t{1}), r)};
}

std::vector<Vec2> points(const Json& j, const std::string& path, size_t minCount, const char* of) {
  // The fixed limit of 1000 holds for polygons and edges. A caller that wants a tighter one checks
  // the array itself first, as the hint line does.
  array(j, path, minCount, 1000, of);
  std::vector<Vec2> out;
  for (size_t i = 0; i < j.size(); ++i) out.push_back(point(j[i], at(path, i)));
  return out;
}

// ------------------------------------------------------------------------------- objects

struct Section {
  // The key in the file, both at the top level and inside "children". Accepted names, reading
  // order and object kind all come from the kSections table, so a new section starts with a row
  // there.
  std::string_view key;
  LevelObjectKind kind;
};
// Also the order in which sections are kept and built.
constexpr Section kSections[] = {
    {"planks", LevelObjectKind::Plank},   {"boxes", LevelObjectKind::Box},    {"bottles", LevelObjectKind::Bottle},
    {"props", LevelObjectKind::Prop},     {"markers", LevelObjectKind::Marker}, {"ground", LevelObjectKind::Ground},
    {"walls", LevelObjectKind::Wall},     {"water", LevelObjectKind::Water},  {"scenery", LevelObjectKind::Scenery},
};

Names sectionNames() {
  Names n;
  for (const Section& s : kSections) n.push_back(s.key);
  return n;
}

// The fields readObject reads for itself, whatever the kind. Markers do not use this list; they
// have a shorter one of their own.
const Names kCommon{"name", "position", "rotation", "active", "children"};
// The fields readBody reads. The two must change together: a field read there but not listed here
// is refused as unknown before it gets that far.
const Names kPhysics{"body", "density", "friction", "bounciness", "gravityScale"};

Names join(std::initializer_list<const Names*> parts) {
  // Builds a new list and leaves the parts alone, which is why readProp can write allowed =
  // join({&allowed, ...}) with the target among the parts.
  Names out;
  for (const Names* p : parts) out.insert(out.end(), p->begin(), p->end());
  return out;
}

// Bits to be combined: kBoxShape | kPolygonShape is 3, and the edge adds 4.
enum ShapeAllowed { kBoxShape = 1, kPolygonShape = 2, kEdgeShape = 4 };

// Reads the one shape an object may have. The allowed bits only word the error messages; a shape
// that does not suit the kind is turned away by the caller's field list, so the list and the bits
// must agree. Markers, spinners and box drops do not come here and their shape stays unset.
std::optional<LevelShape> readShape(const Json& j, const std::string& path, int allowed, bool required,
                                    Vec2 defaultSize = {1, 1}) {
  const Json* size = maybe(j, "size");
  const Json* polygon = maybe(j, "polygon");
  const Json* edge = maybe(j, "edge");
  int given = (size ? 1 : 0) + (polygon ? 1 : 0) + (edge ? 1 : 0);
  // Box and polygon give "size" or "polygon"; with the edge added it reads "size", "polygon" or
  // "edge". That is why the polygon is joined by a comma in one case and by "or" in the other.
  std::string options = "\"size\"";
  if (allowed & kPolygonShape) options += allowed & kEdgeShape ? ", \"polygon\"" : " or \"polygon\"";
  if (allowed & kEdgeShape) options += " or \"edge\"";
  // Two shapes are refused even when they describe the same outline, since otherwise the order of
  // the tests below would silently decide which one counts.
  if (given > 1) fail(path, "give only one shape: " + options);
  LevelShape s;
  if (polygon) {
    s.kind = LevelShape::Kind::Polygon;
    s.points = points(*polygon, at(path, "polygon"), 1, "points [x, y]");
  } else if (edge) {
    s.kind = LevelShape::Kind::Edge;
    s.points = points(*edge, at(path, "edge"), 1, "points [x, y]");
  } else if (size) {
    s.size = point(*size, at(path, "size"), kSize);
  } else if (required) {
    fail(at(path, "size"), "a shape is required: give " + options);
  } else {
    // Reached by bottles and scenery, where the shape may be left out; both pass their own size,
    // 0.45 by 1.1 and 2 by 1.
    s.size = defaultSize;
  }
  return s;
}

// The type passed in is the kind's default and "body" replaces it if given. The remaining numbers
// fall back on LevelBody's own initial values. A pendulum's field list leaves "body" out, so it
// keeps the dynamic type it was given.
LevelBody readBody(const Json& j, const std::string& path, LevelBodyType type) {
  LevelBody b;
  b.type = type;
  if (const Json* v = maybe(j, "body"))
    b.type = choice<LevelBodyType>(*v, at(path, "body"), {{"static", LevelBodyType::Static},
                                                          {"kinematic", LevelBodyType::Kinematic},
                                                          {"dynamic", LevelBodyType::Dynamic}});
  // Box2D asserts on a body whose mass or inertia rounds to 0, and a density of millions makes a
  // bottle no ball can move: keep to what a float-precision solver handles.
  b.density = number(j, path, "density", {LevelFile::kMinDensity, LevelFile::kMaxDensity}, b.density);
  b.friction = number(j, path, "friction", {0, 10}, b.friction);
  b.bounciness = number(j, path, "bounciness", {0, 1}, b.bounciness);
  b.gravityScale = number(j, path, "gravityScale", {-100, 100}, b.gravityScale);
  return b;
}

// For ground, walls, water and removal zones. Their field lists hold no physics fields, so nothing
// in the file can change this body.
LevelBody staticBody() {
  LevelBody b;
  b.type = LevelBodyType::Static;
  return b;
}

// Entries go through name, so a bad one is reported with its index, as in "/movers/0/moves/2". Two
// equal names are not refused at this point.
std::vector<std::string> nameList(const Json& j, const std::string& path, size_t minCount, size_t maxCount) {
  array(j, path, minCount, maxCount, "names");
  std::vector<std::string> out;
  for (size_t i = 0; i < j.size(); ++i) out.push_back(name(j[i], at(path, i)));
  return out;
}

// Declared ahead because readObject and readSections call each other for children. The recursion
// ends in time because scanDepth has already bounded the nesting of the text.
void readSections(const Json& holder, const std::string& path, std::vector<LevelObject>& out);

void readProp(const Json& j, const std::string& path, LevelObject& o) {
  static const Names kPendulum{"hinge", "leftPushRange", "rightPushRange", "velocityThreshold"};
  static const Names kShape{"size", "polygon"};
  static const Names kKind{"kind"}, kSpinner{"speed"}, kBoxDrop{"boxes"};
  // The fields of all prop kinds together, for the first of two checks. Here "sped" is unknown and
  // gets the hint "speed"; the second check, once the kind is known, tells a designer who gave a
  // carrier a "speed" that the field belongs to another kind.
  static const Names kAll = join({&kCommon, &kKind, &kShape, &kPhysics, &kPendulum, &kSpinner, &kBoxDrop});
  onlyFields(j, path, kAll);
  o.prop.kind = choice<LevelPropKind>(need(j, path, "kind"), at(path, "kind"),
                                      {{"removalZone", LevelPropKind::RemovalZone},
                                       {"carrier", LevelPropKind::Carrier},
                                       {"pendulum", LevelPropKind::Pendulum},
                                       {"spinner", LevelPropKind::Spinner},
                                       {"boxDrop", LevelPropKind::BoxDrop}});
  // The const operator[] needs the key to exist, and get needs a text. Both are settled by the
  // need and choice just above, so this line has to stay after them.
  const std::string kindName = j["kind"].get<std::string>();
  static const Names kPhysicsNoBody{"density", "friction", "bounciness", "gravityScale"};
  Names allowed = join({&kCommon, &kKind});
  switch (o.prop.kind) {
    case LevelPropKind::RemovalZone: allowed = join({&allowed, &kShape}); break;
    case LevelPropKind::Carrier: allowed = join({&allowed, &kShape, &kPhysics}); break;
    // A pendulum takes the physics numbers but not "body": it stays dynamic.
    case LevelPropKind::Pendulum: allowed = join({&allowed, &kShape, &kPhysicsNoBody, &kPendulum}); break;
    case LevelPropKind::Spinner: allowed = join({&allowed, &kSpinner}); break;
    case LevelPropKind::BoxDrop: allowed = join({&allowed, &kBoxDrop}); break;
  }
  for (const auto& [key, value] : j.items())
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
      fail(at(path, key), "the field " + inQuotes(key) + " does not belong to a " + inQuotes(kindName) + " prop");

  switch (o.prop.kind) {
    case LevelPropKind::RemovalZone:
      // A removal zone is set up like water: a static body that is a trigger, with a shape the
      // file must give.
      o.shape = readShape(j, path, kBoxShape | kPolygonShape, true);
      o.body = staticBody();
      o.trigger = true;
      break;
    case LevelPropKind::Carrier:
      o.shape = readShape(j, path, kBoxShape | kPolygonShape, true);
      o.body = readBody(j, path, LevelBodyType::Kinematic);
      break;
    case LevelPropKind::Pendulum:
      o.shape = readShape(j, path, kBoxShape | kPolygonShape, true);
      o.body = readBody(j, path, LevelBodyType::Dynamic);
      o.prop.hinge = point(need(j, path, "hinge"), at(path, "hinge"));
      // The two push ranges lie on opposite sides of 0 and neither may be 0: the left one goes
      // from -1 to below 0, the right one from above 0 to 1.
      o.prop.leftPushRange = number(need(j, path, "leftPushRange"), at(path, "leftPushRange"), {-1, 0, false, true});
      o.prop.rightPushRange = number(need(j, path, "rightPushRange"), at(path, "rightPushRange"), {0, 1, true});
      o.prop.velocityThreshold =
          number(need(j, path, "velocityThreshold"), at(path, "velocityThreshold"), {0, 100000, true});
      break;
    case LevelPropKind::Spinner:
      // May be left out, and then the prop keeps its initial speed. A fraction such as 2.5 is
      // refused because the speed is an int.
      if (const Json* v = maybe(j, "speed")) o.prop.speed = whole(*v, at(path, "speed"), {-100000, 100000});
      break;
    case LevelPropKind::BoxDrop:
      o.prop.boxes = nameList(need(j, path, "boxes"), at(path, "boxes"), 1, 7);
      break;
  }
}

LevelObject readObject(const Json& j, const std::string& path, LevelObjectKind kind) {
  object(j, path);
  LevelObject o;
  o.kind = kind;
  // The path is stored with the object because the JSON tree is gone once parsing ends, and the
  // object's place in the file could not be named without it.
  o.path = path;

  static const Names kShapeAny{"size", "polygon", "edge"}, kShapeSolid{"size", "polygon"};
  static const Names kBottle{"tag", "joint"}, kPlank{"breaks", "health"}, kBox{"vanishOnGround"};
  static const Names kScenery{"look", "size", "parallax", "keepScreenPlace"};
  // No rotation, active or children: for a marker the reads further down find nothing and leave
  // rotation 0, active true and no children.
  static const Names kMarker{"name", "position"};
  // The field check runs before any value is read, so a misspelt field is reported as such and not
  // as a required field that is missing.
  switch (kind) {
    case LevelObjectKind::Bottle: onlyFields(j, path, join({&kCommon, &kShapeSolid, &kPhysics, &kBottle})); break;
    case LevelObjectKind::Plank: onlyFields(j, path, join({&kCommon, &kShapeSolid, &kPhysics, &kPlank})); break;
    case LevelObjectKind::Box: onlyFields(j, path, join({&kCommon, &kShapeSolid, &kPhysics, &kBox})); break;
    case LevelObjectKind::Ground:
    case LevelObjectKind::Wall: onlyFields(j, path, join({&kCommon, &kShapeAny})); break;
    case LevelObjectKind::Water: onlyFields(j, path, join({&kCommon, &kShapeSolid})); break;
    case LevelObjectKind::Marker: onlyFields(j, path, kMarker); break;
    case LevelObjectKind::Scenery: onlyFields(j, path, join({&kCommon, &kScenery})); break;
    case LevelObjectKind::Prop: break;  // its fields depend on its kind
  }
  // Comes before the name is read because readProp also does the field check for props, which the
  // switch above leaves out.
  if (kind == LevelObjectKind::Prop) readProp(j, path, o);

  o.name = name(need(j, path, "name"), at(path, "name"));
  // Ground and walls are usually drawn in world coordinates, so they may stand at the origin.
  if (kind == LevelObjectKind::Ground || kind == LevelObjectKind::Wall) {
    if (const Json* v = maybe(j, "position")) o.position = point(*v, at(path, "position"));
  } else {
    o.position = point(need(j, path, "position"), at(path, "position"));
  }
  o.rotation = number(j, path, "rotation", kRotation, 0);
  o.active = flag(j, path, "active", true);

  switch (kind) {
    case LevelObjectKind::Bottle:
      o.tag = "Pig";
      if (const Json* v = maybe(j, "tag"))
        o.tag = choice<std::string>(*v, at(path, "tag"), {{"Pig", "Pig"}, {"pig", "pig"}});
      // The one solid kind whose shape may be left out.
      o.shape = readShape(j, path, kBoxShape | kPolygonShape, false, {0.45f, 1.1f});
      o.body = readBody(j, path, LevelBodyType::Dynamic);
      if (const Json* v = maybe(j, "joint")) o.joint = name(*v, at(path, "joint"));
      break;
    case LevelObjectKind::Plank:
      o.tag = "Brick";
      o.shape = readShape(j, path, kBoxShape | kPolygonShape, true);
      o.body = readBody(j, path, LevelBodyType::Dynamic);
      if (const Json* v = maybe(j, "breaks"))
        o.breaks = choice<LevelPlankBreaks>(*v, at(path, "breaks"), {{"none", LevelPlankBreaks::None},
                                                                    {"wear", LevelPlankBreaks::Wear},
                                                                    {"shatter", LevelPlankBreaks::Shatter}});
      if (const Json* v = maybe(j, "health")) {
        // Needs o.breaks, so "breaks" is read first. Health on a plank of another sort is an error
        // and not ignored, so the designer learns that the number would have no effect.
        if (o.breaks != LevelPlankBreaks::Wear)
          fail(at(path, "health"), "health only counts for a plank with \"breaks\": \"wear\"");
        o.health = number(*v, at(path, "health"), {0, 1000000, true});
      }
      break;
    case LevelObjectKind::Box:
      // Boxes get no tag here, unlike planks, bottles, ground, walls and water.
      o.shape = readShape(j, path, kBoxShape | kPolygonShape, true);
      o.body = readBody(j, path, LevelBodyType::Dynamic);
      o.vanishOnGround = flag(j, path, "vanishOnGround", false);
      break;
    case LevelObjectKind::Ground:
      o.tag = "ground";
      // Ground and walls are the two kinds that may be an open edge as well as a box or polygon.
      o.shape = readShape(j, path, kBoxShape | kPolygonShape | kEdgeShape, true);
      o.body = staticBody();
      break;
    case LevelObjectKind::Wall:
      o.tag = "borderwall";
      o.shape = readShape(j, path, kBoxShape | kPolygonShape | kEdgeShape, true);
      o.body = staticBody();
      break;
    case LevelObjectKind::Water:
      o.tag = "water";
      o.shape = readShape(j, path, kBoxShape | kPolygonShape, true);
      o.body = staticBody();
      // Marks the shape as a trigger, as for a removal zone; the other kinds leave the flag at its
      // initial value.
      o.trigger = true;
      break;
    case LevelObjectKind::Scenery:
      o.look = choice<LevelSceneryLook>(need(j, path, "look"), at(path, "look"),
                                        {{"cloud", LevelSceneryLook::Cloud},
                                         {"hill", LevelSceneryLook::Hill},
                                         {"tree", LevelSceneryLook::Tree},
                                         {"bush", LevelSceneryLook::Bush},
                                         {"rock", LevelSceneryLook::Rock},
                                         {"sun", LevelSceneryLook::Sun}});
      o.shape = readShape(j, path, kBoxShape, false, {2, 1});
      if (const Json* v = maybe(j, "parallax")) {
        o.parallax = number(*v, at(path, "parallax"), {-100, 100});
        // The scroll divides by the factor: a tiny one would throw the picture thousands of units away.
        if (*o.parallax == 0) fail(at(path, "parallax"), "a parallax factor may not be 0 (leave it out instead)");
        // Exactly 0 is caught first, to give the advice to leave the field out. This test then
        // refuses values like 0.05 and -0.05. It compares floats, so a written 0.1 rounds to the
        // same 0.1f and passes.
        if (std::fabs(*o.parallax) < 0.1f)
          fail(at(path, "parallax"), "a parallax factor must be at least 0.1 away from 0, got " + num(*o.parallax));
      }
      o.keepScreenPlace = flag(j, path, "keepScreenPlace", false);
      break;
    // Props were filled in by readProp, and markers have nothing beyond a name and a position.
    case LevelObjectKind::Prop:
    case LevelObjectKind::Marker: break;
  }

  // "children" is an object with the same section keys as the top level, not a plain list, so a
  // child's path reads like "/planks/0/children/boxes/1". Its objects go into this object's own
  // list and not into the level's.
  if (const Json* c = maybe(j, "children")) {
    std::string cp = at(path, "children");
    object(*c, cp);
    onlyFields(*c, cp, sectionNames());
    readSections(*c, cp, o.children);
  }
  return o;
}

void readSections(const Json& holder, const std::string& path, std::vector<LevelObject>& out) {
  // Goes by the table and not by the file: with "walls" written before "planks", the planks still
  // come first in out. Within a section the file's order is kept. New objects are appended, so
  // whatever out holds already stays.
  for (const Section& s : kSections) {
    const Json* list = maybe(holder, s.key);
    if (!list) continue;
    std::string sp = at(path, s.key);
    array(*list, sp, 0, 100000, "objects {...}");
    for (size_t i = 0; i < list->size(); ++i) out.push_back(readObject((*list)[i], at(sp, i), s.kind));
  }
}

// ------------------------------------------------------------------------------- the rest

LevelCamera readCamera(const Json& j, const std::string& path) {
  object(j, path);
  onlyFields(j, path, {"start", "size", "minX", "maxX", "zoomMax", "startWiden", "pinchSpeed"});
  LevelCamera c;
  c.start = point(need(j, path, "start"), at(path, "start"));
  // The view's size divides every drawn coordinate: a tiny one sends them far past what the
  // renderer's integer maths holds.
  const Range cameraSize{LevelFile::kMinCameraSize, LevelFile::kMaxCameraSize};
  c.size = number(need(j, path, "size"), at(path, "size"), cameraSize);
  // Optional fields fall back on LevelCamera's initial values. Each is checked against its own
  // range only; whether minX lies below maxX is not looked at here.
  c.minX = number(j, path, "minX", kCoord, c.minX);
  c.maxX = number(j, path, "maxX", kCoord, c.maxX);
  c.zoomMax = number(j, path, "zoomMax", cameraSize, c.zoomMax);
  c.startWiden = number(j, path, "startWiden", {0, 100}, c.startWiden);
  c.pinchSpeed = number(j, path, "pinchSpeed", {0, 10, true}, c.pinchSpeed);
  return c;
}

LevelSlingshot readSlingshot(const Json& j, const std::string& path) {
  object(j, path);
  onlyFields(j, path, {"position", "leftSlingShootOrigin", "rightSlingShootOrigin", "leftOrgin2", "birdWaitPosition",
                       "slingshotMiddleVector", "throwSpeed", "preview", "previewInterval", "dotShrink"});
  LevelSlingshot s;
  s.position = point(need(j, path, "position"), at(path, "position"));
  s.leftSlingShootOrigin = point(need(j, path, "leftSlingShootOrigin"), at(path, "leftSlingShootOrigin"));
  s.rightSlingShootOrigin = point(need(j, path, "rightSlingShootOrigin"), at(path, "rightSlingShootOrigin"));
  // The key is part of the file format and appears both here and in the field list above. Changing
  // the spelling in one of the two places makes the field unknown or missing.
  s.leftOrgin2 = point(need(j, path, "leftOrgin2"), at(path, "leftOrgin2"));
  s.birdWaitPosition = point(need(j, path, "birdWaitPosition"), at(path, "birdWaitPosition"));
  if (const Json* v = maybe(j, "slingshotMiddleVector")) {
    std::string mp = at(path, "slingshotMiddleVector");
    // The expected centre is computed from s, so both fork tips must have been read by now. The
    // value from the file is compared and then dropped; a difference of up to 0.001 is taken as
    // rounding, so 0.0005 passes and 0.01 does not.
    Vec2 m = point(*v, mp), expected = s.slingshotMiddleVector();
    // The pull centre is derived from the fork tips; a second, different copy would be a lie.
    if (Vec2::distance(m, expected) > 1e-3f)
      fail(mp, "must be the midpoint of the two fork tips, [" + num(expected.x) + ", " + num(expected.y) + "]");
  }
  s.throwSpeed = number(need(j, path, "throwSpeed"), at(path, "throwSpeed"), {0, 10000, true});
  if (const Json* v = maybe(j, "preview"))
    s.preview = choice<LevelPreview>(*v, at(path, "preview"), {{"line", LevelPreview::Line}, {"dots", LevelPreview::Dots}});
  s.previewInterval = number(j, path, "previewInterval", {0, 100, true}, s.previewInterval);
  // 0 is allowed, 0.0125 itself is not.
  s.dotShrink = number(j, path, "dotShrink", {0, 0.0125, false, true}, s.dotShrink);
  return s;
}

LevelMover readMover(const Json& j, const std::string& path) {
  object(j, path);
  static const Names kAll{"name", "kind", "speed", "moves", "alsoMoves", "to", "then", "restart"};
  onlyFields(j, path, kAll);
  LevelMover m;
  m.path = path;
  m.kind = choice<LevelMoverKind>(need(j, path, "kind"), at(path, "kind"),
                                  {{"pingPong", LevelMoverKind::PingPong},
                                   {"threePoint", LevelMoverKind::ThreePoint},
                                   {"loop", LevelMoverKind::Loop},
                                   {"loopFromRestart", LevelMoverKind::LoopFromRestart},
                                   {"cloudPair", LevelMoverKind::CloudPair},
                                   {"delayedSlide", LevelMoverKind::DelayedSlide}});
  // The same two steps as for props: the full list above finds misspelt names, and this shorter
  // one, extended by the mover's kind, finds fields that belong to another kind. A field needed by
  // a new kind has to go into both.
  Names fields{"name", "kind", "speed", "moves", "to"};
  if (m.kind == LevelMoverKind::ThreePoint) fields.push_back("then");
  if (m.kind == LevelMoverKind::LoopFromRestart) fields.push_back("restart");
  if (m.kind == LevelMoverKind::CloudPair) fields.push_back("alsoMoves");
  const std::string kindName = j["kind"].get<std::string>();
  for (const auto& [key, value] : j.items())
    if (std::find(fields.begin(), fields.end(), key) == fields.end())
      fail(at(path, key), "the field " + inQuotes(key) + " does not belong to a " + inQuotes(kindName) + " mover");

  m.name = name(need(j, path, "name"), at(path, "name"));
  m.speed = number(need(j, path, "speed"), at(path, "speed"), {0, 1000});
  const Json& moves = need(j, path, "moves");
  // What moves is kept as a list whatever the kind. A delayed slide gives an array of one to four
  // names; the others give a single name, and an array there is refused by name.
  if (m.kind == LevelMoverKind::DelayedSlide) m.moves = nameList(moves, at(path, "moves"), 1, 4);
  else m.moves.push_back(name(moves, at(path, "moves")));
  // Must come after the line that fills in "moves": the pair's first cloud is entry 0 and the one
  // from "alsoMoves" is entry 1.
  if (m.kind == LevelMoverKind::CloudPair) m.moves.push_back(name(need(j, path, "alsoMoves"), at(path, "alsoMoves")));
  // The target is the name of an object, not a point.
  m.to = name(need(j, path, "to"), at(path, "to"));
  if (m.kind == LevelMoverKind::ThreePoint) m.then = name(need(j, path, "then"), at(path, "then"));
  if (m.kind == LevelMoverKind::LoopFromRestart) m.restart = name(need(j, path, "restart"), at(path, "restart"));
  return m;
}

LevelBuildUp readBuildUp(const Json& j, const std::string& path) {
  object(j, path);
  onlyFields(j, path, {"root", "order"});
  LevelBuildUp b;
  if (const Json* v = maybe(j, "root")) b.root = name(*v, at(path, "root"));
  if (const Json* v = maybe(j, "order")) {
    std::string op = at(path, "order");
    // "order" has two forms: an array lists the pieces by name and must hold at least one, a text
    // picks one of the fixed orders.
    if (v->is_array()) {
      b.order = LevelBuildUp::Order::Listed;
      b.pieces = nameList(*v, op, 1, 100000);
    } else {
      // choice would refuse a number too, but its message would list the two texts and not mention
      // that an array is possible.
      if (!v->is_string()) fail(op, "expected \"tree\", \"none\" or an array of names, got " + describe(*v));
      b.order = choice<LevelBuildUp::Order>(*v, op, {{"tree", LevelBuildUp::Order::Tree}, {"none", LevelBuildUp::Order::None}});
    }
  }
  return b;
}

// "LEVEL12.json" -> 12; other names -> none.
std::optional<int> levelFromFileName(const std::string& fileName) {
  std::string base = std::filesystem::path(fileName).filename().string();
  const std::string prefix = "LEVEL", suffix = ".json";
  // The size test wants at least one character between prefix and suffix: "LEVEL.json" has exactly
  // 10 and gives none. It also keeps the substr below from getting a negative length. Upper and
  // lower case matter.
  if (base.size() <= prefix.size() + suffix.size() || base.compare(0, prefix.size(), prefix) != 0 ||
      base.compare(base.size() - suffix.size(), suffix.size(), suffix) != 0)
    return std::nullopt;
  std::string digits = base.substr(prefix.size(), base.size() - prefix.size() - suffix.size());
  // At most six digits, so stoi stays within int, the largest value being 999999. Leading zeros
  // are fine: "LEVEL007.json" gives 7. Any other character, as in "LEVEL12b.json", means the name
  // carries no level number.
  if (digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return std::stoi(digits);
}

// "TIMED7.json" (any case of the digits' count): a timed-mode layout.
bool isTimedLayoutName(const std::string& fileName) {
  std::string base = std::filesystem::path(fileName).filename().string();
  // rfind with position 0 can match at the very start only, so this is a starts-with test. What
  // follows "TIMED" is not looked at.
  return base.rfind("TIMED", 0) == 0;
}

LevelFile readLevel(const Json& j, const std::string& fileName) {
  // From here on the first problem found ends the reading, so the order of the reads decides which
  // of several errors the designer sees.
  object(j, "");
  LevelFile lf;
  lf.fileName = fileName;
  // The version decides which fields exist, so it is read before anything is called unknown.
  lf.formatVersion = whole(need(j, "", "formatVersion"), "/formatVersion", {0, 1e9});
  if (lf.formatVersion != LevelFile::kFormatVersion)
    fail("/formatVersion", "unknown format version " + std::to_string(lf.formatVersion) + " (this game reads version " +
                               std::to_string(LevelFile::kFormatVersion) + ")");
  Names top{"formatVersion", "currentLevel", "target",   "world",     "camera",    "slingshot", "balls",
            "movers",        "buildUp",      "tutorial", "explosion", "waterHint", "idea",
            "hintLine"};
  // Section keys come from the table, so a new section is accepted without a change here; any
  // other new top-level field has to be added to the list above.
  for (const Section& s : kSections) top.push_back(s.key);
  onlyFields(j, "", top);

  lf.currentLevel = whole(need(j, "", "currentLevel"), "/currentLevel", {1, 1e6});
  // A number in the file name must be a known level and equal currentLevel, so a copied file whose
  // id was not changed is caught. Files named otherwise skip this step.
  if (std::optional<int> n = levelFromFileName(fileName)) {
    if (!Levels::isLevel(*n))
      fail("/currentLevel", "the file is named after level " + std::to_string(*n) + ", which is not a level id");
    if (lf.currentLevel != *n)
      fail("/currentLevel", std::to_string(lf.currentLevel) + " does not match the file name (level " +
                                std::to_string(*n) + ")");
  }
  // The id names the scene, the star key and the unlock chain, so one the game does not know would
  // give a level nobody can reach and stars nothing counts. Timed layouts are numbered apart.
  if (!isTimedLayoutName(fileName) && !Levels::isLevel(lf.currentLevel))
    fail("/currentLevel", std::to_string(lf.currentLevel) + " is not a level id of the game");
  // 0 is allowed.
  lf.target = whole(need(j, "", "target"), "/target", {0, 1e6});
  if (const Json* v = maybe(j, "idea")) {
    lf.idea = text(*v, "/idea");
    if (lf.idea.size() > 200 || lf.idea.find('\n') != std::string::npos)
      fail("/idea", "the idea is one line of at most 200 characters");
  }
  // The level's id sets the world first, with nature for anything that is neither desert nor snow.
  // An explicit "world" is read afterwards and so overrides it.
  switch (Levels::worldOf(lf.currentLevel)) {
    case Levels::World::Desert: lf.world = LevelWorld::Desert; break;
    case Levels::World::Snow: lf.world = LevelWorld::Snow; break;
    default: lf.world = LevelWorld::Nature; break;
  }
  if (const Json* v = maybe(j, "world"))
    lf.world = choice<LevelWorld>(*v, "/world", {{"nature", LevelWorld::Nature},
                                                 {"desert", LevelWorld::Desert},
                                                 {"snow", LevelWorld::Snow}});
  lf.camera = readCamera(need(j, "", "camera"), "/camera");
  lf.slingshot = readSlingshot(need(j, "", "slingshot"), "/slingshot");

  // The field is required, but the array may be empty at this stage.
  const Json& balls = need(j, "", "balls");
  array(balls, "/balls", 0, LevelFile::kMaxBalls, "balls {\"name\", \"position\"}");
  for (size_t i = 0; i < balls.size(); ++i) {
    std::string bp = at("/balls", i);
    object(balls[i], bp);
    onlyFields(balls[i], bp, {"name", "position"});
    lf.balls.push_back({name(need(balls[i], bp, "name"), at(bp, "name")),
                        point(need(balls[i], bp, "position"), at(bp, "position")), bp});
  }

  readSections(j, "", lf.objects);

  if (const Json* movers = maybe(j, "movers")) {
    array(*movers, "/movers", 0, 100000, "movers {...}");
    for (size_t i = 0; i < movers->size(); ++i) lf.movers.push_back(readMover((*movers)[i], at("/movers", i)));
  }
  if (const Json* v = maybe(j, "buildUp")) lf.buildUp = readBuildUp(*v, "/buildUp");
  if (const Json* v = maybe(j, "tutorial")) {
    object(*v, "/tutorial");
    onlyFields(*v, "/tutorial", {"handFrom", "handTo"});
    // An empty "tutorial" object still counts as a tutorial: lf.tutorial is set, with both hand
    // points as LevelTutorial starts them.
    LevelTutorial t;
    if (const Json* p = maybe(*v, "handFrom")) t.handFrom = point(*p, "/tutorial/handFrom");
    if (const Json* p = maybe(*v, "handTo")) t.handTo = point(*p, "/tutorial/handTo");
    lf.tutorial = t;
  }
  if (const Json* v = maybe(j, "explosion")) {
    object(*v, "/explosion");
    onlyFields(*v, "/explosion", {"force", "radius"});
    // The fallback is the value already in lf.explosion, so giving just one of the two leaves the
    // other at its default.
    lf.explosion.force = number(*v, "/explosion", "force", {0, 10000, true}, lf.explosion.force);
    lf.explosion.radius = number(*v, "/explosion", "radius", {0, 1000, true}, lf.explosion.radius);
  }
  if (const Json* v = maybe(j, "waterHint")) {
    object(*v, "/waterHint");
    onlyFields(*v, "/waterHint", {"text", "position", "size"});
    LevelWaterHint h;
    h.text = text(need(*v, "/waterHint", "text"), "/waterHint/text");
    h.position = point(need(*v, "/waterHint", "position"), "/waterHint/position");
    h.size = number(*v, "/waterHint", "size", {0, 100, true}, h.size);
    lf.waterHint = h;
  }
  if (const Json* v = maybe(j, "hintLine")) {
    object(*v, "/hintLine");
    onlyFields(*v, "/hintLine", {"bottles", "points"});
    LevelHintLine h;
    // Exactly three, because HintLine::build reads bottles[0] to bottles[2] without looking at the
    // size.
    h.bottles = nameList(need(*v, "/hintLine", "bottles"), "/hintLine/bottles", 3, 3);
    const Json& pts = need(*v, "/hintLine", "points");
    // Checked ahead of points, which would let 1000 through, so that the hint line's own limit
    // applies. The minimum of two is needed by HintLine::build, which takes the last two points to
    // aim the arrow's head.
    array(pts, "/hintLine/points", 2, LevelHintLine::kMaxPoints, "points [x, y]");
    h.points = points(pts, "/hintLine/points", 2, "points [x, y]");
    lf.hintLine = h;
  }
  return lf;
}

// Depth first, a parent before its children. The pointers lead into the level's own vectors, so
// they are good only while those lists exist and are not changed.
void findAll(const std::vector<LevelObject>& list, LevelObjectKind kind, std::vector<const LevelObject*>& out) {
  for (const LevelObject& o : list) {
    if (o.kind == kind) out.push_back(&o);
    findAll(o.children, kind, out);
  }
}

// Depth first as well, so with equal names a child of an earlier object is found before a later
// object at the top level.
const LevelObject* findIn(const std::vector<LevelObject>& list, std::string_view name) {
  for (const LevelObject& o : list) {
    if (o.name == name) return &o;
    if (const LevelObject* c = findIn(o.children, name)) return c;
  }
  return nullptr;
}

}  // namespace

namespace {

// One error line stays readable: whatever a hostile file puts into names and values, the line is cut
// (on a UTF-8 character boundary) rather than echoing it in full.
void cutErrorLine(std::string& error) {
  if (error.size() <= LevelFile::kMaxErrorChars) return;
  // The limit counts bytes, and error[end] exists because the text is longer than that. Bytes of
  // the form 10xxxxxx continue a character, so the loop steps back to a byte that starts one: with
  // a two-byte letter across the limit, the whole letter is dropped. The dots come on top of the
  // limit.
  size_t end = LevelFile::kMaxErrorChars;
  while (end > 0 && (static_cast<unsigned char>(error[end]) & 0xC0) == 0x80) --end;
  error.resize(end);
  error += "...";
}

}  // namespace

std::optional<LevelFile> LevelFile::parse(std::string_view text, const std::string& fileName, std::string& error) {
  std::optional<LevelFile> out = parseUncut(text, fileName, error);
  // Runs after success too, when the error has been cleared and there is nothing to cut.
  cutErrorLine(error);
  return out;
}

std::optional<LevelFile> LevelFile::parseUncut(std::string_view text, const std::string& fileName, std::string& error) {
  // The stages go from cheap to costly, each relying on the one before: size, blank text, nesting,
  // JSON syntax, fields, and last the checks across fields. A Problem thrown in any of them ends
  // up in the one handler below.
  try {
    // load has its own size check, but parse can be called with a text that did not come from a
    // file.
    if (text.size() > kMaxBytes)
      fail("", "the file has " + std::to_string(text.size()) + " bytes, more than the " +
                   std::to_string(kMaxBytes / (1024 * 1024)) + " MiB a level file may have");
    // An empty text passes the all_of test as well, so both no bytes and nothing but blanks give
    // this message.
    if (std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); }))
      fail("", "the file is empty");
    scanDepth(text);
    Json j = parseJson(text);
    LevelFile lf = readLevel(j, fileName);
    // validate returns its finding as a text, empty when there is none, instead of throwing, so
    // the file name is put in front here.
    std::string problem = lf.validate();
    if (!problem.empty()) {
      error = fileName + ": " + problem;
      return std::nullopt;
    }
    error.clear();
    return lf;
  } catch (const Problem& p) {
    error = fileName + ": " + (p.where.empty() ? "" : p.where + ": ") + p.what;
    return std::nullopt;
  }
}

std::optional<LevelFile> LevelFile::load(const std::filesystem::path& file, std::string& error) {
  // Serves as the name in messages and is handed to parse as the file name. The tests on the name
  // look at its last part only, so a full path does no harm.
  const std::string shown = file.string();
  std::error_code ec;
  auto status = std::filesystem::status(file, ec);
  if (ec || !std::filesystem::exists(status)) {
    error = shown + ": no such file";
    return std::nullopt;
  }
  // Keeps directories, pipes and devices from being opened. status follows links, so a link to a
  // regular file is accepted.
  if (!std::filesystem::is_regular_file(status)) {
    error = shown + ": not a regular file";
    return std::nullopt;
  }
  // The size is bounded before anything is read, so a huge file costs nothing.
  std::uintmax_t size = std::filesystem::file_size(file, ec);
  // If the size cannot be taken, reading goes on, since the read below is bounded in any case.
  if (!ec && size > kMaxBytes) {
    error = shown + ": the file has " + std::to_string(size) + " bytes, more than the " +
            std::to_string(kMaxBytes / (1024 * 1024)) + " MiB a level file may have";
    return std::nullopt;
  }
  // Binary, so that no line ending is translated and byte offsets in error places match the file.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = shown + ": cannot be opened";
    return std::nullopt;
  }
  // Read one byte past the limit, in case the file grew since its size was taken.
  std::string text(static_cast<size_t>(kMaxBytes) + 1, '\0');
  // A file shorter than the buffer sets the stream's eof and fail bits here, which is the normal
  // case. gcount then gives the real length, and only bad() is taken as a read error.
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  if (in.bad()) {
    error = shown + ": cannot be read";
    return std::nullopt;
  }
  // A text that came out one byte over the limit is refused by the size check in parseUncut.
  return parse(text, shown, error);
}

// Searches children too and gives null if no object has the name. Balls and movers are kept in
// other lists and are not found here.
const LevelObject* LevelFile::find(std::string_view name) const { return findIn(objects, name); }

// Includes children at any depth, in the order findAll meets them; empty if the level has none of
// that kind.
std::vector<const LevelObject*> LevelFile::objectsOf(LevelObjectKind kind) const {
  std::vector<const LevelObject*> out;
  findAll(objects, kind, out);
  return out;
}

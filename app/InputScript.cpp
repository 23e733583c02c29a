/*
 * Turns a text of one JSON object per line into timed input lines and, when the text opens with a
 * "recording" line, a header of the run it came from. Loading opens the source and passes the
 * stream to the parser, which checks each line and sends it by its keys to the reader for its
 * kind. The readers throw on the first problem, and the parser turns that into an error naming the
 * source and line, so a script loads whole or not at all. After loading, the run asks frame by
 * frame which lines are due, and a flag per line makes sure each is handed out once.
 */
#include "app/InputScript.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <fstream>

#include <nlohmann/json.hpp>

namespace app {

namespace {

using nlohmann::json;

// One problem with a line; thrown inside the parser and turned into the error text.
struct LineError {
  // Only the reason: parse() puts the source's name and line number in front.
  std::string what;
};

// Bounds world points and pointer offsets alike; the screen bound below serves screen points and
// touches.
constexpr double kMaxWorld = InputScript::kMaxWorld;
constexpr double kMaxScreen = InputScript::kMaxScreen;

// Reads a two-number array under a key the caller knows is there; at() throws on a missing one,
// which parse() also reports as a line error. The bound is inclusive on both axes.
engine::Vec2 readPoint(const json& j, const char* key, double bound) {
  const json& v = j.at(key);
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
    throw LineError{std::string("\"") + key + "\" must be an array of two numbers"};
  double x = v[0].get<double>(), y = v[1].get<double>();
  // Tested before the bound, because a NaN would pass it: every comparison with NaN is false.
  if (!std::isfinite(x) || !std::isfinite(y)) throw LineError{std::string("\"") + key + "\" must be finite"};
  if (std::fabs(x) > bound || std::fabs(y) > bound) {
    char limit[32];
    std::snprintf(limit, sizeof limit, "%g", bound);
    throw LineError{std::string("\"") + key + "\" must lie within -" + limit + " and " + limit};
  }
  return {static_cast<float>(x), static_cast<float>(y)};
}

json parseObject(const std::string& text) {
  json j;
  try {
    j = json::parse(text);
  } catch (const json::parse_error& e) {
    throw LineError{std::string("not valid JSON (") + e.what() + ")"};
  } catch (const json::out_of_range&) {
    // The parser reports a number such as 1e999 with this other exception type, so it needs its
    // own catch.
    throw LineError{"a number is too large even for a double"};
  }
  // The readers look values up by key, which works only on an object; a bare array or number stops
  // here.
  if (!j.is_object()) throw LineError{"each line must be a JSON object"};
  return j;
}

// Refuses any key outside the list, so a misspelt key fails the load instead of being ignored.
void onlyKeys(const json& j, std::initializer_list<const char*> known) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool ok = false;
    for (const char* k : known) ok = ok || it.key() == k;
    if (!ok) throw LineError{"unknown key \"" + it.key() + "\""};
  }
}

// A name or code in a recording's header: a text neither empty nor a page long.
std::string headerText(json& j, const char* key, const char* line) {
  if (!j.contains(key)) throw LineError{std::string("the \"") + line + "\" line needs \"" + key + "\""};
  const json& v = j[key];
  if (!v.is_string() || v.get<std::string>().empty() || v.get<std::string>().size() > 200)
    throw LineError{std::string("\"") + key + "\" must be a text of 1 to 200 characters"};
  return v.get<std::string>();
}

// {"recording":1,"build":…,"seed":…,"lang":…,"scene":…}: the first line of a recording.
RecordingHeader parseHeader(json j, int lineNo) {
  // The readers take their object by copy because operator[] on a non-const object adds a null for
  // a missing key; the caller's line stays as it was read.
  onlyKeys(j, {"recording", "build", "seed", "lang", "scene"});
  // The number must be written as an integer: 1.0 parses as a floating-point value and is refused.
  if (!j["recording"].is_number_integer() || j["recording"].get<long long>() != 1)
    throw LineError{"\"recording\" must be 1, the only form of recording this build reads"};
  RecordingHeader h;
  h.lineNo = lineNo;
  h.build = headerText(j, "build", "recording");
  if (!j.contains("seed")) throw LineError{"the \"recording\" line needs \"seed\""};
  const json& seed = j["seed"];
  // An unsigned value of 2^63 or more turns negative when read as long long (2^64 - 1 becomes -1),
  // so the test below zero refuses it too. What passes fits the 32-bit seed.
  if (!seed.is_number_integer() || seed.get<long long>() < 0 || seed.get<long long>() > 4294967295LL)
    throw LineError{"\"seed\" must be a whole number from 0 to 4294967295"};
  h.seed = static_cast<unsigned>(seed.get<long long>());
  h.lang = headerText(j, "lang", "recording");
  h.scene = headerText(j, "scene", "recording");
  return h;
}

// {"content":"levels/LEVEL5.json","fnv1a64":"…"}: a content file as the recorded run read it.
RecordingHeader::ContentFile parseContent(json j) {
  onlyKeys(j, {"content", "fnv1a64"});
  RecordingHeader::ContentFile f;
  f.path = headerText(j, "content", "content");
  // A missing hash becomes null and then an empty text, so missing, non-text and malformed hashes
  // all fail the one check below.
  const json h = j.contains("fnv1a64") ? j["fnv1a64"] : json();
  const std::string hex = h.is_string() ? h.get<std::string>() : std::string();
  if (hex.size() != 16 || hex.find_first_not_of("0123456789abcdef") != std::string::npos)
    throw LineError{"\"fnv1a64\" must be 16 lowercase hexadecimal digits"};
  // Sixteen hex digits fill 64 bits exactly, so this cannot overflow. The check above also keeps
  // out the signs, spaces and "0x" that stoull would accept.
  f.hash = std::stoull(hex, nullptr, 16);
  return f;
}

// {"pref":"level1","value":3}: a saved key as the recorded run found it at its start.
void parsePref(json j, nlohmann::ordered_json& prefs) {
  onlyKeys(j, {"pref", "value"});
  const std::string key = headerText(j, "pref", "pref");
  if (!j.contains("value")) throw LineError{"the \"pref\" line needs \"value\""};
  const json& v = j["value"];
  // Refused because a second line would silently replace the value the first one gave.
  if (prefs.contains(key)) throw LineError{"the saved key \"" + key + "\" appears twice"};
  // An unsigned number read as signed would wrap (2^64 - 1 into -1): compare it as what it is.
  const bool fits = v.is_number_unsigned()  ? v.get<unsigned long long>() <= INT_MAX
                    : v.is_number_integer() ? v.get<long long>() >= INT_MIN && v.get<long long>() <= INT_MAX
                                            : false;
  // Booleans and numbers written with a fraction, such as 3.0, are neither integers nor texts and
  // end in the error below.
  if (fits)
    prefs[key] = v.get<int>();
  else if (v.is_string())
    prefs[key] = v.get<std::string>();
  else
    throw LineError{"\"value\" must be a whole number that fits a saved int, or a text"};
}

// {"frame":N,"mark":"alive"} once a second of frames, {"frame":N,"mark":"end"} when the run stopped.
void parseMark(json j, RecordingHeader& h) {
  onlyKeys(j, {"frame", "mark"});
  if (!j.contains("frame") || !j["frame"].is_number_integer() || j["frame"].get<long long>() < 0)
    throw LineError{"a mark needs \"frame\", a whole number of 0 or more"};
  const long long frame = j["frame"].get<long long>();
  // The maximum keeps the last sign of life from going back when marks are out of order: 120
  // followed by 60 stays 120.
  if (j["mark"] == "alive")
    h.lastAlive = std::max(h.lastAlive, frame);
  else if (j["mark"] == "end")
    h.endFrame = frame;
  else
    throw LineError{"\"mark\" must be \"alive\" or \"end\""};
}

// Checks a line in stages: known keys, one time, one action, then where a position may stand. The
// later branches rely on those counts and do not test them again.
ScriptLine parseLine(json j, int lineNo) {
  ScriptLine l;
  l.lineNo = lineNo;

  onlyKeys(j, {"frame", "t", "pointer", "world", "screen", "at", "offset", "key", "pause", "click", "touches", "wheel",
               "log", "text"});

  // Equal means both or neither is given. due() depends on this: it reads the time whenever the
  // frame is unset.
  if (j.contains("frame") == j.contains("t")) throw LineError{"needs exactly one of \"frame\" and \"t\""};
  if (j.contains("frame")) {
    if (!j["frame"].is_number_integer() || j["frame"].get<long long>() < 0)
      throw LineError{"\"frame\" must be a whole number of 0 or more"};
    l.frame = j["frame"].get<long long>();
  } else {
    if (!j["t"].is_number() || !std::isfinite(j["t"].get<double>()) || j["t"].get<double>() < 0)
      throw LineError{"\"t\" must be a number of 0 or more"};
    l.t = j["t"].get<double>();
  }

  // Each contains() adds 0 or 1. Since the sum must be 1, the last branch of the chain below can
  // only be "touches".
  int actions = j.contains("pointer") + j.contains("key") + j.contains("pause") + j.contains("click") +
                j.contains("touches") + j.contains("wheel") + j.contains("log");
  if (actions != 1)
    throw LineError{
        "needs exactly one of \"pointer\", \"key\", \"pause\", \"click\", \"touches\", \"wheel\" and \"log\""};
  if (j.contains("text") && !j.contains("log")) throw LineError{"\"text\" only goes with \"log\""};
  int places = j.contains("world") + j.contains("screen") + j.contains("at") + j.contains("offset");
  if (!j.contains("pointer") && places > 0) throw LineError{"a position only goes with \"pointer\""};

  if (j.contains("pointer")) {
    if (!j["pointer"].is_string()) throw LineError{"\"pointer\" must be \"down\", \"move\" or \"up\""};
    std::string p = j["pointer"];
    if (places > 1) throw LineError{"give only one of \"world\", \"screen\", \"at\" and \"offset\""};
    if (p == "down" || p == "move") {
      l.kind = p == "down" ? ScriptLine::Kind::PointerDown : ScriptLine::Kind::PointerMove;
      // With more than one place already refused, passing this leaves exactly one, so the final
      // branch below can take "at" as given.
      if (places == 0) throw LineError{"\"pointer\":\"" + p + "\" needs \"world\", \"screen\"" + (p == "move" ? ", \"offset\"" : "") + " or \"at\""};
      if (j.contains("world")) {
        l.where = ScriptLine::Where::World;
        l.point = readPoint(j, "world", kMaxWorld);
      } else if (j.contains("screen")) {
        l.where = ScriptLine::Where::Screen;
        l.point = readPoint(j, "screen", kMaxScreen);
      } else if (j.contains("offset")) {
        if (p == "down") throw LineError{"\"offset\" only goes with \"pointer\":\"move\""};
        l.where = ScriptLine::Where::Offset;
        l.point = readPoint(j, "offset", kMaxWorld);
      } else {
        if (!j["at"].is_string() || j["at"].get<std::string>().empty()) throw LineError{"\"at\" must name an object"};
        l.where = ScriptLine::Where::At;
        l.name = j["at"];
      }
    } else if (p == "up") {
      if (places) throw LineError{"\"pointer\":\"up\" takes no position"};
      l.kind = ScriptLine::Kind::PointerUp;
    } else {
      throw LineError{"\"pointer\" must be \"down\", \"move\" or \"up\", not \"" + p + "\""};
    }
  } else if (j.contains("key")) {
    // A value that is not a text compares unequal, so it gets this same error.
    if (j["key"] != "back") throw LineError{"\"key\" must be \"back\""};
    l.kind = ScriptLine::Kind::Back;
  } else if (j.contains("pause")) {
    if (!j["pause"].is_boolean()) throw LineError{"\"pause\" must be true or false"};
    l.kind = ScriptLine::Kind::Pause;
    l.pause = j["pause"];
  } else if (j.contains("click")) {
    if (!j["click"].is_string() || j["click"].get<std::string>().empty()) throw LineError{"\"click\" must name a button's object"};
    l.kind = ScriptLine::Kind::Click;
    l.name = j["click"];
  } else if (j.contains("log")) {
    // A line the run's input source wrote to the log (the bot says which throw it makes): a
    // replay writes it again where it stood, so its trace holds it too.
    if (j["log"] != "info" && j["log"] != "warning" && j["log"] != "error")
      throw LineError{"\"log\" must be \"info\", \"warning\" or \"error\""};
    // An empty text is accepted here, unlike the names for "at" and "click".
    if (!j.contains("text") || !j["text"].is_string()) throw LineError{"\"log\" needs \"text\", the line's text"};
    l.kind = ScriptLine::Kind::Log;
    l.level = j["log"];
    l.name = j["text"];
  } else if (j.contains("wheel")) {
    const json& w = j["wheel"];
    if (!w.is_number() || !std::isfinite(w.get<double>()) || std::fabs(w.get<double>()) > InputScript::kMaxWheel)
      throw LineError{"\"wheel\" must be a number of notches from -100 to 100"};
    l.kind = ScriptLine::Kind::Wheel;
    l.wheel = w.get<float>();
  } else {
    const json& t = j["touches"];
    // An empty array passes and gives a line with no touch points.
    if (!t.is_array()) throw LineError{"\"touches\" must be an array of [x, y] points"};
    l.kind = ScriptLine::Kind::Touches;
    if (t.size() > 10) throw LineError{"\"touches\" takes at most 10 fingers"};
    for (const json& f : t) {
      // readPoint() looks its array up by key, so each finger is wrapped in a small object to
      // share the same shape and range checks.
      json wrap = {{"p", f}};
      l.touches.push_back(readPoint(wrap, "p", kMaxScreen));
    }
  }
  return l;
}

}  // namespace

std::optional<InputScript> InputScript::load(const std::string& path, std::string& error) {
  // A folder opens as a stream that reads nothing, which would run the game with no input at all.
  struct stat st {};
  // If stat itself fails, the open below reports the path as unreadable.
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    error = path + ": is a folder, not a file";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  return parse(in, path, error);
}

std::optional<InputScript> InputScript::parse(std::istream& in, const std::string& name, std::string& error) {
  InputScript s;
  std::string text;
  int lineNo = 0, nonBlank = 0;
  constexpr size_t kMaxLine = 64 * 1024;
  constexpr int kMaxLines = 1'000'000;
  auto failLine = [&](const std::string& why) {
    error = name + ":" + std::to_string(lineNo) + ": " + why;
    return std::nullopt;
  };
  // Lines are read with their bound applied while reading: an endless source without newlines
  // (/dev/zero) stops at the first line's limit instead of filling memory.
  for (;;) {
    text.clear();
    bool tooLong = false, any = false;
    std::istream::int_type c;
    while ((c = in.get()) != std::istream::traits_type::eof()) {
      any = true;
      if (c == '\n') break;
      // Tested before the byte is added, so a line of exactly 65536 bytes passes and the next byte
      // stops it.
      if (text.size() == kMaxLine) {
        tooLong = true;
        break;
      }
      text.push_back(static_cast<char>(c));
    }
    // Only the end of the input reads nothing at all. An empty line has read its newline, and a
    // last line without one is still parsed.
    if (!any) break;
    // Blank lines count too, so error messages give the line number an editor shows.
    ++lineNo;
    if (tooLong) return failLine("line is too long (more than " + std::to_string(kMaxLine) + " bytes)");
    if (lineNo > kMaxLines) return failLine("more than " + std::to_string(kMaxLines) + " lines");
    // Must come before the control character check, which would otherwise refuse every line with a
    // Windows ending.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    // JSON has no raw control characters outside strings either, but the parser stops at a NUL and
    // would take the line's front for all of it.
    for (char ch : text)
      if (static_cast<unsigned char>(ch) < 0x20 && ch != '\t')
        return failLine(ch == '\0' ? "the line holds a NUL byte" : "the line holds a control character");
    if (text.find_first_not_of(" \t") == std::string::npos) continue;  // blank lines are allowed
    try {
      const json j = parseObject(text);
      ++nonBlank;
      // Checked before the line's kind is looked at, so after an end mark only blank lines may
      // follow.
      if (s.recording_ && s.recording_->endFrame) throw LineError{"the recording goes on after its end mark"};
      if (j.contains("recording")) {
        // Counts lines with content, so blank lines may come first. It refuses a second header as
        // well as one placed after input lines.
        if (nonBlank != 1) throw LineError{"the \"recording\" line must be the first line"};
        s.recording_ = parseHeader(j, lineNo);
      } else if (j.contains("content") || j.contains("pref") || j.contains("mark")) {
        if (!s.recording_)
          throw LineError{"this line belongs to a recording, which starts with its \"recording\" line"};
        // A line holding keys of two kinds goes to the first match, whose onlyKeys() then refuses
        // the other key.
        if (j.contains("content"))
          s.recording_->content.push_back(parseContent(j));
        else if (j.contains("pref"))
          parsePref(j, s.recording_->prefs);
        else
          parseMark(j, *s.recording_);
      } else {
        s.lines_.push_back(parseLine(j, lineNo));
      }
    } catch (const LineError& e) {
      error = name + ":" + std::to_string(lineNo) + ": " + e.what;
      return std::nullopt;
    } catch (const nlohmann::json::exception& e) {
      error = name + ":" + std::to_string(lineNo) + ": " + e.what();
      return std::nullopt;
    }
  }
  // A read failure ends the loop just as the end of the input does; without this test a half-read
  // script would pass as complete.
  if (in.bad()) {
    error = name + ": cannot be read";
    return std::nullopt;
  }
  // One flag per line at the same index, which due() relies on.
  s.done_.assign(s.lines_.size(), false);
  return s;
}

// Returns the lines newly due in file order, not sorted by time, and marks them as handed out. The
// pointers lead into lines_ and hold only as long as its elements do.
std::vector<const ScriptLine*> InputScript::due(long long frame, double unscaledTimeAfter) {
  std::vector<const ScriptLine*> out;
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (done_[i]) continue;
    const ScriptLine& l = lines_[i];
    // "At or before" means a skipped frame loses nothing: a line for frame 5 still comes out at
    // frame 7. The small tolerance absorbs rounding, so a line at 0.5 s is due when the clock
    // reads 0.4999999999.
    bool now = l.frame ? *l.frame <= frame : unscaledTimeAfter + 1e-9 >= *l.t;
    if (!now) continue;
    done_[i] = true;
    ++applied_;
    out.push_back(&l);
  }
  return out;
}

}  // namespace app

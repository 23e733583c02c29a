#include "app/InputScript.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

namespace app {

namespace {

using nlohmann::json;

// One problem with a line; thrown inside the parser and turned into the error text.
struct LineError {
  std::string what;
};

// How far a scripted point may lie: well past any level (world units) or the reference screen
// (pixels), yet small enough that the pull, the camera and the drawing stay ordinary numbers. A
// pull of -1e30 would otherwise put the ball where no physics step brings it back from.
constexpr double kMaxWorld = 1000;
constexpr double kMaxScreen = 20000;

engine::Vec2 readPoint(const json& j, const char* key, double bound) {
  const json& v = j.at(key);
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
    throw LineError{std::string("\"") + key + "\" must be an array of two numbers"};
  double x = v[0].get<double>(), y = v[1].get<double>();
  if (!std::isfinite(x) || !std::isfinite(y)) throw LineError{std::string("\"") + key + "\" must be finite"};
  if (std::fabs(x) > bound || std::fabs(y) > bound) {
    char limit[32];
    std::snprintf(limit, sizeof limit, "%g", bound);
    throw LineError{std::string("\"") + key + "\" must lie within -" + limit + " and " + limit};
  }
  return {static_cast<float>(x), static_cast<float>(y)};
}

ScriptLine parseLine(const std::string& text, int lineNo) {
  json j;
  try {
    j = json::parse(text);
  } catch (const json::parse_error& e) {
    throw LineError{std::string("not valid JSON (") + e.what() + ")"};
  } catch (const json::out_of_range&) {
    throw LineError{"a number is too large even for a double"};
  }
  if (!j.is_object()) throw LineError{"each line must be a JSON object"};
  ScriptLine l;
  l.lineNo = lineNo;

  static const char* known[] = {"frame", "t", "pointer", "world", "screen", "at", "offset",
                                "key", "pause", "click", "touches"};
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool ok = false;
    for (const char* k : known) ok = ok || it.key() == k;
    if (!ok) throw LineError{"unknown key \"" + it.key() + "\""};
  }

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

  int actions = j.contains("pointer") + j.contains("key") + j.contains("pause") + j.contains("click") +
                j.contains("touches");
  if (actions != 1) throw LineError{"needs exactly one of \"pointer\", \"key\", \"pause\", \"click\" and \"touches\""};
  int places = j.contains("world") + j.contains("screen") + j.contains("at") + j.contains("offset");
  if (!j.contains("pointer") && places > 0) throw LineError{"a position only goes with \"pointer\""};

  if (j.contains("pointer")) {
    if (!j["pointer"].is_string()) throw LineError{"\"pointer\" must be \"down\", \"move\" or \"up\""};
    std::string p = j["pointer"];
    if (places > 1) throw LineError{"give only one of \"world\", \"screen\", \"at\" and \"offset\""};
    if (p == "down" || p == "move") {
      l.kind = p == "down" ? ScriptLine::Kind::PointerDown : ScriptLine::Kind::PointerMove;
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
  } else {
    const json& t = j["touches"];
    if (!t.is_array()) throw LineError{"\"touches\" must be an array of [x, y] points"};
    l.kind = ScriptLine::Kind::Touches;
    if (t.size() > 10) throw LineError{"\"touches\" takes at most 10 fingers"};
    for (const json& f : t) {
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
  int lineNo = 0;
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
      if (text.size() == kMaxLine) {
        tooLong = true;
        break;
      }
      text.push_back(static_cast<char>(c));
    }
    if (!any) break;
    ++lineNo;
    if (tooLong) return failLine("line is too long (more than " + std::to_string(kMaxLine) + " bytes)");
    if (lineNo > kMaxLines) return failLine("more than " + std::to_string(kMaxLines) + " lines");
    if (!text.empty() && text.back() == '\r') text.pop_back();
    // JSON has no raw control characters outside strings either, but the parser stops at a NUL and
    // would take the line's front for all of it.
    for (char ch : text)
      if (static_cast<unsigned char>(ch) < 0x20 && ch != '\t')
        return failLine(ch == '\0' ? "the line holds a NUL byte" : "the line holds a control character");
    if (text.find_first_not_of(" \t") == std::string::npos) continue;  // blank lines are allowed
    try {
      s.lines_.push_back(parseLine(text, lineNo));
    } catch (const LineError& e) {
      error = name + ":" + std::to_string(lineNo) + ": " + e.what;
      return std::nullopt;
    } catch (const nlohmann::json::exception& e) {
      error = name + ":" + std::to_string(lineNo) + ": " + e.what();
      return std::nullopt;
    }
  }
  if (in.bad()) {
    error = name + ": cannot be read";
    return std::nullopt;
  }
  s.done_.assign(s.lines_.size(), false);
  return s;
}

std::vector<const ScriptLine*> InputScript::due(long long frame, double unscaledTimeAfter) {
  std::vector<const ScriptLine*> out;
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (done_[i]) continue;
    const ScriptLine& l = lines_[i];
    bool now = l.frame ? *l.frame <= frame : unscaledTimeAfter + 1e-9 >= *l.t;
    if (!now) continue;
    done_[i] = true;
    ++applied_;
    out.push_back(&l);
  }
  return out;
}

}  // namespace app

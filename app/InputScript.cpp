#include "app/InputScript.h"

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

namespace app {

namespace {

using nlohmann::json;

// One problem with a line; thrown inside the parser and turned into the error text.
struct LineError {
  std::string what;
};

engine::Vec2 readPoint(const json& j, const char* key) {
  const json& v = j.at(key);
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
    throw LineError{std::string("\"") + key + "\" must be an array of two numbers"};
  double x = v[0].get<double>(), y = v[1].get<double>();
  if (!std::isfinite(x) || !std::isfinite(y)) throw LineError{std::string("\"") + key + "\" must be finite"};
  return {static_cast<float>(x), static_cast<float>(y)};
}

ScriptLine parseLine(const std::string& text, int lineNo) {
  json j;
  try {
    j = json::parse(text);
  } catch (const json::parse_error& e) {
    throw LineError{std::string("not valid JSON (") + e.what() + ")"};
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
        l.point = readPoint(j, "world");
      } else if (j.contains("screen")) {
        l.where = ScriptLine::Where::Screen;
        l.point = readPoint(j, "screen");
      } else if (j.contains("offset")) {
        if (p == "down") throw LineError{"\"offset\" only goes with \"pointer\":\"move\""};
        l.where = ScriptLine::Where::Offset;
        l.point = readPoint(j, "offset");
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
      l.touches.push_back(readPoint(wrap, "p"));
    }
  }
  return l;
}

}  // namespace

std::optional<InputScript> InputScript::load(const std::string& path, std::string& error) {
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
  while (std::getline(in, text)) {
    ++lineNo;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.find_first_not_of(" \t") == std::string::npos) continue;  // blank lines are allowed
    if (text.size() > kMaxLine) {
      error = name + ":" + std::to_string(lineNo) + ": line is too long";
      return std::nullopt;
    }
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

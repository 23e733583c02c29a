#pragma once
// Scripted input (--input FILE): JSON lines, each applied at the start of the frame it names
// ("frame", counted from 0 at process start) or of the first frame whose unscaled time reaches
// "t". The whole file is checked before the run starts; a bad line stops it with an error that
// names the line number and the problem.
//
// A recording (--record) is a script too: its input lines are ordinary lines with "frame", and
// it carries header lines that say what the recorded run started from (the "recording" line
// first, then one "content" line per content file and one "pref" line per saved key) and marks
// of how far it ran. A script read with --input skips them; --replay checks and uses them.
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Math.h"

namespace app {

struct ScriptLine {
  enum class Kind { PointerDown, PointerMove, PointerUp, Back, Pause, Click, Touches, Wheel, Log };
  enum class Where { None, World, Screen, At, Offset };

  int lineNo = 0;
  std::optional<long long> frame;
  std::optional<double> t;
  Kind kind = Kind::PointerUp;
  Where where = Where::None;
  engine::Vec2 point;          // World, Screen and Offset
  std::string name;            // At: the object; Click: the button's object; Log: the text
  bool pause = false;
  std::vector<engine::Vec2> touches;
  float wheel = 0;  // Wheel: notches, positive away from the player
  std::string level;  // Log: "info", "warning" or "error"
};

// What a recording's header lines say about the run that made it.
struct RecordingHeader {
  struct ContentFile {
    std::string path;  // relative to the content folder, with forward slashes
    std::uint64_t hash = 0;
  };
  int lineNo = 0;  // the "recording" line
  std::string build;
  unsigned seed = 1;
  std::string lang;   // the language code the run used
  std::string scene;  // the first scene
  std::vector<ContentFile> content;
  nlohmann::ordered_json prefs = nlohmann::ordered_json::object();  // the saved keys at the start
  // {"frame":N,"mark":"end"}: the run stopped after N frames. Missing when it never stopped
  // cleanly (a crash): then the last {"frame":N,"mark":"alive"} says it had run N frames.
  std::optional<long long> endFrame;
  long long lastAlive = 0;
};

class InputScript {
 public:
  // How far a scripted point may lie: well past any level (world units) or the reference screen
  // (pixels), yet small enough that the pull, the camera and the drawing stay ordinary numbers.
  // A pull of -1e30 would otherwise put the ball where no physics step brings it back from.
  static constexpr double kMaxWorld = 1000;
  static constexpr double kMaxScreen = 20000;
  // Wheel notches in one line: a wheel turns a few a frame; a hundred is a spin no hand gives.
  static constexpr double kMaxWheel = 100;

  // Reads and checks every line; on failure returns nothing and sets `error` to
  // "FILE:LINE: problem".
  static std::optional<InputScript> load(const std::string& path, std::string& error);
  static std::optional<InputScript> parse(std::istream& in, const std::string& name, std::string& error);

  // Lines not yet applied that are due for the frame about to run: its number and the
  // unscaled time it will reach. Each line is returned once, in file order.
  std::vector<const ScriptLine*> due(long long frame, double unscaledTimeAfter);
  bool finished() const { return applied_ == lines_.size(); }
  const std::vector<ScriptLine>& lines() const { return lines_; }
  // The header when the script is a recording.
  const std::optional<RecordingHeader>& recording() const { return recording_; }

 private:
  std::vector<ScriptLine> lines_;
  std::optional<RecordingHeader> recording_;
  std::vector<bool> done_;
  size_t applied_ = 0;
};

}  // namespace app

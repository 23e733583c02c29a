#pragma once
// Scripted input (--input FILE): JSON lines, each applied at the start of the frame it names
// ("frame", counted from 0 at process start) or of the first frame whose unscaled time reaches
// "t". The whole file is checked before the run starts; a bad line stops it with an error that
// names the line number and the problem.
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace app {

struct ScriptLine {
  enum class Kind { PointerDown, PointerMove, PointerUp, Back, Pause, Click, Touches };
  enum class Where { None, World, Screen, At, Offset };

  int lineNo = 0;
  std::optional<long long> frame;
  std::optional<double> t;
  Kind kind = Kind::PointerUp;
  Where where = Where::None;
  engine::Vec2 point;          // World, Screen and Offset
  std::string name;            // At: the object; Click: the button's object
  bool pause = false;
  std::vector<engine::Vec2> touches;
};

class InputScript {
 public:
  // Reads and checks every line; on failure returns nothing and sets `error` to
  // "FILE:LINE: problem".
  static std::optional<InputScript> load(const std::string& path, std::string& error);
  static std::optional<InputScript> parse(std::istream& in, const std::string& name, std::string& error);

  // Lines not yet applied that are due for the frame about to run: its number and the
  // unscaled time it will reach. Each line is returned once, in file order.
  std::vector<const ScriptLine*> due(long long frame, double unscaledTimeAfter);
  bool finished() const { return applied_ == lines_.size(); }
  const std::vector<ScriptLine>& lines() const { return lines_; }

 private:
  std::vector<ScriptLine> lines_;
  std::vector<bool> done_;
  size_t applied_ = 0;
};

}  // namespace app

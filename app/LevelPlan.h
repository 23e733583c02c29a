#pragma once
// A layout's stored winning plan: the throws that win it, in order, each made as soon as the next
// ball rests in the slingshot (so a plan survives changes to how long a ball takes to arrive).
// The level checker writes it beside its layout (content/levels/LEVEL5.json -> LEVEL5.plan),
// --autoplay follows it, and the tests replay every one of them.
//
//   {
//     "formatVersion": 1,
//     "level": "LEVEL5",                      the scene the plan belongs to
//     "throws": [                             1 to 16 throws
//       {"angle": 32.5, "pull": 1.45}         angle: launch direction, degrees above the
//     ]                                       horizontal (-90..90); pull: how far the ball is
//   }                                         drawn back from the pull centre (0.1..3 units)
//
// The extension is not .json so that the level folder's loader never mistakes a plan for a layout.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Autoplay.h"

namespace app {

struct LevelPlan {
  static constexpr int kFormatVersion = 1;
  static constexpr size_t kMaxThrows = 16;
  static constexpr size_t kMaxFileBytes = 64 * 1024;

  std::string level;
  std::vector<Autoplay::Pull> throws;

  // One error naming the file, the JSON path and the problem when the text is not a good plan.
  static std::optional<LevelPlan> parse(std::string_view text, const std::string& fileName, std::string& error);
  static std::optional<LevelPlan> load(const std::filesystem::path& file, std::string& error);
  std::string toJson() const;
  // Written whole or not at all (temporary file, then rename).
  bool save(const std::filesystem::path& file, std::string& error) const;
  // Where the plan of a layout file lives: the same folder and name, extension ".plan".
  static std::filesystem::path pathFor(const std::filesystem::path& layout);
};

}  // namespace app

#pragma once
// The command line of the vantrelo executable.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  std::string scene;              // empty: the first scene of the build
  std::optional<long long> frames;
  std::optional<double> seconds;
  std::string inputFile;
  std::string recordFile;  // --record: write what the run is given, for --replay
  std::string replayFile;  // --replay: play a recording headless
  std::string traceFile;
  std::string screenshotFile;
  std::string dataDir;            // empty: the XDG data home
  std::string lang;               // empty: the system language
  unsigned seed = 1;
  bool autoplay = false;
  bool help = false;
};

struct ParseResult {
  Options options;
  std::string error;  // one line; empty when the arguments are good
};

ParseResult parseOptions(const std::vector<std::string>& args);
std::string usage();

// The data folder: --data-dir, else $XDG_DATA_HOME/vantrelo, else ~/.local/share/vantrelo.
// An empty or relative XDG_DATA_HOME is ignored, as the XDG rules say. Empty when nothing fits.
std::filesystem::path dataFolder(const Options& o, const char* xdgDataHome, const char* home);

// Headless runs with neither --frames nor --seconds stop after this many frames (10 s).
constexpr long long kDefaultHeadlessFrames = 600;

}  // namespace app

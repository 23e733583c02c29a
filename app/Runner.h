#pragma once
// Runs the game: sets up the context from the options, loads the first scene, feeds frames
// (exactly 1/60 s headless, real time capped in a window), applies scripted input, and writes
// the trace's end line. Returns the process exit code: 0 done, 1 failure, 2 bad arguments or
// input. With --record it writes what the run is given (app/Recorder.h); with --replay it checks
// a recording against this build and its content files and plays it as it was recorded.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/InputScript.h"
#include "app/Options.h"
#include "platform/engine/Context.h"

namespace app {

class Backends;
class Recorder;

class Runner {
 public:
  explicit Runner(Options options);
  ~Runner();

  // Registers every scene of the build; the first one registered starts when --scene is absent.
  std::function<void(engine::Context&)> registerScenes;
  // The process-wide game state reported in the trace's end line.
  std::function<nlohmann::ordered_json()> globals;
  // Called once before the first frame, after the first scene is loaded (the bot hooks in here).
  std::function<void(engine::Context&, const Options&)> beforeFirstFrame;
  // Called at the start of every frame, after scripted input (the bot hooks in here).
  std::function<void(engine::Context&)> beforeFrame;

  int run();
  engine::Context& context() { return ctx_; }

 private:
  bool setUp(std::string& error, int& code);
  // Takes the seed, language, first scene and length from the recording being replayed, once
  // it is sure the recording was made by this build on these content files.
  bool takeRecording(std::string& error);
  void startRecording(const std::string& firstScene);
  void recordPause(bool paused);
  // Applies the script lines due for the coming frame; false (with `error`) stops the run.
  bool applyScript(std::string& error);
  bool pointAt(const ScriptLine& l, engine::Vec2& screen, std::string& error);
  bool shouldStop() const;
  void finish();

  Options options_;
  engine::Context ctx_;
  std::optional<InputScript> script_;
  std::string scriptFile_;  // --input or --replay, for error lines
  std::unique_ptr<Recorder> recorder_;
  std::unique_ptr<Backends> backends_;
  engine::Vec2 lastDownWorld_;
};

}  // namespace app

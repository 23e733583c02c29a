#pragma once
// --record FILE: writes what a run was given as scripted input, so that --replay FILE plays the
// same game again headless and its trace comes out byte for byte the same.
//
// The file is an input script (InputScript reads it): a header says what the run started from
// (build, seed, language, first scene, each content file's hash, the saved keys), then every
// input that took effect, at the frame it took effect in, as "screen" points of the reference
// screen (so the window's size and shape play no part), and a mark once a second of frames and
// at the end. Each frame's lines are written whole and flushed before the frame runs, so a
// game that crashes leaves a recording that replays up to the crash.
//
// Frames: a recorded run steps exactly 1/60 s a frame in a window too (the window still paces
// at real time), so a replay needs no frame times and steps as every headless run does.
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ContentFiles.h"
#include "app/InputScript.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"

namespace app {

class Recorder {
 public:
  // What the recorded run starts from.
  struct Start {
    std::string build;
    unsigned seed = 1;
    std::string lang;
    std::string scene;
    std::vector<ContentFile> content;
    nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
  };
  // Marks come every this many frames; a replay of a recording without its end mark runs this
  // far past the last one, where the recorded game stopped.
  static constexpr long long kAliveEvery = 60;

  Recorder() = default;
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;
  ~Recorder();

  // Creates (or empties) the file; false with a one-line reason when it cannot be written.
  bool open(const std::string& path, std::string& error);
  void start(const Start& s);
  // The application went to the background (or came back) before `frame` ran.
  void paused(long long frame, bool paused);
  // A log line the run's input source (the bot) wrote before `frame`.
  void log(long long frame, engine::Log::Level level, std::string_view text);
  // The input queued for `frame`, just before it runs; writes and flushes the frame's lines.
  void frame(long long frame, const std::vector<engine::InputEvent>& events);
  // The run stopped after `frames` frames.
  void end(long long frames);

  // Why a recording cannot be replayed by this build on these content files ("" when it can).
  static std::string refusal(const RecordingHeader& recorded, const std::string& build,
                             const std::vector<ContentFile>& content);
  // The number of frames a replay runs: up to the end mark, or past the last sign of life.
  static long long framesToReplay(const RecordingHeader& recorded, const std::vector<ScriptLine>& lines);

 private:
  void flush();

  std::FILE* file_ = nullptr;
  std::string path_;
  std::string pending_;
  bool failed_ = false;
};

}  // namespace app

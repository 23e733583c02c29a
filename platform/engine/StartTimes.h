#pragma once
// When each stage of a start ended, for the start benchmark (bench/start_bench.cpp) and for a
// developer chasing a slow start. Off unless the environment variable VANTRELO_START_TIMES names
// a file; then every mark appends one line to it:
//
//   <stage> <name> <ns> art=<ns> fonts=<ns>
//   main - 81234567890 art=0 fonts=0
//   built MainMenu 81264567890 art=0 fonts=0
//   frame MainMenu 81270567890 art=1200000 fonts=2300000
//
// <ns> is CLOCK_MONOTONIC in nanoseconds, so a parent that read the same clock just before it
// started the game can tell how long each stage took; art= and fonts= are the time spent so far
// making pictures and opening fonts. Stages: "main" (the game's code starts), "content" (level
// files read), "load" (a scene's build begins), "built" (its objects exist), "frame" (the first
// frame after that load has been drawn and shown, or run, headless).
//
// The times go only to that file, never to the trace or the log: a trace stays the same run
// after run. The sums are process-wide on purpose (they measure the process); they only grow.
#include <string_view>

namespace engine::StartTimes {

bool enabled();
void mark(std::string_view stage, std::string_view name = "-");

// A scene's build began / ended; the first finishedFrame() after sceneBuilt() writes its "frame" line.
void sceneLoading(std::string_view scene);
void sceneBuilt(std::string_view scene);
void finishedFrame();

enum class Work { Art, Fonts };

// Adds the time from its construction to its end to the sum of `work`; nested spans of the
// same work on one thread count once.
class Span {
 public:
  explicit Span(Work work);
  ~Span();
  Span(const Span&) = delete;
  Span& operator=(const Span&) = delete;

 private:
  Work work_;
  long long start_ = -1;
};

}  // namespace engine::StartTimes

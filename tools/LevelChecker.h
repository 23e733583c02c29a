#pragma once
// The level checker: proves that a layout can be won, and how.
//
// It plays the layout with the game's own level scene, headless, and throws through the same
// input path as a player (the autoplay bot's drag on the ball). Every trial is a forked copy of
// the checker that builds the level fresh under a given seed and plays a list of throws, each
// made once the next ball rests in the slingshot; trials run in parallel.
//
// The search looks ahead: it tries every candidate pull for the first ball (a coarse grid, then
// a finer one if the coarse finds no win); when none wins, it
// keeps the few first throws that did the most (spread over different aims) and tries every
// candidate second throw after each of them, and so on up to the level's balls. The first depth
// with a win gives the fewest balls found. Among its wins it keeps the plan whose first throw is
// the least luck-dependent and that wins under every checked seed.
//
// A layout is rejected when no plan wins it, when it is won without a throw, when its pieces move
// by themselves in its first seconds, when a plan wins only under some seeds, or (for a level of
// the level-id table) when its next level has no layout beside it.
#include <filesystem>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "scenes/LevelFile.h"

namespace engine {
class Context;
}

namespace tools {

using Pull = app::Autoplay::Pull;

class LevelChecker {
 public:
  struct Settings {
    std::vector<unsigned> seeds{1, 2, 3, 4, 5};  // the first one is searched, all are proven
    int jobs = 0;                                // trials at once; 0: one per core
    double budgetSeconds = 60;                   // no new search depth is begun after this
    std::vector<Pull> firstCandidates;           // empty: a coarse grid, then the bot's finer one
    std::vector<Pull> finerFirstCandidates;      // first throws tried when none of those wins
    std::vector<Pull> laterCandidates;           // empty: a coarser grid
    size_t beam = 5;                             // first throws kept for each deeper step
  };

  // What one trial saw.
  struct Outcome {
    bool won = false;
    bool lost = false;
    int throws = 0;            // throws made
    int stars = 0;             // stars the won panel gave
    int bottlesDown = 0;       // bottles counted down
    int balls = 0;             // balls the level gives to throw
    bool piecesMoved = false;  // (quiet trials) a piece moved by itself in the first seconds
    char movedPiece[48] = {};  // its name
    float movedMetres = 0, turnedDegrees = 0, movedAt = 0;  // how far, and by when (s)
    bool ok = false;                                        // the trial ran to its end
  };

  struct Report {
    std::string file;
    std::string scene;
    int level = 0;
    int balls = 0;
    bool winnable = false;
    int fewestBalls = 0;      // of the plan found; 0 when none wins
    bool threeStars = false;  // the plan found earns 3 stars
    double luckIndex = 0;     // share of aims near the best first throw that still win
    double seconds = 0;       // search time
    int trials = 0;
    std::vector<Pull> plan;
    std::vector<std::string> rejections;  // empty: the layout is proven
    bool accepted() const { return rejections.empty(); }
  };

  explicit LevelChecker(Settings settings);

  // Loads and checks one layout file. A file that is not a good layout gives one rejection.
  Report check(const std::filesystem::path& layout);
  Report check(const LevelFile& level, const std::filesystem::path& file);

  // Plays these throws on the layout under one seed (a forked trial) and says what happened.
  Outcome replay(const LevelFile& level, const std::vector<Pull>& throws, unsigned seed);

  // Aims around a first throw that the luck index tries (±1 degree, ±3 % of the pull).
  static std::vector<Pull> neighbours(const Pull& p);

 private:
  enum class Mode { Play, Quiet };
  struct Batch {
    unsigned seed;
    std::vector<std::vector<Pull>> plans;
    Mode mode;
  };
  std::vector<std::vector<Outcome>> batches(const LevelFile& level, const std::vector<Batch>& list);
  void runStem(const LevelFile& level, const Batch& batch, size_t most, int out);
  std::vector<Outcome> trials(const LevelFile& level, unsigned seed, const std::vector<std::vector<Pull>>& plans,
                              Mode mode);
  static void warmUp(const LevelFile& level);
  static engine::Context* buildHere(const LevelFile& level, unsigned seed);
  static Outcome playHere(engine::Context* ctx, const LevelFile& level, const std::vector<Pull>& throws, Mode mode);
  int jobs() const;

  Settings settings_;
  int trialCount_ = 0;
};

// A report as one line of JSON and back (for reports sent between processes).
std::string toJson(const LevelChecker::Report& r);
LevelChecker::Report reportFromJson(const std::string& line);
// One line a layout: verdict, balls, fewest balls, stars, luck index and time.
std::string describe(const LevelChecker::Report& r);
// The per-world table of many reports (Markdown), in play order.
std::string worldTable(const std::vector<LevelChecker::Report>& reports);

}  // namespace tools

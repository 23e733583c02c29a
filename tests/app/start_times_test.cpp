// The start benchmark reads when each stage of a start ended from $VANTRELO_START_TIMES. Those
// times must never reach the trace, and a headless start must paint no picture.
#include <gtest/gtest.h>

#include <sstream>

#include "RunGame.h"

namespace {

// Runs the game headless with the variable naming a file, then without it, and compares the two
// traces and error texts. The file is read back through lines(), which splits each row into stage,
// name, time and two counters, and the rows are checked against the expected order of stages. A
// second test points the variable at a folder to show that a failed write leaves the run unharmed.
struct StartTimes : RunFolder {
  struct Line {
    std::string stage, name;
    long long at = 0;
    std::string art, fonts;
  };
  std::vector<Line> lines(const std::string& file) {
    std::vector<Line> out;
    std::istringstream in(slurp(dir / file));
    std::string text;
    while (std::getline(in, text)) {
      std::istringstream words(text);
      Line l;
      // Splits on white space, so all five fields must be there and none may be blank; the "-" in
      // the name column keeps the later words in place.
      words >> l.stage >> l.name >> l.at >> l.art >> l.fonts;
      // Not fatal: a short row is reported and still added, so the count of rows stays true.
      EXPECT_TRUE(words) << "unreadable line: " << text;
      out.push_back(l);
    }
    return out;
  }
};

TEST_F(StartTimes, EachStageIsMarkedInOrderAndTheTraceStaysTheSame) {
  Result with =
      runGame({"--headless", "--scene", "MainMenu", "--frames", "3", "--trace", p("with.jsonl"), "--data-dir", p("a")},
              {{"VANTRELO_START_TIMES", p("times.txt")}});
  ASSERT_EQ(with.code, 0) << with.err;
  Result without = runGame(
      {"--headless", "--scene", "MainMenu", "--frames", "3", "--trace", p("without.jsonl"), "--data-dir", p("b")},
      {{"VANTRELO_START_TIMES", "", true}});
  ASSERT_EQ(without.code, 0) << without.err;
  EXPECT_EQ(slurp(dir / "with.jsonl"), slurp(dir / "without.jsonl"));
  EXPECT_EQ(with.err, without.err);

  std::vector<Line> got = lines("times.txt");
  // One frame row is expected although the run lasts three frames.
  const std::vector<std::pair<std::string, std::string>> want{
      {"main", "-"}, {"content", "-"}, {"load", "MainMenu"}, {"built", "MainMenu"}, {"frame", "MainMenu"}};
  // Fatal, because the loop indexes got by the length of want.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].stage, want[i].first);
    EXPECT_EQ(got[i].name, want[i].second);
    if (i > 0) {
      // Equal times are allowed, as two stages may end within one tick of the clock.
      EXPECT_GE(got[i].at, got[i - 1].at) << got[i].stage;
    }
    // Nothing is drawn without a window, so no picture is painted and no font opened.
    EXPECT_EQ(got[i].art, "art=0") << got[i].stage;
    EXPECT_EQ(got[i].fonts, "fonts=0") << got[i].stage;
  }
}

TEST_F(StartTimes, AFileThatCannotBeWrittenChangesNothing) {
  // A folder already at that path cannot be opened as a file for writing.
  fs::create_directories(dir / "times-is-a-folder");
  Result r =
      runGame({"--headless", "--scene", "MainMenu", "--frames", "2", "--trace", p("t.jsonl"), "--data-dir", p("a")},
              {{"VANTRELO_START_TIMES", p("times-is-a-folder")}});
  EXPECT_EQ(r.code, 0) << r.err;
  // The end event shows that the run went through to its last frame and did not just exit with 0.
  EXPECT_NE(slurp(dir / "t.jsonl").find("\"ev\":\"end\""), std::string::npos);
}

}  // namespace

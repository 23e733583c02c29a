// The vantrelo executable as a player, a script or CI runs it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RunGame.h"

namespace {

// Starts the executable through runGame with a list of arguments and judges it from outside, by
// its exit code, its error text and the files it leaves behind. Input scripts are written into the
// test's folder first, and p() turns names in that folder into arguments. The trace is read back
// as one JSON object per line or compared as raw bytes. Two parameterized suites build on the same
// fixture: one pairs argument lists with an exit code and a piece of the message, the other varies
// the environment of a run that wants a window.
struct Runner : RunFolder {};

TEST_F(Runner, HeadlessRunWritesATraceAndAScreenshot) {
  Result r = runGame({"--headless", "--frames", "120", "--trace", p("t.jsonl"), "--screenshot", p("s.png"),
                      "--data-dir", p("data")});
  ASSERT_EQ(r.code, 0) << r.err;
  std::istringstream lines(slurp(dir / "t.jsonl"));
  std::string line;
  std::vector<nlohmann::json> events;
  while (std::getline(lines, line)) events.push_back(nlohmann::json::parse(line));
  // Fatal on purpose: front() and back() below are undefined on an empty vector.
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front()["ev"], "scene");
  bool sawActive = false;
  for (auto& e : events) {
    ASSERT_TRUE(e.contains("frame") && e.contains("t") && e.contains("ev")) << e.dump();
    sawActive = sawActive || e["ev"] == "active";
  }
  EXPECT_TRUE(sawActive);
  EXPECT_EQ(events.back()["ev"], "end");
  // The end event carries the number of frames asked for, 120, not the index of the last one
  // counted from zero, 119.
  EXPECT_EQ(events.back()["frame"], 120);
  EXPECT_TRUE(events.back().contains("prefs"));
  EXPECT_TRUE(events.back().contains("global"));
  std::string png = slurp(dir / "s.png");
  // Also fatal, since substr(1, 3) throws when the string is empty, as it would be for a
  // screenshot that was not written.
  ASSERT_GT(png.size(), 1000u);
  // A PNG starts with the byte 0x89, so the letters of its signature begin at index 1.
  EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST_F(Runner, TwoHeadlessRunsGiveByteIdenticalTraces) {
  // The press goes down at frame 30 and up at 40, so the compared traces cover pointer input as
  // well as an idle game.
  write("in.jsonl", "{\"frame\":30,\"pointer\":\"down\",\"screen\":[640,360]}\n{\"frame\":40,\"pointer\":\"up\"}\n");
  for (const char* t : {"a.jsonl", "b.jsonl"}) {
    // Seed and script are the same for both runs, but each gets its own data folder, da or db, so
    // nothing the first run saves can reach the second. The std::string makes the comparison one
    // of text, not of pointers.
    Result r = runGame({"--headless", "--frames", "240", "--seed", "7", "--input", p("in.jsonl"), "--trace", p(t),
                        "--data-dir", p(t == std::string("a.jsonl") ? "da" : "db")});
    ASSERT_EQ(r.code, 0) << r.err;
  }
  std::string a = slurp(dir / "a.jsonl"), b = slurp(dir / "b.jsonl");
  // Two empty traces would compare equal and prove nothing.
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, b);
}

// The furthest pull a script may ask for acts as the longest pull in its direction: the throw is
// the one a player's hard pull gives, and the level plays on from it.
TEST_F(Runner, AnExtremePullOffsetThrowsLikeTheLongestPull) {
  // Presses on the named spot at frame 200, moves at 205 and lets go at 210. The offset is pasted
  // in as JSON text, so it has to be a valid array such as [-3,-3].
  auto script = [](const char* offset) {
    return std::string("{\"frame\":200,\"pointer\":\"down\",\"at\":\"birdWaitPosition\"}\n") +
           "{\"frame\":205,\"pointer\":\"move\",\"offset\":" + offset + "}\n{\"frame\":210,\"pointer\":\"up\"}\n";
  };
  write("hard.jsonl", script("[-3,-3]"));
  write("extreme.jsonl", script("[-1000,-1000]"));
  for (const char* name : {"hard", "extreme"}) {
    std::string in = std::string(name) + ".jsonl", out = std::string(name) + ".trace";
    // 420 frames leave 210 after the release, so the comparison takes in what follows the throw
    // and not just the pull.
    Result r = runGame({"--headless", "--scene", "LEVEL3", "--frames", "420", "--input", p(in.c_str()), "--trace",
                        p(out.c_str()), "--data-dir", p(name)});
    ASSERT_EQ(r.code, 0) << r.err;
  }
  std::string hard = slurp(dir / "hard.trace"), extreme = slurp(dir / "extreme.trace");
  // Equal traces could also come from two scripts that both missed the ball. Finding the throw in
  // one, together with the equality below, proves it for both.
  EXPECT_NE(hard.find("\"src\":\"Bird1\""), std::string::npos) << "the ball was thrown";
  EXPECT_EQ(hard, extreme);
}

struct ExitCase {
  std::vector<std::string> args;
  int code;
  // Searched for anywhere in the error text, so a case may give just the part that matters, such
  // as a file name with its line number.
  const char* says;
};
// GoogleTest finds this by argument-dependent lookup and shows the arguments when a case fails,
// with their @ marks still unresolved.
void PrintTo(const ExitCase& c, std::ostream* os) {
  for (auto& a : c.args) *os << a << ' ';
}
struct ExitCodes : Runner, ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitCodes, SayWhatWentWrong) {
  write("bad.jsonl", "{\"frame\":1,\"pointer\":\"up\"}\n{\"frame\":2,\"pointer\":\"down\"}\n");
  write("click.jsonl", "{\"frame\":3,\"click\":\"noSuchButton\"}\n");
  std::vector<std::string> args;
  for (auto a : GetParam().args) {
    // A leading @ stands for the test's folder, which is not known when the table below is built:
    // "@bad.jsonl" becomes p("bad.jsonl"), and "@." the folder itself. The loop variable is a
    // copy, so the shared parameter stays as it was.
    if (a.rfind("@", 0) == 0) a = p(a.c_str() + 1);
    args.push_back(a);
  }
  Result r = runGame(args);
  EXPECT_EQ(r.code, GetParam().code) << r.err;
  EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
}

// Code 2 goes with arguments and files that are refused, code 1 with the click on a button that
// does not exist. In the last case r.jsonl is never written, so the clash of options has to be
// reported ahead of the missing file.
INSTANTIATE_TEST_SUITE_P(
    App, ExitCodes,
    ::testing::Values(ExitCase{{"--help"}, 0, ""}, ExitCase{{"--frames", "x"}, 2, "--frames"},
                      ExitCase{{"--headless", "--scene", "NoSuchScene", "--data-dir", "@d"}, 2, "NoSuchScene"},
                      ExitCase{{"--headless", "--input", "@bad.jsonl", "--data-dir", "@d"}, 2, "bad.jsonl:2:"},
                      ExitCase{{"--headless", "--input", "@missing.jsonl", "--data-dir", "@d"}, 2, "missing.jsonl"},
                      ExitCase{{"--headless", "--input", "@click.jsonl", "--data-dir", "@d"}, 1, "click.jsonl:1:"},
                      // A folder reads as an empty stream; running without the script would hide the slip.
                      ExitCase{{"--headless", "--input", "@.", "--data-dir", "@d"}, 2, "is a folder, not a file"},
                      // Endless bytes without a newline: refused at the first line's bound, not read for ever.
                      ExitCase{{"--headless", "--input", "/dev/zero", "--data-dir", "@d"}, 2, "/dev/zero:1: line is too long"},
                      ExitCase{{"--headless", "--trace", "@no/such/folder/t.jsonl", "--data-dir", "@d"}, 2, "t.jsonl"},
                      ExitCase{{"--headless", "--record", "@no/such/folder/r.jsonl", "--data-dir", "@d"}, 2,
                               "cannot write the recording"},
                      ExitCase{{"--headless", "--record", "@.", "--data-dir", "@d"}, 2, "cannot write the recording"},
                      ExitCase{{"--replay", "@missing.jsonl"}, 2, "missing.jsonl: cannot be read"},
                      ExitCase{{"--replay", "@bad.jsonl"}, 2, "bad.jsonl:2:"},
                      ExitCase{{"--replay", "@r.jsonl", "--input", "@bad.jsonl"}, 2, "--replay cannot be used with --input"}));

// Started for a window on a machine with no display, the game says so and stops instead of
// running for ever unseen. --frames bounds the run should a display answer after all.
struct NoDisplayCase {
  // Also the suffix of the test's name, so it must be unique in the table and hold just letters,
  // digits and underscores.
  const char* name;
  std::vector<EnvChange> env;
};
void PrintTo(const NoDisplayCase& c, std::ostream* os) { *os << c.name; }
struct NoDisplay : Runner, ::testing::WithParamInterface<NoDisplayCase> {};

TEST_P(NoDisplay, SaysNoWindowCouldBeOpenedAndSuggestsHeadless) {
  std::vector<EnvChange> env{{"DISPLAY", "", true}, {"WAYLAND_DISPLAY", "", true}, {"SDL_VIDEODRIVER", "", true}};
  // Appended after the common changes, so a driver chosen by the case comes later in the list than
  // the SDL_VIDEODRIVER entry above.
  for (const EnvChange& c : GetParam().env) env.push_back(c);
  // Leaving out --headless is what makes the run ask for a window.
  Result r = runGame({"--frames", "30", "--data-dir", p("data"), "--trace", p("t.jsonl")}, env);
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_NE(r.err.find("vantrelo: no window could be opened"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

// The first case adds nothing to the common changes; the other two each name a driver, one known
// to SDL and one made up.
INSTANTIATE_TEST_SUITE_P(
    App, NoDisplay,
    ::testing::Values(NoDisplayCase{"NoDriverNamed", {}},
                      NoDisplayCase{"X11WithoutDisplay", {{"SDL_VIDEODRIVER", "x11"}}},
                      NoDisplayCase{"UnknownDriver", {{"SDL_VIDEODRIVER", "no-such-driver"}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

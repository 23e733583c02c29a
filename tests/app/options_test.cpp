// The command line, the data folder and the scripted input format.
#include <gtest/gtest.h>

#include <sstream>

#include "app/InputScript.h"
#include "app/Options.h"

using namespace app;

namespace {

// Calls the option parser, the data folder lookup and the input script parser directly with
// arguments and text held in memory, so no game is started. Tables of cases feed the parameterised
// tests: a case names its input and either the value it must give or a piece of the error message
// it must cause. The script tests put the line under test second in the text, which lets them
// check the line number in the error as well. The last test then steps a parsed script through its
// frames to see when its lines are handed out.
struct BadArgs {
  std::vector<std::string> args;
  std::string reasonPart;
};
// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// BadArgs. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const BadArgs& c, std::ostream* os) {
  for (auto& a : c.args) *os << a << ' ';
}

struct RejectedArguments : ::testing::TestWithParam<BadArgs> {};

TEST_P(RejectedArguments, GiveAOneLineReason) {
  ParseResult r = parseOptions(GetParam().args);
  // The message is matched by a part of it, so the words around that part may change. Arguments
  // that are wrongly accepted fail here too, since an empty error cannot contain the expected
  // part.
  EXPECT_NE(r.error.find(GetParam().reasonPart), std::string::npos) << r.error;
  EXPECT_EQ(r.error.find('\n'), std::string::npos);
}

// Several values are here because a simple number check lets them through: "nan" compares false
// with everything, so a test for "not above zero" misses it, "1e999" is beyond the range of a
// double, and "12x" begins with a valid number. One replay case puts --seconds before --replay, so
// the clash has to be found whichever option comes first.
INSTANTIATE_TEST_SUITE_P(
    Options, RejectedArguments,
    ::testing::Values(BadArgs{{"--frames"}, "--frames needs a value"}, BadArgs{{"--frames", "0"}, "at least 1"},
                      BadArgs{{"--frames", "12x"}, "whole number"}, BadArgs{{"--seconds", "-1"}, "positive"},
                      BadArgs{{"--seconds", "nan"}, "positive"}, BadArgs{{"--frames", "5", "--seconds", "2"}, "together"},
                      BadArgs{{"--screenshot", "shot.jpg"}, ".png"}, BadArgs{{"--seed", "-3"}, "--seed"},
                      BadArgs{{"--wat"}, "unknown option '--wat'"}, BadArgs{{"--scene", ""}, "needs a value"},
                      // Only plain decimals: a hexadecimal or blank-led value is a slip, not a length.
                      BadArgs{{"--seconds", "0x1"}, "--seconds needs a positive number, not '0x1'"},
                      BadArgs{{"--seconds", " 1"}, "--seconds needs a positive number, not ' 1'"},
                      BadArgs{{"--seconds", "1 "}, "--seconds needs a positive number"},
                      BadArgs{{"--seconds", "inf"}, "--seconds needs a positive number"},
                      BadArgs{{"--seconds", "1e999"}, "--seconds needs a positive number"},
                      BadArgs{{"--frames", " 1"}, "--frames needs a whole number"},
                      BadArgs{{"--frames", "0x10"}, "--frames needs a whole number"},
                      BadArgs{{"--seed", "0x10"}, "--seed"},
                      BadArgs{{"--record"}, "--record needs a value"}, BadArgs{{"--replay", ""}, "--replay needs a value"},
                      // A replay is the recorded run: it cannot take input, a start or a length of its own.
                      BadArgs{{"--record", "a.rec", "--replay", "b.rec"}, "--record and --replay cannot be used together"},
                      BadArgs{{"--replay", "r.rec", "--input", "in.jsonl"}, "--replay cannot be used with --input"},
                      BadArgs{{"--replay", "r.rec", "--scene", "LEVEL3"}, "--replay cannot be used with --scene"},
                      BadArgs{{"--replay", "r.rec", "--frames", "10"}, "--replay cannot be used with --frames"},
                      BadArgs{{"--seconds", "1", "--replay", "r.rec"}, "--replay cannot be used with --seconds"},
                      BadArgs{{"--replay", "r.rec", "--seed", "1"}, "--replay cannot be used with --seed"},
                      BadArgs{{"--replay", "r.rec", "--lang", "de"}, "--replay cannot be used with --lang"},
                      BadArgs{{"--replay", "r.rec", "--autoplay"}, "--replay cannot be used with --autoplay"},
                      BadArgs{{"--replay", "r.rec", "--data-dir", "/tmp/d"}, "--replay cannot be used with --data-dir"}));

// --replay turns headless on by itself, while --record leaves it off unless asked. Of the outputs,
// --trace and --screenshot stay allowed with a replay, because they only observe the run.
TEST(Options, ARecordedRunTakesInputAndAReplayRunsHeadless) {
  ParseResult rec = parseOptions({"--input", "in.jsonl", "--record", "r.rec", "--autoplay", "--scene", "LEVEL3"});
  ASSERT_EQ(rec.error, "");
  EXPECT_EQ(rec.options.recordFile, "r.rec");
  EXPECT_FALSE(rec.options.headless) << "a window's game can be recorded";
  ParseResult play = parseOptions({"--replay", "r.rec", "--trace", "t.jsonl", "--screenshot", "s.png"});
  ASSERT_EQ(play.error, "");
  EXPECT_EQ(play.options.replayFile, "r.rec");
  EXPECT_TRUE(play.options.headless);
}

TEST(Options, PlainDecimalSecondsAreTaken) {
  for (const char* v : {"2", "0.5", "1e1", "3.25"}) {
    ParseResult r = parseOptions({"--seconds", v});
    // Stops the test before the optional below is dereferenced, which would be undefined if
    // parsing had failed. An exponent counts as plain decimal: "1e1" must give 10.
    ASSERT_EQ(r.error, "") << v;
    EXPECT_DOUBLE_EQ(*r.options.seconds, std::stod(v)) << v;
  }
}

// --seconds is missing from this list because it cannot be combined with --frames; the test above
// covers it.
TEST(Options, AcceptsTheDocumentedOptions) {
  ParseResult r = parseOptions({"--headless", "--scene", "LEVEL3", "--frames", "120", "--input", "in.jsonl", "--trace",
                                "t.jsonl", "--screenshot", "s.png", "--data-dir", "/tmp/d", "--lang", "ar", "--seed",
                                "42", "--autoplay"});
  ASSERT_EQ(r.error, "");
  const Options& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.scene, "LEVEL3");
  EXPECT_EQ(*o.frames, 120);
  EXPECT_EQ(o.inputFile, "in.jsonl");
  EXPECT_EQ(o.traceFile, "t.jsonl");
  EXPECT_EQ(o.screenshotFile, "s.png");
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.lang, "ar");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_TRUE(o.autoplay);
}

// A null xdg or home stands for a variable that is not set, and an empty string for one that is
// set to nothing. An empty expected path means that no folder could be worked out.
struct FolderCase {
  const char* dataDir;
  const char* xdg;
  const char* home;
  const char* expected;
};
// Streaming a null char pointer is undefined behaviour, so unset variables are printed as a word
// instead.
void PrintTo(const FolderCase& c, std::ostream* os) {
  *os << "xdg=" << (c.xdg ? c.xdg : "(unset)") << " home=" << (c.home ? c.home : "(unset)");
}
struct DataFolder : ::testing::TestWithParam<FolderCase> {};

// The two environment values are passed in as arguments, so the cases need not change the
// environment of the test process.
TEST_P(DataFolder, FollowsTheXdgRules) {
  Options o;
  o.dataDir = GetParam().dataDir;
  EXPECT_EQ(dataFolder(o, GetParam().xdg, GetParam().home).string(), GetParam().expected);
}

// The cases go down the order of precedence. A folder from the command line is used as it stands,
// with no game folder added: "/my/dir" stays "/my/dir". Next comes the XDG value with the game's
// folder appended, so "/x/data" gives "/x/data/vantrelo". An empty, unset or relative XDG value is
// ignored in favour of .local/share under the home folder, and with no home either the result is
// empty.
INSTANTIATE_TEST_SUITE_P(Options, DataFolder,
                         ::testing::Values(FolderCase{"/my/dir", "/x", "/home/p", "/my/dir"},
                                           FolderCase{"", "/x/data", "/home/p", "/x/data/vantrelo"},
                                           FolderCase{"", "", "/home/p", "/home/p/.local/share/vantrelo"},
                                           FolderCase{"", "relative/data", "/home/p", "/home/p/.local/share/vantrelo"},
                                           FolderCase{"", nullptr, "/home/p", "/home/p/.local/share/vantrelo"},
                                           FolderCase{"", nullptr, nullptr, ""}));

struct ScriptCase {
  const char* text;
  const char* error;  // empty: accepted
};
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.text; }
struct Script : ::testing::TestWithParam<ScriptCase> {};

TEST_P(Script, ChecksEveryLine) {
  std::istringstream in(std::string("{\"frame\":1,\"pointer\":\"up\"}\n") + GetParam().text + "\n");
  std::string error;
  auto s = InputScript::parse(in, "in.jsonl", error);
  if (*GetParam().error == 0) {
    EXPECT_TRUE(s.has_value()) << error;
  } else {
    EXPECT_FALSE(s.has_value());
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the message begins with the file name and line number.
    EXPECT_EQ(error.rfind("in.jsonl:2: ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
  }
}

// The limits are tested from both sides: an offset of exactly -1000 is accepted, while 1e39, which
// a float cannot hold, is refused. 1e400 is too large even for a double and has its own message. A
// move is accepted with no press before it, so lines are judged one at a time and not as a
// gesture. A line of blanks is accepted as well.
INSTANTIATE_TEST_SUITE_P(
    Input, Script,
    ::testing::Values(
        ScriptCase{R"({"frame":120,"pointer":"down","world":[-5.2,-1.0]})", ""},
        ScriptCase{R"({"frame":120,"pointer":"down","at":"birdWaitPosition"})", ""},
        ScriptCase{R"({"frame":125,"pointer":"move","offset":[-1.4,-0.4]})", ""},
        ScriptCase{R"({"t":2.5,"pointer":"move","screen":[600,300]})", ""},
        ScriptCase{R"({"frame":200,"key":"back"})", ""}, ScriptCase{R"({"frame":300,"pause":true})", ""},
        ScriptCase{R"({"frame":310,"click":"pause"})", ""},
        ScriptCase{R"({"frame":5,"touches":[[600,300],[700,300]]})", ""}, ScriptCase{R"({"frame":6,"touches":[]})", ""},
        ScriptCase{R"({"frame":7,"wheel":-1.25})", ""},
        ScriptCase{R"({"frame":7,"wheel":"up"})", "\"wheel\" must be a number of notches from -100 to 100"},
        ScriptCase{R"({"frame":7,"wheel":1e5})", "\"wheel\" must be a number"},
        ScriptCase{R"({"frame":7,"wheel":1,"world":[0,0]})", "a position only goes with \"pointer\""},
        // A recording's header starts the file; its lines mean nothing elsewhere.
        ScriptCase{R"({"recording":1,"build":"b","seed":1,"lang":"en","scene":"MainMenu"})", "must be the first line"},
        ScriptCase{R"({"content":"levels/LEVEL1.json","fnv1a64":"0123456789abcdef"})", "belongs to a recording"},
        ScriptCase{R"({"frame":60,"mark":"alive"})", "belongs to a recording"},
        ScriptCase{"   ", ""}, ScriptCase{R"({"frame":1,"pointer":"down"})", "needs"},
        ScriptCase{R"({"pointer":"up"})", "exactly one of \"frame\" and \"t\""},
        ScriptCase{R"({"frame":1,"t":2,"pointer":"up"})", "exactly one"},
        ScriptCase{R"({"frame":-1,"pointer":"up"})", "\"frame\""}, ScriptCase{R"({"frame":1.5,"pointer":"up"})", "\"frame\""},
        ScriptCase{R"({"frame":1,"pointer":"sideways"})", "sideways"},
        ScriptCase{R"({"frame":1,"pointer":"down","offset":[1,1]})", "offset"},
        ScriptCase{R"({"frame":1,"pointer":"down","world":[1]})", "two numbers"},
        ScriptCase{R"({"frame":1,"pointer":"down","world":[1,"a"]})", "two numbers"},
        ScriptCase{R"({"frame":1,"key":"enter"})", "\"key\" must be \"back\""},
        ScriptCase{R"({"frame":1,"pause":"yes"})", "true or false"}, ScriptCase{R"({"frame":1,"click":""})", "click"},
        ScriptCase{R"({"frame":1,"touches":[[1,2,3]]})", "two numbers"},
        ScriptCase{R"({"frame":1,"pointer":"up","key":"back"})", "exactly one of \"pointer\""},
        ScriptCase{R"({"frame":1,"pointr":"up"})", "unknown key \"pointr\""}, ScriptCase{R"({"frame":1,)", "not valid JSON"},
        ScriptCase{R"([1,2])", "JSON object"},
        // Numbers that would turn into infinities or send the ball where no step brings it back.
        ScriptCase{R"({"frame":1,"pointer":"down","world":[1e39,0]})", "\"world\" must lie within -1000 and 1000"},
        ScriptCase{R"({"frame":1,"pointer":"move","offset":[-1e30,0]})", "\"offset\" must lie within -1000 and 1000"},
        ScriptCase{R"({"frame":1,"pointer":"move","offset":[-1000,-1000]})", ""},
        ScriptCase{R"({"frame":1,"pointer":"down","screen":[600,1e7]})", "\"screen\" must lie within -20000 and 20000"},
        ScriptCase{R"({"frame":1,"touches":[[600,300],[1e300,1]]})", "must lie within"},
        ScriptCase{R"({"t":1e400,"pointer":"up"})", "a number is too large"}));

// Bytes the JSON parser would stop at or never see the end of.
struct RawCase {
  const char* name;
  // A std::string and not a char pointer, because the text may hold NUL bytes, at which a C string
  // would end.
  std::string text;
  const char* error;
};
// Prints the name alone, as the text can hold control bytes or run to 200000 characters.
void PrintTo(const RawCase& c, std::ostream* os) { *os << c.name; }
struct RawScript : ::testing::TestWithParam<RawCase> {};

TEST_P(RawScript, IsRefusedWithTheLineNumber) {
  std::istringstream in(GetParam().text);
  std::string error;
  EXPECT_FALSE(InputScript::parse(in, "in.jsonl", error).has_value());
  EXPECT_EQ(error.rfind("in.jsonl:2: ", 0), 0u) << error;
  EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// The lengths 55 and 29 count the whole literal, including the NUL; without them the string would
// be cut at that byte. They must be updated whenever the text changes. EndlessLine is all NUL
// bytes yet must be reported as too long, so the length limit has to act before the NUL check. The
// case names become test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Input, RawScript,
    ::testing::Values(
        RawCase{"NulAtTheEnd", std::string("{\"frame\":1,\"pointer\":\"up\"}\n{\"frame\":2,\"pointer\":\"up\"}\0\n", 55),
                "the line holds a NUL byte"},
        RawCase{"NulInside", std::string("\n{\"frame\":2,\0\"pointer\":\"up\"}\n", 29), "NUL byte"},
        RawCase{"ControlCharacter", "\n{\"frame\":2,\"pointer\":\"up\"}\x01\n", "control character"},
        RawCase{"EndlessLine", "\n" + std::string(200000, '\0'), "line is too long"},
        RawCase{"LongLineWithoutNewline", "\n{\"frame\":2" + std::string(100000, ' '), "line is too long"}),
    [](const ::testing::TestParamInfo<RawCase>& info) { return std::string(info.param.name); });

TEST(Input, LinesComeDueByFrameOrByUnscaledTime) {
  std::istringstream in("{\"frame\":2,\"key\":\"back\"}\n{\"t\":0.05,\"pointer\":\"up\"}\n");
  std::string error;
  auto s = InputScript::parse(in, "x", error);
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->due(0, 1.0 / 60).empty());
  EXPECT_TRUE(s->due(1, 2.0 / 60).empty());
  // The second argument is the time at which the frame ends. Frame 1 ends at about 0.033 s, too
  // early for the line at 0.05 s; frame 2 ends at 3/60 = 0.05 s, and a line whose time equals the
  // end is already due.
  auto d = s->due(2, 3.0 / 60);
  ASSERT_EQ(d.size(), 2u) << "frame 2 ends at 0.05 s, so both lines apply";
  // Lines due in the same frame come in file order, and their numbers start at 1.
  EXPECT_EQ(d[0]->lineNo, 1);
  EXPECT_TRUE(s->due(3, 4.0 / 60).empty()) << "each line applies once";
  EXPECT_TRUE(s->finished());
}

}  // namespace

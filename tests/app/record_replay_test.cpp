// Recording a game (--record) and playing it again (--replay): the replay's trace is the
// recorded run's, byte for byte, and a recording that this build or these files cannot play
// faithfully is refused in one line.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include <nlohmann/json.hpp>

#include "RunGame.h"
#include "app/ContentFiles.h"
#include "app/Game.h"
#include "app/GameScenes.h"
#include "app/InputScript.h"
#include "app/Runner.h"
#include "core/Global.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Context.h"
#include "platform/device/SystemLanguage.h"
#include "platform/engine/SdlPainter.h"

namespace {

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) out.push_back(line);
  return out;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

std::vector<std::string> scenesOf(const std::string& trace) {
  std::vector<std::string> out;
  for (const std::string& l : linesOf(trace)) {
    auto j = nlohmann::json::parse(l);
    if (j["ev"] == "scene") out.push_back(j["name"]);
  }
  return out;
}

// The trace's lines before frame `frames` (what a run of that many frames had written before
// its end line).
std::vector<std::string> before(const std::string& trace, long long frames) {
  std::vector<std::string> out;
  for (const std::string& l : linesOf(trace)) {
    auto j = nlohmann::json::parse(l);
    if (j["frame"].get<long long>() < frames && j["ev"] != "end") out.push_back(l);
  }
  return out;
}

struct RecordReplay : RunFolder {
  // A recorded run's trace and recording, and the trace of its replay.
  void recordAndReplay(std::vector<std::string> args, std::string& recorded, std::string& replayed) {
    for (const char* a : {"--record", "rec.jsonl", "--trace", "recorded.jsonl", "--data-dir", "data"})
      args.push_back(a[0] == '-' ? a : p(a));
    Result r = runGame(args);
    ASSERT_EQ(r.code, 0) << r.err;
    // The replay must not lean on, or leave anything in, the data folder of the machine it runs on.
    Result again = runGame({"--replay", p("rec.jsonl"), "--trace", p("replayed.jsonl")},
                           {{"HOME", p("home")}, {"XDG_DATA_HOME", "", true}});
    ASSERT_EQ(again.code, 0) << again.err;
    // Only the picture cache, which any run may fill, may appear in the replaying machine's home.
    if (fs::exists(dir / "home")) {
      for (const auto& e : fs::recursive_directory_iterator(dir / "home"))
        EXPECT_TRUE(fs::relative(e.path(), dir / "home").string().starts_with(".cache"))
            << "a replay saves nothing: " << e.path();
    }
    recorded = slurp(dir / "recorded.jsonl");
    replayed = slurp(dir / "replayed.jsonl");
  }
};

// ------------------------------------------------------------------ a session replays exactly

struct SessionCase {
  const char* name;
  std::vector<std::string> args;
  std::string script;
  std::vector<std::string> scenes;  // the scenes the session goes through
};
void PrintTo(const SessionCase& c, std::ostream* os) { *os << c.name; }
struct Sessions : RecordReplay, ::testing::WithParamInterface<SessionCase> {};

TEST_P(Sessions, ReplayToTheSameTraceByteForByte) {
  const SessionCase& c = GetParam();
  write("in.jsonl", c.script);
  // A player with some progress already: the replay starts from the same saved keys.
  fs::create_directories(dir / "data");
  write("data/prefs.json", R"({"Coins":250,"SOUND":1})");
  std::vector<std::string> args = c.args;
  args.insert(args.end(), {"--headless", "--input", p("in.jsonl")});
  std::string recorded, replayed;
  recordAndReplay(args, recorded, replayed);
  ASSERT_FALSE(recorded.empty());
  EXPECT_EQ(scenesOf(recorded), c.scenes);
  nlohmann::json end = nlohmann::json::parse(linesOf(recorded).back());
  EXPECT_GE(end["prefs"].value("level1", 0), 1) << "level 1 was won";
  EXPECT_GE(end["prefs"].value("level2", 0), 1) << "level 2 was won";
  EXPECT_EQ(recorded, replayed);
}

// From the splash through the menu into the nature world, past the how-to-play card, level 1
// won by a pull (its grab timed by the clock), on to level 2 by its won panel, the pause button
// and resume, a zoom by the wheel, level 2 won by a pull, a trip to the background and back, and
// the back key to the level selection.
const char* kPlayerSession = R"({"frame":220,"click":"showWorldSelection"}
{"frame":280,"click":"PlayGame:N"}
{"frame":320,"click":"PlayGame:1"}
{"frame":360,"click":"doneSelected"}
{"t":6.67,"pointer":"down","at":"birdWaitPosition"}
{"frame":404,"pointer":"move","offset":[-0.6,-0.18]}
{"frame":408,"pointer":"move","offset":[-1.226,-0.356]}
{"frame":412,"pointer":"up"}
{"frame":900,"click":"NextLevel"}
{"frame":1010,"click":"pause"}
{"frame":1040,"click":"resume"}
{"frame":1050,"wheel":-1.5}
{"frame":1060,"wheel":1.5}
{"frame":1100,"pointer":"down","at":"birdWaitPosition"}
{"frame":1106,"pointer":"move","offset":[-1.35,-0.3]}
{"frame":1112,"pointer":"up"}
{"frame":1400,"pause":true}
{"frame":1430,"pause":false}
{"frame":1500,"key":"back"}
)";

INSTANTIATE_TEST_SUITE_P(
    App, Sessions,
    ::testing::Values(SessionCase{"AScriptedPlayer",
                                  {"--frames", "1800"},
                                  kPlayerSession,
                                  {"Splash", "MainMenu", "LEVEL_SELECT_new", "LEVEL1", "LEVEL2", "LEVEL_SELECT_new"}},
                      // The bot's throws are input like a player's: the recording holds them, and the replay
                      // needs no bot.
                      SessionCase{"TheBot",
                                  {"--frames", "1600", "--autoplay", "--seed", "7", "--lang", "de"},
                                  R"({"frame":220,"click":"showWorldSelection"}
{"frame":280,"click":"PlayGame:N"}
{"frame":320,"click":"PlayGame:1"}
{"frame":900,"click":"NextLevel"}
{"frame":1500,"click":"GoBack"}
)",
                                  {"Splash", "MainMenu", "LEVEL_SELECT_new", "LEVEL1", "LEVEL2", "LEVEL_SELECT_new"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordReplay, ARecordingIsAScriptThatInputTakesAsItIs) {
  write("in.jsonl",
        "{\"frame\":200,\"pointer\":\"down\",\"at\":\"birdWaitPosition\"}\n"
        "{\"frame\":205,\"pointer\":\"move\",\"offset\":[-1.4,-0.4]}\n{\"frame\":210,\"pointer\":\"up\"}\n");
  Result r = runGame({"--headless", "--scene", "LEVEL3", "--frames", "300", "--input", p("in.jsonl"), "--record",
                      p("rec.jsonl"), "--trace", p("a.jsonl"), "--data-dir", p("da")});
  ASSERT_EQ(r.code, 0) << r.err;
  // The recording's header and marks are skipped; its input lines play the same game.
  r = runGame({"--headless", "--scene", "LEVEL3", "--frames", "300", "--input", p("rec.jsonl"), "--trace", p("b.jsonl"),
               "--data-dir", p("db")});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(slurp(dir / "a.jsonl").find("\"src\":\"Bird1\""), std::string::npos) << "the ball was thrown";
  EXPECT_EQ(slurp(dir / "a.jsonl"), slurp(dir / "b.jsonl"));

  // What the recording says, in the form a developer reads it.
  const std::vector<std::string> rec = linesOf(slurp(dir / "rec.jsonl"));
  auto head = nlohmann::json::parse(rec.front());
  EXPECT_EQ(head["recording"], 1);
  EXPECT_EQ(head["scene"], "LEVEL3");
  EXPECT_EQ(head["seed"], 1);
  EXPECT_FALSE(head["build"].get<std::string>().empty());
  EXPECT_NE(
      std::find(rec.begin(), rec.end(),
                "{\"content\":\"levels/LEVEL3.json\",\"fnv1a64\":\"" +
                    app::hashText(app::fnv1a64(slurp(fs::path(VANTRELO_SOURCE_DIR) / "content/levels/LEVEL3.json"))) +
                    "\"}"),
      rec.end());
  EXPECT_NE(std::find(rec.begin(), rec.end(), "{\"frame\":210,\"pointer\":\"up\"}"), rec.end());
  EXPECT_NE(std::find(rec.begin(), rec.end(), "{\"frame\":240,\"mark\":\"alive\"}"), rec.end());
  EXPECT_EQ(rec.back(), "{\"frame\":300,\"mark\":\"end\"}");
}

// The language comes from the locale of the machine that recorded, not of the one replaying.
TEST_F(RecordReplay, AReplayShowsTheTextsInTheRecordedLanguage) {
  auto record = [&](const char* language, const char* rec, const char* trace) {
    Result r = runGame({"--headless", "--scene", "LEVEL1", "--frames", "30", "--record", p(rec), "--trace", p(trace),
                        "--data-dir", p(language)},
                       {{"LANGUAGE", language}, {"LC_ALL", "", true}});
    ASSERT_EQ(r.code, 0) << r.err;
  };
  record("de_DE", "de.rec", "de.jsonl");
  record("fr", "fr.rec", "fr.jsonl");
  ASSERT_NE(slurp(dir / "de.jsonl"), slurp(dir / "fr.jsonl")) << "the level shows texts of its language";
  EXPECT_EQ(nlohmann::json::parse(linesOf(slurp(dir / "de.rec")).front())["lang"], "de");
  Result r = runGame({"--replay", p("de.rec"), "--trace", p("replay.jsonl")}, {{"LANGUAGE", "fr"}});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(slurp(dir / "replay.jsonl"), slurp(dir / "de.jsonl"));
}

TEST(RecordedLanguage, EveryLanguageReadsBackAsItWas) {
  using device::SystemLanguage;
  for (int i = 0; i <= static_cast<int>(SystemLanguage::Other); ++i) {
    const auto language = static_cast<SystemLanguage>(i);
    // No locale set and a language the game does not know are alike to the game.
    const SystemLanguage expected = language == SystemLanguage::Unknown ? SystemLanguage::Other : language;
    EXPECT_EQ(device::languageOfCode(device::codeOf(language)), expected) << device::codeOf(language);
  }
}

// ------------------------------------------------------------------ what a replay refuses

struct RefusalCase {
  const char* name;
  // Changes the content folder copy the replay runs on, or the recording's text.
  std::function<void(const fs::path& content, std::string& recording)> change;
  const char* says;  // empty: the replay runs
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
struct Refusals : RecordReplay, ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusals, NameWhatDiffersInOneLine) {
  Result r = runGame(
      {"--headless", "--scene", "MainMenu", "--frames", "30", "--record", p("rec.jsonl"), "--data-dir", p("data")});
  ASSERT_EQ(r.code, 0) << r.err;
  fs::copy(fs::path(VANTRELO_SOURCE_DIR) / "content", dir / "content", fs::copy_options::recursive);
  std::string recording = slurp(dir / "rec.jsonl");
  GetParam().change(dir / "content", recording);
  write("rec.jsonl", recording);

  r = runGame({"--replay", p("rec.jsonl"), "--trace", p("t.jsonl")}, {{"VANTRELO_CONTENT", p("content")}});
  if (*GetParam().says == 0) {
    EXPECT_EQ(r.code, 0) << r.err;
    return;
  }
  EXPECT_EQ(r.code, 2) << r.err;
  EXPECT_EQ(r.err.rfind("vantrelo: " + p("rec.jsonl") + ": ", 0), 0u) << r.err;
  EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

void append(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::app) << text; }

INSTANTIATE_TEST_SUITE_P(
    App, Refusals,
    ::testing::Values(
        RefusalCase{"TheSameFiles", [](const fs::path&, std::string&) {}, ""},
        // One blank more is another file: the level might play the same, but nothing proves it.
        RefusalCase{"ALevelChanged", [](const fs::path& c, std::string&) { append(c / "levels/LEVEL2.json", "\n"); },
                    "was recorded with other level files (levels/LEVEL2.json has changed); replay it on the files it "
                    "was made with"},
        RefusalCase{"ATimedLayoutIsMissing",
                    [](const fs::path& c, std::string&) { fs::remove(c / "timed/TIMED3.json"); },
                    "(timed/TIMED3.json is missing)"},
        RefusalCase{
            "ALevelIsNew",
            [](const fs::path& c, std::string&) { fs::copy_file(c / "levels/LEVEL1.json", c / "levels/LEVEL37.json"); },
            "(levels/LEVEL37.json is new)"},
        RefusalCase{"TheSettingsAndTextsChanged",
                    [](const fs::path& c, std::string&) {
                      append(c / "texts.json", " ");
                      append(c / "ads.json", " ");
                    },
                    "(ads.json has changed, and 1 more)"},
        // Only the bot reads the stored plans, and a replay plays the bot's recorded input.
        RefusalCase{"APlanChanged", [](const fs::path& c, std::string&) { append(c / "levels/LEVEL2.plan", "\n"); },
                    ""},
        RefusalCase{"AnotherBuild",
                    [](const fs::path&, std::string& rec) {
                      auto head = nlohmann::ordered_json::parse(rec.substr(0, rec.find('\n')));
                      head["build"] = "0.0.9 0123456789ab";
                      rec = head.dump() + rec.substr(rec.find('\n'));
                    },
                    "was recorded by build '0.0.9 0123456789ab', and this is build '"}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ a damaged recording

struct DamageCase {
  const char* name;
  // Damages the recording's lines; returns the number of the line the error must name.
  std::function<size_t(std::vector<std::string>&)> damage;
  const char* says;
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
struct Damaged : RecordReplay, ::testing::WithParamInterface<DamageCase> {};

TEST_P(Damaged, NamesTheLineAndTheProblem) {
  write("in.jsonl", "{\"frame\":10,\"pointer\":\"down\",\"screen\":[640,360]}\n{\"frame\":12,\"pointer\":\"up\"}\n");
  Result r = runGame({"--headless", "--scene", "MainMenu", "--frames", "130", "--input", p("in.jsonl"), "--record",
                      p("rec.jsonl"), "--data-dir", p("data")});
  ASSERT_EQ(r.code, 0) << r.err;
  std::vector<std::string> lines = linesOf(slurp(dir / "rec.jsonl"));
  const size_t lineNo = GetParam().damage(lines);
  write("rec.jsonl", joined(lines));
  r = runGame({"--replay", p("rec.jsonl")});
  EXPECT_EQ(r.code, 2) << r.err;
  EXPECT_EQ(r.err.rfind("vantrelo: " + p("rec.jsonl") + ":" + std::to_string(lineNo) + ": ", 0), 0u) << r.err;
  EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

size_t lineWith(const std::vector<std::string>& lines, const std::string& part) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find(part) != std::string::npos) return i;
  ADD_FAILURE() << "no line holds " << part;
  return 0;
}

INSTANTIATE_TEST_SUITE_P(
    App, Damaged,
    ::testing::Values(
        DamageCase{"ALineCutShort",
                   [](std::vector<std::string>& l) {
                     size_t i = lineWith(l, "\"pointer\":\"down\"");
                     l[i].resize(l[i].size() / 2);
                     return i + 1;
                   },
                   "not valid JSON"},
        DamageCase{"TheHeaderMoved",
                   [](std::vector<std::string>& l) {
                     std::swap(l[0], l[1]);
                     return size_t{1};
                   },
                   "this line belongs to a recording, which starts with its \"recording\" line"},
        DamageCase{"AnotherFormOfRecording",
                   [](std::vector<std::string>& l) {
                     l[0].replace(l[0].find("\"recording\":1"), 13, "\"recording\":2");
                     return size_t{1};
                   },
                   "\"recording\" must be 1"},
        DamageCase{"ABadHash",
                   [](std::vector<std::string>& l) {
                     size_t i = lineWith(l, "\"content\"");
                     l[i] = "{\"content\":\"texts.json\",\"fnv1a64\":\"12AB\"}";
                     return i + 1;
                   },
                   "\"fnv1a64\" must be 16 lowercase hexadecimal digits"},
        DamageCase{"ASavedKeyTwice",
                   [](std::vector<std::string>& l) {
                     l.insert(l.begin() + 1, {"{\"pref\":\"Coins\",\"value\":5}", "{\"pref\":\"Coins\",\"value\":6}"});
                     return size_t{3};
                   },
                   "the saved key \"Coins\" appears twice"},
        DamageCase{"AnUnknownMark",
                   [](std::vector<std::string>& l) {
                     size_t i = lineWith(l, "\"mark\":\"alive\"");
                     l[i] = "{\"frame\":60,\"mark\":\"sleepy\"}";
                     return i + 1;
                   },
                   "\"mark\" must be \"alive\" or \"end\""},
        DamageCase{"InputAfterTheEnd",
                   [](std::vector<std::string>& l) {
                     l.push_back("{\"frame\":131,\"pointer\":\"up\"}");
                     return l.size();
                   },
                   "the recording goes on after its end mark"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordReplay, AScriptThatIsNotARecordingIsRefused) {
  write("in.jsonl", "{\"frame\":1,\"pointer\":\"up\"}\n");
  Result r = runGame({"--replay", p("in.jsonl")});
  EXPECT_EQ(r.code, 2) << r.err;
  EXPECT_EQ(r.err, "vantrelo: " + p("in.jsonl") + ": not a recording (its first line is not a \"recording\" line)\n");
}

// ------------------------------------------------------------------ a crash keeps the recording

// A recording cut where a crash would leave it (after a second's mark, nothing more) replays up
// to a second past that mark, exactly as the full run played those frames.
TEST_F(RecordReplay, ARecordingWithoutItsEndReplaysPastItsLastMark) {
  write("in.jsonl", kPlayerSession);
  Result r = runGame({"--headless", "--frames", "1200", "--input", p("in.jsonl"), "--record", p("rec.jsonl"), "--trace",
                      p("full.jsonl"), "--data-dir", p("data")});
  ASSERT_EQ(r.code, 0) << r.err;
  std::vector<std::string> lines = linesOf(slurp(dir / "rec.jsonl"));
  lines.resize(lineWith(lines, "{\"frame\":480,\"mark\":\"alive\"}") + 1);
  write("cut.jsonl", joined(lines));
  r = runGame({"--replay", p("cut.jsonl"), "--trace", p("cut-trace.jsonl")});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string cut = slurp(dir / "cut-trace.jsonl");
  EXPECT_EQ(nlohmann::json::parse(linesOf(cut).back())["frame"], 540);
  EXPECT_EQ(before(cut, 540), before(slurp(dir / "full.jsonl"), 540));
}

// The game killed in the middle of a windowed run (paced at real time under SDL's dummy
// driver): what it wrote is a whole recording up to its last frame, and it replays.
TEST_F(RecordReplay, AGameKilledMidRunLeavesARecordingThatReplays) {
  std::vector<std::string> all{VANTRELO_BINARY, "--scene",      "LEVEL1",     "--frames", "100000",
                               "--record",      p("rec.jsonl"), "--data-dir", p("data")};
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> vars;
  for (char** e = environ; *e; ++e) vars.push_back(*e);
  vars.push_back("SDL_VIDEODRIVER=dummy");
  vars.push_back("SDL_AUDIODRIVER=dummy");
  std::vector<char*> envp;
  for (auto& v : vars) envp.push_back(v.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, all[0].c_str(), &fa, nullptr, argv.data(), envp.data()), 0);
  posix_spawn_file_actions_destroy(&fa);
  // Until the game has been seen alive at a second's mark twice (a minute at most, on a busy machine).
  for (int i = 0; i < 6000 && slurp(dir / "rec.jsonl").find("{\"frame\":120,\"mark\":\"alive\"}") == std::string::npos;
       ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the game was still running when killed";

  std::string error;
  auto rec = app::InputScript::load(p("rec.jsonl"), error);
  ASSERT_TRUE(rec) << error;
  ASSERT_TRUE(rec->recording());
  EXPECT_FALSE(rec->recording()->endFrame);
  const long long alive = rec->recording()->lastAlive;
  EXPECT_GE(alive, 120);
  Result r = runGame({"--replay", p("rec.jsonl"), "--trace", p("t.jsonl")});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(nlohmann::json::parse(linesOf(slurp(dir / "t.jsonl")).back())["frame"], alive + 60);
}

// ------------------------------------------------------------------ a windowed game

// A player at a window (SDL's dummy driver, with the events a mouse and the window manager
// would send): the ball pulled and thrown with the mouse, a zoom by the wheel, the window
// minimised and restored. The headless replay gives the windowed run's trace.
TEST_F(RecordReplay, AWindowedGameReplaysHeadless) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  app::Options o;
  o.scene = "LEVEL3";
  o.frames = 360;
  o.recordFile = p("rec.jsonl");
  o.traceFile = p("window.jsonl");
  o.dataDir = p("data");
  app::Runner runner(o);
  runner.registerScenes = app::registerGameScenes;
  runner.globals = [] { return Global::toJson(); };
  SDL_Point ball{};
  runner.beforeFrame = [&](engine::Context& ctx) {
    const long long f = ctx.time().frameCount;
    SDL_Window* window = SDL_GetMouseFocus() ? SDL_GetMouseFocus() : SDL_GetWindowFromID(1);
    int w = 1280, h = 720;
    if (window) SDL_GetWindowSize(window, &w, &h);
    auto toWindow = [&](engine::Vec2 world) {
      engine::Vec2 ref = engine::Camera::main(ctx)->worldToScreenPoint({world.x, world.y, 0}).xy();
      engine::Vec2 px = engine::Letterbox::fit(w, h).toOutput(ref);
      return SDL_Point{static_cast<int>(px.x), static_cast<int>(px.y)};
    };
    SDL_Event e{};
    if (f == 200) {
      engine::GameObject* wait = ctx.find("birdWaitPosition");
      ASSERT_NE(wait, nullptr);
      engine::Vec2 at = wait->transform().position().xy();
      ball = toWindow(at);
      e.type = SDL_MOUSEBUTTONDOWN;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = ball.x;
      e.button.y = ball.y;
      SDL_PushEvent(&e);
    } else if (f > 200 && f <= 208) {
      // Drawn back and down, a little further each frame.
      e.type = SDL_MOUSEMOTION;
      e.motion.x = ball.x - static_cast<int>((f - 200) * 9);
      e.motion.y = ball.y + static_cast<int>((f - 200) * 3);
      SDL_PushEvent(&e);
    } else if (f == 210) {
      e.type = SDL_MOUSEBUTTONUP;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = ball.x - 72;
      e.button.y = ball.y + 24;
      SDL_PushEvent(&e);
    } else if (f == 260) {
      e.type = SDL_MOUSEWHEEL;
      e.wheel.y = -1;
      e.wheel.preciseY = -1;
      SDL_PushEvent(&e);
    } else if (f == 280 || f == 310) {
      e.type = SDL_WINDOWEVENT;
      e.window.event = f == 280 ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED;
      e.window.windowID = window ? SDL_GetWindowID(window) : 1;
      SDL_PushEvent(&e);
    }
  };
  ASSERT_EQ(runner.run(), 0);

  const std::string recording = slurp(dir / "rec.jsonl");
  EXPECT_NE(recording.find("\"pointer\":\"down\",\"screen\""), std::string::npos) << recording;
  EXPECT_NE(recording.find("\"wheel\":-1}"), std::string::npos) << recording;
  EXPECT_NE(recording.find("{\"frame\":281,\"pause\":true}"), std::string::npos) << recording;
  EXPECT_NE(recording.find("{\"frame\":311,\"pause\":false}"), std::string::npos) << recording;
  const std::string window = slurp(dir / "window.jsonl");
  EXPECT_NE(window.find("\"src\":\"Bird1\""), std::string::npos) << "the ball was thrown";

  // Replayed in this very process, whose build made the recording.
  ASSERT_EQ(app::playGame({"--replay", p("rec.jsonl"), "--trace", p("replay.jsonl")}), 0);
  EXPECT_EQ(window, slurp(dir / "replay.jsonl"));
}

// ------------------------------------------------------------------ the content hash

TEST(ContentHash, IsFnv1a64OfTheBytes) {
  // The published FNV-1a test values.
  EXPECT_EQ(app::fnv1a64(""), 0xcbf29ce484222325ULL);
  EXPECT_EQ(app::fnv1a64("a"), 0xaf63dc4c8601ec8cULL);
  EXPECT_EQ(app::fnv1a64("foobar"), 0x85944171f73967e8ULL);
  EXPECT_EQ(app::hashText(0xaf63dc4c8601ec8cULL), "af63dc4c8601ec8c");
  EXPECT_EQ(app::hashText(1), "0000000000000001");
}

}  // namespace

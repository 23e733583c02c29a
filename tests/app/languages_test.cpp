// The languages as a player meets them: the real game headless, its language from the locale or
// --lang, read from the trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <ostream>

#include "RunGame.h"

namespace {

using Json = nlohmann::json;

// The locale as a desktop sets it; everything else about the locale is cleared.
std::vector<EnvChange> locale(const std::string& lang) {
  // By convention these three take precedence over LANG, so a value left over from the machine
  // running the tests could decide the language instead.
  std::vector<EnvChange> env{{"LANGUAGE", "", true}, {"LC_ALL", "", true}, {"LC_MESSAGES", "", true}};
  // An empty `lang` removes LANG altogether instead of setting it to an empty value.
  env.push_back(lang.empty() ? EnvChange{"LANG", "", true} : EnvChange{"LANG", lang});
  return env;
}

// Fixture for tests that start the game once and read what it showed: run() collects the trace as
// parsed events, and the text helpers search them by object name.
struct LanguageRun : ::testing::Test {
  fs::path dir;
  std::vector<Json> trace;

  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A parameterized test's name holds a slash, as in
    // "ShowTheWordOfTheDeviceLanguage/GermanDevice". Left in, it would make a nested folder, and
    // TearDown would remove only the inner one.
    for (char& c : name)
      if (c == '/') c = '_';
    dir = fs::temp_directory_path() / ("vantrelo-lang-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Events are appended to `trace` and the data folder is kept between calls, so a second run
  // within one test would add to the first one's events and start from its saved data. The caller
  // checks the exit code.
  Result run(const std::string& scene, int frames, const std::string& input, std::vector<std::string> extra,
             const std::vector<EnvChange>& env) {
    std::ofstream(dir / "in.jsonl") << input;
    const std::string t = (dir / "t.jsonl").string();
    std::vector<std::string> args{"--headless",
                                  "--scene",
                                  scene,
                                  "--frames",
                                  std::to_string(frames),
                                  "--input",
                                  (dir / "in.jsonl").string(),
                                  "--trace",
                                  t,
                                  "--data-dir",
                                  (dir / "data").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    Result r = runGame(args, env);
    std::ifstream in(t);
    for (std::string line; std::getline(in, line);) trace.push_back(Json::parse(line));
    return r;
  }
  // Every text the label showed, in order.
  std::vector<std::string> textsOf(const std::string& obj) const {
    std::vector<std::string> out;
    // The events are const here, so operator[] needs the key to exist. Testing "ev" first means
    // "obj" and "text" are looked up only in text events.
    for (const Json& j : trace)
      if (j["ev"] == "text" && j["obj"] == obj) out.push_back(j["text"]);
    return out;
  }
  std::string lastTextOf(const std::string& obj) const {
    auto all = textsOf(obj);
    return all.empty() ? "(never shown)" : all.back();
  }
};

struct DeviceCase {
  const char* name;
  std::string lang;     // LANG
  std::string cmdLine;  // --lang, or empty
  std::string worldLabel;
};
void PrintTo(const DeviceCase& c, std::ostream* os) { *os << c.name; }
// WithParamInterface adds the parameter to the same fixture that the plain TEST_F tests below use.
struct WorldCards : LanguageRun, ::testing::WithParamInterface<DeviceCase> {};

TEST_P(WorldCards, ShowTheWordOfTheDeviceLanguage) {
  const DeviceCase& c = GetParam();
  std::vector<std::string> extra;
  // Without --lang the locale alone decides.
  if (!c.cmdLine.empty()) extra = {"--lang", c.cmdLine};
  Result r = run("MainMenu", 5, "", extra, locale(c.lang));
  ASSERT_EQ(r.code, 0) << r.err;
  for (const char* card : {"natureWorldBottomText", "desertWorldBottomText", "snowyWorldBottomText"})
    EXPECT_EQ(lastTextOf(card), c.worldLabel) << card;
  // The world names are English in every language.
  EXPECT_EQ(lastTextOf("natureWorldTopText"), "Africa");
}

// Only the bare "zh" gives the Chinese word; the locales with a region, zh_CN and zh_TW, give
// English, as Korean does. The last two cases set a locale and --lang against each other, and
// --lang wins: de_DE with "ru" shows the Russian word. The names become part of the test names, so
// they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Devices, WorldCards,
    ::testing::Values(DeviceCase{"KoreanDeviceGetsEnglish", "ko_KR.UTF-8", "", "World"},
                      DeviceCase{"SimplifiedChineseDeviceGetsEnglish", "zh_CN.UTF-8", "", "World"},
                      DeviceCase{"TraditionalChineseDeviceGetsEnglish", "zh_TW.UTF-8", "", "World"},
                      DeviceCase{"GeneralChineseDevice", "zh", "", "世界"},
                      DeviceCase{"GermanDevice", "de_DE.UTF-8", "", "Welt"}, DeviceCase{"NoLocale", "", "", "World"},
                      DeviceCase{"CommandLineOverTheLocale", "de_DE.UTF-8", "ru", "Мир"},
                      DeviceCase{"CommandLineChinese", "ko_KR.UTF-8", "zh", "世界"}),
    [](const auto& info) { return std::string(info.param.name); });

// Five throws backwards over the slingshot: the balls are used up and the level is lost.
std::string throwsThatMiss() {
  // Each throw is three lines: press at f, pull at f + 5, release at f + 10. With f at 200, 500,
  // 800, 1100 and 1400 the last release is in frame 1410, which leaves 390 of the test's 1800
  // frames for the loss to show.
  std::string in;
  for (int i = 0, f = 200; i < 5; ++i, f += 300)
    in += "{\"frame\":" + std::to_string(f) + ",\"pointer\":\"down\",\"at\":\"birdWaitPosition\"}\n" +
          "{\"frame\":" + std::to_string(f + 5) + ",\"pointer\":\"move\",\"offset\":[1.2,1.0]}\n" +
          "{\"frame\":" + std::to_string(f + 10) + ",\"pointer\":\"up\"}\n";
  return in;
}

struct LostCase {
  const char* lang;
  std::string title;
};
void PrintTo(const LostCase& c, std::ostream* os) { *os << c.lang; }
struct ShotsUsedUp : LanguageRun, ::testing::WithParamInterface<LostCase> {};

TEST_P(ShotsUsedUp, TitleIsTheFailedTitleOfTheLanguage) {
  Result r = run("LEVEL2", 1800, throwsThatMiss(), {"--lang", GetParam().lang}, locale("en_US.UTF-8"));
  ASSERT_EQ(r.code, 0) << r.err;
  // Before any loss the title is the English one, whatever the language; the loss writes the
  // language's own.
  const auto titles = textsOf("gameFailedMsg");
  // The front() and back() below need at least one entry. In a run that ends in a loss the first
  // is the title from before it and the last the one the loss wrote.
  ASSERT_GE(titles.size(), 1u);
  EXPECT_EQ(titles.front(), "Level Failed !");
  EXPECT_EQ(titles.back(), GetParam().title);
  // In the English case both titles are the same, so they cannot show that the level was lost; the
  // panel's switching on does.
  EXPECT_NE(
      std::find_if(trace.begin(), trace.end(),
                   [](const Json& j) { return j["ev"] == "active" && j["obj"] == "gameFailed" && j["on"] == true; }),
      trace.end())
      << "the lost panel never opened";
}

INSTANTIATE_TEST_SUITE_P(Languages, ShotsUsedUp,
                         ::testing::Values(LostCase{"en", "Level Failed !"}, LostCase{"de", "Level gescheitert"},
                                           LostCase{"ar", "فشل المستوى"}),
                         [](const auto& info) { return std::string(info.param.lang); });

// The locale is English, so Turkish words can only come from --lang.
TEST_F(LanguageRun, TurkishHowToPlayTitle) {
  Result r = run("LEVEL1", 5, "", {"--lang", "tr"}, locale("en_US.UTF-8"));
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(lastTextOf("howToPlay"), "Seviye Temizlendi");
}

// The comparison is exact, line breaks and the space after one of them included.
TEST_F(LanguageRun, OffersTakeTheLanguagesWords) {
  Result r = run("LEVEL2", 5, "", {"--lang", "ja"}, locale("en_US.UTF-8"));
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(lastTextOf("skipLevelText"), "レベルをスキップするために\nビデオを見る");
  EXPECT_EQ(lastTextOf("rewardPrompt"), "ビデオを見る\n 遊び続けるために..");
}

// A translator's slip in the texts file: one error naming the file and the place, and the game
// plays on in English.
TEST_F(LanguageRun, BadTextsFileIsReportedAndTheGameGoesOnInEnglish) {
  // The slip is made in a copy within the test's own folder, so the source tree stays as it is;
  // VANTRELO_CONTENT points the game at the copy.
  const fs::path content = dir / "content";
  fs::copy(fs::path(VANTRELO_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
  std::string texts = slurp(content / "texts.json");
  const std::string from = "\"German\": \"Welt\",";
  // Guards the replace below, which would throw if the entry were not found, for instance after a
  // change of spacing in the texts file.
  ASSERT_NE(texts.find(from), std::string::npos);
  // The word becomes a list holding the word. The file is still valid JSON, so the error can name
  // the exact entry and not just a failed parse.
  texts.replace(texts.find(from), from.size(), "\"German\": [\"Welt\"],");
  std::ofstream(content / "texts.json", std::ios::binary | std::ios::trunc) << texts;

  // A German locale makes the fallback visible: with the file intact the card would read "Welt".
  std::vector<EnvChange> env = locale("de_DE.UTF-8");
  env.push_back({"VANTRELO_CONTENT", content.string()});
  Result r = run("MainMenu", 5, "", {}, env);
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string expected =
      (content / "texts.json").string() +
      ": /texts/WorldLabel/German: must be a text in double quotes; the texts are shown in English";
  // Checks the wording of each error and then their number, so a second report of the same slip
  // fails as well.
  int errors = 0;
  for (const Json& j : trace)
    if (j["ev"] == "log" && j["level"] == "error") {
      ++errors;
      EXPECT_EQ(j["text"], expected);
    }
  EXPECT_EQ(errors, 1);
  // The player must see the message without a trace, so it has to reach stderr too.
  EXPECT_NE(r.err.find(expected), std::string::npos) << r.err;
  EXPECT_EQ(lastTextOf("natureWorldBottomText"), "World");
}

}  // namespace

// Analytics events: exact names and parameters in the trace and in analytics.jsonl, and a data
// folder that cannot be written never stops the game.
#include "platform/analytics/Analytics.h"

#include <functional>
#include <ostream>

#include "ServicesTestSupport.h"
#include "platform/analytics/Events.h"

namespace {

using analytics::Analytics;
using analytics::Events;
using nlohmann::json;

// Sends analytics events through the Events helpers or straight to Analytics, then reads them back
// from the trace and from the JSON-lines file. The parameterised cases pin each helper's exact
// name and single parameter. The later tests cover the file itself: appending, having no folder
// set, and folders that cannot be written, where the trace goes on and warnings are held back. A
// data folder must be set before an event is sent for that event to reach a file.
struct EventCase {
  const char* label;
  std::function<void(engine::Context&)> send;
  std::string name;
  std::string param;
  json value;
};
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.label; }

class AnalyticsEventTest : public ServicesTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(AnalyticsEventTest, TraceAndFileCarryTheExactNameAndParameter) {
  const EventCase& c = GetParam();
  // The events report what they are given, never what happens to be in Global.
  Global::world = "X";
  // Neither value is a world or level used by the cases below, so an event that read Global would
  // not match its expectation.
  Global::currentLevel = 99;
  // Nothing in this test creates "data"; reading the file back below relies on the service making
  // the folder.
  ctx.service<Analytics>().setDataFolder(tempDir() / "data");

  c.send(ctx);

  auto lines = ctx.trace().linesOf("analytics");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["name"], c.name);
  // The whole object is compared, so an extra parameter fails as well. The outer parentheses keep
  // the macro from splitting its arguments at the comma inside the braces.
  EXPECT_EQ(lines[0]["params"], (json{{c.param, c.value}}));

  auto file = readJsonLines(tempDir() / "data" / Analytics::fileName);
  ASSERT_EQ(file.size(), 1u);
  EXPECT_EQ(file[0]["name"], c.name);
  EXPECT_EQ(file[0]["params"], (json{{c.param, c.value}}));
}

using engine::Context;
// Spaces belong to the expected names: "D 2 " ends in one and " EXIT " has one on each side. The
// value is JSON because some events carry a number and others a text such as "MENU".
INSTANTIATE_TEST_SUITE_P(
    Catalogue, AnalyticsEventTest,
    ::testing::Values(
        EventCase{"LevelStart", [](Context& c) { Events::levelStart(c, "D", 213); }, "D 2 ", "LEVEL", 213},
        EventCase{"LevelDeviceHome", [](Context& c) { Events::levelDeviceHome(c, 213, 2); }, "213_DeviceHome",
                  "DeviceHome", 2},
        EventCase{"LevelDeviceHomeBall", [](Context& c) { Events::levelDeviceHomeBall(c, "N", 0, 4); },
                  "N_DeviceHome_0", "DeviceHome", 4},
        EventCase{"LevelDeviceHomeThirdBall", [](Context& c) { Events::levelDeviceHomeBall(c, "S", 2, 1); },
                  "S_DeviceHome_2", "DeviceHome", 1},
        EventCase{"HomeButton", [](Context& c) { Events::homeButton(c, "S", 213); }, "S_HomeButton", "HomeLevel",
                  213},
        EventCase{"LevelCompleted", [](Context& c) { Events::levelCompleted(c, 213, 2); }, "213- Completed2 ",
                  "LEVEL", 2},
        EventCase{"SkipReward", [](Context& c) { Events::skipReward(c, 213); }, " SkipReward ", "SkipReward", 213},
        EventCase{"LevelSelectDeviceHome", [](Context& c) { Events::levelSelectDeviceHome(c, "D"); }, "D_DeviceHome",
                  "DeviceHome", "Level Select Scene"},
        EventCase{"MainMenuDeviceHome", [](Context& c) { Events::mainMenuDeviceHome(c, "S"); }, "S_DeviceHome",
                  "DeviceHome", "Main Menu"},
        EventCase{"Exit", [](Context& c) { Events::exitGame(c, 7); }, " EXIT ", "LEVEL", 7},
        EventCase{"ProFromMenu", Events::proFromMenu, " PRO ", "PRO", "MENU"},
        EventCase{"ProFromPlayStore", Events::proFromPlayStore, " PRO ", "PRO", "PLAYSTORE"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ServicesTest, AnalyticsFileGetsOneLinePerEventInOrderAndKeepsEarlierRuns) {
  // This line stands in for a previous run; it must still come first afterwards, which shows the
  // file is appended to and not truncated.
  writeFile(tempDir() / Analytics::fileName, "{\"name\":\"earlier\",\"params\":{\"LEVEL\":1}}\n");
  auto& a = ctx.service<Analytics>();
  a.setDataFolder(tempDir());
  a.logEvent("first", "LEVEL", 1);
  frames(3);
  a.logEvent("second", "PRO", "MENU");
  auto file = readJsonLines(tempDir() / Analytics::fileName);
  ASSERT_EQ(file.size(), 3u);
  EXPECT_EQ(file[0]["name"], "earlier");
  EXPECT_EQ(file[1]["name"], "first");
  EXPECT_EQ(file[2]["name"], "second");
  // The three frames run between the two events show up in the second one's frame number.
  EXPECT_EQ(file[2]["frame"], 3);
}

TEST_F(ServicesTest, AnalyticsWithoutADataFolderTraceOnly) {
  ctx.service<Analytics>().logEvent(" EXIT ", "LEVEL", 1);
  EXPECT_EQ(ctx.trace().linesOf("analytics").size(), 1u);
  EXPECT_TRUE(ctx.service<Analytics>().file().empty());
  // Having no folder is a normal state, not a failed write, so it raises no warning.
  EXPECT_EQ(ctx.log().count(engine::Log::Level::Warning), 0);
}

TEST_F(ServicesTest, AnalyticsUnwritableFolderWarnsOnceAndNeverThrows) {
  // A plain file where the folder should be: nothing can be created under it, even by root.
  writeFile(tempDir() / "blocked", "not a folder");
  auto& a = ctx.service<Analytics>();
  a.setDataFolder(tempDir() / "blocked");
  EXPECT_NO_THROW(Events::exitGame(ctx, 1));
  EXPECT_NO_THROW(Events::proFromMenu(ctx));
  // The byte 0xff is never valid UTF-8, and nlohmann::json by default throws when it serialises
  // such a string; that exception must not reach the caller.
  EXPECT_NO_THROW(a.logEvent("bad \xff utf8", "LEVEL", 1));
  EXPECT_EQ(ctx.trace().linesOf("analytics").size(), 3u) << "the trace still sees every event";
  auto logs = ctx.trace().linesOf("log");
  // Three events failed to reach the file, yet only the first left a warning.
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0]["level"], "warning");
  EXPECT_NE(logs[0]["text"].get<std::string>().find("blocked"), std::string::npos);
}

TEST_F(ServicesTest, AnalyticsWarnsAgainOnlyAfterAWriteSucceeded) {
  writeFile(tempDir() / "blocked", "x");
  auto& a = ctx.service<Analytics>();
  a.setDataFolder(tempDir() / "blocked");
  a.logEvent("one", "LEVEL", 1);
  a.setDataFolder(tempDir() / "ok");
  a.logEvent("two", "LEVEL", 2);
  a.setDataFolder(tempDir() / "blocked");
  a.logEvent("three", "LEVEL", 3);
  a.logEvent("four", "LEVEL", 4);
  // "one" warns, "two" succeeds and re-arms the warning, "three" warns again and "four" stays
  // quiet, which makes two.
  EXPECT_EQ(ctx.log().count(engine::Log::Level::Warning), 2);
  // Only "two" is in the file: the event that failed before it is not kept and written later.
  EXPECT_EQ(readJsonLines(tempDir() / "ok" / Analytics::fileName).size(), 1u);
}

}  // namespace

// Music and sound under the two saved switches, played through real scenes: the
// main menu, level selection and small level scenes, read from the trace
// ("sound" lines) and the holder's sources.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "LevelScenario.h"
#include "audio/AudioManager.h"
#include "core/SavedKeys.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Button.h"
#include "scenes/LevelSelectScene.h"
#include "scenes/MainMenuScene.h"

namespace {

using engine::AudioSource;

struct MusicRules : LevelScenario {
  void SetUp() override {
    LevelScenario::SetUp();
    registerMainMenuScene(ctx);
    registerLevelSelectScene(ctx);
  }
  // Registers a small level scene for `id` (the real layouts are not needed for
  // music).
  void level(int id) {
    std::string error;
    auto file = LevelFile::parse(smallLevel(id), "test.json", error);
    ASSERT_TRUE(file) << error;
    auto shared = std::make_shared<LevelFile>(std::move(*file));
    ctx.registerScene("LEVEL" + std::to_string(id), [shared](engine::Context& c) { LevelScene::build(c, *shared); });
  }
  // Loads a scene as a button would (at the end of the frame) and runs a second
  // on it.
  void go(const std::string& scene, int n = 60) {
    ctx.loadScene(scene);
    frames(n);
    ASSERT_EQ(ctx.activeScene().name, scene);
  }
  void playLevel(int id, int n = 60) {
    level(id);
    go("LEVEL" + std::to_string(id), n);
  }
  void click(const std::string& name) {
    ASSERT_TRUE(engine::Button::clickNamed(ctx, name)) << name;
    frames(1);
  }
  void setSwitches(std::optional<int> sound, int music) {
    if (sound) ctx.prefs().setInt(SavedKeys::SOUND, *sound);
    ctx.prefs().setInt(SavedKeys::Music, music);
  }
  AudioManager& holder() {
    AudioManager* am = AudioManager::Instance(ctx);
    EXPECT_NE(am, nullptr);
    return *am;
  }
  int started(const std::string& src) { return count("sound", "src", src); }
  bool shownObject(const std::string& name) {
    engine::GameObject* go = ctx.findIncludingInactive(name);
    return go && go->activeInHierarchy();
  }
};

TEST_F(MusicRules, FreshInstallTurnsSoundOnAndPlaysTheMenuMusic) {
  go("MainMenu", 30);
  EXPECT_EQ(ctx.prefs().getInt(SavedKeys::SOUND), 1);
  EXPECT_EQ(count("pref", "key", "SOUND"), 1);
  EXPECT_TRUE(shownObject("sound"));
  EXPECT_FALSE(shownObject("mute"));
  EXPECT_FALSE(ctx.prefs().hasKey(SavedKeys::Music)) << "music is on by default without being written";
  EXPECT_EQ(started("BGMusic"), 1);
  EXPECT_TRUE(holder().BGMusic->isPlaying());
  go("LEVEL_SELECT_new", 30);
  EXPECT_EQ(started("BGMusic"), 1) << "the menu music runs on into level selection, not restarted";
  EXPECT_TRUE(holder().BGMusic->isPlaying());
}

TEST_F(MusicRules, SoundOffMusicOnPlaysMenuMusicButNoClickAndNoWorldTrack) {
  setSwitches(0, 1);
  go("MainMenu", 30);
  EXPECT_TRUE(holder().BGMusic->isPlaying());
  click("BottlePurchaseBtnClick");
  EXPECT_EQ(started("ClickSound"), 0);
  playLevel(5, 120);
  EXPECT_FALSE(holder().BGMusic->isPlaying()) << "the menu music stops in a level";
  EXPECT_EQ(started("Nmusic"), 0);
  EXPECT_FALSE(holder().Nmusic->isPlaying());
  click("pause");
  EXPECT_EQ(started("ClickSound"), 0);
}

TEST_F(MusicRules, SoundOnMusicOffRunsTheWorldTrackMutedAndEffectsAreHeard) {
  setSwitches(1, 0);
  go("MainMenu", 30);
  EXPECT_EQ(started("BGMusic"), 0);
  EXPECT_FALSE(holder().BGMusic->isPlaying());
  playLevel(5);
  EXPECT_EQ(started("Nmusic"), 1);
  EXPECT_TRUE(holder().Nmusic->isPlaying());
  EXPECT_TRUE(holder().Nmusic->mute);
  click("pause");
  EXPECT_EQ(started("ClickSound"), 1);
  // Music back on from the pause panel: still muted under the panel, heard once
  // it closes.
  click("MusicBtnClick");
  EXPECT_TRUE(holder().Nmusic->mute);
  click("resume");
  EXPECT_FALSE(holder().Nmusic->mute);
  EXPECT_EQ(started("Nmusic"), 1);
}

TEST_F(MusicRules, MusicSwitchStopsAndRestartsTheMenuMusicWithinAFrame) {
  go("MainMenu", 30);
  click("MusicBtnClick");
  EXPECT_FALSE(holder().BGMusic->isPlaying());
  click("MusicBtnClick");
  EXPECT_TRUE(holder().BGMusic->isPlaying());
  EXPECT_EQ(started("BGMusic"), 2);
}

TEST_F(MusicRules, PausePanelMutesTheWorldTrackWithoutRestartingIt) {
  setSwitches(1, 1);
  playLevel(5, 90);
  AudioSource& track = *holder().Nmusic;
  ASSERT_TRUE(track.isPlaying());
  EXPECT_FALSE(track.mute);
  click("pause");
  EXPECT_TRUE(track.mute);
  EXPECT_TRUE(track.isPlaying()) << "muted, not stopped";
  float underPanel = track.time();
  frames(120);  // two seconds under the panel, game time stopped
  EXPECT_TRUE(track.mute);
  EXPECT_GT(track.time(), underPanel + 1.5f) << "the song goes on while nobody hears it";
  float resumedAt = track.time();
  click("resume");
  EXPECT_FALSE(track.mute);
  EXPECT_GE(track.time(), resumedAt) << "heard again where it had got to";
  EXPECT_EQ(started("Nmusic"), 1);
}

TEST_F(MusicRules, WorldTrackKeepsPlayingAcrossLevelsAndStopsInTheMenus) {
  setSwitches(1, 1);
  playLevel(5);
  playLevel(6);
  go("LEVEL5");  // a replay
  EXPECT_EQ(started("Nmusic"), 1);
  EXPECT_TRUE(holder().Nmusic->isPlaying());
  go("LEVEL_SELECT_new", 2);  // loaded at the end of the first frame, running in the second
  EXPECT_FALSE(holder().Nmusic->isPlaying()) << "stopped in the first frame the menu runs";
  EXPECT_TRUE(holder().BGMusic->isPlaying());
}

TEST_F(MusicRules, OnlyOneWorldTrackPlaysAtATime) {
  setSwitches(1, 1);
  playLevel(150);
  ASSERT_TRUE(holder().Nmusic->isPlaying());
  playLevel(13);  // the level after the nature world's last
  EXPECT_TRUE(holder().Dmusic->isPlaying());
  EXPECT_FALSE(holder().Nmusic->isPlaying());
  playLevel(25);
  EXPECT_TRUE(holder().Smusic->isPlaying());
  EXPECT_FALSE(holder().Dmusic->isPlaying());
}

// Every bottle of a level bursts with the same clip, made once, never one per bottle.
TEST_F(MusicRules, BottlesOfALevelShareOneBurstClip) {
  std::string json = smallLevel(5, 1);
  const std::string one = R"("bottles":[{"name":"bottle","position":[4,-1.95]}])";
  ASSERT_NE(json.find(one), std::string::npos);
  json.replace(json.find(one), one.size(),
               R"("bottles":[{"name":"bottle","position":[4,-1.95]},{"name":"bottle2","position":[4.6,-1.95]}])");
  load(json);
  engine::GameObject* first = ctx.findIncludingInactive("bottle");
  engine::GameObject* second = ctx.findIncludingInactive("bottle2");
  ASSERT_TRUE(first && second);
  AudioSource* a = first->getComponent<AudioSource>();
  AudioSource* b = second->getComponent<AudioSource>();
  ASSERT_TRUE(a && b && a->clip);
  EXPECT_EQ(a->clip.get(), b->clip.get());
}

// Levels whose scenes are in no music list: no track is started there, and one
// already playing goes on.
struct SilentLevelCase {
  int id;
  int before;         // a level of the same world played first
  const char* track;  // that world's track
};
void PrintTo(const SilentLevelCase& c, std::ostream* os) { *os << "LEVEL" << c.id; }

class LevelWithoutMusic : public MusicRules, public ::testing::WithParamInterface<SilentLevelCase> {};

TEST_P(LevelWithoutMusic, StartsNoTrackAndLeavesARunningOneAlone) {
  const SilentLevelCase& c = GetParam();
  setSwitches(1, 1);
  playLevel(c.id, 120);
  for (const char* t : {"Nmusic", "Dmusic", "Smusic"}) EXPECT_EQ(started(t), 0) << t;

  playLevel(c.before);
  ASSERT_EQ(started(c.track), 1);
  go("LEVEL" + std::to_string(c.id), 120);
  AudioManager& am = holder();
  AudioSource* running = std::string(c.track) == "Nmusic" ? am.Nmusic : am.Dmusic;
  EXPECT_TRUE(running->isPlaying()) << "the earlier level's track continues";
  EXPECT_EQ(started(c.track), 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelWithoutMusic,
                         ::testing::Values(SilentLevelCase{117, 116, "Nmusic"}, SilentLevelCase{122, 121, "Nmusic"},
                                           SilentLevelCase{222, 221, "Dmusic"}),
                         [](const auto& info) { return "LEVEL" + std::to_string(info.param.id); });

// Mute clicks once, before the silence; Sound after silence clicks not at all.
// Both screens.
struct SwitchScreen {
  const char* name;
  bool level;  // the in-level control panel, inside the pause panel
};
void PrintTo(const SwitchScreen& c, std::ostream* os) { *os << c.name; }

class SoundSwitch : public MusicRules, public ::testing::WithParamInterface<SwitchScreen> {};

TEST_P(SoundSwitch, MuteClicksOnceThenSilenceAndSoundDoesNotClick) {
  setSwitches(1, 1);
  if (GetParam().level) {
    playLevel(5);
    click("pause");
  } else {
    go("MainMenu", 30);
  }
  int before = started("ClickSound");
  click("Mute");
  EXPECT_EQ(started("ClickSound"), before + 1);
  EXPECT_EQ(ctx.prefs().getInt(SavedKeys::SOUND), 0);
  EXPECT_FALSE(shownObject("sound"));
  EXPECT_TRUE(shownObject("mute"));
  click("Sound");
  EXPECT_EQ(started("ClickSound"), before + 1) << "switching sound on is silent";
  EXPECT_EQ(ctx.prefs().getInt(SavedKeys::SOUND), 1);
  EXPECT_TRUE(shownObject("sound"));
  click("Mute");
  EXPECT_EQ(started("ClickSound"), before + 2);
}

INSTANTIATE_TEST_SUITE_P(Screens, SoundSwitch,
                         ::testing::Values(SwitchScreen{"MainMenu", false}, SwitchScreen{"PausePanel", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

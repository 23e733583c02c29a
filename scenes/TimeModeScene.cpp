/*
 * Reads the numbered layouts of the timed run once, at registration, and registers "TimeMode" with
 * one of two builders: a bare notice with a home button when nothing was loaded, or a level scene
 * showing a single layout of the run. The level builder picks its layout from the saved
 * preferences, so loading the scene again is what brings in the next one. It reaches into the
 * shared level scene through two hooks: one creates the run's manager, and the other, which
 * depends on it, hands that manager its labels, popup and buttons.
 */
#include "scenes/AdViews.h"
#include "scenes/TimeModeScene.h"

#include <algorithm>
#include <system_error>

#include "core/Content.h"
#include "localization/UiText.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Context.h"
#include "platform/engine/Image.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Text.h"
#include "progress/GoToMainMenu.h"
#include "progress/TimedRunMusic.h"
#include "progress/TimerModeManager.h"
#include "scenes/GameArt.h"
#include "scenes/LevelLayout.h"
#include "scenes/LevelPanels.h"
#include "scenes/LevelScene.h"

using namespace engine;

namespace {

using Layouts = std::vector<std::shared_ptr<const LevelFile>>;

// The scene without layouts: a word and the way home, never an empty level.
void buildUnavailable(Context& ctx) {
  AdViews::setUpScene(ctx);
  GameArt& art = GameArt::get();
  GameObject* cam = ctx.createObject("Main Camera");
  cam->setTag("MainCamera");
  cam->transform().setLocalPosition({0, 0, -10});
  cam->addComponent<Camera>()->orthographicSize = 4.5f;
  GameObject* sky = ctx.createObject("sky");
  auto* r = sky->addComponent<SpriteRenderer>();
  r->sprite = art.sky(ArtWorld::Nature);
  r->size = Vec2{16, 9};

  GameObject* canvas = ctx.createObject("TimeModeCanvas");
  canvas->addComponent<Canvas>();
  GameObject* title = ctx.createObject("title", &canvas->transform());
  auto* trt = title->addComponent<RectTransform>();
  trt->setSize(900, 120);
  trt->anchorTo(RectTransform::Anchor::Center, {0, 80});
  auto* text = title->addComponent<Text>(UiText::text(UiLabel::TimedModeComingSoon));
  text->fontSize = 56;
  text->bold = true;
  text->shadow = Color::rgb(0x000000, 0.35f);

  GameObject* back = ctx.createObject("GoToMenu", &canvas->transform());
  auto* brt = back->addComponent<RectTransform>();
  brt->setSize(110, 110);
  brt->anchorTo(RectTransform::Anchor::Center, {0, -80});
  back->addComponent<Image>()->sprite = art.iconButton(ButtonColor::Red, Icon::Home);
  auto* button = back->addComponent<Button>();
  auto* go = back->addComponent<GoToMainMenu>();
  // The handler holds a Ref and tests it at the press, so a press does nothing once the Ref no
  // longer leads to a component.
  Ref<GoToMainMenu> ref(go);
  button->bind("GoToMenu", [ref] {
    if (ref) ref->GoToMenu();
  });
}

// One layout of the run. The camera, slingshot and balls come from the layout being played;
// its pieces are made by the manager, under itself.
void buildRun(Context& ctx, const Layouts& layouts) {
  // `layouts` must not be empty, as the index goes straight into the subscript below; registration
  // keeps to this by choosing the notice when nothing was loaded.
  const int index = TimerModeManager::layoutIndex(ctx.prefs(), layouts.size());
  const LevelFile& shown = *layouts[static_cast<size_t>(index)];
  // Set by the layout hook and read by the panels hook. Both capture this local by reference, so
  // they may run only while LevelScene::build is still running, the layout hook first.
  Ref<TimerModeManager> manager;
  LevelScene::Hooks hooks;
  hooks.layout = [&layouts, &manager](Context& c) {
    GameObject* holder = c.createObject("TimerModeManager");
    auto* m = holder->addComponent<TimerModeManager>();
    // Every layout gets a builder, not just the one shown, so positions in Levels match those in
    // `layouts`. Each builder copies its shared_ptr and so keeps its file alive by itself; only
    // the Context is held by reference.
    for (const auto& file : layouts)
      m->Levels.push_back([&c, file](Transform& parent) { LevelLayout::build(c, *file, &parent, GameArt::get()); });
    // The builders must be in Levels before this call.
    m->makeLayout();
    manager = m;
  };
  hooks.panels = [&manager](Context& c, const LevelPanels& ui) {
    LevelPanels::TimedRun run = LevelPanels::buildTimedRun(c, ui);
    TimerModeManager* m = manager.get();
    // Without a manager the labels stay unfilled and both buttons stay without a handler.
    if (!m) return;
    m->BrokenBottleText = run.BrokenBottleText;
    m->BrokenBottleHighScoreText = run.BrokenBottleHighScoreText;
    m->GameCompletePopup = run.GameCompletePopup;
    m->runCount = run.runCount;
    m->runBest = run.runBest;
    m->newBest = run.newBest;
    // Comes after the labels are handed over, so that the score has somewhere to go.
    m->showScore();
    Ref<TimerModeManager> ref(m);
    if (Button* b = run.MenuBtnClick.get()) b->bind("MenuBtnClick", [ref] {
        if (ref) ref->MenuBtnClick();
      });
    if (Button* b = run.ReplayBtnClick.get()) b->bind("ReplayBtnClick", [ref] {
        if (ref) ref->ReplayBtnClick();
      });
  };
  LevelScene::build(ctx, shown, hooks);
  TimedRunMusic::create(ctx);
}

}  // namespace

Layouts loadTimedLayouts(const std::filesystem::path& dir, std::vector<std::string>& problems) {
  Layouts out;
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    problems.push_back(dir.string() + ": the timed layout folder is missing");
    return out;
  }
  // Playing order is the number in the name; a gap ends the sequence (a later file would never be
  // reached in order, so it is reported rather than played out of turn).
  int files = 0;
  // Counts the .json files whatever their names, to tell a gap from the end of the sequence below.
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.path().extension() == ".json") ++files;
  for (int n = 0;; ++n) {
    const std::filesystem::path f = dir / ("TIMED" + std::to_string(n) + ".json");
    if (!std::filesystem::exists(f, ec)) {
      // With TIMED0, TIMED1 and TIMED3 there are 3 files and the loop stops at n = 2; 2 < 3, so
      // TIMED2 is reported. Without a gap it stops at n = 3 and reports nothing. An empty folder
      // stops at n = 0, also without a report.
      if (n < files) problems.push_back(f.string() + ": missing; the timed layouts must be numbered from 0 without gaps");
      break;
    }
    std::string error;
    std::optional<LevelFile> level = LevelFile::load(f, error);
    // Stopping here instead of skipping the file keeps out[n] equal to TIMED<n>.json.
    if (!level) {
      problems.push_back(error);
      break;
    }
    out.push_back(std::make_shared<const LevelFile>(std::move(*level)));
  }
  return out;
}

std::vector<std::string> registerTimeModeScene(Context& ctx, const std::filesystem::path& dir) {
  std::vector<std::string> problems;
  auto layouts = std::make_shared<const Layouts>(loadTimedLayouts(dir, problems));
  for (const std::string& p : problems) ctx.log().error(p);
  if (layouts->empty()) {
    ctx.registerScene("TimeMode", buildUnavailable);
  } else {
    // The lambda's own shared_ptr keeps the layouts alive between builds, so the files are not
    // read again when the scene reloads.
    ctx.registerScene("TimeMode", [layouts](Context& c) { buildRun(c, *layouts); });
  }
  return problems;
}

// The returned problems can be dropped here because the other overload has already logged them.
void registerTimeModeScene(Context& ctx) { registerTimeModeScene(ctx, contentRoot() / "timed"); }

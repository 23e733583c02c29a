#include "scenes/LevelPanels.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "localization/GameLanguage.h"
#include "localization/LocalizatioWatchToContinue.h"
#include "localization/TextLocalization.h"
#include "localization/UiText.h"
#include "platform/engine/Art.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "presentation/UIBase.h"
#include "scenes/GameArt.h"
#include "scenes/UiKit.h"

using namespace engine;

namespace {

using namespace uikit;

// ---- pictures ------------------------------------------------------------------------------

constexpr int kShadowPad = GameArt::kPanelShadowPad;
constexpr int kHeader = GameArt::kPanelHeader;

GameArt& art() { return GameArt::get(); }

// Text outlines that match the button faces.
Color edgeOf(ButtonColor c) {
  switch (c) {
    case ButtonColor::Green: return Color::rgb(0x2f7d1c);
    case ButtonColor::Blue: return Color::rgb(0x1f5f9e);
    case ButtonColor::Orange: return Color::rgb(0xa65a00);
    case ButtonColor::Red: return Color::rgb(0x9e2418);
    case ButtonColor::Purple: return Color::rgb(0x5b2f99);
    case ButtonColor::Grey: return Color::rgb(0x4d5560);
  }
  return Color::rgb(0x000000);
}

// The few pictures only these panels use; the rest is the shared game art.

// A rounded plate for short texts (the clock, the level badge).
std::shared_ptr<Sprite> plate(int w, int h, Color fill, Color border) {
  return ui(Art::roundedRect(w, h, static_cast<float>(h) / 2, fill, border, 3));
}

// The ring the reward countdown fills around the watch button.
std::shared_ptr<Sprite> ringPicture(int d) {
  return ui(Art::disc(d, Color::rgb(0xffffff, 0), Color::rgb(0xffd23f), 12, "countdownRing"));
}

// ---- objects -------------------------------------------------------------------------------

const LabelStyle kTitle{40, true, Color::white(), Color::rgb(0x8a4a10), Color::rgb(0x000000, 0.3f)};
const LabelStyle kCaption{26, true, Color::white(), Color::rgb(0x2b5d8a), {}};
const LabelStyle kBody{28, true, Color::rgb(0x6b4420), {}, {}};

Button* button(Context& ctx, std::string name, Transform* parent, std::shared_ptr<Sprite> sprite, Vec2 size,
               Vec2 at = {}) {
  auto* img = node(ctx, std::move(name), parent, size, at)->addComponent<Image>();
  img->sprite = std::move(sprite);
  return img->gameObject().addComponent<Button>();
}

// A control the level code shows and hides as a whole: a holder named after its field with the
// pressable button, named after its operation, filling it.
std::pair<GameObject*, Button*> control(Context& ctx, std::string holder, std::string op, Transform* parent,
                                         std::shared_ptr<Sprite> sprite, float size, Vec2 at) {
  GameObject* h = node(ctx, std::move(holder), parent, {size, size}, at);
  return {h, button(ctx, std::move(op), &h->transform(), std::move(sprite), {size, size})};
}

// A centred panel: its picture (with the shadow around it) and the title in the header band.
struct Panel {
  GameObject* object;
  Transform* body;  // children are placed from the panel's centre
  float halfHeight;
};
Panel panel(Context& ctx, std::string name, Transform* parent, Vec2 size) {
  GameObject* go = node(ctx, std::move(name), parent, size);
  picture(ctx, "frame", &go->transform(), art().panel(static_cast<int>(size.x) + 2 * kShadowPad,
                                                       static_cast<int>(size.y) + 2 * kShadowPad),
          {size.x + 2 * kShadowPad, size.y + 2 * kShadowPad});
  return {go, &go->transform(), size.y / 2};
}
Text* panelTitle(Context& ctx, std::string name, const Panel& p, std::string text, float width) {
  return label(ctx, std::move(name), p.body, std::move(text), {width, kHeader - 12},
               {0, p.halfHeight - kHeader / 2.0f}, kTitle);
}

// A dim layer over the whole screen that also keeps the pointer off what lies below.
GameObject* dim(Context& ctx, std::string name, Transform* parent) {
  GameObject* go = ctx.createObject(std::move(name), parent);
  go->addComponent<RectTransform>()->stretch();
  go->addComponent<Image>()->sprite = art().dimBackdrop();
  return go;
}

// The level number on a badge under the panel title.
Text* levelBadge(Context& ctx, std::string name, const Panel& p, float y) {
  GameObject* badge = node(ctx, "levelBadge", p.body, {210, 46}, {0, y});
  badge->addComponent<Image>()->sprite = plate(210, 46, Color::rgb(0x3d9be9), Color::rgb(0x2b5d8a));
  badge->getComponent<Image>()->raycastTarget = false;
  label(ctx, "levelCaption", &badge->transform(), UiText::text(UiLabel::LevelCaption), {110, 40}, {-47, 0},
        {22, true, Color::rgb(0xdff0ff), {}, {}, TextAlign::Right});
  return label(ctx, std::move(name), &badge->transform(), "1", {80, 40}, {58, 0},
               {30, true, Color::white(), Color::rgb(0x2b5d8a), {}, TextAlign::Left});
}

// Three stars in a row, the middle one bigger and raised.
struct StarPlace {
  Vec2 at;
  float size;
};
std::array<StarPlace, 3> starRow(float y, float side, float middle, float gap) {
  return {{{{-gap, y}, side}, {{0, y + (middle - side) * 0.6f}, middle}, {{gap, y}, side}}};
}
constexpr const char* kStarSlot[] = {"left", "middle", "right"};

// Every panel here may stand while the game's time is stopped (the pause panel stops it, and the
// exit popup stops it over any of the others), so they all move on unscaled time.
constexpr bool kUnscaled = true;

}  // namespace

LevelPanels LevelPanels::build(Context& ctx) {
  Context::Batch batch(ctx);
  LevelPanels ui;

  GameObject* rootObj = ctx.createObject("LevelCanvas");
  ui.root = rootObj;
  ui.canvas = rootObj->addComponent<Canvas>();
  ui.canvas->setSortingOrder(kSortingOrder);
  Transform* screen = &rootObj->transform();

  // ---- play bar: the clock at the top centre, pause and replay in the top corners ----
  {
    GameObject* clock = ctx.createObject("clock", screen);
    auto* rt = clock->addComponent<RectTransform>();
    rt->setSize(200, 60);
    rt->anchorTo(RectTransform::Anchor::Top, {0, -18});
    auto* plateImg = clock->addComponent<Image>();
    plateImg->sprite = plate(200, 60, Color::rgb(0x1d3557, 0.82f), Color::rgb(0xffffff, 0.9f));
    plateImg->raycastTarget = false;
    picture(ctx, "clockIcon", &clock->transform(), art().clockBackground(), {40, 44}, {-70, 1});
    ui.TimeText = label(ctx, "TimeText", &clock->transform(), "00 : 00", {130, 50}, {18, 0},
                        {32, true, Color::white(), {}, Color::rgb(0x000000, 0.4f)});

    auto [pb, p] = control(ctx, "pauseBtn", "pause", screen, art().iconButton(ButtonColor::Orange, Icon::Pause), 88, {});
    pb->getComponent<RectTransform>()->anchorTo(RectTransform::Anchor::TopLeft, {22, -16});
    ui.pauseBtn = pb;
    ui.pause = p;
    auto [rb, r] = control(ctx, "replayBtn", "replayBtn/Load", screen, art().iconButton(ButtonColor::Blue, Icon::Replay), 88, {});
    rb->getComponent<RectTransform>()->anchorTo(RectTransform::Anchor::TopRight, {-22, -16});
    ui.replayBtn = rb;
    ui.replay = r;

    // How many balls are left, readable at a glance during a flight too. It sits beside the pause
    // control and is shown and hidden with it (the tutorial and the end panels hide both).
    GameObject* counter = node(ctx, "ballCounter", &pb->transform(), {136, 60}, {128, 0});
    auto* counterImg = counter->addComponent<Image>();
    counterImg->sprite = plate(136, 60, Color::rgb(0x1d3557, 0.82f), Color::rgb(0xffffff, 0.9f));
    counterImg->raycastTarget = false;
    picture(ctx, "ballIcon", &counter->transform(), art().ball(), {42, 42}, {-38, 0});
    ui.ballCounter = counter;
    label(ctx, "ballsTimes", &counter->transform(), UiText::text(UiLabel::BallsLeftSign), {30, 50}, {2, 0},
          {32, true, Color::white(), {}, Color::rgb(0x000000, 0.4f)});
    ui.ballsLeft = label(ctx, "ballsLeft", &counter->transform(), "0", {50, 50}, {36, 0},
                         {32, true, Color::white(), {}, Color::rgb(0x000000, 0.4f)});
  }

  // ---- the backdrop of both panels ----
  ui.blackBg = dim(ctx, "blackBg", screen);
  {
    // Shared by both panels and shown with either: it only fades, and without overshoot.
    UIBase* m = addMotion(kUnscaled, *ui.blackBg, {{&ui.blackBg->transform()}, nullptr, {}, {}});
    m->momentEaseIn = tween::Ease::OutQuad;
  }

  // ---- won panel ----
  {
    Panel p = panel(ctx, "gameOverPanel", screen, {600, 500});
    ui.gameOverPanel = p.object;
    ui.txt = panelTitle(ctx, "txt", p, GameLanguage::english(TextId::LevelClearedTitle), 540);
    ui.levelNo = levelBadge(ctx, "levelNo", p, 122);

    auto places = starRow(6, 116, 150, 150);
    GameObject* slots = node(ctx, "starSlots", p.body, {480, 200});
    for (int i = 0; i < 3; ++i)
      picture(ctx, kStarSlot[i], &slots->transform(), art().star(false), {places[i].size, places[i].size},
              places[i].at);
    // The delayed verdict shows one of three finished rows over the empty slots.
    GameObject* rows[3] = {};
    for (int k = 1; k <= 3; ++k) {
      rows[k - 1] = node(ctx, "star" + std::to_string(k), p.body, {480, 200});
      for (int i = 0; i < k; ++i)
        picture(ctx, kStarSlot[i], &rows[k - 1]->transform(), art().star(true), {places[i].size, places[i].size},
                places[i].at);
    }
    ui.star1 = rows[0];
    ui.star2 = rows[1];
    ui.star3 = rows[2];
    // The stars that fly in one by one; they drop from far above and grow, so they sit directly
    // on the panel where their slot is.
    for (int i = 0; i < 3; ++i)
      ui.stars[static_cast<size_t>(i)] =
          &picture(ctx, "stars[" + std::to_string(i) + "]", p.body, art().star(true),
                   {places[static_cast<size_t>(i)].size, places[static_cast<size_t>(i)].size},
                   places[static_cast<size_t>(i)].at)
               ->gameObject();

    GameObject* coins = node(ctx, "coinAward", p.body, {200, 50}, {0, -88});
    picture(ctx, "coinIcon", &coins->transform(), art().icon(Icon::Coin), {44, 44}, {-40, 0});
    ui.WinPanelCoinText = label(ctx, "WinPanelCoinText", &coins->transform(), "0", {110, 46}, {50, 0},
                                {34, true, Color::rgb(0xffc928), Color::rgb(0x8a5a00), {}, TextAlign::Left});

    auto [m, goBack] = control(ctx, "menu", "GoBack", p.body, art().iconButton(ButtonColor::Blue, Icon::Home), 100, {-150, -186});
    auto [r, load] = control(ctx, "retry", "Load", p.body, art().iconButton(ButtonColor::Orange, Icon::Replay), 100, {0, -186});
    auto [n, next] = control(ctx, "levelup", "NextLevel", p.body, art().iconButton(ButtonColor::Green, Icon::Next), 116,
                             {150, -186});
    ui.menu = m;
    ui.GoBack = goBack;
    ui.retry = r;
    ui.Load = load;
    ui.levelup = n;
    ui.NextLevel = next;
    // The way on pulses once the panel stands: it is what the player came for.
    UIBase* motion = addMotion(kUnscaled, *p.object,
                               {{p.body}, p.body, {tf(ui.txt.get()), ui.levelNo->transform().parent()},
                                {tf(m), tf(r), tf(n)}});
    motion->AnimElements.elements.emplace_back(tf(next));
    motion->pulseWhenShown = true;
  }

  // ---- lost panel ----
  {
    Panel p = panel(ctx, "gameFailed", screen, {600, 500});
    ui.gameFailed = p.object;
    ui.gameFailedMsg = panelTitle(ctx, "gameFailedMsg", p, GameLanguage::english(TextId::LevelFailedTitle), 540);
    ui.levelNoFail = levelBadge(ctx, "levelNoFail", p, 122);

    auto places = starRow(24, 96, 120, 130);
    GameObject* none = node(ctx, "star0", p.body, {420, 160});
    ui.star0 = none;
    for (int i = 0; i < 3; ++i) {
      Image* s = picture(ctx, i == 1 ? "ZeroStarsImage" : kStarSlot[i], &none->transform(), art().star(false),
                         {places[static_cast<size_t>(i)].size, places[static_cast<size_t>(i)].size},
                         places[static_cast<size_t>(i)].at);
      if (i == 1) ui.ZeroStarsImage = s;
    }

    // Wide enough for the offer's longer translations to keep their two lines at a readable size.
    Button* skip = button(ctx, "skipLevelBtn", p.body, art().wideButton(ButtonColor::Purple), {360, 88}, {0, -80});
    ui.skipLevelBtn = &skip->gameObject();
    ui.skipLevel = skip;
    picture(ctx, "videoIcon", &skip->gameObject().transform(), art().icon(Icon::Play), {46, 46}, {-138, 2});
    ui.skipLevelText =
        label(ctx, "skipLevelText", &skip->gameObject().transform(), GameLanguage::text(TextId::SkipLevelPrompt),
              {264, 76}, {26, 2}, {22, true, Color::white(), edgeOf(ButtonColor::Purple), {}});
    ui.skipLevelText->gameObject().addComponent<TextLocalization>();

    auto [m, goBack] =
        control(ctx, "failMenu", "gameFailed/GoBack", p.body, art().iconButton(ButtonColor::Blue, Icon::Home), 100, {-90, -186});
    auto [r, load] =
        control(ctx, "failRetry", "gameFailed/Load", p.body, art().iconButton(ButtonColor::Orange, Icon::Replay), 116, {90, -186});
    ui.failMenu = m;
    ui.failGoBack = goBack;
    ui.failRetry = r;
    ui.failLoad = load;
    addMotion(kUnscaled, *p.object,
              {{p.body}, p.body, {tf(ui.gameFailedMsg.get()), ui.levelNoFail->transform().parent()},
               {tf(skip), tf(m), tf(r)}});
  }

  // ---- reward offer: continue by watching a video, before the lost panel takes its place ----
  {
    GameObject* offer = ctx.createObject("rewardCanvas", screen);
    offer->addComponent<RectTransform>()->stretch();
    ui.rewardCanvas = offer;
    dim(ctx, "rewardDim", &offer->transform());
    Panel p = panel(ctx, "rewardPanel", &offer->transform(), {520, 420});
    panelTitle(ctx, "rewardTitle", p, UiText::text(UiLabel::ContinueTitle), 440);
    ui.rewardPrompt =
        label(ctx, "rewardPrompt", p.body, GameLanguage::text(TextId::ContinuePrompt), {440, 80}, {0, 60}, kBody);
    ui.rewardPrompt->gameObject().addComponent<LocalizatioWatchToContinue>();
    picture(ctx, "ringTrack", p.body, ringPicture(168), {168, 168}, {0, -86})->setColor(Color::rgb(0x8a5a2b, 0.25f));
    Image* ring = picture(ctx, "LoadingBar", p.body, ringPicture(168), {168, 168}, {0, -86});
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    ring->fillAmount = 0;
    ui.LoadingBar = ring;
    ui.TaskOnClick = button(ctx, "TaskOnClick", p.body, art().iconButton(ButtonColor::Green, Icon::Play), {128, 128}, {0, -86});
    ui.skipRewardVideo = button(ctx, "skipRewardVideo", p.body, art().iconButton(ButtonColor::Red, Icon::Close), {72, 72},
                                {260 - 22, p.halfHeight - 22});
  }

  // ---- pause panel ----
  {
    GameObject* pauseRoot = ctx.createObject("gamePausePanel", screen);
    pauseRoot->addComponent<RectTransform>()->stretch();
    ui.gamePausePanel = pauseRoot;
    GameObject* pauseDim = dim(ctx, "pauseDim", &pauseRoot->transform());
    Panel p = panel(ctx, "pauseBox", &pauseRoot->transform(), {480, 420});
    Text* pauseTitle = panelTitle(ctx, "pauseTitle", p, UiText::text(UiLabel::PausedTitle), 420);

    auto [s, muteBtn] = control(ctx, "sound", "Mute", p.body, art().iconButton(ButtonColor::Purple, Icon::SoundOn), 92, {-70, 50});
    auto [mt, soundBtn] =
        control(ctx, "mute", "Sound", p.body, art().iconButton(ButtonColor::Grey, Icon::SoundOff), 92, {-70, 50});
    label(ctx, "soundCaption", p.body, UiText::text(UiLabel::SoundCaption), {120, 30}, {-70, -12},
          {22, true, Color::rgb(0x6b4420), {}, {}});
    label(ctx, "musicCaption", p.body, UiText::text(UiLabel::MusicCaption), {120, 30}, {70, -12},
          {22, true, Color::rgb(0x6b4420), {}, {}});
    ui.sound = s;
    ui.muteButton = muteBtn;
    ui.mute = mt;
    ui.soundButton = soundBtn;

    ui.MusicOn = art().iconButton(ButtonColor::Purple, Icon::MusicOn);
    ui.MusicOff = art().iconButton(ButtonColor::Grey, Icon::MusicOff);
    GameObject* music = node(ctx, "MusicBtn", p.body, {92, 92}, {70, 50});
    auto* musicImg = music->addComponent<Image>();
    musicImg->sprite = ui.MusicOn;
    ui.MusicBtn = music;
    ui.musicImage = musicImg;
    // The switch's picture belongs to MusicBtn (the music setting swaps it), so the pressable
    // part is a clear cover that tints that picture.
    Button* musicClick = button(ctx, "MusicBtnClick", &music->transform(), clearPicture(), {92, 92});
    musicClick->targetGraphic = musicImg;
    musicClick->pressedScale = 1;
    ui.MusicBtnClick = musicClick;

    ui.GoToMain = button(ctx, "GoToMain", p.body, art().iconButton(ButtonColor::Blue, Icon::Home), {92, 92}, {-140, -120});
    ui.resume = button(ctx, "resume", p.body, art().iconButton(ButtonColor::Green, Icon::Play), {120, 120}, {0, -120});
    ui.pausePanelReplay =
        button(ctx, "gamePausePanel/Load", p.body, art().iconButton(ButtonColor::Orange, Icon::Replay), {92, 92}, {140, -120});
    addMotion(kUnscaled, *pauseRoot, {{tf(pauseDim), p.body}, p.body, {tf(pauseTitle)},
                           {tf(ui.GoToMain.get()), tf(ui.resume.get()), tf(ui.pausePanelReplay.get())}});
  }

  // ---- exit popup: the holder stays active for its component; the popup is its first child ----
  {
    GameObject* holder = ctx.createObject("PlayScreenExitPopup", screen);
    holder->addComponent<RectTransform>()->stretch();
    ui.PlayScreenExitPopup = holder;
    GameObject* popup = ctx.createObject("ExitPopup", &holder->transform());
    popup->addComponent<RectTransform>()->stretch();
    ui.ExitPopup = popup;
    GameObject* exitDim = dim(ctx, "exitDim", &popup->transform());
    Panel p = panel(ctx, "exitBox", &popup->transform(), {540, 330});
    Text* exitTitle = panelTitle(ctx, "exitTitle", p, UiText::text(UiLabel::ExitLevelTitle), 480);
    label(ctx, "exitQuestion", p.body, UiText::text(UiLabel::ExitLevelQuestion), {480, 90}, {0, 4}, kBody);
    Button* no = button(ctx, "PlayExitNoClick", p.body, art().wideButton(ButtonColor::Red), {200, 70}, {-115, -108});
    label(ctx, "noCaption", &no->gameObject().transform(), UiText::text(UiLabel::No), {180, 60}, {}, kCaption)
        ->outline = edgeOf(ButtonColor::Red);
    Button* yes = button(ctx, "PlayExitYesClick", p.body, art().wideButton(ButtonColor::Green), {200, 70}, {115, -108});
    label(ctx, "yesCaption", &yes->gameObject().transform(), UiText::text(UiLabel::Yes), {180, 60}, {}, kCaption)
        ->outline = edgeOf(ButtonColor::Green);
    ui.PlayExitNoClick = no;
    ui.PlayExitYesClick = yes;
    addMotion(kUnscaled, *popup, {{tf(exitDim), p.body}, p.body, {tf(exitTitle)}, {tf(no), tf(yes)}});
  }

  // ---- start state ----
  for (auto& s : ui.stars) s->setActive(false);
  for (GameObject* go : {ui.star1.get(), ui.star2.get(), ui.star3.get(), ui.star0.get(), ui.mute.get()})
    go->setActive(false);
  for (GameObject* go : {ui.blackBg.get(), ui.gameOverPanel.get(), ui.gameFailed.get(), ui.rewardCanvas.get(),
                         ui.gamePausePanel.get(), ui.ExitPopup.get()})
    go->setActive(false);
  return ui;
}

LevelPanels::TimedRun LevelPanels::buildTimedRun(Context& ctx, const LevelPanels& ui) {
  Context::Batch batch(ctx);
  TimedRun run;
  Transform* screen = &ui.root->transform();

  // ---- the run's count and best, on a plate under the clock ----
  {
    GameObject* score = node(ctx, "runScore", screen, {330, 50});
    score->getComponent<RectTransform>()->anchorTo(RectTransform::Anchor::Top, {0, -96});
    auto* plateImg = score->addComponent<Image>();
    plateImg->sprite = plate(330, 50, Color::rgb(0x1d3557, 0.7f), Color::rgb(0xffffff, 0.8f));
    plateImg->raycastTarget = false;
    const LabelStyle caption{20, true, Color::rgb(0xcfe6ff), {}, {}, TextAlign::Right};
    const LabelStyle number{28, true, Color::white(), {}, Color::rgb(0x000000, 0.4f), TextAlign::Left};
    label(ctx, "bottlesCaption", &score->transform(), UiText::text(UiLabel::RunBottlesCaption), {100, 40}, {-105, 0},
          caption);
    run.BrokenBottleText = label(ctx, "BrokenBottleText", &score->transform(), "0", {60, 40}, {-20, 0}, number);
    label(ctx, "bestCaption", &score->transform(), UiText::text(UiLabel::RunBestCaption), {80, 40}, {50, 0}, caption);
    run.BrokenBottleHighScoreText =
        label(ctx, "BrokenBottleHighScoreText", &score->transform(), "0", {60, 40}, {125, 0}, number);
  }

  // ---- end of the run: how the player did, and the way on ----
  {
    GameObject* popup = ctx.createObject("GameCompletePopup", screen);
    popup->addComponent<RectTransform>()->stretch();
    run.GameCompletePopup = popup;
    GameObject* runDim = dim(ctx, "runDim", &popup->transform());
    Panel p = panel(ctx, "runPanel", &popup->transform(), {600, 500});
    Text* title = panelTitle(ctx, "runTitle", p, UiText::text(UiLabel::TimeUpTitle), 540);
    label(ctx, "runScoreCaption", p.body, UiText::text(UiLabel::RunScoreCaption), {420, 40}, {0, 128}, kBody);
    run.runCount = label(ctx, "runCount", p.body, "0", {300, 110}, {0, 56},
                         {96, true, Color::rgb(0xff9f1c), Color::rgb(0x8a4a10), Color::rgb(0x000000, 0.3f)});
    GameObject* best = node(ctx, "runBestPlate", p.body, {260, 50}, {0, -28});
    best->addComponent<Image>()->sprite = plate(260, 50, Color::rgb(0x3d9be9), Color::rgb(0x2b5d8a));
    best->getComponent<Image>()->raycastTarget = false;
    label(ctx, "runBestCaption", &best->transform(), UiText::text(UiLabel::RunBestCaption), {110, 40}, {-58, 0},
          {22, true, Color::rgb(0xdff0ff), {}, {}, TextAlign::Right});
    run.runBest = label(ctx, "runBest", &best->transform(), "0", {100, 40}, {58, 0},
                        {30, true, Color::white(), Color::rgb(0x2b5d8a), {}, TextAlign::Left});
    Text* mark = label(ctx, "newBest", p.body, UiText::text(UiLabel::NewBestMark), {300, 44}, {0, -84},
                       {30, true, Color::rgb(0xffd23f), Color::rgb(0xa65a00), Color::rgb(0x000000, 0.3f)});
    run.newBest = &mark->gameObject();
    auto [m, menuBtn] =
        control(ctx, "runMenu", "MenuBtnClick", p.body, art().iconButton(ButtonColor::Blue, Icon::Home), 100, {-90, -186});
    auto [r, replayBtn] = control(ctx, "runReplay", "ReplayBtnClick", p.body,
                                  art().iconButton(ButtonColor::Green, Icon::Replay), 116, {90, -186});
    run.MenuBtnClick = menuBtn;
    run.ReplayBtnClick = replayBtn;
    // It enters with motion each time it opens: the dim fades in, the panel pops, the title drops
    // in from above and the two buttons rise from below, one after the other.
    auto* motion = popup->addComponent<UIBase>();
    motion->onlyFadeElements.elements.emplace_back(&runDim->transform());
    motion->scaleElements.elements.emplace_back(p.body);
    motion->scaleElements.time = 0.35f;
    motion->topElements.elements.emplace_back(&title->gameObject().transform());
    motion->topElements.distance = 60;
    motion->topElements.Delay = 0.15f;
    motion->bottomElements.elements = {&m->transform(), &r->transform()};
    motion->bottomElements.distance = 260;
    motion->bottomElements.Delay = 0.2f;
    motion->bottomElements.elementsDelay = 0.08f;
    run.newBest->setActive(false);
    popup->setActive(false);
  }
  return run;
}

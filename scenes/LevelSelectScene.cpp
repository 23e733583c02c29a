#include "scenes/AdViews.h"
#include "scenes/LevelSelectScene.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio/AudioManager.h"
#include "core/Global.h"
#include "core/LevelRules.h"
#include "core/Levels.h"
#include "localization/GameLanguage.h"
#include "platform/engine/Art.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Context.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Text.h"
#include "progress/LevelMenuController.h"
#include "progress/ScrollSnapRect.h"
#include "scenes/GameArt.h"
#include "scenes/UiKit.h"

using namespace engine;

namespace {

using namespace uikit;

constexpr int kLevelsPerPage = 6;
constexpr float kPageWidth = 720;
constexpr float kPageHeight = 440;
constexpr float kLevelButton = 150;

GameArt& art() { return GameArt::get(); }

Text* label(Context& ctx, std::string name, Transform* parent, std::string text, Vec2 size, Vec2 at, float fontSize,
            Color outline) {
  return uikit::label(ctx, std::move(name), parent, std::move(text), size, at, {fontSize, true, Color::white(), outline, {}});
}

Button* button(Context& ctx, std::string name, Transform* parent, std::shared_ptr<Sprite> sprite, Vec2 size,
               Vec2 at = {}) {
  auto* img = node(ctx, std::move(name), parent, size, at)->addComponent<Image>();
  img->sprite = std::move(sprite);
  return img->gameObject().addComponent<Button>();
}

struct WorldLook {
  const char* object;     // the controller's page-set field
  const char* starCount;  // the controller's star-total field
  const char* prefix;     // names of this world's arrows, after the first world's
  ArtWorld art;
  ButtonColor color;
  Levels::World world;
  TextId name;
};

const WorldLook kWorlds[] = {
    {"nWorld", "nStarCount", "", ArtWorld::Nature, ButtonColor::Green, Levels::World::Nature,
     TextId::NatureWorldName},
    {"dWorld", "dStartCount", "dWorld/", ArtWorld::Desert, ButtonColor::Orange, Levels::World::Desert,
     TextId::DesertWorldName},
    {"sWorld", "sStarCount", "sWorld/", ArtWorld::Snow, ButtonColor::Blue, Levels::World::Snow, TextId::SnowWorldName},
};

// The levels of a world in the order their buttons sit on the pages: the first half, then the
// second (1-12 then 113-150), six a page.
std::vector<int> pageOrder(Levels::World w) {
  std::vector<int> out;
  for (int level : Levels::playOrder())
    if (Levels::worldOf(level) == w) out.push_back(level);
  return out;
}

// One level button: its number, the lock over it and the four star rows the controller picks from.
void levelButton(Context& ctx, LevelMenuController& menu, Transform* page, int level, ButtonColor color, Vec2 at) {
  const bool ownOperation = level <= 36;
  std::string name = (ownOperation ? "PlayGame:" : "LoadLevel:") + std::to_string(level);
  Button* b = button(ctx, name, page, art().roundButton(color), {kLevelButton, kLevelButton}, at);
  Ref<LevelMenuController> ref(&menu);
  b->bind(name, [ref, level, ownOperation] {
    if (LevelMenuController* m = ref.get()) ownOperation ? m->PlayGame(level) : m->LoadLevel(level);
  });
  Transform* face = &b->gameObject().transform();
  label(ctx, "number", face, std::to_string(Levels::numberInWorld(level)), {kLevelButton, 70}, {0, 14}, 52,
        Color::rgb(0x000000, 0.45f));

  auto& stars = menu.levelStars[level];
  for (int n = 0; n <= 3; ++n) {
    GameObject* row =
        node(ctx, "level" + std::to_string(level) + "_" + std::to_string(n) + "star", face, {3 * 42, 42}, {0, -48});
    for (int s = 0; s < 3; ++s)
      picture(ctx, "star" + std::to_string(s), &row->transform(), art().star(s < n), {42, 42},
              {static_cast<float>((s - 1) * 40), s == 1 ? 6.0f : 0.0f});
    row->setActive(false);
    stars[static_cast<size_t>(n)] = row;
  }

  // The lock is a whole grey button laid over the coloured one, padlock and all: while it shows,
  // the number and the world's colour are covered, so a closed level reads as closed at a glance.
  Image* lockImage = picture(ctx, "lock" + std::to_string(level), face, art().roundButton(ButtonColor::Grey),
                             {kLevelButton, kLevelButton});
  picture(ctx, "padlock", &lockImage->gameObject().transform(), art().icon(Icon::Lock), {96, 96}, {0, 6});
  // A level that is always open never shows its lock.
  if (!LevelRules::unlockedBy(level)) lockImage->gameObject().setActive(false);
  menu.lock[level] = &lockImage->gameObject();
}

void buildWorld(Context& ctx, LevelMenuController& menu, Transform* root, const WorldLook& look) {
  GameObject* world = node(ctx, look.object, root, {1280, 720});
  world->getComponent<RectTransform>()->stretch();
  Transform* w = &world->transform();

  // The pages sit on a board whose header band carries the world's star total.
  constexpr float kViewY = -30;
  constexpr float kBoardW = kPageWidth + 120;
  constexpr float kBoardH = kPageHeight + GameArt::kPanelHeader + 30;
  constexpr float kBoardTop = kViewY + kPageHeight / 2 + GameArt::kPanelHeader + 10;
  constexpr int kPad = GameArt::kPanelShadowPad;
  picture(ctx, "board", w, art().panel(static_cast<int>(kBoardW) + 2 * kPad, static_cast<int>(kBoardH) + 2 * kPad),
          {kBoardW + 2 * kPad, kBoardH + 2 * kPad}, {0, kBoardTop - kBoardH / 2});
  // The header: the world's name, and beside it the stars won there.
  const float headerY = kBoardTop - GameArt::kPanelHeader / 2.0f;
  Text* name = label(ctx, "worldName", w, GameLanguage::text(look.name), {380, 64}, {-200, headerY}, 46,
                     Color::rgb(0x8a4a10));
  name->alignment = TextAlign::Right;
  picture(ctx, "starIcon", w, art().star(true), {64, 64}, {40, headerY});
  Text* total = label(ctx, look.starCount, w, "0", {160, 64}, {160, headerY}, 44, Color::rgb(0x8a4a10));
  total->alignment = TextAlign::Left;
  if (look.world == Levels::World::Nature) menu.nStarCount = total;
  if (look.world == Levels::World::Desert) menu.dStartCount = total;
  if (look.world == Levels::World::Snow) menu.sStarCount = total;

  // The paged view: the viewport catches drags anywhere over the pages.
  GameObject* view = node(ctx, "ScrollView", w, {kPageWidth, kPageHeight}, {0, kViewY});
  auto* catcher = view->addComponent<Image>();
  catcher->setColor(Color::rgb(0xffffff, 0));
  GameObject* content = node(ctx, "Content", &view->transform(), {kPageWidth, kPageHeight});
  auto* scroll = view->addComponent<ScrollRect>();
  scroll->content = content->getComponent<RectTransform>();
  scroll->horizontal = true;
  scroll->vertical = false;
  // The snapper decides where the content settles; coasting would only fight it.
  scroll->inertia = false;

  const std::vector<int> levels = pageOrder(look.world);
  const int pages = static_cast<int>((levels.size() + kLevelsPerPage - 1) / kLevelsPerPage);
  for (int p = 0; p < pages; ++p) {
    GameObject* page = node(ctx, "page" + std::to_string(p), &content->transform(), {kPageWidth, kPageHeight});
    for (int k = 0; k < kLevelsPerPage; ++k) {
      const size_t i = static_cast<size_t>(p * kLevelsPerPage + k);
      if (i >= levels.size()) break;
      const Vec2 at{static_cast<float>((k % 3 - 1) * 220), k < 3 ? 100.0f : -100.0f};
      levelButton(ctx, menu, &page->transform(), levels[i], look.color, at);
    }
  }

  auto* snap = view->addComponent<ScrollSnapRect>();
  Button* prev = button(ctx, std::string(look.prefix) + "PreviousScreen", w, art().iconButton(look.color, Icon::Back),
                        {110, 110}, {-490, kViewY});
  Button* next = button(ctx, std::string(look.prefix) + "NextScreen", w, art().iconButton(look.color, Icon::Next),
                        {110, 110}, {490, kViewY});
  snap->prevButton = &prev->gameObject();
  snap->nextButton = &next->gameObject();

  // One dot a page under the view.
  snap->unselectedPage = Sprite::whole(Art::disc(18, Color::rgb(0xffffff, 0.55f)), GameArt::kUiPixelsPerUnit);
  snap->selectedPage =
      Sprite::whole(Art::disc(26, Color::rgb(0xffd23f), Color::rgb(0x8a4a10), 3), GameArt::kUiPixelsPerUnit);
  GameObject* icons = node(ctx, "pageSelectionIcons", w, {static_cast<float>(pages * 36), 30}, {0, -310});
  for (int p = 0; p < pages; ++p) {
    Image* dot = picture(ctx, "icon" + std::to_string(p), &icons->transform(), snap->unselectedPage, {18, 18},
                         {static_cast<float>((p - (pages - 1) / 2.0f) * 36), 0});
    (void)dot;
  }
  snap->pageSelectionIcons = icons;
}

void buildLevelSelect(Context& ctx) {
  AdViews::setUpScene(ctx);
  // The audio holder survives from the menu (this copy destroys itself); opened directly, the
  // scene still has its music.
  AudioManager::create(ctx);
  GameObject* canvasObject = ctx.createObject("Canvas");
  canvasObject->addComponent<Canvas>();
  Transform* root = &canvasObject->transform();

  ArtWorld sky = Global::world == "D" ? ArtWorld::Desert : Global::world == "S" ? ArtWorld::Snow : ArtWorld::Nature;
  Image* background = picture(ctx, "background", root, art().sky(sky), {1280, 720});
  background->gameObject().getComponent<RectTransform>()->stretch();

  GameObject* controller = ctx.createObject("LevelMenuController", root);
  auto* menu = controller->addComponent<LevelMenuController>();

  for (const WorldLook& look : kWorlds) buildWorld(ctx, *menu, root, look);
  menu->nWorld = ctx.findIncludingInactive("nWorld");
  menu->dWorld = ctx.findIncludingInactive("dWorld");
  menu->sWorld = ctx.findIncludingInactive("sWorld");

  Button* home = button(ctx, "GoToMenu", root, art().iconButton(ButtonColor::Red, Icon::Home), {110, 110}, {-560, 290});
  Ref<LevelMenuController> ref(menu);
  home->bind("GoToMenu", [ref] {
    if (LevelMenuController* m = ref.get()) m->GoToMenu();
  });
}

}  // namespace

void registerLevelSelectScene(Context& ctx) { ctx.registerScene("LEVEL_SELECT_new", buildLevelSelect); }

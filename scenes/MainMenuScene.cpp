#include "scenes/AdViews.h"
#include "scenes/MainMenuScene.h"

#include <exception>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "audio/AudioManager.h"
#include "audio/SoundGate.h"
#include "core/Content.h"
#include "audio/GameSounds.h"
#include "localization/UiText.h"
#include "monetization/BottleSelect.h"
#include "platform/ShareAndRate.h"
#include "platform/device/Device.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Art.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Context.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "presentation/Fadein.h"
#include "progress/LevelLoader.h"
#include "progress/MainMenuController.h"
#include "progress/MyGameManager.h"
#include "scenes/GameArt.h"
#include "scenes/UiKit.h"

using namespace engine;

namespace {

using namespace uikit;

// ---- Initialization: pictures and small builders -----------------------------------------

constexpr int kShadowPad = GameArt::kPanelShadowPad;
constexpr int kHeader = GameArt::kPanelHeader;

GameArt& art() { return GameArt::get(); }


std::shared_ptr<Sprite> plate(int w, int h, Color fill, Color border) {
  return ui(Art::roundedRect(w, h, static_cast<float>(h) / 2, fill, border, 3));
}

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

const LabelStyle kTitle{40, true, Color::white(), Color::rgb(0x8a4a10), Color::rgb(0x000000, 0.3f)};
const LabelStyle kBody{28, true, Color::rgb(0x6b4420), {}, {}};

using Action = std::function<void(MainMenuController&)>;

struct Binder {
  Ref<MainMenuController> ctrl;
  Button* bind(Button* b, std::string operation, Action a) const {
    return b->bind(std::move(operation), [c = ctrl, a = std::move(a)] {
      if (MainMenuController* m = c.get()) a(*m);
    });
  }
};

Button* button(Context& ctx, std::string name, Transform* parent, std::shared_ptr<Sprite> sprite, Vec2 size,
               Vec2 at = {}, RectTransform::Anchor anchor = RectTransform::Anchor::Center) {
  auto* img = node(ctx, std::move(name), parent, size, at, anchor)->addComponent<Image>();
  img->sprite = std::move(sprite);
  return img->gameObject().addComponent<Button>();
}

// A wide button with its caption.
Button* wide(Context& ctx, std::string name, Transform* parent, ButtonColor color, std::string caption, Vec2 size,
             Vec2 at, float fontSize = 30) {
  Button* b = button(ctx, std::move(name), parent, art().wideButton(color), size, at);
  label(ctx, "caption", &b->gameObject().transform(), std::move(caption), {size.x - 24, size.y - 16}, {},
        {fontSize, true, Color::white(), edgeOf(color), {}});
  return b;
}

struct Panel {
  GameObject* object;
  Transform* body;
  float halfHeight;
  UIBase* motion;  // its buttons join the row that rises from below (moves())
};

// The menu runs at full speed: its panels move on scaled time.
constexpr bool kUnscaled = false;

// A popup over a dim layer that keeps the pointer off what lies below. It enters and leaves with
// motion: the dim and the box fade, the box pops and the title drops in.
Panel popup(Context& ctx, std::string name, Transform* parent, Vec2 size, std::string title) {
  GameObject* root = layer(ctx, std::move(name), parent);
  GameObject* dimObj = layer(ctx, "dim", &root->transform());
  dimObj->addComponent<Image>()->sprite = art().dimBackdrop();
  GameObject* box = node(ctx, "box", &root->transform(), size);
  picture(ctx, "frame", &box->transform(),
          art().panel(static_cast<int>(size.x) + 2 * kShadowPad, static_cast<int>(size.y) + 2 * kShadowPad),
          {size.x + 2 * kShadowPad, size.y + 2 * kShadowPad});
  Text* heading = label(ctx, "title", &box->transform(), std::move(title), {size.x - 60, kHeader - 12},
                        {0, size.y / 2 - kHeader / 2.0f}, kTitle);
  UIBase* motion = addMotion(kUnscaled, *root, {{tf(dimObj), tf(box)}, tf(box), {tf(heading)}, {}});
  return {root, &box->transform(), size.y / 2, motion};
}

// Puts the popup's buttons in the row that rises from below, in the order given.
void moves(const Panel& p, std::initializer_list<Button*> row) {
  for (Button* b : row) p.motion->bottomElements.elements.emplace_back(tf(b));
}

// ---- the landscape behind the menu -------------------------------------------------------

void backdrop(Context& ctx, Transform* screen) {
  GameObject* bg = layer(ctx, "background", screen);
  auto* sky = bg->addComponent<Image>();
  sky->sprite = art().sky(ArtWorld::Nature);
  sky->raycastTarget = false;
  // The sun and the clouds share one material, and the sun's fade-in brings them all into the
  // sky as the menu opens.
  auto skyMaterial = std::make_shared<Material>();
  Image* sun = picture(ctx, "sun", &bg->transform(), art().sun(), {170, 170}, {-170, -110},
                       RectTransform::Anchor::TopRight);
  sun->material = skyMaterial;
  sun->gameObject().addComponent<Fadein>();
  const std::array<Vec2, 3> clouds{{{-420, 230}, {60, 270}, {380, 170}}};
  for (int i = 0; i < 3; ++i)
    picture(ctx, "cloud" + std::to_string(i), &bg->transform(), art().cloud(i), {240, 120},
            clouds[static_cast<size_t>(i)])
        ->material = skyMaterial;
  // The far hills reach down to the screen's edge: the near hills' valleys dip below the far
  // hills' picture, and sky would show through them there.
  picture(ctx, "farHills", &bg->transform(), art().farHills(ArtWorld::Nature), {1280, 460}, {0, 0},
          RectTransform::Anchor::Bottom);
  picture(ctx, "nearHills", &bg->transform(), art().nearHills(ArtWorld::Nature), {1280, 400}, {0, -60},
          RectTransform::Anchor::Bottom);
  picture(ctx, "tree", &bg->transform(), art().tree(ArtWorld::Nature), {200, 250}, {150, 40},
          RectTransform::Anchor::BottomLeft);
  picture(ctx, "bush", &bg->transform(), art().bush(ArtWorld::Nature), {160, 90}, {-220, 40},
          RectTransform::Anchor::BottomRight);
}

// ---- one world card ------------------------------------------------------------------------

struct Card {
  Button* button;
  Text* top;
  Text* bottom;
  Text* stars;
  GameObject* starBadge;
  GameObject* lock;
};

Card worldCard(Context& ctx, Transform* parent, const char* code, ArtWorld world, float x, const char* badgeName,
               const char* countName, const char* lockName, const char* topName, const char* bottomName) {
  constexpr Vec2 kSize{330, 400};
  Card c{};
  c.button = button(ctx, std::string("PlayGame:") + code, parent,
                    art().panel(static_cast<int>(kSize.x) + 2 * kShadowPad, static_cast<int>(kSize.y) + 2 * kShadowPad),
                    {kSize.x + 2 * kShadowPad, kSize.y + 2 * kShadowPad}, {x, -10});
  c.button->pressedScale = 0.97f;
  Transform* body = &c.button->gameObject().transform();
  // The world's own landscape as the card's picture.
  picture(ctx, "sky", body, art().sky(world), {290, 190}, {0, 52});
  picture(ctx, "hills", body, art().nearHills(world), {290, 110}, {0, 10});
  picture(ctx, "tree", body, art().tree(world), {60, 75}, {-95, 20});
  c.top = label(ctx, topName, body, "", {300, 48}, {0, kSize.y / 2 - 28},
                {34, true, Color::white(), Color::rgb(0x8a4a10), Color::rgb(0x000000, 0.3f)});
  c.bottom = label(ctx, bottomName, body, "", {300, 36}, {0, -78}, {26, true, Color::rgb(0x6b4420), {}, {}});

  GameObject* badge = node(ctx, badgeName, body, {180, 56}, {0, -140});
  auto* plateImg = badge->addComponent<Image>();
  plateImg->sprite = plate(180, 56, Color::rgb(0x1d3557, 0.85f), Color::rgb(0xffd23f));
  plateImg->raycastTarget = false;
  picture(ctx, "starIcon", &badge->transform(), art().star(true), {46, 46}, {-50, 2});
  c.stars = label(ctx, countName, &badge->transform(), "0", {90, 48}, {22, 0},
                  {30, true, Color::rgb(0xffd23f), Color::rgb(0x6b4420), {}});
  c.starBadge = badge;
  if (lockName) {
    GameObject* lock = node(ctx, lockName, body, {290, 190}, {0, 52});
    auto* veil = lock->addComponent<Image>();
    veil->sprite = art().dimBackdrop();
    veil->raycastTarget = false;
    picture(ctx, "lockIcon", &lock->transform(), art().icon(Icon::Lock), {110, 110});
    c.lock = lock;
  }
  return c;
}

// ---- the settings drawer's two states ------------------------------------------------------

// The drawer stands on the settings button. Its plate is a panel of its own: out, the plate grows
// up out of the button from nothing (around its foot) while the plate and the switches rise into
// place one after the other, fading in; in, they sink back and fade, and the plate is switched
// off when its exit is over. Folded, the drawer has no size at all, so nothing of it peeks out or
// catches the pointer, while its switches stay the live objects the sound settings show and hide.
void drawerStates(Animator& anim, Ref<GameObject> drawer, Ref<GameObject> plate, std::vector<Transform*> switches,
                  Vec2 in, Vec2 out) {
  auto* motion = plate->addComponent<UIBase>();
  motion->unscaledTime = kUnscaled;
  motion->bottomElements.elements.emplace_back(tf(plate.get()));
  for (Transform* t : switches) motion->bottomElements.elements.emplace_back(t);
  motion->bottomElements.distance = out.y - in.y;
  motion->bottomElements.time = 0.25f;
  motion->bottomElements.elementsDelay = 0.04f;
  motion->scaleElements.elements.emplace_back(tf(plate.get()));
  motion->scaleElements.time = 0.3f;
  auto pose = [drawer](Vec2 at, float size) {
    if (GameObject* d = drawer.get()) {
      d->transform().setLocalPosition({at.x, at.y, 0});
      d->transform().setLocalScale({size, size, 1});
    }
  };
  anim.addState({"SettingBtnIdle", 0, false, [pose, in](GameObject&, float) { pose(in, 0); }, ""});
  anim.addState({"SettingBtnOut", 0, false, [pose, plate, out](GameObject&, float) {
                   pose(out, 1);
                   UIBase::open(plate.get());
                 }, ""});
  // As long as the plate's exit: folded when it is over.
  anim.addState({"SettingBtnIn", motion->exitTime(), false, [pose, plate, in](GameObject&, float t) {
                   UIBase::close(plate.get());
                   if (t >= 1) pose(in, 0);
                 }, ""});
  anim.updateMode = kUnscaled ? Animator::UpdateMode::Unscaled : Animator::UpdateMode::Scaled;
}

// ---- the bottle shop ------------------------------------------------------------------------

// The prices of content/BottleShop.json; a file that cannot be used is reported once and the
// shop keeps the prices it ships with, so a damaged file never closes the shop.
std::vector<int> shopPrices(Context& ctx) {
  static const std::vector<int> kShipped{0, 100, 150, 250, 400, 600, 850, 1200};
  try {
    return BottleSelect::loadBottlePrice(contentRoot() / BottleSelect::kPriceFile, GameArt::kBottleSkins);
  } catch (const std::exception& e) {
    ctx.log().error(e.what());
    return kShipped;
  }
}

// The shop button's attention: a pulse ("BottleSelectBtnPopup") and a badge as its child 0.
void shopBadge(Context& ctx, Button& shopButton) {
  Transform* t = &shopButton.gameObject().transform();
  GameObject* badge = node(ctx, "shopBadge", t, {40, 40}, {36, 36});
  auto* dot = badge->addComponent<Image>();
  dot->sprite = ui(Art::roundedRect(40, 40, 20, Color::rgb(0xe8362b), Color::white(), 3));
  dot->raycastTarget = false;
  label(ctx, "shopBadgeText", &badge->transform(), UiText::text(UiLabel::ShopBadge), {36, 36}, {0, 1},
        {26, true, Color::white(), {}, {}});

  auto* anim = shopButton.gameObject().addComponent<Animator>();
  anim->updateMode = Animator::UpdateMode::Unscaled;
  // The pulse is the panels' own (presentation/UIBase.h), on the button itself; the two states
  // start and stop it.
  auto* motion = shopButton.gameObject().addComponent<UIBase>();
  motion->AnimElements.elements.emplace_back(t);
  Ref<UIBase> pulse(motion);
  // Rest comes first, so a button that never learns of a bargain stands still.
  anim->addState({BottleSelect::kRestState, 0, false, [pulse](GameObject& go, float) {
                    if (UIBase* u = pulse.get(); u && u->pulsing()) {
                      u->StopScaleLoopObjects();
                      go.transform().setLocalScale({1, 1, 1});
                    }
                  }, ""});
  anim->addState({BottleSelect::kAttentionState, 0, false, [pulse](GameObject&, float) {
                    if (UIBase* u = pulse.get()) u->ScaleLoopObjects();
                  }, ""});
  // The pulse is the animator's; a press must not fight it over the scale.
  shopButton.pressedScale = 1;
}

// The shop's items: child i of the returned container is skin i's card, a button that buys or
// chooses it. Each card's child 0 is its face (the skin's three looks on a plate), child 1 the
// price label (with its coin), child 2 the choose label.
GameObject* shopItems(Context& ctx, Transform* body, BottleSelect& shop) {
  GameObject* content = node(ctx, "BottleContent", body, {900, 480}, {0, -46});
  constexpr Vec2 kCard{200, 214};
  const auto card = ui(Art::roundedRect(200, 214, 24, Color::rgb(0xfff6df), Color::rgb(0xc9955a), 4));
  const auto pill = ui(Art::roundedRect(168, 46, 23, Color::rgb(0xf1dfb8), Color::rgb(0xc9955a), 2));
  const Ref<BottleSelect> shopRef(&shop);
  const int skins = static_cast<int>(shop.BottlePrice.size());
  for (int i = 0; i < skins; ++i) {
    const float x = -330.0f + 220.0f * static_cast<float>(i % 4);
    const float y = 116.0f - 232.0f * static_cast<float>(i / 4);
    const std::string op = "BottlePurchaseClick:" + std::to_string(i);
    Button* item = button(ctx, op, &content->transform(), card, kCard, {x, y});
    item->pressedScale = 0.96f;
    item->bind(op, [shopRef, i] {
      if (BottleSelect* s = shopRef.get()) s->BottlePurchaseClick(i);
    });
    Transform* it = &item->gameObject().transform();

    GameObject* face = node(ctx, "face", it, kCard);
    for (int look = 0; look < GameArt::kBottleLooks; ++look)
      picture(ctx, "look" + std::to_string(look), &face->transform(), art().bottle(i, look), {46, 120},
              {-54.0f + 54.0f * static_cast<float>(look), 28});
    picture(ctx, "pill", &face->transform(), pill, {168, 46}, {0, -78});

    Text* price = label(ctx, "price", it, "", {110, 40}, {16, -78}, {28, true, Color::rgb(0x6b4420), {}, {}});
    picture(ctx, "coin", &price->gameObject().transform(), art().icon(Icon::Coin), {34, 34}, {-62, 0});
    label(ctx, "choose", it, "", {160, 40}, {0, -78}, {26, true, Color::rgb(0x2f7d1c), {}, {}});
  }
  return content;
}

// ---- the scene -----------------------------------------------------------------------------

void buildMainMenu(Context& ctx) {
  AdViews::setUpScene(ctx);
  // Holders that outlive the scene (a later copy destroys itself).
  AudioManager::create(ctx);
  MyGameManager* mode = MyGameManager::create(ctx);
  if (!mode->MusicOn) mode->MusicOn = art().iconButton(ButtonColor::Purple, Icon::MusicOn);
  if (!mode->MusicOff) mode->MusicOff = art().iconButton(ButtonColor::Grey, Icon::MusicOff);
  if (mode->BottleSprite.empty()) mode->BottleSprite = art().bottleSprites();

  GameObject* camObj = ctx.createObject("Main Camera");
  camObj->setTag("MainCamera");
  camObj->transform().setLocalPosition({0, 0, -10});
  camObj->addComponent<Camera>()->backgroundColor = Color::rgb(0x9bd3f2);

  GameObject* ctrlObj = ctx.createObject("MainMenuController");
  auto* ctrl = ctrlObj->addComponent<MainMenuController>();
  Binder bind{ctrl};
  ctrl->MusicOn = mode->MusicOn;
  ctrl->MusicOff = mode->MusicOff;

  // The two decorative bottle shots of the menu.
  for (int i = 1; i <= 2; ++i) {
    GameObject* go = ctx.createObject("BottleShot" + std::to_string(i));
    auto* src = go->addComponent<AudioSource>();
    src->playOnAwake = false;
    src->clip = GameSounds::glassBurst(i - 1);
    (i == 1 ? ctrl->BottleShot1 : ctrl->BottleShot2) = src;
  }

  GameObject* canvasObj = ctx.createObject("MainMenuCanvas");
  canvasObj->addComponent<Canvas>()->setSortingOrder(10);
  Transform* screen = &canvasObj->transform();
  backdrop(ctx, screen);

  // ---- home screen ----
  GameObject* home = layer(ctx, "UIComponents", screen);
  ctrl->UIComponents = home;
  Transform* h = &home->transform();
  label(ctx, "gameTitle", h, UiText::text(UiLabel::MenuTitle), {900, 130}, {0, 200},
        {96, true, Color::rgb(0xffd23f), Color::rgb(0x8a4a10), Color::rgb(0x000000, 0.35f)});
  bind.bind(wide(ctx, "showWorldSelection", h, ButtonColor::Green, UiText::text(UiLabel::Play), {340, 118}, {0, 20}, 44),
            "showWorldSelection", [](MainMenuController& m) { m.showWorldSelection(); });
  bind.bind(wide(ctx, "TimerModeClick", h, ButtonColor::Orange, UiText::text(UiLabel::TimeMode), {300, 96}, {0, -100}),
            "TimerModeClick", [](MainMenuController& m) { m.TimerModeClick(); });
  bind.bind(wide(ctx, "showProPopupPanel", h, ButtonColor::Purple, UiText::text(UiLabel::Pro), {180, 70}, {-540, 300}),
            "showProPopupPanel", [](MainMenuController& m) { m.showProPopupPanel(); });
  Button* shopButton = button(ctx, "BottlePurchaseBtnClick", h, art().iconButton(ButtonColor::Orange, Icon::Coin),
                              {100, 100}, {-260, 30}, RectTransform::Anchor::BottomRight);
  bind.bind(shopButton, "BottlePurchaseBtnClick", [](MainMenuController& m) { m.BottlePurchaseBtnClick(); });
  shopBadge(ctx, *shopButton);
  Button* rate = bind.bind(button(ctx, "RatePanelOpen", h, art().roundButton(ButtonColor::Blue), {100, 100},
                                  {-145, 30}, RectTransform::Anchor::BottomRight),
                           "RatePanelOpen", [](MainMenuController& m) { m.RatePanelOpen(); });
  picture(ctx, "rateStar", &rate->gameObject().transform(), art().star(true), {64, 64});
  // Sharing and the store links.
  GameObject* shareObj = ctx.createObject("ShareAndRate");
  auto* share = shareObj->addComponent<ShareAndRate>();
  share->body = ctx.service<device::Device>().settings().body;
  share->copiedText = UiText::text(UiLabel::ShareCopied);
  Button* shareButton = button(ctx, "OnAndroidTextSharingClick", h, art().iconButton(ButtonColor::Green, Icon::Share),
                               {100, 100}, {-375, 30}, RectTransform::Anchor::BottomRight);
  shareButton->bind("OnAndroidTextSharingClick", [sr = Ref<ShareAndRate>(share), &ctx] {
    SoundGate::click(ctx);
    if (ShareAndRate* r = sr.get()) r->OnAndroidTextSharingClick();
  });
  bind.bind(button(ctx, "showExitPanel", h, art().iconButton(ButtonColor::Red, Icon::Close), {100, 100}, {-30, 30},
                   RectTransform::Anchor::BottomRight),
            "showExitPanel", [](MainMenuController& m) { m.showExitPanel(); });

  // ---- settings button and its drawer ----
  {
    GameObject* drawer = node(ctx, "settingsDrawer", h, {116, 240}, {0, 0}, RectTransform::Anchor::BottomLeft);
    drawer->getComponent<RectTransform>()->pivot = {0.5f, 0};
    Transform* d = &drawer->transform();
    GameObject* plate = layer(ctx, "drawerPlate", d);
    plate->getComponent<RectTransform>()->pivot = {0.5f, 0};
    auto* back = plate->addComponent<Image>();
    back->sprite = ui(Art::roundedRect(116, 240, 40, Color::rgb(0x1d3557, 0.8f), Color::rgb(0xffffff, 0.9f), 3));
    back->raycastTarget = false;

    GameObject* s = node(ctx, "sound", d, {92, 92}, {0, 55});
    bind.bind(button(ctx, "Mute", &s->transform(), art().iconButton(ButtonColor::Purple, Icon::SoundOn), {92, 92}),
              "Mute", [](MainMenuController& m) { m.Mute(); });
    GameObject* mt = node(ctx, "mute", d, {92, 92}, {0, 55});
    bind.bind(button(ctx, "Sound", &mt->transform(), art().iconButton(ButtonColor::Grey, Icon::SoundOff), {92, 92}),
              "Sound", [](MainMenuController& m) { m.Sound(); });
    ctrl->sound = s;
    ctrl->mute = mt;

    GameObject* music = node(ctx, "Musicbtn", d, {92, 92}, {0, -55});
    auto* musicImg = music->addComponent<Image>();
    musicImg->sprite = ctrl->MusicOn;
    ctrl->Musicbtn = musicImg;
    // The picture belongs to Musicbtn (the setting swaps it), so the pressable part is a clear
    // cover that tints it.
    Button* musicClick = button(ctx, "MusicBtnClick", &music->transform(), clearPicture(), {92, 92});
    musicClick->targetGraphic = musicImg;
    bind.bind(musicClick, "MusicBtnClick", [](MainMenuController& m) { m.MusicBtnClick(); });

    Button* settings = button(ctx, "SettingBtnClick", h, art().iconButton(ButtonColor::Blue, Icon::Menu), {100, 100},
                              {30, 30}, RectTransform::Anchor::BottomLeft);
    auto* anim = settings->gameObject().addComponent<Animator>();
    // The drawer's foot hides behind the button; out, it stands on top of it.
    drawerStates(*anim, drawer, plate, {tf(s), tf(mt), tf(music)}, {80, 80}, {80, 145});
    ctrl->SettingBtn = anim;
    bind.bind(settings, "SettingBtnClick", [](MainMenuController& m) { m.SettingBtnClick(); });
    drawer->transform().setLocalPosition({80, 80, 0});
    drawer->transform().setLocalScale({0, 0, 1});
    plate->setActive(false);
  }

  // ---- world panel ----
  {
    GameObject* wp = layer(ctx, "WorldPanel", screen);
    ctrl->WorldPanel = wp;
    Transform* w = &wp->transform();
    GameObject* veil = layer(ctx, "worldVeil", w);
    auto* veilImg = veil->addComponent<Image>();
    veilImg->sprite = art().blurTint();
    Text* worldTitle = label(ctx, "worldTitle", w, UiText::text(UiLabel::SelectWorld), {700, 80}, {0, 300},
                             {52, true, Color::white(), Color::rgb(0x8a4a10), Color::rgb(0x000000, 0.3f)});
    Button* backButton = bind.bind(button(ctx, "hideWorldSelection", w, art().iconButton(ButtonColor::Blue, Icon::Back),
                                          {96, 96}, {30, -24}, RectTransform::Anchor::TopLeft),
                                   "hideWorldSelection", [](MainMenuController& m) { m.hideWorldSelection(); });

    Card n = worldCard(ctx, w, "N", ArtWorld::Nature, -400, "natureStars", "nStarCount", nullptr,
                       "natureWorldTopText", "natureWorldBottomText");
    Card d = worldCard(ctx, w, "D", ArtWorld::Desert, 0, "desertStars", "dStartCount", "desertLock",
                       "desertWorldTopText", "desertWorldBottomText");
    Card s = worldCard(ctx, w, "S", ArtWorld::Snow, 400, "snowStars", "sStarCount", "snowLock", "snowyWorldTopText",
                       "snowyWorldBottomText");
    bind.bind(n.button, "PlayGame:N", [](MainMenuController& m) { m.PlayGame("N"); });
    bind.bind(d.button, "PlayGame:D", [](MainMenuController& m) { m.PlayGame("D"); });
    bind.bind(s.button, "PlayGame:S", [](MainMenuController& m) { m.PlayGame("S"); });
    ctrl->nStarCount = n.stars;
    ctrl->dStartCount = d.stars;
    ctrl->sStarCount = s.stars;
    ctrl->natureWorldTopText = n.top;
    ctrl->natureWorldBottomText = n.bottom;
    ctrl->desertWorldTopText = d.top;
    ctrl->desertWorldBottomText = d.bottom;
    ctrl->snowyWorldTopText = s.top;
    ctrl->snowyWorldBottomText = s.bottom;
    ctrl->desertStars = d.starBadge;
    ctrl->desertLock = d.lock;
    ctrl->snowStars = s.starBadge;
    ctrl->snowLock = s.lock;
    ctrl->worldLockedDescriptionText =
        label(ctx, "worldLockedDescriptionText", w, "", {1000, 50}, {0, -300},
              {24, true, Color::white(), Color::rgb(0x1d3557), {}});

    // The veil fades in, the title drops in, the back button comes in from its side and the
    // cards rise one after the other, each fading in as it comes; leaving, they go the same ways.
    auto* motion = wp->addComponent<UIBase>();
    motion->unscaledTime = kUnscaled;
    motion->onlyFadeElements.elements = {tf(veil), tf(ctrl->worldLockedDescriptionText.get())};
    motion->onlyFadeElements.time = 0.3f;
    motion->onlyFadeElements.elementsDelay = 0.2f;
    motion->topElements.elements = {tf(worldTitle)};
    motion->topElements.distance = 110;
    motion->topElements.Delay = 0.05f;
    motion->leftElements.elements = {tf(backButton)};
    motion->leftElements.distance = 180;
    motion->leftElements.Delay = 0.1f;
    motion->bottomElements.elements = {tf(n.button), tf(d.button), tf(s.button)};
    motion->bottomElements.distance = 160;
    motion->bottomElements.Delay = 0.05f;
    motion->bottomElements.elementsDelay = 0.08f;

    Panel dl = popup(ctx, "lockPopup", w, {560, 320}, UiText::text(UiLabel::LockedTitle));
    ctrl->lockPopup = dl.object;
    ctrl->desLockTxt = label(ctx, "desLockTxt", dl.body, "", {480, 110}, {0, 0}, kBody);
    moves(dl, {bind.bind(wide(ctx, "unlockPoupOkClick", dl.body, ButtonColor::Green, UiText::text(UiLabel::Ok),
                              {200, 70}, {0, -105}),
                         "unlockPoupOkClick", [](MainMenuController& m) { m.unlockPoupOkClick(); })});
    Panel sl = popup(ctx, "snowLockPopup", w, {560, 320}, UiText::text(UiLabel::LockedTitle));
    ctrl->snowLockPopup = sl.object;
    ctrl->snowLockTxt = label(ctx, "snowLockTxt", sl.body, "", {480, 110}, {0, 0}, kBody);
    moves(sl, {bind.bind(wide(ctx, "snowLockPopup/unlockPoupOkClick", sl.body, ButtonColor::Green,
                              UiText::text(UiLabel::Ok), {200, 70}, {0, -105}),
                         "unlockPoupOkClick", [](MainMenuController& m) { m.unlockPoupOkClick(); })});

    // The rate popup opens from the home screen too, so it hangs on the screen, not on the
    // world panel (over which it also shows).
    Panel rate = popup(ctx, "rateUsPopup", screen, {560, 360}, UiText::text(UiLabel::RateUsTitle));
    ctrl->rateUsPopup = rate.object;
    label(ctx, "rateQuestion", rate.body, UiText::text(UiLabel::RateQuestion), {480, 90}, {0, 40}, kBody);
    for (int i = 0; i < 5; ++i)
      picture(ctx, "rateStar" + std::to_string(i), rate.body, art().star(true), {56, 56},
              {-120.0f + 60.0f * static_cast<float>(i), -28});
    moves(rate, {bind.bind(wide(ctx, "rateLater", rate.body, ButtonColor::Grey, UiText::text(UiLabel::Later),
                                {200, 70}, {-115, -120}),
                           "rateLater", [](MainMenuController& m) { m.rateLater(); }),
                 bind.bind(wide(ctx, "rateNow", rate.body, ButtonColor::Green, UiText::text(UiLabel::RateNow),
                                {200, 70}, {115, -120}, 26),
                           "rateNow", [](MainMenuController& m) { m.rateNow(); })});
  }

  // ---- exit panel, over the home buttons ----
  {
    Panel p = popup(ctx, "ExitPanel", screen, {540, 330}, UiText::text(UiLabel::ExitGameTitle));
    ctrl->ExitPanel = p.object;
    label(ctx, "exitQuestion", p.body, UiText::text(UiLabel::ExitGameQuestion), {480, 90}, {0, 4}, kBody);
    moves(p, {bind.bind(wide(ctx, "hideExitPanel", p.body, ButtonColor::Red, UiText::text(UiLabel::No), {200, 70},
                             {-115, -108}),
                        "hideExitPanel", [](MainMenuController& m) { m.hideExitPanel(); }),
              bind.bind(wide(ctx, "quit", p.body, ButtonColor::Green, UiText::text(UiLabel::Yes), {200, 70},
                             {115, -108}),
                        "quit", [](MainMenuController& m) { m.quit(); })});
  }

  // ---- paid edition ----
  {
    Panel p = popup(ctx, "ProPopupPanel", screen, {600, 380}, UiText::text(UiLabel::ProTitle));
    ctrl->ProPopupPanel = p.object;
    label(ctx, "proText", p.body, UiText::text(UiLabel::ProPitch), {520, 100}, {0, 30}, kBody);
    Button* get = wide(ctx, "ProLink", p.body, ButtonColor::Green, UiText::text(UiLabel::GetPro), {220, 76}, {0, -110});
    get->bind("ProLink", [sr = Ref<ShareAndRate>(share)] {
      if (ShareAndRate* r = sr.get()) r->ProLink();
    });
    moves(p, {get});
    bind.bind(button(ctx, "hideProPopupPanel", p.body, art().iconButton(ButtonColor::Red, Icon::Close), {72, 72},
                     {300 - 22, p.halfHeight - 22}),
              "hideProPopupPanel", [](MainMenuController& m) { m.hideProPopupPanel(); });
  }

  // ---- bottle shop ----
  {
    Panel p = popup(ctx, "BottlePurchasePanel", screen, {940, 580}, UiText::text(UiLabel::ShopTitle));
    ctrl->BottlePurchasePanel = p.object;
    // A little below the centre, so the coins in the corner stay clear of the panel's close button.
    p.body->gameObject().getComponent<RectTransform>()->anchorTo(RectTransform::Anchor::Center, {0, -45});
    auto* shop = shopButton->gameObject().addComponent<BottleSelect>();
    shop->BottlePrice = shopPrices(ctx);
    shop->BottleSelectPopup = p.object;
    shop->selectText = UiText::text(UiLabel::ShopSelect);
    shop->selectedText = UiText::text(UiLabel::ShopSelected);
    shop->notEnoughCoinsText = UiText::text(UiLabel::NotEnoughCoins);
    shop->BottleContent = shopItems(ctx, p.body, *shop);
    Button* close = button(ctx, "BackBtnClick", p.body, art().iconButton(ButtonColor::Red, Icon::Close), {72, 72},
                           {470 - 22, p.halfHeight - 22});
    close->bind("BackBtnClick", [b = Ref<BottleSelect>(shop)] {
      if (BottleSelect* s = b.get()) s->BackBtnClick();
    });
    // The items rise row by row after the box has popped.
    for (Transform* item : shop->BottleContent->transform().children())
      p.motion->bottomElements.elements.emplace_back(item);
    p.motion->bottomElements.distance = 120;
    p.motion->bottomElements.elementsDelay = 0.03f;
  }

  // ---- coins, always in view: over the panels too, so the shop shows what there is to spend ----
  {
    GameObject* coins = node(ctx, "coinPlate", screen, {220, 64}, {-30, -24}, RectTransform::Anchor::TopRight);
    auto* img = coins->addComponent<Image>();
    img->sprite = plate(220, 64, Color::rgb(0x1d3557, 0.82f), Color::rgb(0xffd23f));
    img->raycastTarget = false;
    picture(ctx, "coinIcon", &coins->transform(), art().icon(Icon::Coin), {50, 50}, {-72, 0});
    ctrl->CoinText = label(ctx, "CoinText", &coins->transform(), "100", {130, 54}, {26, 0},
                           {32, true, Color::rgb(0xffd23f), Color::rgb(0x6b4420), {}});
  }

  // ---- the loading screen of the timed run, above everything ----
  {
    GameObject* loading = layer(ctx, "loadingScene", screen);
    loading->addComponent<Image>()->sprite = art().dimBackdrop();
    label(ctx, "loadingText", &loading->transform(), UiText::text(UiLabel::Loading), {600, 80}, {},
          {48, true, Color::white(), Color::rgb(0x1d3557), {}});
    ctrlObj->addComponent<LevelLoader>()->loadingScene = loading;
  }

  // ---- start state: home, every panel and popup hidden ----
  for (const auto* r : {&ctrl->WorldPanel, &ctrl->lockPopup, &ctrl->snowLockPopup, &ctrl->rateUsPopup, &ctrl->ExitPanel,
                        &ctrl->ProPopupPanel, &ctrl->BottlePurchasePanel, &ctrl->mute})
    (*r)->setActive(false);
}

}  // namespace

void registerMainMenuScene(Context& ctx) {
  ctx.registerScene("MainMenu", [](Context& c) {
    Context::Batch batch(c);
    buildMainMenu(c);
  });
}

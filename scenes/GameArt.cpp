#include "scenes/GameArt.h"

#include <algorithm>

#include "scenes/GameArtDraw.h"

using engine::Color;
using engine::Sprite;
using engine::Texture;

namespace {

int wrap(int v, int n) {
  int m = v % n;
  return m < 0 ? m + n : m;
}

std::shared_ptr<Sprite> spriteOf(std::shared_ptr<Texture> t, const std::string& name, float ppu,
                                 engine::Vec2 pivot = {0.5f, 0.5f}) {
  gameart::bleedEdges(*t);
  t->name = name;
  auto s = Sprite::whole(std::move(t), ppu);
  s->pivot = pivot;
  s->name = name;
  return s;
}

const ArtWorld kWorlds[] = {ArtWorld::Nature, ArtWorld::Desert, ArtWorld::Snow};

}  // namespace

GameArt& GameArt::get() {
  static GameArt art;
  return art;
}

template <class Make>
std::shared_ptr<Sprite> GameArt::cached(const std::string& name, Make&& make) {
  {
    std::lock_guard lock(mutex_);
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
  }
  // Drawn outside the lock: pictures never depend on each other through the cache.
  std::shared_ptr<Sprite> made = make();
  std::lock_guard lock(mutex_);
  auto [it, inserted] = sprites_.emplace(name, std::move(made));
  return it->second;
}

const char* GameArt::worldName(ArtWorld world) {
  switch (world) {
    case ArtWorld::Desert: return "desert";
    case ArtWorld::Snow: return "snow";
    case ArtWorld::Nature: break;
  }
  return "nature";
}

const char* GameArt::iconName(Icon icon) {
  switch (icon) {
    case Icon::Pause: return "pause";
    case Icon::Play: return "play";
    case Icon::Replay: return "replay";
    case Icon::Next: return "next";
    case Icon::Home: return "home";
    case Icon::Menu: return "menu";
    case Icon::SoundOn: return "soundOn";
    case Icon::SoundOff: return "soundOff";
    case Icon::MusicOn: return "musicOn";
    case Icon::MusicOff: return "musicOff";
    case Icon::Lock: return "lock";
    case Icon::Coin: return "coin";
    case Icon::Back: return "back";
    case Icon::Close: return "close";
    case Icon::Share: return "share";
  }
  return "icon";
}

const char* GameArt::buttonColorName(ButtonColor color) {
  switch (color) {
    case ButtonColor::Green: return "green";
    case ButtonColor::Blue: return "blue";
    case ButtonColor::Orange: return "orange";
    case ButtonColor::Red: return "red";
    case ButtonColor::Purple: return "purple";
    case ButtonColor::Grey: return "grey";
  }
  return "button";
}

// ---------------------------------------------------------------- scenery

std::shared_ptr<Sprite> GameArt::sky(ArtWorld w) {
  std::string n = std::string("sky_") + worldName(w);
  return cached(n, [&] {
    auto t = gameart::drawSky(w);
    // Stretched over the whole view: 16 x 9 units whatever its pixel size.
    return spriteOf(t, n, static_cast<float>(t->width) / 16.0f);
  });
}

std::shared_ptr<Sprite> GameArt::cloud(int shape) {
  int s = wrap(shape, kCloudShapes);
  std::string n = "cloud_" + std::to_string(s);
  return cached(n, [&] { return spriteOf(gameart::drawCloud(s), n, kSceneryPixelsPerUnit * 2); });
}

std::shared_ptr<Sprite> GameArt::farHills(ArtWorld w) {
  std::string n = std::string("farHills_") + worldName(w);
  return cached(n, [&] { return spriteOf(gameart::drawHills(w, false), n, kSceneryPixelsPerUnit, {0.5f, 0}); });
}

std::shared_ptr<Sprite> GameArt::nearHills(ArtWorld w) {
  std::string n = std::string("nearHills_") + worldName(w);
  return cached(n, [&] { return spriteOf(gameart::drawHills(w, true), n, kSceneryPixelsPerUnit, {0.5f, 0}); });
}

std::shared_ptr<Sprite> GameArt::ground(ArtWorld w) {
  std::string n = std::string("ground_") + worldName(w);
  return cached(n, [&] { return spriteOf(gameart::drawGround(w), n, 128, {0.5f, 1.25f / 1.5f}); });
}

std::shared_ptr<Sprite> GameArt::water(ArtWorld w) {
  std::string n = std::string("water_") + worldName(w);
  return cached(n, [&] { return spriteOf(gameart::drawWater(w), n, 128, {0.5f, 1}); });
}

std::shared_ptr<Sprite> GameArt::heatHaze() {
  return cached("heatHaze", [&] { return spriteOf(gameart::drawHeatHaze(), "heatHaze", 64, {0.5f, 0}); });
}

std::shared_ptr<Sprite> GameArt::sun() {
  return cached("sun", [&] { return spriteOf(gameart::drawSun(), "sun", 128); });
}

std::shared_ptr<Sprite> GameArt::tree(ArtWorld w) {
  std::string n = std::string("tree_") + worldName(w);
  return cached(n, [&] { return spriteOf(gameart::drawTree(w), n, 128, {0.5f, 0}); });
}

std::shared_ptr<Sprite> GameArt::bush(ArtWorld w) {
  std::string n = std::string("bush_") + worldName(w);
  return cached(n, [&] { return spriteOf(gameart::drawBush(w), n, 128, {0.5f, 0}); });
}

std::shared_ptr<Sprite> GameArt::rock(ArtWorld w) {
  std::string n = std::string("rock_") + worldName(w);
  return cached(n, [&] { return spriteOf(gameart::drawRock(w), n, 128, {0.5f, 0}); });
}

// ---------------------------------------------------------------- slingshot and balls

std::shared_ptr<Sprite> GameArt::slingshotBack() {
  return cached("slingshotBack",
                [&] { return spriteOf(gameart::drawSlingshot(false), "slingshotBack", kWorldPixelsPerUnit, {0.5f, 0}); });
}

std::shared_ptr<Sprite> GameArt::slingshotFront() {
  return cached("slingshotFront",
                [&] { return spriteOf(gameart::drawSlingshot(true), "slingshotFront", kWorldPixelsPerUnit, {0.5f, 0}); });
}

std::shared_ptr<Sprite> GameArt::pouch() {
  return cached("pouch", [&] { return spriteOf(gameart::drawPouch(), "pouch", kWorldPixelsPerUnit); });
}

std::shared_ptr<Texture> GameArt::bandTexture() {
  std::lock_guard lock(mutex_);
  if (!band_) {
    band_ = gameart::drawBand();
    band_->name = "band";
  }
  return band_;
}

Color GameArt::bandColor() { return Color::rgb(0x6b2a1c); }

std::shared_ptr<Sprite> GameArt::ball() {
  return cached("ball", [&] { return spriteOf(gameart::drawBall(), "ball", kWorldPixelsPerUnit); });
}

std::shared_ptr<Sprite> GameArt::trajectoryDot() {
  return cached("trajectoryDot", [&] { return spriteOf(gameart::drawDot(), "trajectoryDot", kWorldPixelsPerUnit); });
}

// ---------------------------------------------------------------- bottles

std::shared_ptr<Sprite> GameArt::bottle(int skin, int look) {
  int s = wrap(skin, kBottleSkins), l = wrap(look, kBottleLooks);
  std::string n = "bottle_" + std::to_string(s) + "_" + std::to_string(l);
  return cached(n, [&] { return spriteOf(gameart::drawBottle(s, l), n, kWorldPixelsPerUnit); });
}

std::vector<std::shared_ptr<Sprite>> GameArt::bottleSprites() {
  std::vector<std::shared_ptr<Sprite>> out;
  for (int s = 0; s < kBottleSkins; ++s)
    for (int l = 0; l < kBottleLooks; ++l) out.push_back(bottle(s, l));
  return out;
}

std::shared_ptr<Sprite> GameArt::glassShard(int skin, int shape) {
  int s = wrap(skin, kBottleSkins), k = wrap(shape, kShardShapes);
  std::string n = "shard_" + std::to_string(s) + "_" + std::to_string(k);
  return cached(n, [&] { return spriteOf(gameart::drawShard(s, k), n, kWorldPixelsPerUnit); });
}

std::shared_ptr<Sprite> GameArt::glint() {
  return cached("glint", [&] { return spriteOf(gameart::drawGlint(), "glint", kWorldPixelsPerUnit); });
}

Color GameArt::skinColor(int skin) {
  static const uint32_t kSkins[kBottleSkins] = {
      0x2fa84a,  // green
      0x9a5418,  // brown (amber)
      0x2b7fd8,  // blue
      0xcfe9ee,  // clear
      0xd9323a,  // red
      0xe9b321,  // gold
      0x8a4fd0,  // purple
      0x1fb5a8,  // teal
  };
  return Color::rgb(kSkins[wrap(skin, kBottleSkins)]);
}

// ---------------------------------------------------------------- blocks and props

std::shared_ptr<Sprite> GameArt::plank(Wood wood) {
  std::string n = wood == Wood::Light ? "plank_light" : "plank_dark";
  return cached(n, [&] { return spriteOf(gameart::drawPlank(wood), n, kWorldPixelsPerUnit); });
}

std::shared_ptr<Sprite> GameArt::crate() {
  return cached("crate", [&] { return spriteOf(gameart::drawCrate(), "crate", kWorldPixelsPerUnit); });
}

std::shared_ptr<Sprite> GameArt::stoneBlock() {
  return cached("stoneBlock", [&] { return spriteOf(gameart::drawStone(), "stoneBlock", kWorldPixelsPerUnit); });
}

std::shared_ptr<Sprite> GameArt::iceBlock() {
  return cached("iceBlock", [&] { return spriteOf(gameart::drawIce(), "iceBlock", kWorldPixelsPerUnit); });
}

std::shared_ptr<Sprite> GameArt::sandstoneSlab(bool worn) {
  std::string n = worn ? "sandstoneSlab_worn" : "sandstoneSlab";
  return cached(n, [&] { return spriteOf(gameart::drawSandstone(true, worn), n, kWorldPixelsPerUnit); });
}

std::shared_ptr<Sprite> GameArt::sandstoneBlock() {
  return cached("sandstoneBlock", [&] { return spriteOf(gameart::drawSandstone(false, false), "sandstoneBlock", kWorldPixelsPerUnit); });
}

std::shared_ptr<Sprite> GameArt::icePlank(bool worn) {
  std::string n = worn ? "icePlank_worn" : "icePlank";
  return cached(n, [&] { return spriteOf(gameart::drawIcePlank(worn), n, kWorldPixelsPerUnit); });
}

std::shared_ptr<Sprite> GameArt::snowyCrate() {
  return cached("snowyCrate", [&] { return spriteOf(gameart::drawSnowyCrate(), "snowyCrate", kWorldPixelsPerUnit); });
}

std::shared_ptr<Sprite> GameArt::glassPane() {
  return cached("glassPane", [&] { return spriteOf(gameart::drawGlassPane(), "glassPane", kWorldPixelsPerUnit); });
}

std::shared_ptr<Sprite> GameArt::worldPlank(ArtWorld world, bool worn) {
  switch (world) {
    case ArtWorld::Desert: return sandstoneSlab(worn);
    case ArtWorld::Snow: return icePlank(worn);
    case ArtWorld::Nature: break;
  }
  return plank(worn ? Wood::Dark : Wood::Light);
}

std::shared_ptr<Sprite> GameArt::worldPost(ArtWorld world, bool worn) {
  std::shared_ptr<Sprite> lying = worldPlank(world, worn);
  std::string n = "post_" + lying->name;
  return cached(n, [&] {
    // A quarter turn clockwise: the plank's left end becomes the post's top.
    const engine::Texture& src = *lying->texture;
    auto t = engine::Texture::create(src.height, src.width);
    for (int y = 0; y < t->height; ++y)
      for (int x = 0; x < t->width; ++x) t->at(x, y) = src.at(y, src.height - 1 - x);
    return spriteOf(t, n, kWorldPixelsPerUnit);
  });
}

std::shared_ptr<Sprite> GameArt::worldBox(ArtWorld world) {
  switch (world) {
    case ArtWorld::Desert: return sandstoneBlock();
    case ArtWorld::Snow: return snowyCrate();
    case ArtWorld::Nature: break;
  }
  return crate();
}

std::shared_ptr<Sprite> GameArt::removalPit(ArtWorld w) {
  std::string n = std::string("removalPit_") + worldName(w);
  return cached(n, [&] { return spriteOf(gameart::drawRemovalPit(w), n, kWorldPixelsPerUnit); });
}

std::shared_ptr<Sprite> GameArt::rope() {
  return cached("rope", [&] { return spriteOf(gameart::drawRope(), "rope", kWorldPixelsPerUnit, {0.5f, 1}); });
}

std::shared_ptr<Sprite> GameArt::chainLink() {
  return cached("chainLink", [&] { return spriteOf(gameart::drawChainLink(), "chainLink", kWorldPixelsPerUnit); });
}

std::shared_ptr<Sprite> GameArt::pendulumWeight() {
  return cached("pendulumWeight", [&] {
    return spriteOf(gameart::drawWeight(), "pendulumWeight", kWorldPixelsPerUnit, {0.5f, 0.4f / 0.95f});
  });
}

std::shared_ptr<Sprite> GameArt::spinner() {
  return cached("spinner", [&] { return spriteOf(gameart::drawSpinner(), "spinner", kWorldPixelsPerUnit); });
}

std::shared_ptr<Sprite> GameArt::carrier() {
  return cached("carrier", [&] { return spriteOf(gameart::drawCarrier(), "carrier", kWorldPixelsPerUnit); });
}

std::shared_ptr<Sprite> GameArt::pole() {
  return cached("pole", [&] { return spriteOf(gameart::drawPole(), "pole", kWorldPixelsPerUnit); });
}

std::shared_ptr<Sprite> GameArt::bolt() {
  return cached("bolt", [&] { return spriteOf(gameart::drawBolt(), "bolt", kWorldPixelsPerUnit); });
}

std::shared_ptr<Sprite> GameArt::hook() {
  return cached("hook", [&] {
    return spriteOf(gameart::drawHook(), "hook", kWorldPixelsPerUnit, {17.0f / 48, 20.0f / 64});
  });
}

// ---------------------------------------------------------------- UI

std::shared_ptr<Sprite> GameArt::panel() { return panel(640, 480); }

std::shared_ptr<Sprite> GameArt::panel(int width, int height) {
  width = std::clamp(width, 2 * kPanelShadowPad + 64, 2048);
  height = std::clamp(height, 2 * kPanelShadowPad + kPanelHeader + 32, 2048);
  std::string n = "panel_" + std::to_string(width) + "x" + std::to_string(height);
  return cached(n, [&] { return spriteOf(gameart::drawPanel(width, height), n, kUiPixelsPerUnit); });
}

std::shared_ptr<Sprite> GameArt::roundButton(ButtonColor color, bool pressed) {
  std::string n = std::string("roundButton_") + buttonColorName(color) + (pressed ? "_pressed" : "");
  return cached(n, [&] { return spriteOf(gameart::drawRoundButton(color, pressed), n, kUiPixelsPerUnit); });
}

std::shared_ptr<Sprite> GameArt::wideButton(ButtonColor color, bool pressed) {
  std::string n = std::string("wideButton_") + buttonColorName(color) + (pressed ? "_pressed" : "");
  return cached(n, [&] { return spriteOf(gameart::drawWideButton(color, pressed), n, kUiPixelsPerUnit); });
}

std::shared_ptr<Sprite> GameArt::iconButton(ButtonColor color, Icon ic, bool pressed) {
  std::string n =
      std::string("iconButton_") + buttonColorName(color) + "_" + iconName(ic) + (pressed ? "_pressed" : "");
  return cached(n, [&] {
    auto t = gameart::drawRoundButton(color, pressed);
    float cx = static_cast<float>(t->width) / 2;
    gameart::drawIconInto(*t, ic, {cx, 60 + gameart::buttonFaceDrop(pressed)}, 76, true);
    return spriteOf(t, n, kUiPixelsPerUnit);
  });
}

std::shared_ptr<Sprite> GameArt::icon(Icon ic) {
  std::string n = std::string("icon_") + iconName(ic);
  return cached(n, [&] { return spriteOf(gameart::drawIcon(ic), n, kUiPixelsPerUnit); });
}

std::shared_ptr<Sprite> GameArt::star(bool filled) {
  std::string n = filled ? "star" : "star_empty";
  return cached(n, [&] { return spriteOf(gameart::drawStar(filled), n, kUiPixelsPerUnit); });
}

std::shared_ptr<Sprite> GameArt::clockBackground() {
  return cached("clock", [&] { return spriteOf(gameart::drawClock(), "clock", kUiPixelsPerUnit); });
}

std::shared_ptr<Sprite> GameArt::dimBackdrop() {
  return cached("dim", [&] { return spriteOf(gameart::drawDim(), "dim", kUiPixelsPerUnit); });
}

std::shared_ptr<Sprite> GameArt::blurTint() {
  return cached("blurTint", [&] { return spriteOf(gameart::drawBlurTint(), "blurTint", kUiPixelsPerUnit); });
}

std::shared_ptr<Sprite> GameArt::tutorialHand() {
  return cached("hand", [&] {
    auto t = gameart::drawHand();
    // The fingertip: centred, 6 px below the top edge.
    float tipY = 1 - 6.0f / static_cast<float>(t->height);
    return spriteOf(t, "hand", kWorldPixelsPerUnit, {0.5f, tipY});
  });
}

// ---------------------------------------------------------------- everything

std::vector<std::shared_ptr<Sprite>> GameArt::all() {
  std::vector<std::shared_ptr<Sprite>> out;
  for (ArtWorld w : kWorlds) {
    out.push_back(sky(w));
    out.push_back(farHills(w));
    out.push_back(nearHills(w));
    out.push_back(ground(w));
    out.push_back(water(w));
    out.push_back(tree(w));
    out.push_back(bush(w));
    out.push_back(rock(w));
  }
  for (int i = 0; i < kCloudShapes; ++i) out.push_back(cloud(i));
  out.push_back(sun());
  out.push_back(heatHaze());
  out.push_back(slingshotBack());
  out.push_back(slingshotFront());
  out.push_back(pouch());
  out.push_back(ball());
  out.push_back(trajectoryDot());
  for (auto& b : bottleSprites()) out.push_back(b);
  for (int s = 0; s < kBottleSkins; ++s)
    for (int k = 0; k < kShardShapes; ++k) out.push_back(glassShard(s, k));
  out.push_back(glint());
  out.push_back(plank(Wood::Light));
  out.push_back(plank(Wood::Dark));
  out.push_back(crate());
  out.push_back(stoneBlock());
  out.push_back(iceBlock());
  for (bool worn : {false, true}) {
    out.push_back(sandstoneSlab(worn));
    out.push_back(icePlank(worn));
  }
  out.push_back(sandstoneBlock());
  out.push_back(snowyCrate());
  out.push_back(glassPane());
  for (ArtWorld w : kWorlds)
    for (bool worn : {false, true}) out.push_back(worldPost(w, worn));
  out.push_back(rope());
  out.push_back(chainLink());
  out.push_back(pendulumWeight());
  out.push_back(spinner());
  out.push_back(carrier());
  out.push_back(pole());
  out.push_back(bolt());
  out.push_back(hook());
  for (ArtWorld w : kWorlds) out.push_back(removalPit(w));
  out.push_back(panel());
  for (ButtonColor c : kButtonColors)
    for (bool pressed : {false, true}) {
      out.push_back(roundButton(c, pressed));
      out.push_back(wideButton(c, pressed));
    }
  for (Icon i : kIcons) out.push_back(icon(i));
  out.push_back(iconButton(ButtonColor::Green, Icon::Play));
  out.push_back(iconButton(ButtonColor::Orange, Icon::Pause));
  out.push_back(star(true));
  out.push_back(star(false));
  out.push_back(clockBackground());
  out.push_back(dimBackdrop());
  out.push_back(blurTint());
  out.push_back(tutorialHand());
  return out;
}

void GameArt::generateAll() {
  all();
  bandTexture();
}

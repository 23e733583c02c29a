/*
 * Hands out the game's pictures as sprites that are made once per name and then shared. Each
 * public method normalises its arguments, builds a name from them and passes size, scale, pivot
 * and a draw function to picture(), which goes through cached(). Depending on the deferred
 * setting, the pixels are drawn at once or when the texture is first needed, and then a pixel
 * cache may supply them. The mutex guards the sprite map, the band texture and the cache pointer,
 * and is not held while a sprite is drawn.
 */
#include "scenes/GameArt.h"

#include <algorithm>

#include "platform/engine/DeferredTexture.h"
#include "platform/engine/PixelCache.h"
#include "platform/engine/StartTimes.h"
#include "scenes/GameArtDraw.h"

using engine::Color;
using engine::Sprite;
using engine::Texture;

namespace {

// The remainder of a negative number is negative or 0 in C++, so it is shifted up: with n = 8, -1
// gives 7 and 9 gives 1. n must be greater than 0.
int wrap(int v, int n) {
  int m = v % n;
  return m < 0 ? m + n : m;
}

// The immediate route only. The deferred route in picture() sets the pivot and both names by
// itself, so a change to either has to be made in both places.
std::shared_ptr<Sprite> spriteOf(std::shared_ptr<Texture> t, const std::string& name, float ppu,
                                 engine::Vec2 pivot = {0.5f, 0.5f}) {
  gameart::bleedEdges(*t);
  t->name = name;
  auto s = Sprite::whole(std::move(t), ppu);
  s->pivot = pivot;
  s->name = name;
  return s;
}

// This order is also the order of the worlds in the list all() returns.
const ArtWorld kWorlds[] = {ArtWorld::Nature, ArtWorld::Desert, ArtWorld::Snow};

}  // namespace

GameArt& GameArt::get() {
  // Built on the first call; the language guarantees that this happens once even when several
  // threads ask together.
  static GameArt art;
  return art;
}

// Two threads may miss the same name and both draw it. The first to insert wins, and the other's
// picture is dropped, so every caller still gets the same sprite.
template <class Make>
std::shared_ptr<Sprite> GameArt::cached(const std::string& name, Make&& make) {
  {
    std::lock_guard lock(mutex_);
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
  }
  // Drawn outside the lock: pictures never depend on each other through the cache.
  std::shared_ptr<Sprite> made = make();
  std::lock_guard lock(mutex_);
  // When the name is already there, emplace keeps the existing entry and points to it, which is
  // why the result is taken from the map and not from made.
  auto [it, inserted] = sprites_.emplace(name, std::move(made));
  return it->second;
}

// The name must include everything that changes the picture, because a second request with the
// same name gets the first one's sprite whatever size, pivot or draw function it brings.
template <class Draw>
std::shared_ptr<Sprite> GameArt::picture(const std::string& name, PixelSize size, float ppu, engine::Vec2 pivot,
                                         Draw draw) {
  return cached(name, [&] {
    // Read only when a name is first made; sprites already in the map stay as they are.
    if (!deferred_) {
      engine::StartTimes::Span making(engine::StartTimes::Work::Art);
      return spriteOf(draw(), name, ppu, pivot);
    }
    std::shared_ptr<engine::PixelCache> cache;
    {
      // Taking the lock here is possible only because cached() releases it before calling make().
      std::lock_guard lock(mutex_);
      cache = cache_;
    }
    // Captured by value since painting can happen long after this call has returned. The cache
    // pointer is the one in force now, so a later useCache() does not reach textures already made.
    auto paint = [draw, name, cache](Texture& into) {
      engine::StartTimes::Span making(engine::StartTimes::Work::Art);
      // Stored pixels went through bleedEdges before they were saved, so a hit can be used as it
      // is.
      if (cache && cache->load(name, into)) return;
      std::shared_ptr<Texture> made = draw();
      // A picture of another size than announced would be drawn stretched wrong: it stays
      // transparent instead (ensurePixels), and the art test names it.
      if (made->width != into.width || made->height != into.height) return;
      gameart::bleedEdges(*made);
      // Only the pixels move over; the texture object stays the same one the sprite already points
      // to.
      into.pixels = std::move(made->pixels);
      if (cache) cache->store(name, into);
    };
    auto t = engine::deferredTexture(size.width, size.height, name, std::move(paint));
    auto s = Sprite::whole(std::move(t), ppu);
    s->pivot = pivot;
    s->name = name;
    return s;
  });
}

// Meant to be called before the first pictures are requested, as it does not change those already
// made.
void GameArt::deferPainting(bool defer) { deferred_ = defer; }

// A null pointer is allowed and means that deferred pictures are always drawn.
void GameArt::useCache(std::shared_ptr<engine::PixelCache> cache) {
  std::lock_guard lock(mutex_);
  cache_ = std::move(cache);
}

void GameArt::resetSettings() {
  get().deferPainting(false);
  get().useCache(nullptr);
}

// These words become part of the picture names, so two worlds with the same word would share one
// sprite. Without a default case, compilers can warn about an unhandled world.
const char* GameArt::worldName(ArtWorld world) {
  switch (world) {
    case ArtWorld::Desert: return "desert";
    case ArtWorld::Snow: return "snow";
    case ArtWorld::Nature: break;
  }
  return "nature";
}

// Every icon needs a word of its own here: those that fell through to "icon" would share a name,
// and the first one drawn would stand for all of them.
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

// Used for both button shapes, whose own prefixes keep the names apart.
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
  // Stretched over the whole view: 16 x 9 units whatever its pixel size.
  const int width = 256, height = 144;
  // 256 pixels over 16 units is 16 pixels per unit, and 144 / 16 gives the 9 units of height.
  return picture(n, {width, height}, static_cast<float>(width) / 16.0f, [=] { return gameart::drawSky(w); });
}

std::shared_ptr<Sprite> GameArt::cloud(int shape) {
  // Wrapped before the name is built, so any number is accepted and equal shapes share one entry.
  int s = wrap(shape, kCloudShapes);
  std::string n = "cloud_" + std::to_string(s);
  // Twice the scenery's pixel density, so a cloud is half the size its pixels would otherwise
  // give.
  return picture(n, {384, 192}, kSceneryPixelsPerUnit * 2, [=] { return gameart::drawCloud(s); });
}

std::shared_ptr<Sprite> GameArt::farHills(ArtWorld w) {
  std::string n = std::string("farHills_") + worldName(w);
  // The pivot is the middle of the lower edge, so the position given to the sprite is where the
  // hills stand.
  return picture(n, {1024, 320}, kSceneryPixelsPerUnit, {0.5f, 0}, [=] { return gameart::drawHills(w, false); });
}

std::shared_ptr<Sprite> GameArt::nearHills(ArtWorld w) {
  std::string n = std::string("nearHills_") + worldName(w);
  return picture(n, {1024, 320}, kSceneryPixelsPerUnit, {0.5f, 0}, [=] { return gameart::drawHills(w, true); });
}

std::shared_ptr<Sprite> GameArt::ground(ArtWorld w) {
  std::string n = std::string("ground_") + worldName(w);
  // 192 pixels at 128 per unit make 1.5 units, and the pivot lies 1.25 above the bottom. The
  // picture therefore rises 0.25 units above its position and reaches 1.25 below it.
  return picture(n, {512, 192}, 128, {0.5f, 1.25f / 1.5f}, [=] { return gameart::drawGround(w); });
}

std::shared_ptr<Sprite> GameArt::water(ArtWorld w) {
  std::string n = std::string("water_") + worldName(w);
  // The pivot is on the upper edge, so the position is the water line and the picture hangs 1 unit
  // below it.
  return picture(n, {512, 128}, 128, {0.5f, 1}, [=] { return gameart::drawWater(w); });
}

std::shared_ptr<Sprite> GameArt::heatHaze() {
  return picture("heatHaze", {512, 96}, 64, {0.5f, 0}, [] { return gameart::drawHeatHaze(); });
}

std::shared_ptr<Sprite> GameArt::sun() {
  return picture("sun", {256, 256}, 128, [] { return gameart::drawSun(); });
}

std::shared_ptr<Sprite> GameArt::tree(ArtWorld w) {
  std::string n = std::string("tree_") + worldName(w);
  return picture(n, {256, 320}, 128, {0.5f, 0}, [=] { return gameart::drawTree(w); });
}

std::shared_ptr<Sprite> GameArt::bush(ArtWorld w) {
  std::string n = std::string("bush_") + worldName(w);
  return picture(n, {192, 112}, 128, {0.5f, 0}, [=] { return gameart::drawBush(w); });
}

std::shared_ptr<Sprite> GameArt::rock(ArtWorld w) {
  std::string n = std::string("rock_") + worldName(w);
  return picture(n, {154, 102}, 128, {0.5f, 0}, [=] { return gameart::drawRock(w); });
}

// ---------------------------------------------------------------- slingshot and balls

std::shared_ptr<Sprite> GameArt::slingshotBack() {
  // Back and front share size, scale and pivot, so the two halves fit together when placed at the
  // same point with the balls between them.
  return picture("slingshotBack", {144, 248}, kWorldPixelsPerUnit, {0.5f, 0},
                 [] { return gameart::drawSlingshot(false); });
}

std::shared_ptr<Sprite> GameArt::slingshotFront() {
  return picture("slingshotFront", {144, 248}, kWorldPixelsPerUnit, {0.5f, 0},
                 [] { return gameart::drawSlingshot(true); });
}

std::shared_ptr<Sprite> GameArt::pouch() {
  return picture("pouch", {96, 64}, kWorldPixelsPerUnit, [] { return gameart::drawPouch(); });
}

std::shared_ptr<Texture> GameArt::bandTexture() {
  // Unlike the sprites, the band is drawn while the lock is held and ignores the deferred setting.
  // drawBand must therefore not ask this class for a picture.
  std::lock_guard lock(mutex_);
  if (!band_) {
    band_ = gameart::drawBand();
    band_->name = "band";
  }
  return band_;
}

Color GameArt::bandColor() { return Color::rgb(0x6b2a1c); }

std::shared_ptr<Sprite> GameArt::ball() {
  return picture("ball", {144, 144}, kWorldPixelsPerUnit, [] { return gameart::drawBall(); });
}

std::shared_ptr<Sprite> GameArt::trajectoryDot() {
  return picture("trajectoryDot", {80, 80}, kWorldPixelsPerUnit, [] { return gameart::drawDot(); });
}

// ---------------------------------------------------------------- bottles

std::shared_ptr<Sprite> GameArt::bottle(int skin, int look) {
  // The wrapped numbers go into both the name and the drawing, so skin kBottleSkins is the same
  // entry as skin 0.
  int s = wrap(skin, kBottleSkins), l = wrap(look, kBottleLooks);
  std::string n = "bottle_" + std::to_string(s) + "_" + std::to_string(l);
  return picture(n, {80, 208}, kWorldPixelsPerUnit, [=] { return gameart::drawBottle(s, l); });
}

std::vector<std::shared_ptr<Sprite>> GameArt::bottleSprites() {
  std::vector<std::shared_ptr<Sprite>> out;
  // All looks of one skin come before the next skin, so a sprite's index is skin * kBottleLooks +
  // look.
  for (int s = 0; s < kBottleSkins; ++s)
    for (int l = 0; l < kBottleLooks; ++l) out.push_back(bottle(s, l));
  return out;
}

std::shared_ptr<Sprite> GameArt::glassShard(int skin, int shape) {
  int s = wrap(skin, kBottleSkins), k = wrap(shape, kShardShapes);
  std::string n = "shard_" + std::to_string(s) + "_" + std::to_string(k);
  return picture(n, {48, 48}, kWorldPixelsPerUnit, [=] { return gameart::drawShard(s, k); });
}

std::shared_ptr<Sprite> GameArt::glint() {
  return picture("glint", {80, 80}, kWorldPixelsPerUnit, [] { return gameart::drawGlint(); });
}

Color GameArt::skinColor(int skin) {
  // One colour for each skin, in skin order. If kBottleSkins grows without a new entry here, the
  // language fills the gap with 0, which is black.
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
  return picture(n, {512, 48}, kWorldPixelsPerUnit, [=] { return gameart::drawPlank(wood); });
}

std::shared_ptr<Sprite> GameArt::crate() {
  return picture("crate", {160, 160}, kWorldPixelsPerUnit, [] { return gameart::drawCrate(); });
}

std::shared_ptr<Sprite> GameArt::stoneBlock() {
  return picture("stoneBlock", {160, 160}, kWorldPixelsPerUnit, [] { return gameart::drawStone(); });
}

std::shared_ptr<Sprite> GameArt::iceBlock() {
  return picture("iceBlock", {160, 160}, kWorldPixelsPerUnit, [] { return gameart::drawIce(); });
}

std::shared_ptr<Sprite> GameArt::sandstoneSlab(bool worn) {
  std::string n = worn ? "sandstoneSlab_worn" : "sandstoneSlab";
  // The first flag tells the slab from the square block, which passes false; the second chooses
  // the worn look and therefore appears in the name as well.
  return picture(n, {512, 48}, kWorldPixelsPerUnit, [=] { return gameart::drawSandstone(true, worn); });
}

std::shared_ptr<Sprite> GameArt::sandstoneBlock() {
  return picture("sandstoneBlock", {160, 160}, kWorldPixelsPerUnit,
                 [] { return gameart::drawSandstone(false, false); });
}

std::shared_ptr<Sprite> GameArt::icePlank(bool worn) {
  std::string n = worn ? "icePlank_worn" : "icePlank";
  return picture(n, {512, 48}, kWorldPixelsPerUnit, [=] { return gameart::drawIcePlank(worn); });
}

std::shared_ptr<Sprite> GameArt::snowyCrate() {
  return picture("snowyCrate", {160, 160}, kWorldPixelsPerUnit, [] { return gameart::drawSnowyCrate(); });
}

std::shared_ptr<Sprite> GameArt::glassPane() {
  return picture("glassPane", {512, 48}, kWorldPixelsPerUnit, [] { return gameart::drawGlassPane(); });
}

// Wear has no picture of its own in Nature: there a worn plank is the dark wood and a sound one
// the light wood.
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
  // Derived from the plank's name, so each plank has one post, for example "post_plank_dark".
  std::string n = "post_" + lying->name;
  const engine::Texture& lyingTexture = *lying->texture;
  // Width and height change places: a plank of 512 x 48 gives a post of 48 x 512. Holding the
  // plank's sprite in the capture keeps its texture alive until the post is painted.
  return picture(n, {lyingTexture.height, lyingTexture.width}, kWorldPixelsPerUnit, [lying] {
    // A quarter turn clockwise: the plank's left end becomes the post's top.
    const engine::Texture& src = *lying->texture;
    // With deferred painting the plank may not have its pixels yet, and they are read directly
    // below.
    engine::ensurePixels(src);
    auto t = engine::Texture::create(src.height, src.width);
    // For a 512 x 48 plank the post's pixel (0, 0) comes from (0, 47) and its pixel (47, 511) from
    // (511, 0), so both indices stay within the source.
    for (int y = 0; y < t->height; ++y)
      for (int x = 0; x < t->width; ++x) t->at(x, y) = src.at(y, src.height - 1 - x);
    return t;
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
  return picture(n, {320, 160}, kWorldPixelsPerUnit, [=] { return gameart::drawRemovalPit(w); });
}

std::shared_ptr<Sprite> GameArt::rope() {
  // The pivot is at the upper end, so the rope hangs from its position and turns around that
  // point.
  return picture("rope", {24, 160}, kWorldPixelsPerUnit, {0.5f, 1}, [] { return gameart::drawRope(); });
}

std::shared_ptr<Sprite> GameArt::chainLink() {
  return picture("chainLink", {40, 64}, kWorldPixelsPerUnit, [] { return gameart::drawChainLink(); });
}

std::shared_ptr<Sprite> GameArt::pendulumWeight() {
  // 0.4 / 0.95 of 152 pixels is 64, which is also half the width. The pivot is thus equally far
  // from the left, right and lower edges.
  return picture("pendulumWeight", {128, 152}, kWorldPixelsPerUnit, {0.5f, 0.4f / 0.95f},
                 [] { return gameart::drawWeight(); });
}

std::shared_ptr<Sprite> GameArt::spinner() {
  return picture("spinner", {320, 320}, kWorldPixelsPerUnit, [] { return gameart::drawSpinner(); });
}

std::shared_ptr<Sprite> GameArt::carrier() {
  return picture("carrier", {320, 48}, kWorldPixelsPerUnit, [] { return gameart::drawCarrier(); });
}

std::shared_ptr<Sprite> GameArt::pole() {
  return picture("pole", {40, 160}, kWorldPixelsPerUnit, [] { return gameart::drawPole(); });
}

std::shared_ptr<Sprite> GameArt::bolt() {
  return picture("bolt", {48, 48}, kWorldPixelsPerUnit, [] { return gameart::drawBolt(); });
}

std::shared_ptr<Sprite> GameArt::hook() {
  // The pivot is 17 pixels from the left and 20 from the bottom, off centre in both directions.
  return picture("hook", {48, 64}, kWorldPixelsPerUnit, {17.0f / 48, 20.0f / 64}, [] { return gameart::drawHook(); });
}

// ---------------------------------------------------------------- UI

std::shared_ptr<Sprite> GameArt::panel() { return panel(640, 480); }

std::shared_ptr<Sprite> GameArt::panel(int width, int height) {
  // Sizes are limited before the name is built, so requests below the minimum, even 0 or negative
  // ones, share one panel. The minimum leaves room for the shadow on both sides plus 64 of width,
  // and for the header plus 32 of height.
  width = std::clamp(width, 2 * kPanelShadowPad + 64, 2048);
  height = std::clamp(height, 2 * kPanelShadowPad + kPanelHeader + 32, 2048);
  std::string n = "panel_" + std::to_string(width) + "x" + std::to_string(height);
  return picture(n, {width, height}, kUiPixelsPerUnit, [=] { return gameart::drawPanel(width, height); });
}

std::shared_ptr<Sprite> GameArt::roundButton(ButtonColor color, bool pressed) {
  // Only the pressed state adds a suffix, so the normal button has the plain name.
  std::string n = std::string("roundButton_") + buttonColorName(color) + (pressed ? "_pressed" : "");
  return picture(n, {128, 128}, kUiPixelsPerUnit, [=] { return gameart::drawRoundButton(color, pressed); });
}

std::shared_ptr<Sprite> GameArt::wideButton(ButtonColor color, bool pressed) {
  std::string n = std::string("wideButton_") + buttonColorName(color) + (pressed ? "_pressed" : "");
  return picture(n, {320, 112}, kUiPixelsPerUnit, [=] { return gameart::drawWideButton(color, pressed); });
}

std::shared_ptr<Sprite> GameArt::iconButton(ButtonColor color, Icon ic, bool pressed) {
  std::string n =
      std::string("iconButton_") + buttonColorName(color) + "_" + iconName(ic) + (pressed ? "_pressed" : "");
  return picture(n, {128, 128}, kUiPixelsPerUnit, [=] {
    // The button is drawn anew and the icon painted into that copy, so the shared plain button
    // stays without an icon.
    auto t = gameart::drawRoundButton(color, pressed);
    float cx = static_cast<float>(t->width) / 2;
    // On a 128 pixel button the icon is centred at x = 64. Adding the face drop to y moves it
    // together with the face when the button is pressed.
    gameart::drawIconInto(*t, ic, {cx, 60 + gameart::buttonFaceDrop(pressed)}, 76, true);
    return t;
  });
}

std::shared_ptr<Sprite> GameArt::icon(Icon ic) {
  std::string n = std::string("icon_") + iconName(ic);
  return picture(n, {96, 96}, kUiPixelsPerUnit, [=] { return gameart::drawIcon(ic); });
}

std::shared_ptr<Sprite> GameArt::star(bool filled) {
  std::string n = filled ? "star" : "star_empty";
  return picture(n, {128, 128}, kUiPixelsPerUnit, [=] { return gameart::drawStar(filled); });
}

std::shared_ptr<Sprite> GameArt::clockBackground() {
  return picture("clock", {200, 220}, kUiPixelsPerUnit, [] { return gameart::drawClock(); });
}

std::shared_ptr<Sprite> GameArt::dimBackdrop() {
  return picture("dim", {8, 8}, kUiPixelsPerUnit, [] { return gameart::drawDim(); });
}

std::shared_ptr<Sprite> GameArt::blurTint() {
  return picture("blurTint", {320, 180}, kUiPixelsPerUnit, [] { return gameart::drawBlurTint(); });
}

std::shared_ptr<Sprite> GameArt::tutorialHand() {
  // The fingertip: centred, 6 px below the top edge.
  const int width = 200, height = 240;
  // Pivots count from the bottom, so 6 of 240 pixels below the top is 1 - 0.025 = 0.975. Placing
  // the sprite then places the fingertip.
  const float tipY = 1 - 6.0f / static_cast<float>(height);
  return picture("hand", {width, height}, kWorldPixelsPerUnit, {0.5f, tipY}, [] { return gameart::drawHand(); });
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
  // The planks these posts are turned from come out of the map, since they were requested above.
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
  // Only the default size is listed; panels of other sizes are made when asked for.
  out.push_back(panel());
  for (ButtonColor c : kButtonColors)
    for (bool pressed : {false, true}) {
      out.push_back(roundButton(c, pressed));
      out.push_back(wideButton(c, pressed));
    }
  for (Icon i : kIcons) out.push_back(icon(i));
  // Just two combinations of colour and icon stand for this kind; the others are drawn on their
  // first request.
  out.push_back(iconButton(ButtonColor::Green, Icon::Play));
  out.push_back(iconButton(ButtonColor::Orange, Icon::Pause));
  out.push_back(star(true));
  out.push_back(star(false));
  out.push_back(clockBackground());
  out.push_back(dimBackdrop());
  out.push_back(blurTint());
  out.push_back(tutorialHand());
  // Deferred sprites have no pixels until now, so this is the step that makes the whole list ready
  // to read.
  for (const auto& s : out) engine::ensurePixels(*s->texture);
  return out;
}

void GameArt::generateAll() {
  // The returned list can be dropped because the map keeps the sprites alive.
  all();
  // Requested separately, as the band is a bare texture and not among the sprites of all().
  bandTexture();
}

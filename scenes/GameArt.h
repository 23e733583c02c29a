#pragma once
// Every picture of the game, drawn by code at start-up (no image files ship with the game).
//
//   GameArt& art = GameArt::get();          // the process-wide cache; or own a GameArt yourself
//   art.generateAll();                      // optional: make everything now instead of on first use
//   renderer->sprite = art.bottle(skin, look);
//
// Pictures are made on first request and kept; the same request returns the same sprite. Making
// them is deterministic (fixed seeds, no clock), so two GameArt instances hold identical pixels.
// The whole set takes a few hundred milliseconds in an optimised build, so the game itself asks
// for deferred painting (deferPainting): a sprite then comes back at once with its final size,
// and its pixels are painted when it is first drawn (platform/engine/DeferredTexture.h), or read
// back from the user's cache folder (useCache, platform/engine/PixelCache.h). A run without a
// window paints nothing; a window paints only what it shows. Code that reads a sprite's pixels
// itself calls engine::ensurePixels() first; all() returns every picture painted.
//
// World sprites (drawn by SpriteRenderer) use kWorldPixelsPerUnit unless said otherwise; sizes
// below are world units (width x height) and pivots are (x, y) in 0..1 of the picture, y from the
// bottom. UI sprites (drawn by Image, which stretches them over their rect) are drawn at the size
// in reference pixels (1280x720 screen) that they are meant to be shown at; their pixelsPerUnit
// is kUiPixelsPerUnit and Image::setNativeSize() gives that size.
//
// Scenery                                    size            pivot          notes
//   sky(world)                               16 x 9          centre         stretch over the view
//   cloud(shape 0..2)                        3.0 x 1.5       centre         white, soft; kCloudShapes
//   farHills(world) / nearHills(world)       16 x 5          bottom centre  tile side by side: the
//                                                                           left and right edges meet
//   ground(world)                            4 x 1.5         (0.5, 1.25/1.5) the pivot sits on the
//                                                                           walking surface; grass (or
//                                                                           sand, snow) rises 0.25 above
//                                                                           it; tiles side by side
//   water(world)                             4 x 1           top centre     translucent; tiles; the
//                                                                           wave crest is the top edge
//   sun()                                    2 x 2           centre         with its glow
//   heatHaze()                               8 x 1.5         bottom centre  translucent shimmer over
//                                                                           desert sand; tiles
//   tree(world) / bush(world) / rock(world)  2x2.5, 1.5x0.875, 1.2x0.8     bottom centre; desert: cactus,
//                                                                           dry shrub, sandstone; snow:
//                                                                           pine, snowy shrub, snowy rock
// Slingshot (both halves share one frame: put them at the same point, the ball between them)
//   slingshotBack() / slingshotFront()       0.9 x 1.55      bottom centre  the pivot is the foot of the
//                                                                           trunk; the bands are tied on
//                                                                           the prongs at (-0.3, 1.0) and
//                                                                           (0.3, 1.0) from it, and the
//                                                                           prongs rise to 1.45. Back: the
//                                                                           whole fork; front: the left
//                                                                           prong above the fork, to lay
//                                                                           over the ball
//   pouch()                                  0.6 x 0.4       centre
//   bandTexture()  (texture, 16 x 8 px)      —               —              a band's cross-section shading
//   bandColor()                                                             the rubber's colour
// Balls
//   ball()                                   0.9 x 0.9       centre         radius 0.45
//   trajectoryDot()                          0.5 x 0.5       centre         scale it down (0.3 is usual)
// Bottles (kBottleSkins skins x kBottleLooks looks; skin 0 is green glass)
//   bottle(skin, look)                       0.5 x 1.3       centre         look 0 tall neck, 1 round
//                                                                           belly (cork), 2 flask. The
//                                                                           glass fills its picture
//                                                                           edge to edge, so shards cut
//                                                                           from it are mostly glass.
//                                                                           Deep, nearly opaque glass in
//                                                                           a dark outline, with a
//                                                                           highlight and a paper label:
//                                                                           it keeps 3:1 against every
//                                                                           world's backdrop
//   glassShard(skin, shape 0..2)             0.3 x 0.3       centre         kShardShapes
//   glint()                                  0.5 x 0.5       centre         a white four-pointed sparkle
//                                                                           with a soft glow (tint it)
// Building blocks
//   plank(wood)                              3.2 x 0.3       centre         stretch to the plank's size
//   crate() / stoneBlock() / iceBlock()      1 x 1           centre         stretch to the box's size
//   sandstoneSlab(worn) / icePlank(worn)     3.2 x 0.3       centre         the desert's and the snow's
//                                                                           planks; worn: cracked
//   sandstoneBlock() / snowyCrate()          1 x 1           centre         their boxes
//   glassPane()                              3.2 x 0.3       centre         a plank that shatters
//   worldPlank(world, worn) / worldBox(world)                               the plank and box of a world
//   worldPost(world, worn)                   0.3 x 3.2       centre         the plank turned upright
//   rope()                                   0.15 x 1        top centre     tiles: twists repeat every 0.125
//   chainLink()                              0.25 x 0.4      centre
//   pendulumWeight()                         0.8 x 0.95      (0.5, 0.4/0.95) the iron ball's centre; its
//                                                                           ring reaches 0.55 above it
//   spinner()                                2 x 2           centre         a wooden cross with a hub
//   carrier()                                2 x 0.3         centre         stretch to the platform
//   pole()                                   0.25 x 1        centre         a steel post; the same all
//                                                                           along, so stretch it to any
//                                                                           length (turn it -90 for a
//                                                                           beam: its lit side on top)
//   bolt()                                   0.3 x 0.3       centre         a hinge pin or axle head
//   hook()                                   0.3 x 0.4       (17/48, 20/64) its eye at the top centre;
//                                                                           the pivot is the inside of
//                                                                           the bend, where what hangs
//                                                                           on it rests
//   removalPit(world)                        2 x 1           centre         stretch to the zone
// UI (reference pixels)
//   panel()                                  640 x 480      centre         kPanelShadowPad of shadow on
//   panel(w, h)                              w x h                          each side; the header band
//                                                                           is kPanelHeader tall below
//                                                                           the panel's top edge
//   roundButton(color, pressed)              128 x 128
//   wideButton(color, pressed)               320 x 112
//   iconButton(color, icon, pressed)         128 x 128                      a round button with its icon
//   icon(icon)                               96 x 96                        white glyphs (tint them)
//                                                                           except Lock and Coin, which
//                                                                           are in colour
//   star(filled)                             128 x 128
//   clockBackground()                        200 x 220                      a stopwatch; its face (for the
//                                                                           time text) is a circle of
//                                                                           radius 78 centred 124 px
//                                                                           below the top
//   dimBackdrop()                            8 x 8                          black at 60%: stretch it
//   blurTint()                               320 x 180                      a cool translucent veil,
//                                                                           darker at the rim
//   tutorialHand()                           1.25 x 1.5 world (ppu 160), pivot at the fingertip,
//                                            which points up
#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/ProcessState.h"
#include "platform/engine/Draw.h"
#include "platform/engine/Math.h"

namespace engine {
class PixelCache;
}

enum class ArtWorld { Nature, Desert, Snow };
enum class Wood { Light, Dark };
enum class ButtonColor { Green, Blue, Orange, Red, Purple, Grey };
enum class Icon { Pause, Play, Replay, Next, Home, Menu, SoundOn, SoundOff, MusicOn, MusicOff, Lock, Coin, Back, Close, Share };

class GameArt {
 public:
  static constexpr float kWorldPixelsPerUnit = 160;
  static constexpr float kSceneryPixelsPerUnit = 64;  // sky and hills: large and soft
  static constexpr float kUiPixelsPerUnit = 100;
  static constexpr int kBottleSkins = 8;
  static constexpr int kBottleLooks = 3;
  static constexpr int kCloudShapes = 3;
  static constexpr int kShardShapes = 3;
  static constexpr int kPanelShadowPad = 24;
  static constexpr int kPanelHeader = 96;
  static constexpr std::array<ButtonColor, 6> kButtonColors{ButtonColor::Green,  ButtonColor::Blue,
                                                             ButtonColor::Orange, ButtonColor::Red,
                                                             ButtonColor::Purple, ButtonColor::Grey};
  static constexpr std::array<Icon, 15> kIcons{Icon::Pause,    Icon::Play,    Icon::Replay,   Icon::Next,    Icon::Home,
                                               Icon::Menu,     Icon::SoundOn, Icon::SoundOff, Icon::MusicOn,
                                               Icon::MusicOff, Icon::Lock,    Icon::Coin,     Icon::Back,    Icon::Close,
                                               Icon::Share};

  GameArt() = default;
  GameArt(const GameArt&) = delete;
  GameArt& operator=(const GameArt&) = delete;

  // The shared cache. The pictures never change once made, so every context may use it.
  static GameArt& get();

  // Makes every picture now (start-up), so no frame later pays for one.
  void generateAll();
  // Every picture, in a fixed order, each with a unique name and painted: for contact sheets and checks.
  std::vector<std::shared_ptr<engine::Sprite>> all();

  // From now on, pictures asked for the first time are painted when first drawn (or read
  // through engine::ensurePixels) instead of at once. Pictures already made stay as they are.
  void deferPainting(bool defer);
  bool paintingDeferred() const { return deferred_; }
  // Deferred pictures are read from `cache` when it holds them, and kept there once painted.
  void useCache(std::shared_ptr<engine::PixelCache> cache);
  // Back to a fresh process's settings for the shared cache (painted at once, no disk cache);
  // the pictures already made stay, since they are the same in every run.
  static void resetSettings();

  // ---- scenery ----
  std::shared_ptr<engine::Sprite> sky(ArtWorld world);
  std::shared_ptr<engine::Sprite> cloud(int shape);
  std::shared_ptr<engine::Sprite> farHills(ArtWorld world);
  std::shared_ptr<engine::Sprite> nearHills(ArtWorld world);
  std::shared_ptr<engine::Sprite> ground(ArtWorld world);
  std::shared_ptr<engine::Sprite> water(ArtWorld world);
  std::shared_ptr<engine::Sprite> sun();
  std::shared_ptr<engine::Sprite> heatHaze();
  std::shared_ptr<engine::Sprite> tree(ArtWorld world);
  std::shared_ptr<engine::Sprite> bush(ArtWorld world);
  std::shared_ptr<engine::Sprite> rock(ArtWorld world);

  // ---- slingshot and balls ----
  std::shared_ptr<engine::Sprite> slingshotBack();
  std::shared_ptr<engine::Sprite> slingshotFront();
  std::shared_ptr<engine::Sprite> pouch();
  std::shared_ptr<engine::Texture> bandTexture();
  static engine::Color bandColor();
  std::shared_ptr<engine::Sprite> ball();
  std::shared_ptr<engine::Sprite> trajectoryDot();

  // ---- bottles ----
  // Skin and look wrap around (any int is accepted), so a saved skin id never crashes.
  std::shared_ptr<engine::Sprite> bottle(int skin, int look);
  // All bottles, skin k's looks at 3k, 3k+1, 3k+2 (the order the bottle holder keeps them in).
  std::vector<std::shared_ptr<engine::Sprite>> bottleSprites();
  std::shared_ptr<engine::Sprite> glassShard(int skin, int shape);
  // The flash of light off breaking glass (particles of a burst).
  std::shared_ptr<engine::Sprite> glint();
  // The bright colour a skin is known by (its label stripe and glass edge; the body's glass is a
  // much deeper shade of it), e.g. for tinting particles.
  static engine::Color skinColor(int skin);

  // ---- building blocks and props ----
  std::shared_ptr<engine::Sprite> plank(Wood wood);
  std::shared_ptr<engine::Sprite> crate();
  std::shared_ptr<engine::Sprite> stoneBlock();
  std::shared_ptr<engine::Sprite> iceBlock();
  std::shared_ptr<engine::Sprite> sandstoneSlab(bool worn);
  std::shared_ptr<engine::Sprite> sandstoneBlock();
  std::shared_ptr<engine::Sprite> icePlank(bool worn);
  std::shared_ptr<engine::Sprite> snowyCrate();
  std::shared_ptr<engine::Sprite> glassPane();  // a plank that shatters, in every world
  // What each world builds with: wood and crates in nature, sandstone in the desert, ice planks
  // and snowy crates in the snow. A worn plank is the one that wears down under hits.
  std::shared_ptr<engine::Sprite> worldPlank(ArtWorld world, bool worn);
  std::shared_ptr<engine::Sprite> worldBox(ArtWorld world);
  // worldPlank turned upright (0.3 x 3.2), for posts and columns.
  std::shared_ptr<engine::Sprite> worldPost(ArtWorld world, bool worn);
  std::shared_ptr<engine::Sprite> rope();
  std::shared_ptr<engine::Sprite> chainLink();
  std::shared_ptr<engine::Sprite> pendulumWeight();
  std::shared_ptr<engine::Sprite> spinner();
  std::shared_ptr<engine::Sprite> carrier();
  std::shared_ptr<engine::Sprite> pole();
  std::shared_ptr<engine::Sprite> bolt();
  std::shared_ptr<engine::Sprite> hook();
  // Where a removal zone takes things away: quicksand in the desert, a crevasse in the snow, a
  // dark pit in nature, each under a striped warning rim. Stretch it over the zone.
  std::shared_ptr<engine::Sprite> removalPit(ArtWorld world);

  // ---- UI ----
  std::shared_ptr<engine::Sprite> panel();
  std::shared_ptr<engine::Sprite> panel(int width, int height);
  std::shared_ptr<engine::Sprite> roundButton(ButtonColor color, bool pressed = false);
  std::shared_ptr<engine::Sprite> wideButton(ButtonColor color, bool pressed = false);
  std::shared_ptr<engine::Sprite> iconButton(ButtonColor color, Icon icon, bool pressed = false);
  std::shared_ptr<engine::Sprite> icon(Icon icon);
  std::shared_ptr<engine::Sprite> star(bool filled);
  std::shared_ptr<engine::Sprite> clockBackground();
  std::shared_ptr<engine::Sprite> dimBackdrop();
  std::shared_ptr<engine::Sprite> blurTint();
  std::shared_ptr<engine::Sprite> tutorialHand();

  static const char* worldName(ArtWorld world);
  static const char* iconName(Icon icon);
  static const char* buttonColorName(ButtonColor color);

 private:
  // The cached sprite of this name, made by `make` on first request.
  template <class Make>
  std::shared_ptr<engine::Sprite> cached(const std::string& name, Make&& make);
  // The cached sprite of a `size` picture that `draw` paints (returning the texture), with
  // pixelsPerUnit `ppu` and `pivot`: painted now or, deferred, on first need. `size` must be
  // the size `draw` makes (a test checks every picture).
  struct PixelSize {
    int width, height;
  };
  template <class Draw>
  std::shared_ptr<engine::Sprite> picture(const std::string& name, PixelSize size, float ppu, engine::Vec2 pivot,
                                          Draw draw);
  template <class Draw>
  std::shared_ptr<engine::Sprite> picture(const std::string& name, PixelSize size, float ppu, Draw draw) {
    return picture(name, size, ppu, {0.5f, 0.5f}, std::move(draw));
  }

  std::mutex mutex_;
  std::map<std::string, std::shared_ptr<engine::Sprite>> sprites_;
  std::shared_ptr<engine::Texture> band_;
  std::atomic<bool> deferred_{false};
  std::shared_ptr<engine::PixelCache> cache_;
};

inline const ProcessState::Registration gameArtState{"GameArt", &GameArt::resetSettings};

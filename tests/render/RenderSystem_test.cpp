/*
 * Draws small scenes through the render system and compares single pixels of the result with
 * expected colours. The scene tests add objects to the fixture's context, call frame() for a fresh
 * picture, then sample it with at() in reference pixels (1280 by 720, y up) or with atWorld() in
 * world units. Tests of other backends build their own Context and RenderSystem, where start() has
 * to succeed before the system is handed to the context and a frame is run. The letterbox tests
 * check coordinate mapping in both directions and then the bars on a plain SDL surface. The SDL
 * driver is picked through a process-wide environment variable, so a test that sets it also
 * affects those run later.
 */
#include "platform/engine/RenderSystem.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "OffscreenScene.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/SpriteRenderer.h"

namespace engine::test {
namespace {

// Packed like a frame pixel, so a spot that nothing was drawn on can be compared exactly.
const uint32_t kBlack = argb(kBackground);
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};

class RenderScene : public OffscreenScene {
 protected:
  // A white texture multiplied by the tint gives the tint itself, which is why tests can expect
  // exact colours. The renderer is returned so that a test can change sorting, flips or its
  // transform before the frame is drawn.
  SpriteRenderer* sprite(const std::string& name, Vec2 at, Color c) {
    GameObject* go = ctx.createObject(name);
    go->transform().setPosition(at);
    auto* r = go->addComponent<SpriteRenderer>();
    r->sprite = whiteSquare();
    r->color = c;
    return r;
  }
};

TEST_F(RenderScene, ClearsWithTheMainCameraBackground) {
  camera->backgroundColor = Color::rgb(0x336699);
  auto f = frame();
  EXPECT_EQ(at(*f, 10, 10), 0xff336699u);
  // Close to the opposite corner of the 1280 by 720 picture, so a clear that covers just part of
  // it is noticed.
  EXPECT_EQ(at(*f, 1270, 710), 0xff336699u);
}

TEST_F(RenderScene, SpriteShowsItsTintAtItsScreenPositionAndNowhereElse) {
  sprite("box", {2, 1}, kRed);
  auto f = frame();
  // One world unit is 72 px: the sprite spans 36 px either side of its centre.
  EXPECT_EQ(atWorld(*f, {2, 1}), argb(kRed));
  // The edge is at 2.5, so 2.45 lies 3.6 px inside it and 2.55 below lies 3.6 px outside; that
  // margin keeps edge rounding out of the result.
  EXPECT_EQ(atWorld(*f, {2.45f, 1.45f}), argb(kRed));
  EXPECT_EQ(atWorld(*f, {2.55f, 1}), kBlack);
  EXPECT_EQ(atWorld(*f, {2, 0.45f}), kBlack);
  EXPECT_EQ(atWorld(*f, {0, 0}), kBlack);
  int red = 0;
  // The comparison yields 0 or 1, so the sum is the number of pure red pixels in the whole
  // picture.
  for (uint32_t p : f->pixels) red += p == argb(kRed);
  // A 72 px square has 5184 pixels. The slack of 144 equals two full rows or columns, enough for
  // rounding at the edges but not for a second copy of the sprite.
  EXPECT_NEAR(red, 72 * 72, 2 * 72);
}

TEST_F(RenderScene, CameraPositionMovesTheWorld) {
  sprite("box", {0, 0}, kRed);
  // atWorld() keeps measuring from the picture's centre as if the camera had not moved. With the
  // camera at x = -3, an object at 0 therefore shows up at 3, which is 216 px right of the centre.
  camera->transform().setPosition({-3, 0, -10});
  auto f = frame();
  EXPECT_EQ(atWorld(*f, {3, 0}), argb(kRed));
  EXPECT_EQ(atWorld(*f, {0, 0}), kBlack);
}

TEST_F(RenderScene, TranslucentTintBlendsWithWhatIsBehind) {
  sprite("under", {0, 0}, kBlue);
  // The higher order makes red blend onto blue that is already there: half of (1,0,0) plus half of
  // (0,0,1) gives (0.5,0,0.5). Half does not fit 8 bits exactly, hence the tolerance in the
  // checks.
  sprite("over", {0, 0}, kRed.withAlpha(0.5f))->sortingOrder = 1;
  auto f = frame();
  Color c = Art::unpack(atWorld(*f, {0, 0}));
  EXPECT_NEAR(c.r, 0.5f, 0.02f);
  EXPECT_NEAR(c.b, 0.5f, 0.02f);
}

TEST_F(RenderScene, InactiveObjectsAndDisabledRenderersAreNotDrawn) {
  // Deactivating the object and disabling just the renderer are separate switches, and either one
  // must be enough to hide the sprite.
  sprite("hidden", {-2, 0}, kRed)->gameObject().setActive(false);
  sprite("off", {2, 0}, kRed)->setEnabled(false);
  auto f = frame();
  EXPECT_EQ(atWorld(*f, {-2, 0}), kBlack);
  EXPECT_EQ(atWorld(*f, {2, 0}), kBlack);
}

// One row of the sorting table: layer and order for two overlapping sprites, and which of them
// should cover the other.
struct SortCase {
  const char* name;
  int layerA, orderA, layerB, orderB;
  bool aOnTop;  // A is created first
};
// GoogleTest finds this through the argument's type, so it has to stay in the same namespace as
// SortCase. Without it a failure would show the raw bytes of the struct.
void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }

class SortingOrder : public RenderScene, public ::testing::WithParamInterface<SortCase> {};

TEST_P(SortingOrder, DecidesWhichOfTwoOverlappingSpritesIsOnTop) {
  const SortCase& c = GetParam();
  SpriteRenderer* a = sprite("A", {0, 0}, kRed);
  // A spans x from -0.5 to 0.5 and B from 0 to 1, so they share 0 to 0.5. The sample at 0.25 shows
  // the winner, while -0.25 and 0.75 prove that both sprites were drawn.
  SpriteRenderer* b = sprite("B", {0.5f, 0}, kBlue);
  a->sortingLayer = c.layerA;
  a->sortingOrder = c.orderA;
  b->sortingLayer = c.layerB;
  b->sortingOrder = c.orderB;
  auto f = frame();
  EXPECT_EQ(atWorld(*f, {0.25f, 0}), argb(c.aOnTop ? kRed : kBlue));
  EXPECT_EQ(atWorld(*f, {-0.25f, 0}), argb(kRed));  // only A there
  EXPECT_EQ(atWorld(*f, {0.75f, 0}), argb(kBlue));  // only B there
}

// Layers are compared first, then orders, then creation. Foreground with order -10 still covers
// Default with order 50, and on a full tie the sprite created later, B, ends up on top.
INSTANTIATE_TEST_SUITE_P(
    Table, SortingOrder,
    ::testing::Values(SortCase{"HigherOrderWins", 0, 5, 0, 1, true}, SortCase{"LowerOrderLoses", 0, -1, 0, 0, false},
                      SortCase{"EqualGoesByCreation", 0, 0, 0, 0, false},
                      SortCase{"LayerBeatsOrder", SortingLayers::Foreground, -10, SortingLayers::Default, 50, true},
                      SortCase{"BackgroundLayerBehind", SortingLayers::Background, 99, SortingLayers::Default, 0,
                               false}));

TEST_F(RenderScene, RotatedAndScaledSpriteCoversWhereItsTransformPutsIt) {
  SpriteRenderer* r = sprite("plank", {1, 0}, kGreen);
  // Scaling acts before rotation: the unit square becomes 3 wide and 0.5 tall, and the quarter
  // turn then swaps these extents.
  r->transform().setLocalScale({3, 0.5f, 1});
  r->transform().setLocalRotation(90);  // long side now vertical: x in 0.75..1.25, y in -1.5..1.5
  auto f = frame();
  EXPECT_EQ(atWorld(*f, {1, 1.3f}), argb(kGreen));
  EXPECT_EQ(atWorld(*f, {1, -1.3f}), argb(kGreen));
  EXPECT_EQ(atWorld(*f, {1.2f, 0}), argb(kGreen));
  // Unrotated, the plank would span x from -0.5 to 2.5, so 2.2 would be green if the rotation were
  // ignored.
  EXPECT_EQ(atWorld(*f, {2.2f, 0}), kBlack);  // where the unrotated plank would reach
  EXPECT_EQ(atWorld(*f, {1.4f, 0}), kBlack);
  // The bounds are the upright box around the turned sprite, with x and y at its lower left
  // corner: 1 - 0.25 = 0.75 and 0 - 1.5 = -1.5.
  Rect b = r->bounds();
  EXPECT_NEAR(b.x, 0.75f, 1e-4f);
  EXPECT_NEAR(b.y, -1.5f, 1e-4f);
  EXPECT_NEAR(b.w, 0.5f, 1e-4f);
  EXPECT_NEAR(b.h, 3.0f, 1e-4f);
}

TEST_F(RenderScene, ChildSpriteFollowsItsParentsRotation) {
  GameObject* parent = ctx.createObject("arm");
  parent->transform().setLocalRotation(90);
  SpriteRenderer* r = sprite("hand", {0, 0}, kRed);
  r->transform().setParent(&parent->transform(), false);
  // Set after parenting, so that the offset is read in the parent's turned frame. A quarter turn
  // takes (x, y) to (-y, x).
  r->transform().setLocalPosition({2, 0, 0});  // rotated to (0, 2)
  auto f = frame();
  EXPECT_EQ(atWorld(*f, {0, 2}), argb(kRed));
  EXPECT_EQ(atWorld(*f, {2, 0}), kBlack);
}

TEST_F(RenderScene, FlipMirrorsThePicture) {
  // Left half red, right half blue.
  auto t = Texture::create(20, 10);
  // Colour varies by column alone, so a horizontal flip swaps the halves and a vertical flip
  // leaves the picture unchanged.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) t->at(x, y) = argb(x < 10 ? kRed : kBlue);
  // A white tint leaves the texture's own colours as they are.
  SpriteRenderer* r = sprite("flag", {0, 0}, Color::white());
  r->sprite = Sprite::whole(t, 10);
  // Two units wide and centred on the origin, so the samples at -0.5 and 0.5 fall in the middle of
  // each half.
  r->size = Vec2{2, 1};
  auto f = frame();
  EXPECT_EQ(atWorld(*f, {-0.5f, 0}), argb(kRed));
  r->flipX = true;
  // The flip is changed on a live renderer and takes effect with the next frame; the picture
  // captured before does not change.
  f = frame();
  EXPECT_EQ(atWorld(*f, {-0.5f, 0}), argb(kBlue));
  EXPECT_EQ(atWorld(*f, {0.5f, 0}), argb(kRed));
  r->flipX = false;
  r->flipY = true;  // top and bottom are alike: still red on the left
  f = frame();
  EXPECT_EQ(atWorld(*f, {-0.5f, 0}), argb(kRed));
}

TEST_F(RenderScene, ChangedTexturePixelsShowAfterTheVersionGrows) {
  SpriteRenderer* r = sprite("box", {0, 0}, Color::white());
  // This first frame is needed: it puts the white pixels into the painter's cache. Without it the
  // green ones would be a first upload and the test would say nothing about refreshing.
  auto f = frame();
  EXPECT_EQ(atWorld(*f, {0, 0}), 0xffffffffu);
  auto& tex = *r->sprite->texture;
  std::fill(tex.pixels.begin(), tex.pixels.end(), argb(kGreen));
  // Writing to the pixels does not tell the painter anything by itself. The grown version number
  // marks the cached upload as stale.
  ++tex.version;
  f = frame();
  EXPECT_EQ(atWorld(*f, {0, 0}), argb(kGreen));
}

TEST_F(RenderScene, UploadsAreFreedWhenTheTextureIsGone) {
  SpriteRenderer* r = sprite("box", {0, 0}, kRed);
  ctx.runFrame(1.0f / 60);
  EXPECT_EQ(system->painter()->cachedTextureCount(), 1u);
  // Drops the sprite and with it the last use of the texture. The cached upload must not keep it
  // alive, and it has to be gone once the following frame has run.
  r->sprite.reset();
  ctx.runFrame(1.0f / 60);
  EXPECT_EQ(system->painter()->cachedTextureCount(), 0u);
}

TEST_F(RenderScene, ScreenDrawablesComeAfterTheWorldInScreenOrder) {
  // Even a world sprite moved to another sorting layer stays below the screen drawables.
  sprite("box", {0, 0}, kRed)->sortingLayer = SortingLayers::Effects;
  // Created before the blue one on purpose: if creation order decided, blue would cover green.
  auto* late = ctx.createObject("late")->addComponent<ScreenProbe>();
  late->screenOrder = 2;
  late->paint = [](Painter& p) { p.fillRect({600, 340, 40, 40}, kGreen); };
  auto* early = ctx.createObject("early")->addComponent<ScreenProbe>();
  early->screenOrder = 1;
  early->paint = [](Painter& p) { p.fillRect({600, 340, 80, 80}, kBlue); };
  auto f = frame();
  EXPECT_EQ(at(*f, 620, 360), argb(kGreen));  // all three overlap: the highest screen order
  EXPECT_EQ(at(*f, 670, 400), argb(kBlue));   // blue over the red world sprite
}

TEST_F(RenderScene, ClipRestrictsDrawingAndIsResetForTheNextDrawable) {
  auto* clipped = ctx.createObject("clipped")->addComponent<ScreenProbe>();
  clipped->paint = [](Painter& p) {
    // The fill below asks for 400 by 400, but just x and y from 100 to 150 may show. The checks
    // look inside, left of and above that square.
    p.setClip(Rect{100, 100, 50, 50});
    p.fillRect({0, 0, 400, 400}, kRed);
  };
  auto* after = ctx.createObject("after")->addComponent<ScreenProbe>();
  after->screenOrder = 1;
  // Sets no clip of its own and draws far outside the earlier one, so its square would be missing
  // if the clip leaked from one drawable to the next.
  after->paint = [](Painter& p) { p.fillRect({500, 500, 20, 20}, kBlue); };
  auto f = frame();
  EXPECT_EQ(at(*f, 120, 120), argb(kRed));
  EXPECT_EQ(at(*f, 90, 120), kBlack);
  EXPECT_EQ(at(*f, 120, 160), kBlack);
  EXPECT_EQ(at(*f, 510, 510), argb(kBlue));
}

// A picture drawn at any size shows every part of itself where it belongs. The texture is a
// ruler: red counts columns, green counts rows, so each pixel says which texel it shows.
struct BigQuadCase {
  const char* name;
  int texWidth, texHeight;
  Rect at;  // reference pixels, y up
};
void PrintTo(const BigQuadCase& c, std::ostream* os) { *os << c.name; }

class BigQuads : public RenderScene, public ::testing::WithParamInterface<BigQuadCase> {};

TEST_P(BigQuads, MapEveryTexelToItsPlace) {
  const BigQuadCase& c = GetParam();
  auto ruler = Texture::create(c.texWidth, c.texHeight, "ruler");
  // Colours are taken at texel centres: in a texture 200 wide, column 0 stores red 0.0025 and
  // column 199 stores 0.9975. The red value thus equals the horizontal position as a fraction of
  // the width, and green does the same from the top down.
  for (int y = 0; y < c.texHeight; ++y)
    for (int x = 0; x < c.texWidth; ++x)
      ruler->at(x, y) = argb(Color{(static_cast<float>(x) + 0.5f) / static_cast<float>(c.texWidth),
                                   (static_cast<float>(y) + 0.5f) / static_cast<float>(c.texHeight), 0.5f, 1});
  auto* probe = ctx.createObject("probe")->addComponent<ScreenProbe>();
  // Captures the case and the ruler by reference, so both must outlive the frame() call that runs
  // this.
  probe->paint = [&](Painter& p) {
    const Rect& r = c.at;
    // Corners run counterclockwise from the lower left, since y points up here.
    const Vec2 q[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    p.texturedQuad(*ruler, q, {0, 0, 1, 1}, Color::white());
  };
  auto f = frame();
  // The fractions lie near both edges and unevenly between them, so a part that is shifted,
  // repeated or left out shows as a wrong colour.
  for (float fx : {0.03f, 0.3f, 0.6f, 0.85f, 0.97f})
    for (float fy : {0.03f, 0.5f, 0.97f}) {
      Color got = Art::unpack(at(*f, c.at.x + fx * c.at.w, c.at.y + fy * c.at.h));
      EXPECT_NEAR(got.r, fx, 0.02f) << "at " << fx << ", " << fy;
      // Texture rows count from the top while reference y counts from the bottom: a sample at fy =
      // 0.03 must show green 0.97.
      EXPECT_NEAR(got.g, 1 - fy, 0.02f) << "at " << fx << ", " << fy;
    }
  // Skipped when there is no room to the right, as for the case that fills all 1280 pixels.
  if (c.at.x + c.at.w + 20 < 1280) {
    EXPECT_EQ(at(*f, c.at.x + c.at.w + 10, c.at.y + c.at.h / 2), kBlack);  // nothing of it beside it
    EXPECT_EQ(at(*f, c.at.x + c.at.w + 10, c.at.y + 10), kBlack);
  }
}

// Two cases draw at the texture's own size, one enlarges it 1.25 times and one shrinks it to about
// 0.44. The last argument turns the case names into test names, which must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(RenderScene, BigQuads,
                         ::testing::Values(BigQuadCase{"Small", 200, 100, {300, 200, 200, 100}},
                                           BigQuadCase{"ShopPanelSize", 948, 608, {166, 56, 948, 608}},
                                           BigQuadCase{"StretchedOverTheScreen", 1024, 576, {0, 0, 1280, 720}},
                                           BigQuadCase{"LargeTextureShrunk", 2048, 1024, {100, 100, 900, 450}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderScene, NoCameraStillDrawsTheScreen) {
  ctx.destroy(&camera->gameObject());
  sprite("box", {0, 0}, kRed);
  auto* probe = ctx.createObject("ui")->addComponent<ScreenProbe>();
  probe->paint = [](Painter& p) { p.fillRect({0, 0, 10, 10}, kGreen); };
  ctx.runFrame(1.0f / 60);
  auto f = frame();
  // Plain black rather than kBlack, because the background colour went away with the camera. The
  // sprite would have covered this centre pixel, so it also shows that the world is not drawn.
  EXPECT_EQ(at(*f, 640, 360), 0xff000000u);
  EXPECT_EQ(at(*f, 5, 5), argb(kGreen));
}

// ---------------------------------------------------------------- lines

TEST_F(RenderScene, LineRendererDrawsItsWidthAlongItsPoints) {
  auto* line = ctx.createObject("band")->addComponent<LineRenderer>();
  // The count comes first, as the points are then written by index.
  line->setPositionCount(3);
  line->setPosition(0, {-2, 0});
  line->setPosition(1, {0, 0});
  line->setPosition(2, {0, 2});
  line->startWidth = line->endWidth = 0.5f;
  line->startColor = line->endColor = kGreen;
  auto f = frame();
  EXPECT_EQ(atWorld(*f, {-1, 0}), argb(kGreen));
  EXPECT_EQ(atWorld(*f, {-1, 0.2f}), argb(kGreen));
  // Half of the width 0.5 lies on either side, so the band ends at 0.25: 0.2 is inside and 0.3
  // outside.
  EXPECT_EQ(atWorld(*f, {-1, 0.3f}), kBlack);
  EXPECT_EQ(atWorld(*f, {0, 1}), argb(kGreen));
  // Both segments end at the corner, so neither rectangle covers this spot. A bevelled corner
  // would miss it too, as it reaches just to x - y = 0.25 and this point has 0.4.
  EXPECT_EQ(atWorld(*f, {0.2f, -0.2f}), argb(kGreen));  // the mitred corner is filled
  EXPECT_EQ(atWorld(*f, {-2.15f, 0}), kBlack);          // no cap past the end
  EXPECT_EQ(atWorld(*f, {1, 1}), kBlack);
}

TEST_F(RenderScene, LineRoundCapsReachPastTheEnds) {
  auto* line = ctx.createObject("band")->addComponent<LineRenderer>();
  const Vec3 pts[] = {{-2, 0, 0}, {2, 0, 0}};
  line->setPositions(pts);
  line->startWidth = line->endWidth = 0.5f;
  line->startColor = line->endColor = kGreen;
  line->roundCaps = true;
  auto f = frame();
  // A cap adds half the width: the line ends at 2, the cap at 2.25. So 2.15 is covered and 2.3 is
  // not.
  EXPECT_EQ(atWorld(*f, {2.15f, 0}), argb(kGreen));
  EXPECT_EQ(atWorld(*f, {-2.15f, 0}), argb(kGreen));
  EXPECT_EQ(atWorld(*f, {2.3f, 0}), kBlack);
}

TEST_F(RenderScene, LineTapersAndFadesFromStartToEnd) {
  auto* line = ctx.createObject("preview")->addComponent<LineRenderer>();
  const Vec3 pts[] = {{-4, 0, 0}, {4, 0, 0}};
  line->setPositions(pts);
  line->startWidth = 1;
  line->endWidth = 0.1f;
  line->startColor = kRed;
  line->endColor = kBlue;
  auto f = frame();
  // A fraction 0.0125 along the line the width is about 0.99, so the half width 0.49 includes 0.4,
  // and red is still about 0.99. At 3.9 the half width is below 0.06, so the same height is empty.
  Color wide = Art::unpack(atWorld(*f, {-3.9f, 0.4f}));
  EXPECT_GT(wide.r, 0.95f) << "wide end";
  EXPECT_LT(wide.b, 0.05f);
  EXPECT_EQ(atWorld(*f, {3.9f, 0.4f}), kBlack) << "narrow end";
  Color nearEnd = Art::unpack(atWorld(*f, {3.9f, 0}));
  EXPECT_GT(nearEnd.b, 0.9f);
}

TEST_F(RenderScene, LineInLocalSpaceMovesWithItsObject) {
  GameObject* go = ctx.createObject("band");
  go->transform().setPosition({0, 2, 0});
  go->transform().setLocalScale({2, 2, 1});
  auto* line = go->addComponent<LineRenderer>();
  line->useWorldSpace = false;
  const Vec3 pts[] = {{-1, 0, 0}, {1, 0, 0}};
  line->setPositions(pts);
  line->startColor = line->endColor = kGreen;
  line->startWidth = line->endWidth = 0.3f;
  auto f = frame();
  EXPECT_EQ(atWorld(*f, {1.8f, 2}), argb(kGreen));  // local x = 0.9 at scale 2
  // The line would pass through here if its points were taken as world positions.
  EXPECT_EQ(atWorld(*f, {0, 0}), kBlack);
}

// ---------------------------------------------------------------- screenshots and windows

TEST_F(RenderScene, SaveScreenshotWritesAPngThatLoadsBack) {
  sprite("box", {-3, 2}, kRed);
  camera->backgroundColor = Color::rgb(0x204060);
  // The process id keeps test runs that share the temporary folder apart.
  auto dir = std::filesystem::temp_directory_path() / ("vantrelo-render-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string path = (dir / "shot.png").string();
  // No frame is run before this, so the call has to draw the current scene by itself.
  ASSERT_TRUE(system->saveScreenshot(path));

  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // The loader picks a pixel layout to suit the file. Converting to ARGB8888 makes the pixels
  // comparable with packed colours, and the result is a separate surface, so the loaded one can be
  // freed at once.
  SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->w, 1280);
  EXPECT_EQ(img->h, 720);
  auto pixel = [&](Vec2 ref) {
    // The pitch counts bytes, so the row is found through a byte pointer before the cast.
    // Subtracting from 719 turns y up into rows from the top: y = 5 is row 714.
    auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(img->pixels) +
                                                  (719 - static_cast<int>(ref.y)) * img->pitch);
    return row[static_cast<int>(ref.x)];
  };
  EXPECT_EQ(pixel(screenOf({-3, 2})), argb(kRed));
  EXPECT_EQ(pixel({5, 5}), 0xff204060u);
  SDL_FreeSurface(img);
  std::filesystem::remove_all(dir);
}

TEST_F(RenderScene, SaveScreenshotToAnUnwritablePathFailsWithALoggedError) {
  // Counted beforehand so that the check covers this call alone: exactly one new error.
  int before = ctx.log().count(Log::Level::Error);
  EXPECT_FALSE(system->saveScreenshot("/nonexistent-folder/for/sure/shot.png"));
  EXPECT_EQ(ctx.log().count(Log::Level::Error), before + 1);
}

TEST(RenderSystemNone, DrawsNothingButStillTakesScreenshots) {
  Context ctx;
  ctx.log().setEcho(false);
  RenderSystem rs(ctx, RenderBackend::None);
  std::string error;
  ASSERT_TRUE(rs.start(&error));
  ctx.setRenderer(&rs);
  GameObject* cam = ctx.createObject("cam");
  cam->addComponent<Camera>()->backgroundColor = Color::rgb(0x102030);
  ctx.runFrame(1.0f / 60);
  // There is no painter even after a frame has run, yet captureFrame() below still delivers the
  // scene.
  EXPECT_EQ(rs.painter(), nullptr);
  auto f = rs.captureFrame();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->at(0, 0), 0xff102030u);
}

TEST(RenderSystemWindow, OpensUnderTheDummyVideoDriverAndCaptures) {
  // The dummy driver gives a window with a software framebuffer: no display needed.
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  Context ctx;
  ctx.log().setEcho(false);
  RenderSystem rs(ctx, RenderBackend::Window);
  std::string error;
  // A machine without a usable window skips the test instead of failing it.
  if (!rs.start(&error)) GTEST_SKIP() << "no window here: " << error;
  ctx.setRenderer(&rs);
  ASSERT_NE(rs.window(), nullptr);
  GameObject* cam = ctx.createObject("cam");
  cam->addComponent<Camera>()->backgroundColor = Color::rgb(0x405060);
  ctx.runFrame(1.0f / 60);
  Vec2 centre = rs.windowToReference(640, 360);
  EXPECT_NEAR(centre.x, 640, 1e-3);
  EXPECT_NEAR(centre.y, 360, 1e-3);
  auto f = rs.captureFrame();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->at(100, 100), 0xff405060u);
}

TEST(RenderSystemWindow, FailureToOpenComesBackAsAnError) {
  ::setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  Context ctx;
  ctx.log().setEcho(false);
  {
    // The inner block destroys the system before the driver variable is set back for later tests.
    RenderSystem rs(ctx, RenderBackend::Window);
    std::string error;
    EXPECT_FALSE(rs.start(&error));
    EXPECT_FALSE(error.empty());
    rs.render(ctx);  // harmless after a failed start
  }
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
}

// One row of the mapping table: a point in window pixels, counted from the top left, and the
// reference point it stands for, counted from the bottom left.
struct LetterboxCase {
  const char* name;
  int windowW, windowH;
  int x, y;
  Vec2 expected;
};
void PrintTo(const LetterboxCase& c, std::ostream* os) { *os << c.name; }

class LetterboxMapping : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(LetterboxMapping, WindowPointToReferencePoint) {
  const LetterboxCase& c = GetParam();
  Vec2 r = RenderSystem::windowToReference(c.x, c.y, c.windowW, c.windowH);
  EXPECT_NEAR(r.x, c.expected.x, 0.01f);
  EXPECT_NEAR(r.y, c.expected.y, 0.01f);
  // The painter's mapping is the inverse.
  Vec2 back = Letterbox::fit(c.windowW, c.windowH).toOutput(r);
  EXPECT_NEAR(back.x, static_cast<float>(c.x), 0.01f);
  EXPECT_NEAR(back.y, static_cast<float>(c.y), 0.01f);
}

// The scale is the smaller of width / 1280 and height / 720. For FullHd_Point it is 1.5: x = 300 /
// 1.5 = 200 and y = 720 - 900 / 1.5 = 120. Points in the bars are not clamped: (100 - 218.75) /
// 0.78125 = -152, which gives y = 872.
INSTANTIATE_TEST_SUITE_P(Table, LetterboxMapping,
                         ::testing::Values(LetterboxCase{"Native_TopLeft", 1280, 720, 0, 0, {0, 720}},
                                           LetterboxCase{"Native_Centre", 1280, 720, 640, 360, {640, 360}},
                                           LetterboxCase{"Native_BottomRight", 1280, 720, 1280, 720, {1280, 0}},
                                           LetterboxCase{"FullHd_Centre", 1920, 1080, 960, 540, {640, 360}},
                                           LetterboxCase{"FullHd_Point", 1920, 1080, 300, 900, {200, 120}},
                                           // Square window: 0.78125 scale, bars of 218.75 px above and below.
                                           LetterboxCase{"Square_Centre", 1000, 1000, 500, 500, {640, 360}},
                                           LetterboxCase{"Square_PictureTop", 1000, 1000, 0, 219, {0, 719.68f}},
                                           LetterboxCase{"Square_InTheTopBar", 1000, 1000, 500, 100, {640, 872}},
                                           // Very wide window: 1:1 scale, bars of 640 px left and right.
                                           LetterboxCase{"Wide_PictureLeft", 2560, 720, 640, 0, {0, 720}},
                                           LetterboxCase{"Wide_PictureRight", 2560, 720, 1920, 720, {1280, 0}},
                                           LetterboxCase{"Wide_InTheLeftBar", 2560, 720, 0, 360, {-640, 360}}));

TEST(LetterboxMapping, WindowedOutputShowsBlackBarsAroundThePicture) {
  // A software renderer on a square surface stands in for a resized window.
  Context ctx;
  ctx.log().setEcho(false);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 400, 400, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  ASSERT_NE(r, nullptr);
  {
    SdlPainter painter(r, &ctx.log());
    // Blackens the entire surface, bars included, before beginFrame() limits drawing to the
    // picture.
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    painter.beginFrame(Letterbox::fit(400, 400));
    painter.fillRect({-1000, -1000, 4000, 4000}, kRed);  // clipped to the picture
    // SDL may queue draw calls; presenting carries them out, so the pixels can be read afterwards.
    // The painter goes away at the end of this block, before its renderer is destroyed.
    SDL_RenderPresent(r);
  }
  auto px = [&](int x, int y) { return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x]; };
  EXPECT_EQ(px(200, 200), argb(kRed));
  EXPECT_EQ(px(200, 10), 0xff000000u);   // top bar (picture is 225 px tall from y = 87.5)
  EXPECT_EQ(px(200, 390), 0xff000000u);  // bottom bar
  EXPECT_EQ(px(200, 90), argb(kRed));
  // The renderer draws into the surface, so it has to go first.
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(s);
}

}  // namespace
}  // namespace engine::test

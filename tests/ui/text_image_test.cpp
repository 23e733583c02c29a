// Text labels (trace of changes, drawing style) and images (fills, sprites, aspect).
#include <functional>
#include <ostream>

#include "UiTestScene.h"

namespace uitest {
namespace {

using TextLabel = UiScene;

// Six calls make three changes: the first "60" repeats the starting text, and the second "59" and
// second "" repeat the one before. The starting "60" gets no line here either, as this label is
// added outside a build. Clearing to "" counts as a change like any other.
TEST_F(TextLabel, TracesOnlyRealChanges) {
  GameObject* go = rect("TimeText", nullptr, {200, 40})->gameObject().context().find("TimeText");
  auto* label = go->addComponent<Text>("60");
  label->setText("60");
  label->setText("59");
  label->setText("59");
  label->setText("");
  label->setText("");
  label->setText("58");
  auto lines = ctx.trace().linesOf("text");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["obj"], "TimeText");
  EXPECT_EQ(lines[0]["text"], "59");
  EXPECT_EQ(lines[1]["text"], "");
  EXPECT_EQ(lines[2]["text"], "58");
  EXPECT_EQ(label->text(), "58");
}

// A label made by a build (a scene or a template) reports its text once when the build is done,
// whether it is hidden and whether the build or an awake hook changed it meanwhile; after that
// only real changes report.
struct Localizer : Component {
  // Set by the build, so awake has to run after that assignment. Were it still null in awake, the
  // text would stay "Level" and the case that expects "Niveau" would fail.
  Ref<Text> label;
  void awake() override {
    if (label) label->setText("Niveau");
  }
};

struct BuiltLabel {
  const char* name;
  // The name comes back through the reference only when the build runs, so the test can't use it
  // before the scene is loaded.
  std::function<void(Context&, std::string&)> build;  // builds, and names the label's object
  const char* reported;
};
void PrintTo(const BuiltLabel& c, std::ostream* os) { *os << c.name; }
struct BuiltLabels : ::testing::TestWithParam<BuiltLabel> {};

const BuiltLabel kBuiltLabels[] = {
    {"constant_text_in_a_scene",
     [](Context& c, std::string& n) { c.createObject(n = "title")->addComponent<Text>("Level Failed !"); },
     "Level Failed !"},
    {"on_a_hidden_panel",
     [](Context& c, std::string& n) {
       GameObject* panel = c.createObject("gameFailed");
       c.createObject(n = "gameFailedMsg", &panel->transform())->addComponent<Text>("Level Failed !");
       // Hidden only after the label is in place, so the label is inactive when the build ends,
       // and its one line is still due.
       panel->setActive(false);
     },
     "Level Failed !"},
    {"set_during_the_build",
     [](Context& c, std::string& n) {
       // Three texts in one build, "1", "2" and "3", must give a single line with the last of
       // them.
       auto* t = c.createObject(n = "levelNo")->addComponent<Text>("1");
       t->setText("2");
       t->setText("3");
     },
     "3"},
    {"changed_by_an_awake_hook",
     [](Context& c, std::string& n) {
       GameObject* go = c.createObject(n = "caption");
       go->addComponent<Localizer>()->label = go->addComponent<Text>("Level");
     },
     "Niveau"},
    {"empty", [](Context& c, std::string& n) { c.createObject(n = "CoinText")->addComponent<Text>(); }, ""},
    {"in_a_template_put_in_later",
     [](Context& c, std::string& n) {
       // Named by hand, because this build only registers the template. The name must match the
       // one the template gives its object below, or the lookup by name finds nothing.
       n = "rewardLabel";
       c.registerTemplate("rewardText", [](Context& cc, Transform* parent) {
         GameObject* go = cc.createObject("rewardLabel", parent);
         go->addComponent<Text>("+15 sec");
         return go;
       });
     },
     "+15 sec"},
};

TEST_P(BuiltLabels, ReportTheirTextOnceWhenTheBuildIsDone) {
  Context ctx;
  // Capture goes on before the scene is loaded, since the line under test is written during that
  // load.
  ctx.trace().capture(true);
  std::string obj;
  ctx.registerScene("Panels", [&](Context& c) { GetParam().build(c, obj); });
  ASSERT_TRUE(ctx.loadSceneNow("Panels"));
  // Only the template case gets in here; for the others the scene load has already produced the
  // line.
  if (ctx.hasTemplate("rewardText")) {
    EXPECT_TRUE(ctx.trace().linesOf("text").empty()) << "nothing is built before the template is put in";
    ASSERT_NE(ctx.instantiate("rewardText"), nullptr);
  }
  auto lines = ctx.trace().linesOf("text");
  ASSERT_EQ(lines.size(), 1u) << "exactly one line for the label";
  EXPECT_EQ(lines[0]["obj"], obj);
  EXPECT_EQ(lines[0]["text"], GetParam().reported);

  // From now on a label reports real changes only.
  Text* label = ctx.findIncludingInactive(obj)->getComponent<Text>();
  // Same text as reported, so it must add nothing: the count goes from 1 to 2 through "after"
  // alone. The lookup above includes inactive objects because one label sits on a hidden panel.
  label->setText(GetParam().reported);
  label->setText("after");
  lines = ctx.trace().linesOf("text");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]["text"], "after");
}

// The case names become part of the test names, where GoogleTest takes only letters, digits and
// underscores, and no name twice.
INSTANTIATE_TEST_SUITE_P(Ui, BuiltLabels, ::testing::ValuesIn(kBuiltLabels),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextLabel, DrawsWithItsStyleScaledWithItsTransformAndFadesItsOutline) {
  RectTransform* rt = rect("score", nullptr, {200, 40});
  auto* label = rt->gameObject().addComponent<Text>("1200");
  label->fontSize = 30;
  label->bold = true;
  label->alignment = TextAlign::Left;
  label->lineSpacing = 1.5f;
  label->outline = Color::black();
  label->setColor(Color{1, 0.5f, 0, 0.5f});
  rt->transform().setLocalScale({2, 2, 1});
  RecordingPainter p = draw();
  ASSERT_EQ(p.labels.size(), 1u);
  const auto& l = p.labels[0];
  EXPECT_EQ(l.text, "1200");
  // Font size 30 times the scale of 2. The text is short enough for its box not to shrink it,
  // which would spoil this number. Line spacing is a factor, so it stays 1.5.
  EXPECT_FLOAT_EQ(l.style.size, 60);
  EXPECT_TRUE(l.style.bold);
  EXPECT_EQ(l.style.align, TextAlign::Left);
  EXPECT_FLOAT_EQ(l.style.lineSpacing, 1.5f);
  EXPECT_EQ(l.style.color, (Color{1, 0.5f, 0, 0.5f}));
  ASSERT_TRUE(l.style.outline.has_value());
  // The outline was set to plain black, so the 0.5 comes from the label's own alpha.
  EXPECT_FLOAT_EQ(l.style.outline->a, 0.5f);
  // The box grows about its centre (640, 360): 200 x 40 becomes 400 x 80, which starts at 640 -
  // 200 = 440 and 360 - 40 = 320.
  expectRectNear(l.box, {440, 320, 400, 80});
}

TEST_F(TextLabel, InvisibleOrEmptyTextDrawsNothing) {
  auto* a = rect("a", nullptr, {10, 10})->gameObject().addComponent<Text>("");
  auto* b = rect("b", nullptr, {10, 10})->gameObject().addComponent<Text>("hidden");
  b->setAlpha(0);
  (void)a;
  EXPECT_TRUE(draw().labels.empty());
}

// ---------------------------------------------------------------- images

struct FillCase {
  const char* name;
  Image::Type type;
  Image::FillMethod method;
  // 0 starts at the left or the bottom, 1 at the right or the top; the radial rows all use 0 and
  // start at the top.
  int origin;
  bool clockwise;
  float amount;
  // Needed beside the bounds, which can't tell some fills apart: a radial eighth and a radial
  // quarter have the same bounds, as do three quarters and the full turn.
  double areaShare;  // of the full rect
  Rect bounds;       // of the drawn shape, in units of the rect (0..1)
};
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

using M = Image::FillMethod;
const FillCase kFills[] = {
    {"simple_ignores_fill", Image::Type::Simple, M::Horizontal, 0, true, 0.3f, 1.0, {0, 0, 1, 1}},
    {"horizontal_half_from_left", Image::Type::Filled, M::Horizontal, 0, true, 0.5f, 0.5, {0, 0, 0.5f, 1}},
    {"horizontal_from_right", Image::Type::Filled, M::Horizontal, 1, true, 0.25f, 0.25, {0.75f, 0, 0.25f, 1}},
    {"vertical_from_bottom", Image::Type::Filled, M::Vertical, 0, true, 0.4f, 0.4, {0, 0, 1, 0.4f}},
    {"vertical_from_top", Image::Type::Filled, M::Vertical, 1, true, 0.5f, 0.5, {0, 0.5f, 1, 0.5f}},
    {"radial_quarter_is_top_right", Image::Type::Filled, M::Radial360, 0, true, 0.25f, 0.25, {0.5f, 0.5f, 0.5f, 0.5f}},
    {"radial_quarter_counter_clockwise",
     Image::Type::Filled,
     M::Radial360,
     0,
     false,
     0.25f,
     0.25,
     {0, 0.5f, 0.5f, 0.5f}},
    {"radial_eighth_ends_at_the_corner",
     Image::Type::Filled,
     M::Radial360,
     0,
     true,
     0.125f,
     0.125,
     {0.5f, 0.5f, 0.5f, 0.5f}},
    {"radial_half", Image::Type::Filled, M::Radial360, 0, true, 0.5f, 0.5, {0.5f, 0, 0.5f, 1}},
    {"radial_three_quarters", Image::Type::Filled, M::Radial360, 0, true, 0.75f, 0.75, {0, 0, 1, 1}},
    {"radial_full", Image::Type::Filled, M::Radial360, 0, true, 1.0f, 1.0, {0, 0, 1, 1}},
    {"fill_above_one_is_full", Image::Type::Filled, M::Horizontal, 0, true, 1.5f, 1.0, {0, 0, 1, 1}},
};

// UiScene is already a test fixture, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class ImageFill : public UiScene, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFill, CoversItsShareOfTheRect) {
  const FillCase& c = GetParam();
  Image* img = image("bar", nullptr, {200, 200});  // spans 540..740 x 260..460
  img->type = c.type;
  img->fillMethod = c.method;
  img->fillOrigin = c.origin;
  img->fillClockwise = c.clockwise;
  img->fillAmount = c.amount;
  RecordingPainter p = draw();
  ASSERT_EQ(p.tris.size(), 1u);
  EXPECT_NEAR(p.tris[0].area(), c.areaShare * 200 * 200, 0.5);
  // Brings the bounds back to units of the rect, with y up. For the clockwise radial quarter, x
  // 640 gives (640 - 540) / 200 = 0.5.
  Rect b = p.tris[0].bounds();
  expectRectNear({(b.x - 540) / 200, (b.y - 260) / 200, b.w / 200, b.h / 200}, c.bounds, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ImageFill, ::testing::ValuesIn(kFills),
                         [](const auto& info) { return std::string(info.param.name); });

// A quarter turn ends on an axis, so it covers exactly one quadrant whatever the rect's
// proportions: 200 x 50 from the centre, a quarter of the area. Other angles would not give such a
// simple share in a rect that isn't square.
TEST_F(UiScene, RadialFillStaysInsideAWideRect) {
  Image* img = image("ring", nullptr, {400, 100});
  img->type = Image::Type::Filled;
  img->fillMethod = Image::FillMethod::Radial360;
  img->fillAmount = 0.25f;
  RecordingPainter p = draw();
  ASSERT_EQ(p.tris.size(), 1u);
  EXPECT_NEAR(p.tris[0].area(), 400.0 * 100 / 4, 0.5);
  expectRectNear(p.tris[0].bounds(), {640, 360, 200, 50});
}

TEST_F(UiScene, EmptyFillDrawsNothing) {
  Image* img = image("bar", nullptr, {200, 20});
  img->type = Image::Type::Filled;
  img->fillAmount = 0;
  EXPECT_TRUE(draw().tris.empty());
}

TEST_F(UiScene, FilledSpriteShowsItsPartOfThePicture) {
  auto tex = Texture::create(64, 32, "bar");
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = tex;
  sprite->region = {16, 0, 32, 32};  // the middle half of the texture
  Image* img = image("bar", nullptr, {200, 100});
  img->sprite = sprite;
  img->type = Image::Type::Filled;
  // The fill method and origin keep their defaults, and the numbers below rely on those filling
  // from the left. The region spans u 16/64 = 0.25 to 48/64 = 0.75, so half of it ends at 0.5,
  // while v keeps its whole range.
  img->fillAmount = 0.5f;
  img->setColor(Color{1, 1, 1, 0.25f});
  RecordingPainter p = draw();
  ASSERT_EQ(p.tris.size(), 1u);
  EXPECT_EQ(p.tris[0].texture, tex.get());
  // Each minimum starts at the top of the range and each maximum at the bottom, so the first
  // vertex replaces them.
  float uMin = 1, uMax = 0, vMin = 1, vMax = 0;
  for (const Vertex& v : p.tris[0].vertices) {
    uMin = std::min(uMin, v.uv.x), uMax = std::max(uMax, v.uv.x);
    vMin = std::min(vMin, v.uv.y), vMax = std::max(vMax, v.uv.y);
    EXPECT_FLOAT_EQ(v.color.a, 0.25f);
  }
  EXPECT_FLOAT_EQ(uMin, 0.25f);
  EXPECT_FLOAT_EQ(uMax, 0.5f);
  EXPECT_FLOAT_EQ(vMin, 0);
  EXPECT_FLOAT_EQ(vMax, 1);
  // The bottom-left corner of the rect shows the bottom of the texture (v runs from its top).
  int corners = 0;
  for (const Vertex& v : p.tris[0].vertices) {
    if (!(v.pos == Vec2{540, 310})) continue;
    ++corners;
    EXPECT_EQ(v.uv, (Vec2{0.25f, 1}));
  }
  // Without this count the loop above would pass even if no vertex lay on that corner.
  EXPECT_EQ(corners, 1);
}

TEST_F(UiScene, PreserveAspectCentresTheSprite) {
  auto sprite = Sprite::whole(Texture::create(100, 50));
  Image* img = image("icon", nullptr, {200, 200});
  img->sprite = sprite;
  img->preserveAspect = true;
  RecordingPainter p = draw();
  ASSERT_EQ(p.tris.size(), 1u);
  // The 100 x 50 picture can grow by 2 before its width fills the 200 x 200 rect. That makes it
  // 100 high, and the 100 left over is split evenly: 260 + 50 = 310.
  expectRectNear(p.tris[0].bounds(), {540, 310, 200, 100});
  img->setNativeSize();
  EXPECT_EQ(img->rectTransform()->sizeDelta, (Vec2{100, 50}));
}

TEST_F(UiScene, PlainImageIsAColouredRectangleTintedByItsButton) {
  Image* img = image("panel", nullptr, {100, 100});
  img->setColor(Color{0.5f, 1, 1, 1});
  img->setTint(Color{0.5f, 0.5f, 0.5f, 1});
  RecordingPainter p = draw();
  ASSERT_EQ(p.tris.size(), 1u);
  EXPECT_EQ(p.tris[0].texture, nullptr);
  // Colour and tint are multiplied channel by channel: red 0.5 * 0.5 = 0.25, green and blue 1 *
  // 0.5 = 0.5, alpha 1.
  EXPECT_EQ(p.tris[0].vertices[0].color, (Color{0.25f, 0.5f, 0.5f, 1}));
}

}  // namespace
}  // namespace uitest

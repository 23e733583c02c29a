// The vertex hook of text labels: a label that moves its letters gets its text mesh in its own
// space (reference pixels from its pivot, y up, unscaled), and what it gives back lands on the
// screen through the label's scale and turn. A plain label never asks for a mesh.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "UiTestScene.h"

namespace uitest {
namespace {

// A painter with meshes: the mesh of a label is the two corners of its box (top left, bottom
// right), and it keeps where they ended up.
class MeshPainter : public RecordingPainter {
 public:
  std::vector<std::vector<Vertex>> meshes;
  void textMesh(std::string_view, const TextStyle&, Rect box, const MeshModifier& modify) override {
    std::vector<Vertex> v{{{box.x, box.y + box.h}, Color::white(), {0, 0}},
                          {{box.x + box.w, box.y}, Color::white(), {1, 1}}};
    if (modify) modify(v);
    meshes.push_back(v);
  }
};

// Moves every vertex 10 px right and keeps what it was handed.
class ShiftedText : public Text {
 public:
  using Text::Text;
  std::vector<Vec2> seen;
  void modifyMesh(std::span<Vertex> vertices) override {
    seen.clear();
    for (Vertex& v : vertices) {
      seen.push_back(v.pos);
      v.pos.x += 10;
    }
  }

 protected:
  bool modifiesMesh() const override { return true; }
};

struct MeshCase {
  const char* name;
  Vec2 pivot;
  float scale, turn;
  Vec2 seenTopLeft, seenBottomRight;  // in the label's space
  Vec2 drawnTopLeft;                  // on the screen
};
void PrintTo(const MeshCase& c, std::ostream* os) { *os << c.name; }

struct TextMesh : UiScene, ::testing::WithParamInterface<MeshCase> {};

TEST_P(TextMesh, TheLabelMovesItsVerticesInItsOwnSpace) {
  const MeshCase& c = GetParam();
  RectTransform* holder = rect("holder", nullptr, {400, 200});
  holder->transform().setLocalScale({c.scale, c.scale, 1});
  holder->transform().setLocalRotation(c.turn);
  RectTransform* rt = rect("label", &holder->transform(), {200, 50});
  rt->pivot = c.pivot;
  auto* label = rt->gameObject().addComponent<ShiftedText>("bent");
  MeshPainter painter;
  canvas->drawScreen(painter);
  ASSERT_EQ(painter.meshes.size(), 1u);
  EXPECT_TRUE(painter.labels.empty()) << "drawn as a mesh, not as plain text";
  ASSERT_EQ(label->seen.size(), 2u);
  EXPECT_NEAR(label->seen[0].x, c.seenTopLeft.x, 1e-3);
  EXPECT_NEAR(label->seen[0].y, c.seenTopLeft.y, 1e-3);
  EXPECT_NEAR(label->seen[1].x, c.seenBottomRight.x, 1e-3);
  EXPECT_NEAR(label->seen[1].y, c.seenBottomRight.y, 1e-3);
  const Vec2 drawn = painter.meshes[0][0].pos;
  EXPECT_NEAR(drawn.x, c.drawnTopLeft.x, 1e-2);
  EXPECT_NEAR(drawn.y, c.drawnTopLeft.y, 1e-2);
}

// The label is 200 x 50 in the middle of the screen (640, 360); the shift is 10 px of its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextMesh,
    ::testing::Values(MeshCase{"centred", {0.5f, 0.5f}, 1, 0, {-100, 25}, {100, -25}, {550, 385}},
                      MeshCase{"pivot_bottom_left", {0, 0}, 1, 0, {0, 50}, {200, 0}, {650, 410}},
                      // Scaled twice: the same numbers in its space, twice as far on the screen.
                      MeshCase{"scaled_twice", {0.5f, 0.5f}, 2, 0, {-100, 25}, {100, -25}, {460, 410}},
                      // A quarter turn counter-clockwise: its right (the shift) points up.
                      MeshCase{"quarter_turn", {0.5f, 0.5f}, 1, 90, {-100, 25}, {100, -25}, {615, 270}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiScene, APlainLabelIsDrawnAsTextWithoutAMesh) {
  rect("label", nullptr, {200, 50})->gameObject().addComponent<Text>("plain");
  MeshPainter painter;
  canvas->drawScreen(painter);
  EXPECT_TRUE(painter.meshes.empty());
  ASSERT_EQ(painter.labels.size(), 1u);
  EXPECT_EQ(painter.labels[0].text, "plain");
}

}  // namespace
}  // namespace uitest

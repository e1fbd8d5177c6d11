// The pixel-exact overlap tests: rectangles first, then the sprites' pixels
// under the intersection, alpha above one half counting as opaque.
#include "ToolTest.h"

using namespace engine;
using layouttool::LayoutToolError;
using layouttool::LevelLayoutExporter;
using tooltest::PixelBox;

namespace {

class OverlapTest : public tooltest::ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    a_ = AddPiece("a", {0, 0, 40, 40}, 0, 0);
    Paint({100, 0, 40, 40}, 255);
    Paint({150, 0, 40, 40}, 127);
    Paint({200, 0, 40, 40}, 128);
    // Left half clear, right half opaque.
    Paint({250, 0, 20, 40}, 0);
    Paint({270, 0, 20, 40}, 255);
    // Top half clear, bottom half opaque: tells the texture's rows apart.
    Paint({300, 0, 40, 20}, 0);
    Paint({300, 20, 40, 20}, 255);
  }
  GameObject* Other(PixelBox box, float x, float y) {
    return AddImage(exporter_->transform(), "b", SpriteAt("b", box), x, y);
  }
  GameObject* a_ = nullptr;
};

TEST_F(OverlapTest, BothOpaqueAtOnePlace) {
  struct Case {
    const char* what;
    PixelBox sprite;
    float x, y;
    bool expected;
  };
  const Case cases[] = {
      {"apart", {100, 0, 40, 40}, 50, 0, false},
      {"touching side by side", {100, 0, 40, 40}, 40, 0, false},
      {"touching one above the other", {100, 0, 40, 40}, 0, -40, false},
      {"one column in", {100, 0, 40, 40}, 39, 0, true},
      {"one row in", {100, 0, 40, 40}, 0, -39, true},
      {"corners overlapping", {100, 0, 40, 40}, 30, -30, true},
      {"alpha 127 is not opaque", {150, 0, 40, 40}, 20, 0, false},
      {"alpha 128 is opaque", {200, 0, 40, 40}, 20, 0, true},
      {"over the other's clear half only", {250, 0, 40, 40}, 30, 0, false},
      {"over the other's opaque half", {250, 0, 40, 40}, -30, 0, true},
      {"its clear top under the bottom rows", {300, 0, 40, 40}, 0, -30, false},
      {"its opaque bottom over the top rows", {300, 0, 40, 40}, 0, 30, true},
      {"fractional positions", {100, 0, 40, 40}, 39.5f, -0.5f, false},
  };
  for (const Case& c : cases) {
    GameObject* b = Other(c.sprite, c.x, c.y);
    EXPECT_EQ(LevelLayoutExporter::OverlapsOpaqueBoth(ImageOf(a_), ImageOf(b)), c.expected) << c.what;
    EXPECT_EQ(LevelLayoutExporter::OverlapsOpaqueBoth(ImageOf(b), ImageOf(a_)), c.expected) << c.what << " (turned)";
    Object::DestroyImmediate(b);
  }
}

TEST_F(OverlapTest, BothTestReadsTheSecondImageOnlyUnderOpaquePixelsOfTheFirst) {
  // The second sprite's texture cannot be read: a first image that is clear
  // where they overlap never asks it; an opaque one does.
  auto closed = std::make_shared<Texture2D>(40, 40);
  closed->isReadable = false;
  GameObject* b = AddImage(exporter_->transform(), "closed", Sprite::Create(closed, {0, 0, 40, 40}), 30, 0);
  GameObject* clear = AddImage(exporter_->transform(), "clear", SpriteAt("clear", {150, 0, 40, 40}), 30, 0);
  EXPECT_FALSE(LevelLayoutExporter::OverlapsOpaqueBoth(ImageOf(clear), ImageOf(b)));
  EXPECT_THROW(LevelLayoutExporter::OverlapsOpaqueBoth(ImageOf(a_), ImageOf(b)), EngineException);
}

TEST_F(OverlapTest, CellTestReadsOnlyThePicture) {
  struct Case {
    const char* what;
    PixelBox sprite;
    float x, y;
    bool expected;
  };
  const Case cases[] = {
      {"over opaque pixels", {100, 0, 40, 40}, 80, 0, true},
      {"over pixels of alpha 127", {150, 0, 40, 40}, 80, 0, false},
      {"touching only", {100, 0, 40, 40}, 100, 0, false},
      {"over the clear half", {250, 0, 40, 40}, 100 - 20, 0, false},
      {"reaching the opaque half", {250, 0, 40, 40}, 100 - 21, 0, true},
  };
  // A cell has no sprite: 100 by 100 units, its top-left corner at the origin.
  GameObject* cell = AddImage(level_->transform(), "cell", nullptr, 0, 0);
  for (const Case& c : cases) {
    GameObject* picture = Other(c.sprite, c.x, c.y);
    EXPECT_EQ(LevelLayoutExporter::OverlapsOpaque(ImageOf(cell), ImageOf(picture)), c.expected) << c.what;
    Object::DestroyImmediate(picture);
  }
}

TEST_F(OverlapTest, MissingSpriteOrRectangleFailsTheTest) {
  GameObject* cell = AddImage(level_->transform(), "cell", nullptr, 0, 0);
  GameObject* bare = AddImage(exporter_->transform(), "bare", nullptr, 10, 0);
  EXPECT_THROW(LevelLayoutExporter::OverlapsOpaque(ImageOf(cell), ImageOf(bare)), LayoutToolError);
  EXPECT_THROW(LevelLayoutExporter::OverlapsOpaqueBoth(ImageOf(a_), ImageOf(bare)), LayoutToolError);
  // Out of reach, the rectangles decide before any sprite is asked for.
  GameObject* far = AddImage(exporter_->transform(), "far", nullptr, 500, 0);
  EXPECT_FALSE(LevelLayoutExporter::OverlapsOpaqueBoth(ImageOf(a_), ImageOf(far)));

  // An inactive object never woke up to get a rectangle.
  GameObject* plain = GameObject::Create("plain");
  plain->SetActive(false);
  auto* image = plain->AddComponent<Image>();
  ASSERT_EQ(image->rectTransform(), nullptr);
  EXPECT_THROW(LevelLayoutExporter::OverlapsOpaqueBoth(ImageOf(a_), image), LayoutToolError);
}

}  // namespace

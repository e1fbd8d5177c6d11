/*
 * Checks how canvases relate their own units to window pixels. The canvas provided by the fixture
 * is resized through Screen and a frame step, then its scale, size and corner positions are
 * compared with a table. Further tests cover the scaler's modes, conversion between screen and
 * local points in both directions, and the draw order of root canvases.
 */
#include <cmath>

#include "UITest.h"
#include "engine/PlayerLoop.h"
#include "engine/ui/RectTransformUtility.h"

using namespace engine;

namespace {
class CanvasTest : public UITest {};

// A window size with the expected factor and canvas size, where canvas size is window size divided
// by the factor.
struct ScaleCase {
  int width, height;
  float scale;
  Vector2 canvasSize;
};

// For 2560 x 1080 against 3840 x 2160 the ratios are 0.667 and 0.5; the smaller wins, giving 2560
// / 0.5 = 5120 by 2160 units.
const ScaleCase kScales[] = {
    {1920, 1080, 0.5f, {3840, 2160}},
    {1280, 720, 1.0f / 3.0f, {3840, 2160}},
    {2560, 1080, 0.5f, {5120, 2160}},
    {1920, 1200, 0.5f, {3840, 2400}},
    {3840, 2160, 1.0f, {3840, 2160}},
};
}  // namespace

TEST_F(CanvasTest, RootCanvasFollowsTheWindowAndAStretchedChildFillsIt) {
  // The zero size delta matters: once the anchors span the parent, the rect has exactly the
  // parent's size.
  RectTransform* full = MakeRect("Full", canvas->transform(), {0, 0});
  full->SetAnchorMin({0, 0});
  full->SetAnchorMax({1, 1});
  for (const ScaleCase& c : kScales) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Screen::SetResolution(c.width, c.height, false);
    PlayerLoop::Step(0.016f);  // the frame brings the canvas to the new size
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
    const Vector2 size = canvas->rectTransform()->rect().size();
    EXPECT_NEAR(size.x, c.canvasSize.x, 0.01f);
    EXPECT_NEAR(size.y, c.canvasSize.y, 0.01f);
    const Rect r = full->rect();
    // The lower left corner must land on pixel (0, 0) and the upper right on the window's size,
    // which checks scale and offset together.
    const Vector2 lo = RectTransformUtility::LocalPointToScreenPoint(full, {r.xMin(), r.yMin()});
    const Vector2 hi = RectTransformUtility::LocalPointToScreenPoint(full, {r.xMax(), r.yMax()});
    EXPECT_NEAR(lo.x, 0, 0.01f);
    EXPECT_NEAR(lo.y, 0, 0.01f);
    EXPECT_NEAR(hi.x, static_cast<float>(c.width), 0.01f);
    EXPECT_NEAR(hi.y, static_cast<float>(c.height), 0.01f);
  }
}

TEST_F(CanvasTest, ScalerModes) {
  CanvasScaler scaler;
  EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(2560, 1080), 0.5f);  // expand: the smaller ratio
  scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::Shrink;
  // Shrink takes the larger ratio, so the width decides here.
  EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(2560, 1080), 2560.0f / 3840.0f);
  scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
  scaler.matchWidthOrHeight = 0.5f;  // geometric mean of the two ratios
  // The ratios are 7680 / 3840 = 2 and 1080 / 2160 = 0.5; the square root of their product is 1,
  // while a plain average would give 1.25.
  EXPECT_NEAR(scaler.ComputeScaleFactor(7680, 1080), 1.0f, 1e-5f);
  scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  scaler.scaleFactor = 2;
  // In this mode the window size plays no part; the fixed factor is returned.
  EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(7680, 1080), 2.0f);

  // Without a scaler the canvas keeps its own factor.
  auto* go = GameObject::Create("Plain");
  auto* plain = go->AddComponent<Canvas>();
  EXPECT_FLOAT_EQ(plain->scaleFactor(), 1.0f);
  EXPECT_NEAR(plain->rectTransform()->rect().width, 1920, 1e-3f);
  // A minimised window keeps the last size instead of dividing by zero.
  Screen::SetResolution(0, 0, false);
  PlayerLoop::Step(0.016f);
  // The earlier 1920 pixels at factor 0.5 remain in force as 3840 units.
  EXPECT_NEAR(canvas->rectTransform()->rect().width, 3840, 1e-3f);
  EXPECT_TRUE(std::isfinite(canvas->rectTransform()->localScale().x));
}

TEST_F(CanvasTest, ScreenPointToLocalPointUnderAScaledCanvas) {
  // Top-left pivot at (100, -200) canvas units, 300 x 200.
  RectTransform* rt = MakeRect("Box", canvas->transform(), {300, 200}, {100, -200});
  // The pivot is what sits at the anchored position, so changing it moves the box around (100,
  // -200) and not that point.
  rt->SetPivot({0, 1});
  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, Px({130, -250}), nullptr, local));
  // Local points are measured from the pivot: 130 - 100 = 30 and -250 + 200 = -50.
  EXPECT_NEAR(local.x, 30, 1e-3f);
  EXPECT_NEAR(local.y, -50, 1e-3f);

  // Under a rotated and scaled parent the round trip holds.
  RectTransform* parent = MakeRect("Parent", canvas->transform(), {400, 400}, {-300, 100});
  parent->SetLocalEulerAngles({0, 0, 30});
  parent->SetLocalScale({2, 0.5f, 1});
  RectTransform* child = MakeRect("Child", parent, {50, 50}, {20, 10});
  const Vector2 screen = RectTransformUtility::LocalPointToScreenPoint(child, {7, -3});
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(child, screen, local));
  EXPECT_NEAR(local.x, 7, 1e-3f);
  EXPECT_NEAR(local.y, -3, 1e-3f);
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(child, screen));

  // A rectangle scaled to nothing cannot be mapped: false, and the point is (0, 0).
  child->SetLocalScale({0, 1, 1});
  // Preset to a non-zero value, so the check below proves that the failing call writes (0, 0) and
  // does not just leave the argument alone.
  local = {5, 5};
  EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(child, screen, local));
  EXPECT_EQ(local, Vector2(0, 0));
  // A null rectangle is also answered with false.
  EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(nullptr, screen, local));
}

TEST_F(CanvasTest, RootCanvasesDrawBySortingOrderThenHierarchy) {
  Canvas* top = MakeCanvas("Top", 5);
  Canvas* later = MakeCanvas("Later", 0);
  Canvas* below = MakeCanvas("Below", -1);
  // A canvas under another is part of its root's drawing.
  auto* nested = GameObject::Create("Nested");
  nested->AddComponent<RectTransform>()->SetParent(top->transform(), false);
  auto* nestedCanvas = nested->AddComponent<Canvas>();
  EXPECT_FALSE(nestedCanvas->isRootCanvas());
  EXPECT_EQ(nestedCanvas->rootCanvas(), top);
  // A nested canvas reports the factor of its root, here 0.5, and not the 1 of a canvas standing
  // alone.
  EXPECT_FLOAT_EQ(nestedCanvas->scaleFactor(), 0.5f);

  const std::vector<Canvas*> order = Canvas::RootCanvasesInDrawOrder();
  // Three canvases made here plus the fixture's own; the nested one is left out.
  ASSERT_EQ(order.size(), 4u);
  EXPECT_EQ(order[0], below);
  EXPECT_EQ(order[1], canvas);
  // Neither sorting order -1 nor 5 is involved here: Later follows the fixture's canvas, which was
  // there first.
  EXPECT_EQ(order[2], later);
  EXPECT_EQ(order[3], top);

  // World-space canvases do not map to the window.
  later->SetRenderMode(RenderMode::WorldSpace);
  Matrix4x4 m;
  EXPECT_FALSE(Canvas::LocalToScreenMatrix(later->transform(), m));
  top->SetRenderMode(RenderMode::ScreenSpaceCamera);
  // Asked through the nested transform, the answer depends on the render mode of its root; the
  // camera mode still maps to the window.
  EXPECT_TRUE(Canvas::LocalToScreenMatrix(nested->transform(), m));
}

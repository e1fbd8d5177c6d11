#include <vector>

#include "UITest.h"
#include "engine/ui/LayoutGroup.h"

using namespace engine;

namespace {
class LayoutTest : public UITest {
 protected:
  // A 1000 x 600 panel with n children of the given size.
  std::vector<RectTransform*> Panel(int n, Vector2 childSize) {
    panel = MakeRect("Panel", canvas->transform(), {1000, 600});
    std::vector<RectTransform*> out;
    for (int i = 0; i < n; ++i) out.push_back(MakeRect("C" + std::to_string(i), panel, childSize, {77, 77}));
    return out;
  }
  // A child's top-left corner relative to the panel's top-left corner (y down).
  Vector2 TopLeft(const RectTransform* child) const {
    const Rect pr = panel->rect();
    const Rect cr = child->rect();
    const Vector3 p = child->localPosition();
    return {p.x + cr.xMin() - pr.xMin(), pr.yMax() - (p.y + cr.yMax())};
  }
  RectTransform* panel = nullptr;
};
}  // namespace

TEST_F(LayoutTest, HorizontalGroupPlacesChildrenInOrderWithSpacingPaddingAndAlignment) {
  std::vector<RectTransform*> c = Panel(4, {100, 50});
  c[2]->gameObject()->SetActive(false);  // inactive children take no place
  c[3]->SetPivot({0, 0});                // the pivot does not change where it goes
  auto* row = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
  row->spacing = 10;
  row->padding = {20, 0, 30, 0};
  ScriptedInput::Step();  // layouts run with the frame
  EXPECT_EQ(TopLeft(c[0]), Vector2(20, 30));
  EXPECT_EQ(TopLeft(c[1]), Vector2(130, 30));
  EXPECT_EQ(TopLeft(c[3]), Vector2(240, 30));

  // Middle-centre: the row of 320 units is centred in the 1000-unit panel.
  row->padding = {};
  row->childAlignment = TextAnchor::MiddleCenter;
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(TopLeft(c[0]), Vector2(340, 275));
  EXPECT_EQ(TopLeft(c[3]), Vector2(560, 275));

  // Force-expand shares the free space; with size control the children grow into it.
  row->childAlignment = TextAnchor::UpperLeft;
  row->childForceExpandWidth = true;
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(TopLeft(c[1]).x, 980.0f / 3 + 10, 1e-3f);  // slots of 326.67 units, children at their starts
  row->childControlWidth = true;
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(c[0]->rect().width, 980.0f / 3, 1e-3f);
}

TEST_F(LayoutTest, GridFillsRowsOrColumnsFromItsStartCorner) {
  std::vector<RectTransform*> c = Panel(5, {10, 10});
  auto* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
  grid->cellSize = {200, 100};
  grid->spacing = {10, 20};
  grid->padding = {5, 0, 7, 0};
  grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
  grid->constraintCount = 2;
  grid->startAxis = GridLayoutGroup::Axis::Vertical;  // down a column, then the next column
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(c[0]->rect().size(), Vector2(200, 100));  // cells are sized
  EXPECT_EQ(TopLeft(c[0]), Vector2(5, 7));
  EXPECT_EQ(TopLeft(c[1]), Vector2(5, 127));
  EXPECT_EQ(TopLeft(c[2]), Vector2(215, 7));
  EXPECT_EQ(TopLeft(c[4]), Vector2(425, 7));

  // Flexible: as many columns as fit (4 of 210 in 1000), rows after; from the top right.
  grid->constraint = GridLayoutGroup::Constraint::Flexible;
  grid->startAxis = GridLayoutGroup::Axis::Horizontal;
  grid->startCorner = GridLayoutGroup::Corner::UpperRight;
  grid->padding = {};
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(TopLeft(c[0]), Vector2(630, 0));
  EXPECT_EQ(TopLeft(c[3]), Vector2(0, 0));
  EXPECT_EQ(TopLeft(c[4]), Vector2(630, 120));
}

TEST_F(LayoutTest, ASettledLayoutLeavesTransformsUnchanged) {
  std::vector<RectTransform*> c = Panel(3, {100, 100});
  panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
  ScriptedInput::Step();
  for (auto* t : c) t->SetHasChanged(false);
  canvas->transform()->SetHasChanged(false);
  ScriptedInput::Step(3);
  for (auto* t : c) EXPECT_FALSE(t->hasChanged());
  EXPECT_FALSE(canvas->transform()->hasChanged());
}

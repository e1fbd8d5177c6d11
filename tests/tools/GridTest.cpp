// The scatter-slot grid: 13 by 7 cells at a pitch of 270 units, seven fixed
// cells left out and every cell over the slot blocker's opaque pixels removed.
#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>

#include "ToolTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "tools/LayoutGridCell.h"

using namespace engine;
using layouttool::LayoutToolError;
using tooltest::PixelBox;

namespace {

// Builds the slot grid from a handful of painted images and checks which cells are left. BuildGrid
// puts an object named "slots" under the level, and the helpers find it by that name and read each
// cell's column and row from the cell's own name. The exporter's last child is taken as the frame
// and never blocks, so the tests add a frame last, even when it plays no other part. Painting a
// sheet area again replaces its pixels, which lets one test try several opacities.
class GridTest : public tooltest::ToolTest {
 protected:
  GameObject* Grid() const { return GameObject::Find("slots"); }
  // Column and row of every cell, from its name, in child order.
  std::vector<std::pair<int, int>> Cells() const {
    std::vector<std::pair<int, int>> out;
    const Transform* t = Grid()->transform();
    for (int i = 0; i < t->childCount(); ++i) {
      int c = -1, r = -1;
      // An EXPECT, because an ASSERT cannot be used in a function that returns a value. A name
      // that does not fit leaves -1 behind, and the comparison of cells then fails as well.
      EXPECT_EQ(std::sscanf(t->GetChild(i)->gameObject()->name().c_str(), "cell_%d_%d", &c, &r), 2);
      out.emplace_back(c, r);
    }
    return out;
  }
  // A 460 by 300 blocker centred on the board.
  GameObject* AddBlocker(const std::string& name, std::uint8_t alpha = 255) {
    Paint({0, 0, 460, 300}, alpha);
    return AddImage(exporter_->transform(), name, SpriteAt(name, {0, 0, 460, 300}), -230, 150);
  }
};

TEST_F(GridTest, WithoutBlockerKeepsEightyFourCellsColumnByColumn) {
  AddPiece("frame", {0, 0, 10, 10}, 0, 0);
  exporter_->BuildGrid();
  GameObject* grid = Grid();
  ASSERT_NE(grid, nullptr);
  // The grid hangs beside the exporter, not under it, so its cells are never taken for pieces.
  EXPECT_EQ(grid->transform()->parent(), level_->transform());
  EXPECT_EQ(grid->transform()->localPosition(), Vector3::zero());
  auto* canvas = grid->GetComponent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->renderMode(), RenderMode::ScreenSpaceOverlay);
  // One above the default order of 0, which draws the slots over the pieces.
  EXPECT_EQ(canvas->sortingOrder(), 1);
  auto* scaler = grid->GetComponent<CanvasScaler>();
  ASSERT_NE(scaler, nullptr);
  EXPECT_EQ(scaler->uiScaleMode, CanvasScaler::ScaleMode::ScaleWithScreenSize);
  EXPECT_EQ(scaler->referenceResolution, (Vector2{3840, 2160}));

  const auto cells = Cells();
  ASSERT_EQ(cells.size(), 84u);
  // 13 times 7 is 91, less these seven is 84.
  const std::set<std::pair<int, int>> excluded = {{0, 0}, {0, 6}, {1, 0}, {11, 0}, {6, 6}, {12, 0}, {12, 6}};
  std::vector<std::pair<int, int>> expected;
  for (int c = 0; c < 13; ++c) {
    for (int r = 0; r < 7; ++r) {
      if (!excluded.count({c, r})) expected.emplace_back(c, r);
    }
  }
  EXPECT_EQ(cells, expected);

  // Each cell is a magenta 100-unit square, its top-left corner half a cell off its centre.
  for (int i = 0; i < grid->transform()->childCount(); ++i) {
    auto* rt = dynamic_cast<RectTransform*>(grid->transform()->GetChild(i));
    ASSERT_NE(rt, nullptr);
    const auto [c, r] = cells[static_cast<std::size_t>(i)];
    EXPECT_EQ(rt->pivot(), (Vector2{0, 1}));
    EXPECT_EQ(rt->sizeDelta(), (Vector2{100, 100}));
    // For cell (0, 1) the corner is (-1670, 590). Half of 100 to the right and down gives the
    // centre (-1620, 540), the first slot collected below.
    EXPECT_EQ(rt->localPosition(), (Vector3{270.0f * c - 1670, 860 - 270.0f * r, 0})) << c << "," << r;
    EXPECT_EQ(rt->localScale(), Vector3::one());
    EXPECT_EQ(rt->gameObject()->GetComponent<Image>()->color, (Color{1, 0, 1, 1}));
  }

  const json::JsonData slots = exporter_->CollectSlotPositions();
  ASSERT_EQ(slots.Count(), 84u);
  EXPECT_EQ(slots[0].ToString(), R"({"x":-1620,"y":540})");
  EXPECT_EQ(slots[83].ToString(), R"({"x":1620,"y":-540})");
}

// Alpha 128 is the lowest that blocks. Column 7 starts at x 220, only 10 units inside the
// blocker's edge, and still goes; the three lost cells leave 81.
TEST_F(GridTest, CellsOverTheBlockersOpaquePixelsGo) {
  struct Case {
    const char* what;
    std::uint8_t alpha;
    std::size_t kept;
  };
  // The blocker spans x -230..230, y 150..-150: it reaches the cells of columns
  // 5 to 7 (centres -270, 0, 270, edges 50 units off) in row 3.
  const Case cases[] = {{"opaque", 255, 81}, {"alpha 128", 128, 81}, {"alpha 127", 127, 84}, {"clear", 0, 84}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* blocker = AddBlocker("plate SlotBlocker", c.alpha);
    AddPiece("frame", {0, 0, 10, 10}, 0, 0);
    exporter_->BuildGrid();
    const auto cells = Cells();
    EXPECT_EQ(cells.size(), c.kept);
    if (c.kept == 81) {
      for (int col : {5, 6, 7}) EXPECT_EQ(std::count(cells.begin(), cells.end(), std::pair{col, 3}), 0) << col;
    }
    // The blocker has to go first, so that child 0 is then the frame. A blocker left over would be
    // the first marked child in the next case and hide that case's own.
    Object::DestroyImmediate(blocker);
    Object::DestroyImmediate(exporter_->transform()->GetChild(0)->gameObject());
  }
}

// Cell (0, 3) spans x -1670 to -1570 and is hit. Cell (1, 3) spans -1400 to -1300, so it shares
// only an edge with the blocker, and a shared edge is no overlap.
TEST_F(GridTest, CellThatOnlyTouchesTheBlockerStays) {
  // From x = -1600, inside cell (0, 3), to x = -1400, where cell (1, 3) begins.
  Paint({0, 0, 200, 100}, 255);
  AddImage(exporter_->transform(), "edge SlotBlocker", SpriteAt("edge", {0, 0, 200, 100}), -1600, 50);
  AddPiece("frame", {0, 0, 10, 10}, 0, 0);
  exporter_->BuildGrid();
  const auto cells = Cells();
  EXPECT_EQ(cells.size(), 83u);
  EXPECT_EQ(std::count(cells.begin(), cells.end(), std::pair{0, 3}), 0);
  EXPECT_EQ(std::count(cells.begin(), cells.end(), std::pair{1, 3}), 1);
}

// The first blocker takes cell (0, 3) alone. If the second counted too, (6, 3) would go, and the
// marked frame would take (8, 3) and (9, 3).
TEST_F(GridTest, OnlyTheFirstMarkedChildButTheLastBlocks) {
  // A later blocker and a marked last child do not count.
  Paint({0, 0, 400, 300}, 255);
  AddImage(exporter_->transform(), "a SlotBlocker", SpriteAt("a", {0, 0, 200, 100}), -1600, 50);
  AddImage(exporter_->transform(), "b SlotBlocker", SpriteAt("b", {0, 0, 400, 300}), -200, 150);
  AddImage(exporter_->transform(), "frame SlotBlocker", SpriteAt("f", {0, 0, 400, 300}), 400, 150);
  exporter_->BuildGrid();
  EXPECT_EQ(Cells().size(), 83u);
}

TEST_F(GridTest, RebuildingLeavesOneGridAndRestoresRemovedCells) {
  AddPiece("frame", {0, 0, 10, 10}, 0, 0);
  exporter_->BuildGrid();
  // Stands for a cell deleted by hand; a rebuild starts afresh and does not keep such edits.
  Object::DestroyImmediate(Grid()->transform()->GetChild(0)->gameObject());
  exporter_->BuildGrid();
  EXPECT_EQ(Cells().size(), 84u);
  int grids = 0;
  // Counted child by child, since a search by name would answer one grid even if two were there.
  for (int i = 0; i < level_->transform()->childCount(); ++i) {
    grids += level_->transform()->GetChild(i)->gameObject()->name() == "slots" ? 1 : 0;
  }
  EXPECT_EQ(grids, 1);
}

// Collecting before any grid exists gives an empty list, so an export without slots works.
TEST_F(GridTest, NoGridGivesNoSlots) {
  EXPECT_EQ(exporter_->CollectSlotPositions().Count(), 0u);
  EXPECT_EQ(exporter_->CollectSlotPositions().ToJson(), "[]");
}

TEST_F(GridTest, UnreadableBlockerFailsAndKeepsTheCellsRemovedSoFar) {
  auto closed = std::make_shared<Texture2D>(400, 300);
  // The blocker covers cell (6, 3), so its pixels have to be read to decide that cell, and the
  // read throws.
  closed->isReadable = false;
  AddImage(exporter_->transform(), "plate SlotBlocker", Sprite::Create(closed, {0, 0, 400, 300}), -200, 150);
  AddPiece("frame", {0, 0, 10, 10}, 0, 0);
  EXPECT_THROW(exporter_->BuildGrid(), EngineException);
  // The seven fixed cells went before the blocker was asked.
  EXPECT_EQ(Cells().size(), 84u);
}

TEST_F(GridTest, CellInitPlacesAndNamesTheCell) {
  layouttool::LayoutGridCell cell;
  cell.Init(3, 4, level_->transform());
  ASSERT_TRUE(cell.image);
  GameObject* go = cell.image->gameObject();
  EXPECT_EQ(go->name(), "cell_3_4");
  EXPECT_EQ(go->transform()->parent(), level_->transform());
  // 810 - 1670 = -860 across and 860 - 1080 = -220 down, the top-left corner and not the centre.
  EXPECT_EQ(go->transform()->localPosition(), (Vector3{270 * 3 - 1670, 860 - 270 * 4, 0}));
  // Removing destroys the object at once, and the cell's reference to its image then tests false.
  cell.Remove();
  EXPECT_FALSE(cell.image);
  EXPECT_EQ(level_->transform()->Find("cell_3_4"), nullptr);
}

}  // namespace

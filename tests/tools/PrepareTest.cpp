// Preparing an arranged level: pivots to the top-left corner, the level key,
// the frame and the shadows.
#include "ToolTest.h"
#include "engine/ui/Shadow.h"
#include "tools/LayoutNames.h"

using namespace engine;
using layouttool::LayoutToolError;

namespace {

// Each test starts with the base fixture's exporter object, "sheets/test", without children, so
// PreparePieces works on just what the test adds. Together the failure cases pin the order of its
// steps: the sheet name is checked first, then the pivots change, then the key is set and the
// frame looked up; shadows come later than the pivots. Moving a step changes what a failed call
// leaves behind.
class PrepareTest : public tooltest::ToolTest {};

// In the table each pivot other than (0, 1) is replaced and the local position goes up by the full
// height, with x unchanged. The centred piece starts at (10 + 20, 20 - 15) = (30, 5) and ends at
// (30, 5 + 30) = (30, 35), so its rectangle moves; the bottom-left one goes from (10, -10) to (10,
// 20) and covers the same area as before.
TEST_F(PrepareTest, PivotsMoveToTheTopLeftCorner) {
  struct Case {
    Vector2 pivot;
    Vector3 expected;  // local position afterwards
  };
  // Each piece is 40 by 30 with its top-left corner at (10, 20) before.
  const Case cases[] = {
      {{0, 1}, {10, 20, 0}},      // already there: left alone
      {{0, 0}, {10, 20, 0}},      // bottom-left: the rectangle stays where it was
      {{0.5f, 0.5f}, {30, 35}},   // centre: moved up by its height only
      {{1, 1}, {50, 50}},
  };
  std::vector<GameObject*> pieces;
  for (const Case& c : cases) {
    pieces.push_back(AddImage(exporter_->transform(), "p", SpriteAt("p", {0, 0, 40, 30}), 10, 20, c.pivot));
  }
  // Added after the four pieces, so it is child 4 and the last one. Its bottom-left pivot puts it
  // at (10, -10) before the call.
  AddImage(exporter_->transform(), "frame", SpriteAt("frame", {0, 0, 40, 30}), 10, 20, {0, 0});
  exporter_->PreparePieces();
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    auto* rt = dynamic_cast<RectTransform*>(pieces[i]->transform());
    EXPECT_EQ(rt->pivot(), (Vector2{0, 1})) << i;
    EXPECT_EQ(rt->localPosition(), cases[i].expected) << i;
  }
  // The last child is normalised too.
  auto* frame = dynamic_cast<RectTransform*>(exporter_->transform()->GetChild(4));
  EXPECT_EQ(frame->localPosition(), (Vector3{10, 20, 0}));
}

// A name with NoShadow, SlotBlocker or FixedPiece does not mean a missing Shadow: the component is
// there with offset (0, 0), so code that reads a piece's Shadow finds one.
TEST_F(PrepareTest, SetsKeyAndFrameAndGivesPiecesTheirShadows) {
  GameObject* plain = AddPiece("piece_0", {0, 0, 20, 20}, 0, 0);
  GameObject* flat = AddPiece("piece_1 NoShadow", {0, 0, 20, 20}, 0, 0);
  GameObject* plate = AddPiece("plate SlotBlocker", {0, 0, 20, 20}, 0, 0);
  GameObject* fixed = AddPiece("rock FixedPiece", {0, 0, 20, 20}, 0, 0);
  GameObject* tinted = AddPiece("piece_4", {0, 0, 20, 20}, 0, 0);
  // A Shadow the designer already added is reused: its colour stays, but its offset (5, 5) is
  // overwritten with (0, -30).
  auto* own = tinted->AddComponent<Shadow>();
  own->effectDistance = {5, 5};
  own->effectColor = {0.1f, 0.2f, 0.3f, 0.4f};
  GameObject* frame = AddPiece("frame", {0, 0, 20, 20}, 0, 0);

  exporter_->PreparePieces();
  EXPECT_EQ(exporter_->levelKey, "test");
  EXPECT_EQ(exporter_->frameImage.get(), ImageOf(frame));
  struct Expect {
    GameObject* piece;
    Vector2 offset;
  };
  for (auto [piece, offset] : {Expect{plain, {0, -30}}, Expect{flat, {0, 0}}, Expect{plate, {0, 0}},
                               Expect{fixed, {0, 0}}, Expect{tinted, {0, -30}}}) {
    auto* shadow = piece->GetComponent<Shadow>();
    ASSERT_NE(shadow, nullptr) << piece->name();
    EXPECT_EQ(shadow->effectDistance, offset) << piece->name();
    // Exactly one, which for the tinted piece proves that no second Shadow was stacked on its own.
    EXPECT_EQ(piece->GetComponents<Shadow>().size(), 1u) << piece->name();
  }
  EXPECT_EQ(plain->GetComponent<Shadow>()->effectColor, (Color{0, 0, 0, 0.5f}));
  EXPECT_EQ(tinted->GetComponent<Shadow>()->effectColor, (Color{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_EQ(frame->GetComponent<Shadow>(), nullptr);
}

// With no children the pivot pass has nothing to do and the key is set before the frame is looked
// for. The error undoes nothing, so the new key stays next to an empty frame reference.
TEST_F(PrepareTest, WithoutChildrenSetsTheKeyThenFails) {
  EXPECT_THROW(exporter_->PreparePieces(), LayoutToolError);
  EXPECT_EQ(exporter_->levelKey, "test");
  EXPECT_FALSE(exporter_->frameImage);
}

// The pivot pass goes through the children in order and throws at the first one without a
// RectTransform. The child before it keeps its new pivot, while the key and the shadows, which
// come later, are untouched.
TEST_F(PrepareTest, ChildWithoutRectangleFailsThereAndKeepsEarlierChanges) {
  GameObject* first = AddImage(exporter_->transform(), "first", SpriteAt("first", {0, 0, 20, 20}), 0, 0, {0, 0});
  GameObject* plain = GameObject::Create("plain");
  plain->transform()->SetParent(exporter_->transform(), false);
  AddPiece("frame", {0, 0, 20, 20}, 0, 0);
  // Caught by hand because the message matters too: it has to name the offending child.
  // ADD_FAILURE reports a call that returns normally.
  try {
    exporter_->PreparePieces();
    ADD_FAILURE() << "no error";
  } catch (const LayoutToolError& e) {
    EXPECT_NE(std::string(e.what()).find("'plain'"), std::string::npos) << e.what();
  }
  EXPECT_EQ(dynamic_cast<RectTransform*>(first->transform())->pivot(), (Vector2{0, 1}));
  EXPECT_EQ(exporter_->levelKey, "unnamed");
  EXPECT_EQ(first->GetComponent<Shadow>(), nullptr);
}

// The name is checked before the first pivot changes, so unlike the missing rectangle this error
// leaves the level exactly as it was.
TEST_F(PrepareTest, RefusedSheetNameChangesNothing) {
  GameObject* piece = AddImage(exporter_->transform(), "p", SpriteAt("p", {0, 0, 20, 20}), 0, 0, {0, 0});
  AddPiece("frame", {0, 0, 20, 20}, 0, 0);
  exporter_->gameObject()->SetName("sheets/../outside");
  try {
    exporter_->PreparePieces();
    ADD_FAILURE() << "no error";
  } catch (const LayoutToolError& e) {
    EXPECT_NE(std::string(e.what()).find("'sheets/../outside'"), std::string::npos) << e.what();
  }
  EXPECT_EQ(exporter_->levelKey, "unnamed");
  EXPECT_EQ(dynamic_cast<RectTransform*>(piece->transform())->pivot(), (Vector2{0, 0}));
  EXPECT_EQ(piece->GetComponent<Shadow>(), nullptr);
}

TEST(LayoutNamesTest, FileNamesAndLocations) {
  struct Case {
    const char* name;
    bool fileName;  // accepted as a level key or sprite name
    bool location;  // accepted as a sheet location
  };
  // A location is split at '/', and an empty, "." or ".." part refuses it, as does ".." inside a
  // part. A file name may hold no '/' at all. '#' is fine in a file name but not in a location,
  // since a sprite reference such as "sheets/garden#piece_0" uses it to end the location.
  const Case cases[] = {
      {"forest", true, true},
      {"piece_12", true, true},
      {"level 3 (autumn)!", true, true},
      {"sheets/forest", false, true},
      {"a/b/c", false, true},
      {"", false, false},
      {".", false, false},
      {"..", false, false},
      {"a..b", false, false},
      {"sheets/../x", false, false},
      {"sheets/./x", false, false},
      {"sheets//x", false, false},
      {"/sheets", false, false},
      {"sheets/", false, false},
      {"a\\b", false, false},
      {"a\"b", false, false},
      {"a[1]", false, false},
      {"a{b}", false, false},
      {"tab\there", false, false},
      {"caf\xc3\xa9", false, false},
      {"sheet#piece", true, false},
  };
  for (const Case& c : cases) {
    // Both functions give a result that tests true when the name is refused, so the negation reads
    // as accepted.
    EXPECT_EQ(!layouttool::RefuseFileName(c.name), c.fileName) << '"' << c.name << '"';
    EXPECT_EQ(!layouttool::RefuseLocation(c.name), c.location) << '"' << c.name << '"';
  }
  // The key is what follows the last '/', or the whole name when there is none.
  EXPECT_EQ(layouttool::LevelKeyFromSheet("sheets/forest"), "forest");
  EXPECT_EQ(layouttool::LevelKeyFromSheet("forest"), "forest");
}

}  // namespace

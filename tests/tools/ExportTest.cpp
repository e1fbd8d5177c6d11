// Writing the level-layout file: records, neighbours, frame flags, the text
// passes and the replacement of the file.
#include <functional>

#include "ToolTest.h"
#include "engine/FileIO.h"
#include "engine/ui/Shadow.h"
#include "json/JsonData.h"

using namespace engine;
using layouttool::LayoutToolError;

namespace {

// Runs the exporter inside the test process and reads back the file it writes. A test paints
// pixels into the sheet, hangs images under the exporter, adds the frame last, calls PreparePieces
// and then ExportLayout. That order matters: preparing takes the last child as the frame, settles
// the level key and gives the pieces their shadows, and the export works from that state. Layout
// and Ints turn the written file back into values to compare.
class ExportTest : public tooltest::ToolTest {
 protected:
  // The default key is the one preparing gives these tests, the last part of the sheet name
  // "sheets/test".
  json::JsonData Layout(const std::string& key = "test") const {
    return json::JsonData::Parse(tooltest::ReadText(LayoutPath(key))).value();
  }
  static std::vector<int> Ints(const json::JsonData& list) {
    std::vector<int> out;
    for (std::size_t i = 0; i < list.Count(); ++i) out.push_back(json::ParseInt32(list[i].ToString()));
    return out;
  }
  // The frame: a 60 by 40 border two pixels wide, clear inside, top-left at (-1, 1).
  GameObject* AddFrame() {
    // Opaque first, then the inside cleared; the other way round the frame would be a solid block
    // and every piece inside it would count as touching. Two pixels off each side leave 60 - 4 =
    // 56 by 40 - 4 = 36.
    Paint({400, 0, 60, 40}, 255);
    Paint({402, 2, 56, 36}, 0);
    return AddImage(exporter_->transform(), "frame", SpriteAt("frame", {400, 0, 60, 40}), -1, 1);
  }
};

// Compares the whole text, so the order of keys, the form of numbers and the absence of spaces are
// all fixed. Piece 0 covers the frame's corner and has onFrame 1; piece 1 lies wholly in the
// opening and has 0.
TEST_F(ExportTest, WritesExactlyTheLayoutFormat) {
  AddPiece("piece_0", {0, 0, 20, 10}, 0, 0);
  Paint({30, 0, 20, 10}, 255);
  // The marker belongs to the object's name only; the record carries the sprite's name, "piece_1".
  // With its top-left at (16.5, -5.25) and a size of 20 by 10, the centre is (26.5, -10.25). It
  // overlaps piece 0 from x 16.5 to 20.
  AddImage(exporter_->transform(), "piece_1 NoShadow", SpriteAt("piece_1", {30, 0, 20, 10}), 16.5f, -5.25f);
  AddFrame();
  exporter_->PreparePieces();
  const layouttool::ExportSummary summary = exporter_->ExportLayout();

  EXPECT_EQ(tooltest::ReadText(LayoutPath("test")),
            R"({"levelKey":"test","sheetName":"sheets/test","pieceCount":2,"pieces":[)"
            R"({"index":0,"x":10,"y":-5,"spriteName":"piece_0","onFrame":1,"shadowX":0,"shadowY":-30,)"
            R"("shadowR":0,"shadowG":0,"shadowB":0,"shadowA":0.5,"kind":1,"neighbours":[1]},)"
            R"({"index":1,"x":26.5,"y":-10.25,"spriteName":"piece_1","onFrame":0,"shadowX":0,"shadowY":0,)"
            R"("shadowR":0,"shadowG":0,"shadowB":0,"shadowA":0.5,"kind":1,"neighbours":[0]}],"slots":[]})");
  // The status grows as the export goes: the first sentence at the start, "Done." only once the
  // file is in place.
  EXPECT_EQ(exporter_->status, "Export started. Done.");
  EXPECT_EQ(summary.pieces, 2);
  EXPECT_EQ(summary.neighbourPairs, 1);
  EXPECT_EQ(summary.framePieces, 1);
  EXPECT_EQ(summary.slots, 0);
  EXPECT_EQ(summary.path, LayoutPath("test").string());
}

TEST_F(ExportTest, SlotsAreTheGridCellsCentres) {
  AddFrame();
  exporter_->PreparePieces();
  exporter_->BuildGrid();
  // A cell moved by hand is exported where it now lies.
  GameObject::Find("slots")->transform()->GetChild(0)->SetLocalPosition({-1000.5f, 300, 0});
  // Slots are computed from the cells as they lie, not from the grid's formula. The moved cell has
  // its top-left at (-1000.5, 300), so half of 100 gives the centre (-950.5, 250).
  EXPECT_EQ(exporter_->ExportLayout().slots, 84);
  const json::JsonData slots = Layout()["slots"];
  ASSERT_EQ(slots.Count(), 84u);
  EXPECT_EQ(slots[0].ToJson(), R"({"x":-950.5,"y":250})");
  EXPECT_EQ(slots[1].ToJson(), R"({"x":-1620,"y":270})");
  EXPECT_EQ(slots[83].ToJson(), R"({"x":1620,"y":-540})");
}

// An index is the child's place under the exporter, not its place in the list, so switching child
// 2 off gives 0, 1, 3 and not 0, 1, 2.
TEST_F(ExportTest, InactiveChildLeavesNoRecordAndKeepsTheOthersIndices) {
  for (int i = 0; i < 4; ++i) AddPiece("piece_" + std::to_string(i), {40 * i, 0, 20, 20}, 100.0f * i, 0);
  exporter_->transform()->GetChild(2)->gameObject()->SetActive(false);
  AddFrame();
  exporter_->PreparePieces();
  exporter_->ExportLayout();
  const json::JsonData layout = Layout();
  EXPECT_EQ(layout["pieceCount"].ToString(), "3");
  std::vector<int> indices;
  for (std::size_t i = 0; i < layout["pieces"].Count(); ++i) {
    indices.push_back(json::ParseInt32(layout["pieces"][i]["index"].ToString()));
  }
  EXPECT_EQ(indices, (std::vector<int>{0, 1, 3}));
}

// The three that overlap give the pairs a-b, a-c and b-c. The summary counts each once, while the
// file names it in both records, by child index; "far" sits at index 2, which is why c appears as
// 3.
TEST_F(ExportTest, MutualOverlapsAreListedBothWaysInIndexOrder) {
  // Three overlapping pieces and one apart; the frame touches none of them.
  AddPiece("a", {0, 0, 30, 30}, 0, 0);
  AddPiece("b", {40, 0, 30, 30}, 10, -10);
  AddPiece("far", {80, 0, 30, 30}, 500, 0);
  AddPiece("c", {120, 0, 30, 30}, 20, 0);
  Paint({400, 0, 60, 40}, 255);
  Paint({402, 2, 56, 36}, 0);
  // Placed by hand, because AddFrame would lay the border over the corner of "a".
  AddImage(exporter_->transform(), "frame", SpriteAt("frame", {400, 0, 60, 40}), -1000, 1000);
  exporter_->PreparePieces();
  EXPECT_EQ(exporter_->ExportLayout().neighbourPairs, 3);
  const json::JsonData pieces = Layout()["pieces"];
  EXPECT_EQ(Ints(pieces[0]["neighbours"]), (std::vector<int>{1, 3}));
  EXPECT_EQ(Ints(pieces[1]["neighbours"]), (std::vector<int>{0, 3}));
  EXPECT_EQ(Ints(pieces[2]["neighbours"]), (std::vector<int>{}));
  EXPECT_EQ(Ints(pieces[3]["neighbours"]), (std::vector<int>{0, 1}));
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(pieces[i]["onFrame"].ToString(), "0") << i;
}

// A marker of any of the three kinds takes the shadow's offset away, but only SlotBlocker and
// FixedPiece change the kind.
TEST_F(ExportTest, KindsAndShadowsFollowTheMarkers) {
  struct Case {
    const char* name;
    int kind;
    float shadowY;
  };
  const Case cases[] = {{"piece", 1, -30}, {"piece NoShadow", 1, 0}, {"plate SlotBlocker", 2, 0},
                        {"tree FixedPiece", 2, 0}};
  int x = 0;
  // The step of 100 keeps these 10-unit pieces apart; they can all share one area of the sheet.
  for (const Case& c : cases) AddPiece(c.name, {0, 0, 10, 10}, static_cast<float>(x += 100), 0);
  AddFrame();
  exporter_->PreparePieces();
  exporter_->ExportLayout();
  const json::JsonData pieces = Layout()["pieces"];
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(pieces[i]["kind"].ToString(), std::to_string(cases[i].kind)) << cases[i].name;
    EXPECT_EQ(json::ParseSingle(pieces[i]["shadowY"].ToString()), cases[i].shadowY) << cases[i].name;
    EXPECT_EQ(pieces[i]["shadowA"].ToString(), "0.5") << cases[i].name;
  }
}

// Skipping the preparation is allowed and only noted in the status. With no frame known, the frame
// image becomes an ordinary record, the key falls back to "unnamed" and onFrame is 0 throughout,
// even though the piece lies over the border.
TEST_F(ExportTest, WithoutPreparingExportsTheLastChildAsAPieceUnderTheDefaultKey) {
  AddPiece("piece", {0, 0, 10, 10}, 0, 0);
  AddFrame();
  exporter_->ExportLayout();
  EXPECT_EQ(exporter_->status, "Export started. No frame image: run prepare first. Done.");
  const json::JsonData layout = Layout("unnamed");
  ASSERT_EQ(layout["pieces"].Count(), 2u);
  const json::JsonData& piece = layout["pieces"][0];
  // No shadow component: offset 0 and the record's white half-transparent colour.
  for (const char* key : {"shadowX", "shadowY"}) EXPECT_EQ(piece[key].ToString(), "0") << key;
  for (const char* key : {"shadowR", "shadowG", "shadowB"}) EXPECT_EQ(piece[key].ToString(), "1") << key;
  EXPECT_EQ(piece["shadowA"].ToString(), "0.5");
  EXPECT_EQ(layout["pieces"][1]["spriteName"].ToString(), "frame");
  for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(layout["pieces"][i]["onFrame"].ToString(), "0");
}

// An empty level is not an error: the file is still written, with a count of 0 and an empty list.
TEST_F(ExportTest, NoActivePieceGivesAnEmptyList) {
  AddPiece("hidden", {0, 0, 10, 10}, 0, 0)->SetActive(false);
  AddFrame();
  exporter_->PreparePieces();
  EXPECT_EQ(exporter_->ExportLayout().pieces, 0);
  EXPECT_EQ(tooltest::ReadText(LayoutPath("test")),
            R"({"levelKey":"test","sheetName":"sheets/test","pieceCount":0,"pieces":[],"slots":[]})");
}

TEST_F(ExportTest, ExportingAgainReplacesTheWholeFile) {
  AddPiece("piece", {0, 0, 10, 10}, 0, 0);
  AddFrame();
  exporter_->PreparePieces();
  exporter_->ExportLayout();
  const std::string first = tooltest::ReadText(LayoutPath("test"));
  // Makes the old file far longer than the new one. Writing over it in place without cutting it
  // would leave the tail behind.
  tooltest::WriteText(LayoutPath("test"), first + std::string(5000, ' ') + "tail");
  exporter_->ExportLayout();
  EXPECT_EQ(tooltest::ReadText(LayoutPath("test")), first);
  // Nothing but the layout is left in the folder.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : tooltest::fs::directory_iterator(LayoutPath("test").parent_path())) ++files;
  // A working file left beside the layout would raise this count.
  EXPECT_EQ(files, 1);
}

// A failure while the records are being gathered must come before the old file is touched.
TEST_F(ExportTest, FailuresLeaveTheOldFileAndOnlyTheStartedStatus) {
  struct Case {
    const char* what;
    std::function<GameObject*()> spoil;  // a child that breaks the export
    // Tells which exception to expect: an unreadable texture surfaces as the engine's own, the
    // other cases as the tool's.
    bool engineError;
  };
  auto closed = std::make_shared<Texture2D>(20, 20);
  closed->isReadable = false;
  auto closedSprite = Sprite::Create(closed, {0, 0, 20, 20});
  closedSprite->SetName("closed");
  const Case cases[] = {
      {"a piece without an image",
       [this] {
         GameObject* go = GameObject::Create("bare");
         go->AddComponent<RectTransform>();
         go->transform()->SetParent(exporter_->transform(), false);
         return go;
       },
       false},
      {"a piece without a sprite", [this] { return AddImage(exporter_->transform(), "empty", nullptr, 0, 0); }, false},
      // It overlaps the piece, so its pixels are read.
      {"a texture that cannot be read",
       [this, &closedSprite] { return AddImage(exporter_->transform(), "closed", closedSprite, 5, 0); }, true},
      {"a refused sprite name",
       [this] { return AddImage(exporter_->transform(), "quoted", SpriteAt("a\"b", {0, 0, 10, 10}), 300, 0); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The framework calls SetUp once per test, so each case clears the engine and sets up again by
    // hand to start from an empty exporter.
    engine::ResetEngine();
    SetUp();
    AddPiece("piece", {0, 0, 10, 10}, 0, 0);
    AddFrame();
    exporter_->PreparePieces();
    // Stands for an earlier export, so the check at the end can tell an untouched file from a
    // missing one.
    tooltest::WriteText(LayoutPath("test"), "old");
    // Moves the bad child to the front, which leaves the frame as the last child.
    c.spoil()->transform()->SetSiblingIndex(0);
    if (c.engineError) {
      EXPECT_THROW(exporter_->ExportLayout(), EngineException);
    } else {
      EXPECT_THROW(exporter_->ExportLayout(), LayoutToolError);
    }
    EXPECT_EQ(exporter_->status, "Export started.");
    EXPECT_EQ(tooltest::ReadText(LayoutPath("test")), "old");
  }
}

// Covers a climb out of the folder, both kinds of slash and an empty name. The key is changed
// after preparing because preparing sets it.
TEST_F(ExportTest, RefusedLevelKeyTouchesNoFile) {
  AddPiece("piece", {0, 0, 10, 10}, 0, 0);
  AddFrame();
  exporter_->PreparePieces();
  for (const char* key : {"../outside", "sub/level", "a\\b", ""}) {
    exporter_->levelKey = key;
    EXPECT_THROW(exporter_->ExportLayout(), LayoutToolError) << key;
  }
  EXPECT_FALSE(tooltest::fs::exists(data_.path() / "layouts"));
  // Where "../outside" would land when followed from the layouts folder.
  EXPECT_FALSE(tooltest::fs::exists(data_.path() / "outside.json"));
}

TEST_F(ExportTest, WriteFailureKeepsTheOldFile) {
  AddPiece("piece", {0, 0, 10, 10}, 0, 0);
  AddFrame();
  exporter_->PreparePieces();
  tooltest::WriteText(LayoutPath("test"), "old");
  // Answering false makes that step fail. With only the rename refused, the new text has been
  // written but never takes the old file's place.
  FileIO::SetStepHook([](FileIO::Step step) { return step != FileIO::Step::Rename; });
  EXPECT_THROW(exporter_->ExportLayout(), LayoutToolError);
  // The hook is set for the whole process, so it has to be cleared or later writes would fail too.
  FileIO::SetStepHook({});
  EXPECT_EQ(tooltest::ReadText(LayoutPath("test")), "old");
  EXPECT_EQ(exporter_->status, "Export started.");
}

}  // namespace

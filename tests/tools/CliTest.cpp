// The command line as a designer (or the content build) runs it: the three
// commands on a scene file, the export read back by the game's level reader,
// the picture of the arrangement, and the messages and exit codes.
#include <stb_image.h>
#include <sys/wait.h>

#include <cstdlib>

#include "GardenLevel.h"
#include "game/GameConstants.h"
#include "game/levels/LevelLayoutData.h"
#include "json/JsonData.h"

namespace {

namespace fs = std::filesystem;
using tooltest::ReadText;

// What one run of the tool left behind. The code stays at -1 unless the process ended by exiting,
// so such a run can never match the 0, 1 or 2 that the tests expect.
struct ToolRun {
  int code = -1;
  std::string out;
  std::string err;
};

// Runs the built executable as a separate process, so what passes from one command to the next
// goes through files alone. Each test gets its own work folder, package and scene, because the
// framework makes a new fixture for every test. Tool starts any command line and collects its
// result; Command adds the scene, package and data folder that an ordinary run needs. The data
// folder is the work folder, so an export lands in its layouts subfolder.
class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tooltest::AddGardenSheet(package_);
    scene_ = work_.path() / "garden.scene.json";
    tooltest::WriteText(scene_, tooltest::GardenScene().dump(2));
  }

  // Runs the tool with the arguments (and environment assignments before it).
  ToolRun Tool(const std::vector<std::string>& args, const std::string& environment = "") const {
    // The environment text goes in unquoted and in front, because the shell takes it as
    // assignments only there. The tool's path and the arguments are quoted, so a name with spaces
    // still arrives as one argument.
    std::string command = environment + " '" LAYOUTTOOL_EXE "'";
    for (const auto& a : args) command += " '" + a + "'";
    // Both names are the same for every run and the redirection empties them, so the texts must be
    // read into the ToolRun before the next run starts.
    const fs::path out = work_.path() / "stdout.txt", err = work_.path() / "stderr.txt";
    command += " >'" + out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    ToolRun run;
    // std::system answers a wait status, not the exit code: on Linux an exit with 2 arrives as
    // 512. The macros take the code out of it.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadText(out);
    run.err = ReadText(err);
    return run;
  }
  ToolRun Command(const std::string& command) const {
    return Tool({command, scene_.string(), "--package", package_.root().string(), "--data", work_.path().string()});
  }

  tooltest::TempFolder work_;
  testsupport::TestPackage package_;
  fs::path scene_;
};

// The three commands must run in this order: prepare and grid save their results into the scene
// file, and each later command starts from what it finds there.
TEST_F(CliTest, ExportedLevelReadsBackThroughTheGamesReader) {
  const ToolRun prepare = Command("prepare");
  ASSERT_EQ(prepare.code, 0) << prepare.err;
  // Seven is the exporter's eight children less the frame. The inactive one still counts here,
  // though the export below leaves it out.
  EXPECT_EQ(prepare.out, "prepared 'sheets/garden': level key 'garden', 7 pieces, frame 'frame'\n");
  const ToolRun grid = Command("grid");
  ASSERT_EQ(grid.code, 0) << grid.err;
  // 13 by 7 gives 91 cells, the seven fixed ones leave 84, and the plate takes two more.
  EXPECT_EQ(grid.out, "grid: 82 slots of 84 kept (blocker 'plate SlotBlocker')\n");
  const ToolRun exported = Command("export");
  ASSERT_EQ(exported.code, 0) << exported.err;
  const fs::path file = work_.path() / "layouts" / "garden.json";
  // The hidden piece drops out, which leaves six. The pairs are 0-1, 0-3, 1-2 and 2-6, each
  // counted once although both pieces list it.
  EXPECT_EQ(exported.out, "exported 'garden': 6 pieces, 4 neighbour pairs, 4 frame pieces, 82 slots -> " +
                              file.string() + "\n");
  EXPECT_EQ(exported.err, "");

  // Reading through the game's own class checks that the tool and the game agree on the format,
  // which a comparison of text could not show.
  game::LevelLayoutData layout;
  layout.FromJson(json::JsonData::Parse(ReadText(file)).value());
  EXPECT_EQ(layout.levelKey, "garden");
  EXPECT_EQ(layout.sheetName, "sheets/garden");
  EXPECT_EQ(layout.pieceCount, 6);
  struct Expect {
    int index;
    float x, y;
    const char* sprite;
    int onFrame;
    float shadowY;
    engine::Color shadow;
    // 1 for an ordinary piece, 2 for one whose name carries SlotBlocker or FixedPiece.
    int kind;
    // Overlap is judged by opaque pixels. The boxes of pieces 1 and 3 share a 4 by 4 corner at x
    // -40 to -36, y 36 to 40, but it lies in the clear corner of piece 3, so neither lists the
    // other.
    std::vector<int> neighbours;
  };
  const engine::Color plain{0, 0, 0, 0.5f};
  // Positions are centres, whatever the pivot. Piece 0 has its top-left at (-100, 100) and is 64
  // wide, so -100 + 32 = -68 and 100 - 32 = 68; piece 1 hangs from its bottom-left at (-40, 36),
  // so -8 and 68. Index 4 is absent because the hidden child keeps its number without getting a
  // record.
  const Expect expected[] = {
      {0, -68, 68, "piece_0", 1, -30, plain, 1, {1, 3}},
      {1, -8, 68, "piece_1", 1, -30, plain, 1, {0, 2}},
      {2, 52, 68, "piece_2", 1, 0, plain, 1, {1, 6}},
      {3, -68, 8, "piece_3", 0, -30, {0.2f, 0.1f, 0, 0.75f}, 1, {0}},
      {5, 450, 50, "plate", 0, 0, plain, 2, {}},
      {6, 112, 68, "piece_5", 1, 0, plain, 2, {2}},
  };
  // Stops here on a wrong count, since the loop indexes the pieces by the length of the expected
  // list.
  ASSERT_EQ(layout.pieces.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const game::PieceLayoutData& p = layout.pieces[i];
    const Expect& e = expected[i];
    SCOPED_TRACE(e.sprite);
    EXPECT_EQ(p.index, e.index);
    // Compared without tolerance: the numbers have to come back from the text exactly.
    EXPECT_EQ(p.x, e.x);
    EXPECT_EQ(p.y, e.y);
    EXPECT_EQ(p.spriteName, e.sprite);
    EXPECT_EQ(p.sheetName, "sheets/garden");
    EXPECT_EQ(p.onFrame, e.onFrame);
    EXPECT_EQ(p.shadowX, 0);
    EXPECT_EQ(p.shadowY, e.shadowY);
    // The outer brackets keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ((engine::Color{p.shadowR, p.shadowG, p.shadowB, p.shadowA}), e.shadow);
    EXPECT_EQ(p.kind, e.kind);
    EXPECT_EQ(p.neighbours, e.neighbours);
  }

  // Column by column, top to bottom, less the seven fixed cells and the two over the plate.
  std::vector<game::SlotPosition> slots;
  for (int c = 0; c < 13; ++c) {
    for (int r = 0; r < 7; ++r) {
      const bool fixed = (c == 0 && (r == 0 || r == 6)) || (c == 1 && r == 0) || (c == 11 && r == 0) ||
                         (c == 6 && r == 6) || (c == 12 && (r == 0 || r == 6));
      // The plate spans x 300 to 600 and y 150 to -50. Cells are 100 wide, so column 7 reaches
      // from 220 to 320 and column 8 from 490 to 590. Rows 2 and 4 begin at y 220 and -220, clear
      // of it.
      const bool blocked = (c == 7 || c == 8) && r == 3;
      if (!fixed && !blocked) slots.push_back({270.0f * c - 1620, 810 - 270.0f * r, 0});
    }
  }
  // The vectors are compared in order, so a change in the order of cells fails as surely as a
  // missing one.
  EXPECT_EQ(layout.slots, slots);

  // Exporting again from the saved scene writes the same file.
  const std::string first = ReadText(file);
  ASSERT_EQ(Command("export").code, 0);
  EXPECT_EQ(ReadText(file), first);
}

// Prepare and grid come first because the picture must show the saved slots, including the gap
// over the plate.
TEST_F(CliTest, RenderDrawsThePiecesAndTheSlots) {
  ASSERT_EQ(Command("prepare").code, 0);
  ASSERT_EQ(Command("grid").code, 0);
  const std::string saved = ReadText(scene_);
  // Kept in the build folder, to look at.
  const fs::path png = fs::path(PUZZLE_BINARY_DIR) / "render-shots" / "layouttool-garden.png";
  fs::create_directories(png.parent_path());
  // Mesa's GL driver leaves allocations behind once SDL has unloaded it, where
  // the leak checker cannot tell whose they are.
  const ToolRun run = Tool({"render", scene_.string(), "--package", package_.root().string(), "--out", png.string(),
                        "--size", "1920x1080"},
                       "ASAN_OPTIONS=detect_leaks=0");
  // The picture outlives the test, so a file from an earlier run may lie at this path. The exit
  // code has to be checked before the pixels mean anything.
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "rendered '" + scene_.string() + "' at 1920x1080 with 82 slots -> " + png.string() + "\n");
  // Rendering only reads the scene; unlike prepare and grid it must not save it.
  EXPECT_EQ(ReadText(scene_), saved);

  int w = 0, h = 0, channels = 0;
  // The final 3 asks for RGB whatever the file holds, while channels receives the file's own
  // count. The offsets below rely on three bytes a pixel.
  stbi_uc* pixels = stbi_load(png.string().c_str(), &w, &h, &channels, 3);
  ASSERT_NE(pixels, nullptr);
  // The size is asserted because the lookup below has the width of 1920 built in.
  ASSERT_EQ(w, 1920);
  ASSERT_EQ(h, 1080);
  // Canvas units to picture pixels (top-down rows) at half scale.
  auto at = [&](float x, float y) {
    // The canvas has its origin in the middle with y up. The slot at (-1620, 540) falls on column
    // 960 - 810 = 150 and row 540 - 270 = 270.
    const int px = static_cast<int>(960 + x / 2), py = static_cast<int>(540 - y / 2);
    const stbi_uc* p = pixels + (static_cast<std::size_t>(py) * 1920 + px) * 3;
    return engine::Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
  };
  auto near = [](engine::Color a, engine::Color b) {
    // Allows between seven and eight steps of 255 in each channel, which absorbs rounding and
    // still tells the sprites' colours apart.
    return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f && std::abs(a.b - b.b) < 0.03f;
  };
  EXPECT_TRUE(near(at(-1620, 540), {1, 0, 1}));          // slot cell (0, 1)
  EXPECT_TRUE(near(at(-1000, -700), {0.1f, 0.3f, 0.2f}));  // the background
  // The sheet colours sprite i by its place in the sprite list. For piece_1 that is 0.35 + 0.08 =
  // 0.43 red and 0.75 - 0.06 = 0.69 green; the plate, at place 6, gets 0.83 and 0.39.
  EXPECT_TRUE(near(at(-8, 68), {0.43f, 0.69f, 0.4f}));     // piece_1
  // This is the exact centre of cell (8, 3). Had the cell been kept, its magenta would lie over
  // the plate here.
  EXPECT_TRUE(near(at(540, 0), {0.83f, 0.39f, 0.4f}));     // the plate, where cell (8, 3) was removed
  stbi_image_free(pixels);
}

// Usage mistakes exit with 2, which keeps them apart from a command that was understood and then
// failed with 1.
TEST_F(CliTest, WrongCommandLinesExplainThemselves) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Nothing creates the files named here. The complaint must therefore be about the arguments,
  // found before a scene or package is opened.
  const Case cases[] = {
      {{}, "no command given"},
      {{"bake", "s.json", "--package", "p"}, "unknown command 'bake'"},
      {{"prepare"}, "no scene file given"},
      {{"prepare", "a.json", "b.json", "--package", "p"}, "unexpected argument 'b.json'"},
      {{"prepare", "s.json"}, "--package <folder> is required"},
      {{"prepare", "s.json", "--package"}, "option '--package' needs a value"},
      {{"prepare", "s.json", "--package", "p", "--colour", "red"}, "unknown option '--colour'"},
      {{"render", "s.json", "--package", "p"}, "render needs --out <file.png>"},
      {{"render", "s.json", "--package", "p", "--out", "x.png", "--size", "12"}, "'12' is not a size like 1920x1080"},
  };
  for (const Case& c : cases) {
    const ToolRun run = Tool(c.args);
    EXPECT_EQ(run.code, 2) << c.message;
    // The line break and the hint are part of the search, so the message must match to its very
    // end.
    EXPECT_NE(run.err.find(std::string("layouttool: ") + c.message + "\nTry 'layouttool --help'."),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "");
  }
  const ToolRun help = Tool({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: layouttool <command> <scene file> --package <folder>")) << help.out;
  // Help wins over the missing scene file and package, which would otherwise end in code 2.
  EXPECT_EQ(Tool({"export", "-h"}).code, 0);
}

TEST_F(CliTest, FailedCommandsNameTheCauseAndTouchNoFile) {
  struct Case {
    const char* what;
    // Changes the scene before it is written; an empty function leaves it good, for the cases
    // where only the arguments are wrong.
    std::function<void(nlohmann::ordered_json&)> spoil;
    std::vector<std::string> args;  // empty: prepare on the scene
    std::string message;
  };
  const std::string package = package_.root().string();
  // In the scene, child 1 of the first object is the exporter, after the background, and its own
  // child 0 is piece_0. A change to GardenScene's order has to be followed here.
  const Case cases[] = {
      {"a sheet name that climbs out",
       [](auto& s) { s["objects"][0]["children"][1]["name"] = "sheets/../../etc"; }, {},
       "the exporter's name 'sheets/../../etc' cannot be a sprite sheet's location: it holds \"..\""},
      {"a sheet name with a quote",
       [](auto& s) { s["objects"][0]["children"][1]["name"] = "sheets/gar\"den"; }, {}, "it holds a quote"},
      {"a missing scene file", nullptr,
       {"grid", (work_.path() / "none.json").string(), "--package", package},
       "scene file '" + (work_.path() / "none.json").string() + "' does not exist"},
      {"a missing package", nullptr,
       {"grid", scene_.string(), "--package", (work_.path() / "nowhere").string()},
       "asset package '" + (work_.path() / "nowhere").string() + "' is not a folder"},
      {"a piece without a sprite",
       [](auto& s) { s["objects"][0]["children"][1]["children"][0]["components"][0].erase("sprite"); },
       {"export", scene_.string(), "--package", package, "--data", work_.path().string()},
       "piece 'piece_0' has no sprite"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto scene = tooltest::GardenScene();
    // Calling an empty std::function throws, hence the test.
    if (c.spoil) c.spoil(scene);
    const std::string text = scene.dump(2);
    // Written anew for every case, so no damage carries over from the case before.
    tooltest::WriteText(scene_, text);
    const ToolRun run = c.args.empty() ? Command("prepare") : Tool(c.args);
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("layouttool: error: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadText(scene_), text);
    // The export case points its data folder here, so a folder made before the pieces were checked
    // would show.
    EXPECT_FALSE(fs::exists(work_.path() / "layouts"));
  }
}

// The tool and the game each keep their own key constants, and a difference would make the game
// miss a field. The list is kept by hand: a new key is compared only once it has a row.
TEST(LayoutKeysTest, ToolWritesTheKeysTheGameReads) {
  using G = game::GameConstants;
  using T = layouttool::LayoutToolConstants;
  const std::pair<std::string_view, std::string_view> keys[] = {
      {T::LevelKeyKey, G::LevelKeyKey}, {T::SheetNameKey, G::SheetNameKey}, {T::PieceCountKey, G::PieceCountKey},
      {T::PiecesKey, G::PiecesKey},     {T::SlotsKey, G::SlotsKey},         {T::IndexKey, G::IndexKey},
      {T::XKey, G::XKey},               {T::YKey, G::YKey},                 {T::SpriteNameKey, G::SpriteNameKey},
      {T::OnFrameKey, G::OnFrameKey},   {T::ShadowXKey, G::ShadowXKey},     {T::ShadowYKey, G::ShadowYKey},
      {T::ShadowRKey, G::ShadowRKey},   {T::ShadowGKey, G::ShadowGKey},     {T::ShadowBKey, G::ShadowBKey},
      {T::ShadowAKey, G::ShadowAKey},   {T::KindKey, G::KindKey},           {T::NeighboursKey, G::NeighboursKey},
  };
  for (auto [tool, game] : keys) EXPECT_EQ(tool, game);
}

}  // namespace

// The pictures of a level start decoded while the curtain closes: choosing a
// level (the --level option or level select's Play) starts them, the board's
// opening takes them, and a layout the board would reject starts nothing.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "BoardFixture.h"
#include "assets/AssetDecoders.h"
#include "assets/YooAssets.h"
#include "engine/Debug.h"
#include "game/board/LevelPrefetch.h"
#include "game/board/LevelStartOption.h"
#include "game/screens/LevelSelectView.h"

namespace game::testing {
namespace {

using testsupport::BoardLevel;

class LevelPrefetchTest : public BoardTest {
 protected:
  const assets::ImagePrefetch& Prefetch() const { return assets::YooAssets::DefaultPackage()->prefetch(); }
  std::string FileOf(const std::string& location) const { return pkg.assets()[location]["file"].get<std::string>(); }
  std::vector<std::uint8_t> PlainPixels(const std::string& location) const {
    std::ifstream in(pkg.root() / FileOf(location), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return assets::DecodePng(bytes, location)->rawData();
  }
  void ChooseAndOpen(const std::function<void()>& choose);
};

// Chooses the level one way or another, then checks what was decoded ahead and what the board took.
void LevelPrefetchTest::ChooseAndOpen(const std::function<void()>& choose) {
  BoardLevel level;
  Start(level);
  choose();
  engine::LogCapture log;  // level select may warn about the test level's missing pictures
  EXPECT_TRUE(Prefetch().Holds(FileOf(level.sheetLocation())));
  EXPECT_TRUE(Prefetch().Holds(FileOf("board/background"))) << "the board's own art, before its first opening";
  Frames(40);
  auto* board = ViewManager::GetView<GameBoardView>();
  ASSERT_TRUE(board->isOpen);
  EXPECT_EQ(Prefetch().heldCount(), 0u) << "the opening took every picture";
  ASSERT_EQ(board->boardPieces.size(), static_cast<std::size_t>(level.count()));
  const auto& sprite = board->boardPieces[0]->image->sprite;
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->texture->rawData(), PlainPixels(level.sheetLocation()));
  EXPECT_EQ(log.Count(engine::LogType::Warning) + log.Count(engine::LogType::Error), 0);
}

TEST_F(LevelPrefetchTest, TheLevelOptionDecodesTheLevelsPicturesWhileTheCurtainCloses) {
  ChooseAndOpen([] {
    LevelStartOption::Request(1);
    engine::PlayerLoop::Step(1.0f / 60);
  });
}

TEST_F(LevelPrefetchTest, LevelSelectsPlayDecodesTheLevelsPicturesWhileTheCurtainCloses) {
  ChooseAndOpen([] {
    ViewManager::Open(GameConstants::LevelSelectViewName);
    auto* select = ViewManager::GetView<LevelSelectView>();
    ASSERT_FALSE(select->slots.empty());
    select->Select(select->slots[0].get(), false);
    select->OnPlayClicked();
  });
}

TEST_F(LevelPrefetchTest, ALayoutTheBoardRejectsStartsNoSheetAndSaysNothing) {
  BoardLevel level;
  Prepare({level});
  pkg.Text("layouts/notJson", "{\"pieces\": [");
  pkg.Text("layouts/rejected", R"({"sheetName": "sheets/test", "pieces": [{"index": 1}], "slots": [{"x": 0, "y": 0}]})");
  BoardLevel slotless = level;
  slotless.slots.clear();
  pkg.Text("layouts/noSlots", slotless.LayoutJson());
  Launch();
  for (const char* location : {"layouts/none", "layouts/notJson", "layouts/rejected", "layouts/noSlots"}) {
    SCOPED_TRACE(location);
    LevelDefinition d;
    d.layoutAsset = location;
    engine::LogCapture log;
    LevelPrefetch::Start(d);
    EXPECT_FALSE(Prefetch().Holds(FileOf(level.sheetLocation())));
    EXPECT_TRUE(log.entries().empty());
  }
  LevelDefinition good;
  good.layoutAsset = level.layoutLocation();
  LevelPrefetch::Start(good);
  EXPECT_TRUE(Prefetch().Holds(FileOf(level.sheetLocation())));
}

}  // namespace
}  // namespace game::testing

/*
 * Tests the main menu: the art items that play an animation when pressed, the buttons, and the
 * volumes and music taken over at each opening. Mouse events are scheduled on ScriptedInput for
 * coming frames and take effect as Frames runs them, whereas buttons are mostly invoked directly.
 * A press and its release are handled in separate ticks, so the frame counts in these tests are
 * part of what they check. Saved values go through the real save file, written before the opening
 * that should read it.
 */
#include <filesystem>
#include <string>

#include "ScreensFixture.h"
#include "engine/Application.h"
#include "engine/AudioSource.h"
#include "game/screens/MainMenuView.h"

namespace game::testing {
namespace {

class MainMenuViewTest : public ScreensTest {
 protected:
  // Call it after WriteSave, because the save file is read while the menu opens.
  MainMenuView* OpenMenu() {
    Boot();
    ViewManager::Open(GameConstants::MainMenuViewName);
    auto* menu = ViewManager::GetView<MainMenuView>();
    EXPECT_TRUE(menu->isOpen);
    return menu;
  }
  // A window point over art object i (0-based): its opaque left half, or its clear right half.
  static engine::Vector2 OverArt(int i, float dx = -ArtSize / 4.0f) { return ScreenPoint(ArtPosition(i) + engine::Vector2{dx, 0}); }
  static bool Highlighted(const MainMenuView& menu, int i) {
    return menu.artItems[static_cast<std::size_t>(i)]->animator->currentStateName() == GameConstants::HighlightAnimState;
  }
  static int HighlightedCount(const MainMenuView& menu) {
    int n = 0;
    for (int i = 0; i < MainMenuView::ArtObjectCount; ++i) n += Highlighted(menu, i) ? 1 : 0;
    return n;
  }
  // Saves a PlayerSaveData of its own, not the one in SaveManager::data(), so a test can make the
  // file and the memory differ.
  static void WriteSave(float music, float sound) {
    PlayerSaveData data;
    data.musicVolume = music;
    data.soundVolume = sound;
    SaveManager::Save(data);
  }
};

TEST_F(MainMenuViewTest, TheItemUnderThePressPlaysAtTheReleaseWhereverTheMouseIs) {
  MainMenuView* menu = OpenMenu();
  ASSERT_EQ(menu->artItems.size(), 14u);
  for (const auto& item : menu->artItems) ASSERT_TRUE(item->image && item->animator && item->rootObject);
  engine::ScriptedInput input;
  const int f = engine::ScriptedInput::NextFrame();
  // Press over item 4, move to item 8 two frames later, release at f + 30. The 30 frames run next
  // are f to f + 29, so the button is still down after them and the single frame after that brings
  // the release.
  input.MoveAt(f, OverArt(4)).PressAt(f).MoveAt(f + 2, OverArt(8)).ReleaseAt(f + 30);
  Frames(30);
  EXPECT_TRUE(menu->artPressed);
  EXPECT_EQ(menu->pressedItem, menu->artItems[4].get());
  EXPECT_EQ(HighlightedCount(*menu), 0) << "nothing while the button is held";
  Frames(1);
  EXPECT_TRUE(Highlighted(*menu, 4));
  EXPECT_EQ(HighlightedCount(*menu), 1);
  EXPECT_FALSE(menu->artPressed);
  EXPECT_FALSE(menu->pressedItem);
  // It plays once: no new press, no restart.
  const float t = menu->artItems[4]->animator->currentTime();
  // Five frames take about 0.08 s, well within the 0.5 s clip, so a later time means that it ran
  // on without a restart.
  Frames(5);
  EXPECT_GT(menu->artItems[4]->animator->currentTime(), t);
}

TEST_F(MainMenuViewTest, ATapWithinOneFramePlaysAtTheNextFrame) {
  MainMenuView* menu = OpenMenu();
  engine::ScriptedInput input;
  const int f = engine::ScriptedInput::NextFrame();
  // Press and release fall into the same frame. The first tick only takes note of the press, and
  // the release is acted on in the next, so a quick tap is not lost.
  input.MoveAt(f, OverArt(3)).PressAt(f).ReleaseAt(f);
  Frames(1);
  EXPECT_TRUE(menu->artPressed);
  EXPECT_EQ(HighlightedCount(*menu), 0);
  Frames(1);
  EXPECT_TRUE(Highlighted(*menu, 3));
  EXPECT_EQ(HighlightedCount(*menu), 1);
  EXPECT_FALSE(menu->artPressed);
}

TEST_F(MainMenuViewTest, OnlyOpaquePixelsCountAndTheLaterItemWinsWhereTwoOverlap) {
  MainMenuView* menu = OpenMenu();
  // Item 12 is centred at x = 1100 with its opaque half from 1050 to 1100; item 13 is centred at
  // 1060, opaque from 1010 to 1060. An offset of -45 gives 1055, opaque in both, so 13 wins. An
  // offset of -20 gives 1080, where 13 is clear and 12 is hit.
  const struct {
    const char* where;
    engine::Vector2 point;
    int expected;  // -1: none
  } cases[] = {
      {"opaque half", OverArt(2), 2},
      {"clear half", OverArt(2, ArtSize / 4.0f), -1},
      {"beside every item", ScreenPoint({0, 0}), -1},
      {"both opaque: the later", OverArt(12, -45), 13},
      {"the later one's clear half over the earlier's opaque half", OverArt(12, -20), 12},
  };
  for (const auto& c : cases) {
    MainMenuArtItem* hit = menu->ItemAt(c.point.x, c.point.y);
    EXPECT_EQ(hit, c.expected < 0 ? nullptr : menu->artItems[static_cast<std::size_t>(c.expected)].get()) << c.where;
  }
}

// The art images take no raycasts, so the click reaches the button beneath, while the menu finds
// the art by its own pixel test. Neither must swallow the other's press.
TEST_F(MainMenuViewTest, APressOnTheStartButtonAlsoCountsForTheArtAboveIt) {
  MainMenuView* menu = OpenMenu();
  engine::ScriptedInput input;
  input.ClickAt(engine::ScriptedInput::NextFrame(), OverArt(0));
  Frames(2);
  EXPECT_TRUE(Highlighted(*menu, 0));
  EXPECT_TRUE(IsOpen(GameConstants::TransitionViewName)) << "and the button was clicked";
  EXPECT_EQ(GameState::nextView, GameConstants::LevelSelectViewName);
  EXPECT_EQ(GameState::returnView, GameConstants::MainMenuViewName);
  FinishTransition();
  EXPECT_FALSE(IsOpen(GameConstants::MainMenuViewName));
}

TEST_F(MainMenuViewTest, SavedVolumesReachTheAudioServiceUnclampedBeforeTheMusicStarts) {
  const struct {
    float music, sound, playing;
  } cases[] = {{0.3f, 0.8f, 0.3f}, {1.7f, -0.5f, 1.0f}};
  for (const auto& c : cases) {
    // Each case needs a fresh start; the screen size is reported again after the reset, as SetUp
    // does, and the save is written before the menu opens.
    testsupport::ResetGame();
    engine::Screen::ReportSize(1920, 1080);
    WriteSave(c.music, c.sound);
    OpenMenu();
    // The service keeps 1.7 and -0.5 as they were saved; only the audio source limits 1.7 to 1.
    EXPECT_FLOAT_EQ(AudioManager::musicVolume, c.music);
    EXPECT_FLOAT_EQ(AudioManager::soundVolume, c.sound);
    ASSERT_EQ(MusicName(), GameConstants::MenuMusic);
    EXPECT_FLOAT_EQ(AudioManager::music->source->volume(), c.playing) << "the source keeps 0..1";
  }
}

TEST_F(MainMenuViewTest, EveryOpeningReadsTheSaveAndBringsBackTheMenuMusic) {
  WriteSave(0.5f, 0.5f);
  OpenMenu();
  AudioManager::PlayMusic(std::string(GameConstants::LevelMusicPrefix) + "a");
  // Three values compete for the sound volume: 0.5 from the first opening, 0.9 in memory and 0.1
  // in the file. The reopened menu must take the file's.
  SaveManager::data().soundVolume = 0.9f;  // in memory only
  WriteSave(0.2f, 0.1f);
  ViewManager::Close(GameConstants::MainMenuViewName);
  ViewManager::Open(GameConstants::MainMenuViewName);
  EXPECT_FLOAT_EQ(SaveManager::data().soundVolume, 0.1f) << "the file's content replaces the data";
  EXPECT_FLOAT_EQ(AudioManager::musicVolume, 0.2f);
  EXPECT_EQ(MusicName(), GameConstants::MenuMusic);

  // Without a save file the data keep their values.
  std::filesystem::remove(SaveManager::SavePath());
  SaveManager::data().musicVolume = 0.6f;
  // The menu is still open at this point, yet opening it again applies the volumes once more.
  ViewManager::Open(GameConstants::MainMenuViewName);
  EXPECT_FLOAT_EQ(AudioManager::musicVolume, 0.6f);
}

TEST_F(MainMenuViewTest, SettingsOpensAboveTheMenuAndQuitSavesNothing) {
  MainMenuView* menu = OpenMenu();
  menu->settingsButton->onClick.Invoke();
  EXPECT_EQ(GameState::nextView, GameConstants::SettingsViewName);
  EXPECT_EQ(GameState::returnView, "");
  FinishTransition();
  EXPECT_TRUE(IsOpen(GameConstants::SettingsViewName));
  EXPECT_TRUE(IsOpen(GameConstants::MainMenuViewName));

  // Makes sure that a file found after quitting could only come from the quit button.
  ASSERT_FALSE(std::filesystem::exists(SaveManager::SavePath()));
  menu->quitButton->onClick.Invoke();
  EXPECT_TRUE(engine::Application::isQuitRequested());
  // One sound for each of the two buttons; no frame has run in between.
  EXPECT_EQ(Playing(GameConstants::ClickSound), 2);
  EXPECT_FALSE(std::filesystem::exists(SaveManager::SavePath()));
}

}  // namespace
}  // namespace game::testing

/*
 * Runs the settings panel against the audio, save and screen state of a booted game. Opening the
 * panel brings the current volumes and the saved full-screen flag into its controls; a changed
 * control acts at once, and closing saves the values. SetUp collects screen requests in requests_
 * for the tests to compare. The close button only starts a transition, so FinishTransition() has
 * to run before the panel is closed.
 */
#include <tuple>
#include <vector>

#include "ScreensFixture.h"
#include "engine/AudioSource.h"
#include "game/board/GameBoardView.h"
#include "game/screens/SettingsView.h"

namespace game::testing {
namespace {

class SettingsViewTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // Installed before Boot, so that a request made during start-up would show in requests_ as
    // well.
    engine::Screen::SetRequestHandler([this](int w, int h, bool fs) { requests_.emplace_back(w, h, fs); });
    Boot();
  }
  SettingsView* OpenPanel() {
    ViewManager::Open(GameConstants::SettingsViewName);
    return ViewManager::GetView<SettingsView>();
  }
  // ASSERT can't be used in a function that returns a value, so a missing save is reported by
  // EXPECT, and defaults are returned to avoid dereferencing null.
  static PlayerSaveData SavedFile() {
    auto saved = SaveManager::Load();
    EXPECT_TRUE(saved && saved->saveData);
    return saved && saved->saveData ? *saved->saveData : PlayerSaveData{};
  }
  std::vector<std::tuple<int, int, bool>> requests_;
};

TEST_F(SettingsViewTest, AVolumeIsHeardAtOnceAndSavedWhenThePanelCloses) {
  AudioManager::PlayMusic(GameConstants::MenuMusic);
  SettingsView* panel = OpenPanel();
  EXPECT_FLOAT_EQ(panel->musicSlider->value(), 1);
  panel->musicSlider->SetValue(0.25f);
  EXPECT_FLOAT_EQ(AudioManager::music->source->volume(), 0.25f) << "the playing music at once";
  panel->soundSlider->SetValue(0.6f);
  EXPECT_FLOAT_EQ(AudioManager::soundVolume, 0.6f);
  EXPECT_FALSE(SaveManager::Load()) << "nothing saved while the panel is open";

  panel->closeButton->onClick.Invoke();
  // The click leaves its request in GameState; the panel itself stays open until
  // FinishTransition() has run.
  EXPECT_EQ(GameState::nextView, "");
  EXPECT_EQ(GameState::returnView, GameConstants::SettingsViewName);
  FinishTransition();
  EXPECT_FALSE(panel->isOpen);
  const PlayerSaveData saved = SavedFile();
  EXPECT_FLOAT_EQ(saved.musicVolume, 0.25f);
  EXPECT_FLOAT_EQ(saved.soundVolume, 0.6f);
  EXPECT_TRUE(saved.fullScreen);
}

TEST_F(SettingsViewTest, OpeningShowsTheCurrentValuesAndClosingUntouchedSavesThemAgain) {
  // Set before opening, because the sliders take their values when the panel opens.
  AudioManager::musicVolume = 0.4f;
  AudioManager::soundVolume = 0.7f;
  SettingsView* panel = OpenPanel();
  EXPECT_FLOAT_EQ(panel->musicSlider->value(), 0.4f);
  EXPECT_FLOAT_EQ(panel->soundSlider->value(), 0.7f);
  EXPECT_TRUE(requests_.empty()) << "the saved flag and the toggle agree";
  ViewManager::Close(GameConstants::SettingsViewName);
  const PlayerSaveData saved = SavedFile();
  EXPECT_FLOAT_EQ(saved.musicVolume, 0.4f);
  EXPECT_FLOAT_EQ(saved.soundVolume, 0.7f);
  EXPECT_TRUE(saved.fullScreen);
}

TEST_F(SettingsViewTest, TheSavedFullScreenFlagReachesTheWindowWhenThePanelOpens) {
  SaveManager::data().fullScreen = false;
  SettingsView* panel = OpenPanel();
  ASSERT_FALSE(requests_.empty());
  // One change may send several requests, so the first is compared in full and all of them for
  // their mode.
  EXPECT_EQ(requests_.front(), std::make_tuple(1920, 1080, false));
  for (const auto& r : requests_) EXPECT_FALSE(std::get<2>(r));
  requests_.clear();
  OpenPanel();
  EXPECT_TRUE(requests_.empty()) << "opening again changes nothing";

  panel->fullScreenToggle->SetIsOn(true);
  ASSERT_FALSE(requests_.empty());
  EXPECT_EQ(requests_.front(), std::make_tuple(1920, 1080, true)) << "whatever the monitor's size";
  for (const auto& r : requests_) EXPECT_TRUE(std::get<2>(r));
  ViewManager::Close(GameConstants::SettingsViewName);
  EXPECT_TRUE(SavedFile().fullScreen);
}

TEST_F(SettingsViewTest, WithoutAWindowTheScreenTakesTheModeAtOnce) {
  // With no handler, Screen applies a request itself. The reported 1280 x 720 differs from 1920 x
  // 1080, so the size found below must come from the toggle.
  engine::Screen::SetRequestHandler(nullptr);
  engine::Screen::ReportSize(1280, 720);
  SettingsView* panel = OpenPanel();
  panel->fullScreenToggle->SetIsOn(false);
  EXPECT_EQ(engine::Screen::width(), 1920);
  EXPECT_EQ(engine::Screen::height(), 1080);
  EXPECT_FALSE(engine::Screen::fullScreen());
  panel->fullScreenToggle->SetIsOn(true);
  EXPECT_TRUE(engine::Screen::fullScreen());
}

TEST_F(SettingsViewTest, ClosingEndsTheBoardsSettingsPauseAtTheClick) {
  auto* board = ViewManager::GetView<GameBoardView>();
  // The pass without the board comes first, since the second one opens the board and nothing
  // closes it again.
  for (bool fromBoard : {false, true}) {
    if (fromBoard) ViewManager::Open(GameConstants::BoardViewName);
    board->pausedBySettings = true;
    SettingsView* panel = OpenPanel();
    panel->closeButton->onClick.Invoke();
    EXPECT_FALSE(board->pausedBySettings) << (fromBoard ? "from the board" : "from the main menu");
    EXPECT_TRUE(panel->isOpen) << "before the curtain closes the panel";
    FinishTransition();
    EXPECT_FALSE(panel->isOpen);
    EXPECT_EQ(board->isOpen, fromBoard) << "only the panel closes";
  }
}

}  // namespace
}  // namespace game::testing

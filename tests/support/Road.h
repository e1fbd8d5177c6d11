#pragma once
// The whole road of the game as a player takes it, for the end-to-end tests: the
// main menu, level select, the first level played to its completion with the
// mouse and the R key, back to level select, the settings changed and closed,
// then (after the game is started again by the test) the new settings and the
// unlocked level. Every position is taken from the screens' own objects and the
// level's layout, so the road follows the package's content. The input goes
// through a RoadInput: the scripted input, or real window events.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Slider.h"
#include "game/GameConstants.h"
#include "game/board/GameBoardView.h"
#include "game/board/PuzzlePiece.h"
#include "game/framework/GameState.h"
#include "game/framework/ViewManager.h"
#include "game/levels/LevelLayoutData.h"
#include "game/screens/HintPopupView.h"
#include "game/screens/LevelSelectView.h"
#include "game/screens/MainMenuView.h"
#include "game/screens/SettingsView.h"
#include "game/services/AudioManager.h"
#include "game/services/SaveManager.h"
#include "game/widgets/TimeFormatter.h"

namespace testsupport {

// One frame of input at a time; each call runs the frame it schedules.
class RoadInput {
 public:
  virtual ~RoadInput() = default;
  // Window pixels, origin at the bottom left.
  virtual void Move(engine::Vector2 screen) = 0;
  virtual void Button(int button, bool down) = 0;
  virtual void Key(engine::KeyCode key, bool down) = 0;
  virtual void Frames(int n) = 0;
};

class Road {
 public:
  explicit Road(RoadInput& input) : in_(input) {}

  static bool IsOpen(std::string_view name) {
    game::ViewBase* v = game::ViewManager::Find(name);
    return v && v->isOpen;
  }
  // Runs frames until the condition holds; false when it did not within the frames.
  bool WaitFor(const std::function<bool()>& condition, int frames = 600) {
    for (int i = 0; i < frames && !condition(); ++i) in_.Frames(1);
    return condition();
  }
  // Until the screen is open and the curtain gone.
  bool WaitForScreen(std::string_view name) {
    return WaitFor([name] { return IsOpen(name) && !IsOpen(game::GameConstants::TransitionViewName); });
  }

  // Until the screen is closed and the curtain gone.
  bool WaitForClosed(std::string_view name) {
    return WaitFor([name] { return !IsOpen(name) && !IsOpen(game::GameConstants::TransitionViewName); });
  }

  static engine::Vector2 CentreOf(const engine::Component* c) {
    auto* rt = dynamic_cast<const engine::RectTransform*>(c->transform());
    return engine::RectTransformUtility::LocalPointToScreenPoint(rt, rt->rect().center());
  }
  void Click(engine::Vector2 screen) {
    in_.Move(screen);
    in_.Button(0, true);
    in_.Button(0, false);
  }
  void ClickOn(const engine::Component* c) {
    ASSERT_TRUE(c);
    const engine::Vector2 p = CentreOf(c);
    ASSERT_GE(p.x, 0);
    ASSERT_GE(p.y, 0);
    ASSERT_LT(p.x, engine::Screen::width());
    ASSERT_LT(p.y, engine::Screen::height());
    Click(p);
  }

  // Start-up to the main menu.
  void MainMenu() {
    ASSERT_TRUE(WaitForScreen(game::GameConstants::MainMenuViewName));
    auto* menu = game::ViewManager::GetView<game::MainMenuView>();
    EXPECT_EQ(menu->artItems.size(), 14u);
    ASSERT_TRUE(game::AudioManager::music);
    EXPECT_EQ(game::AudioManager::music->clipName, game::GameConstants::MenuMusic);
  }

  // From the main menu to the board of the first level, through level select.
  void StartFirstLevel() {
    auto* menu = game::ViewManager::GetView<game::MainMenuView>();
    ClickOn(menu->startButton.get());
    ASSERT_TRUE(WaitForScreen(game::GameConstants::LevelSelectViewName));
    EXPECT_FALSE(IsOpen(game::GameConstants::MainMenuViewName));
    auto* select = game::ViewManager::GetView<game::LevelSelectView>();
    ASSERT_GE(select->slots.size(), 2u) << "the road needs two levels";
    ASSERT_EQ(select->selectedSlot, select->slots[0].get()) << "a first run offers the first level";
    EXPECT_EQ(select->slots[0]->state, game::LevelSlot::Selectable);
    EXPECT_EQ(select->slots[1]->state, game::LevelSlot::Locked);
    // The first level's music previews; a second click on its slot starts it.
    ASSERT_TRUE(WaitFor([] {
      return game::AudioManager::music && game::AudioManager::music->clipName.starts_with(game::GameConstants::LevelMusicPrefix);
    }, 10)) << "the preview starts at the next tick";
    ClickOn(select->slots[0]->slotObject->transform());
    ASSERT_TRUE(WaitForScreen(game::GameConstants::BoardViewName));
    EXPECT_FALSE(IsOpen(game::GameConstants::LevelSelectViewName));
    ASSERT_TRUE(game::GameState::currentLevel);
    EXPECT_EQ(game::GameState::currentLevel->levelId, select->slots[0]->definition->levelId);
  }

  // Every loose piece turned upright with R while held and dragged home; the
  // first-play hint closed on the way.
  void PlayToCompletion() {
    auto* board = game::ViewManager::GetView<game::GameBoardView>();
    ASSERT_TRUE(WaitFor([] { return IsOpen(game::GameConstants::HintViewName); }, 240)) << "the first-play hint";
    in_.Frames(60);  // the scatter settles
    ClickOn(game::ViewManager::GetView<game::HintPopupView>()->closeButton.get());
    ASSERT_FALSE(IsOpen(game::GameConstants::HintViewName));
    ASSERT_FALSE(board->loosePieces.empty());
    auto* area = dynamic_cast<engine::RectTransform*>(board->scatterArea->transform());
    // Pieces of the scatter may lie over one another: a press takes the one on top,
    // as it would for a player, and that one goes home.
    for (int moves = 0; moves < 4 * static_cast<int>(board->loosePieces.size()); ++moves) {
      game::PuzzlePiece* aim = nullptr;
      for (game::PuzzlePiece* p : board->loosePieces) {
        if (!p->placed) aim = aim ? aim : p;
      }
      if (!aim) break;
      const engine::Vector2 from = CentreOf(aim->rectTransform.get());
      in_.Move(from);
      in_.Button(0, true);
      game::PuzzlePiece* piece = board->heldPiece;
      ASSERT_TRUE(piece) << "nothing taken at " << from.x << ", " << from.y;
      const engine::Vector2 at = CentreOf(piece->rectTransform.get());
      const engine::Vector2 home =
          engine::RectTransformUtility::LocalPointToScreenPoint(area, {piece->data->x, piece->data->y});
      for (int turns = 0; piece->rotationIndex != 0 && turns < 4; ++turns) {
        in_.Key(engine::KeyCode::R, true);
        in_.Key(engine::KeyCode::R, false);
      }
      // The grip keeps its offset from the piece's centre.
      const engine::Vector2 to{home.x + from.x - at.x, home.y + from.y - at.y};
      for (int step = 1; step <= 4; ++step) {
        const float t = static_cast<float>(step) / 4;
        in_.Move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      }
      in_.Button(0, false);
      ASSERT_TRUE(piece->placed) << "piece " << piece->data->index;
    }
    ASSERT_TRUE(WaitFor([board] { return board->finished; }, 60));
    const int levelId = game::GameState::currentLevel->levelId;
    auto saved = game::SaveManager::Load();
    ASSERT_TRUE(saved && saved->saveData);
    const auto& records = saved->saveData->levels;
    ASSERT_GT(records.Count(), 0);
    EXPECT_EQ(records[records.Count() - 1]->levelId, levelId);
    EXPECT_TRUE(records[records.Count() - 1]->completed);
    completionTime_ = records[records.Count() - 1]->completionTime;
  }

  // Back to level select: the first level completed, the second unlocked.
  void BackToLevelSelect() {
    auto* board = game::ViewManager::GetView<game::GameBoardView>();
    in_.Frames(30);
    ClickOn(board->backButton.get());
    ASSERT_TRUE(WaitForScreen(game::GameConstants::LevelSelectViewName));
    EXPECT_FALSE(IsOpen(game::GameConstants::BoardViewName));
    ExpectLevelSelectAfterTheFirstLevel(false);
  }

  // The first level completed and the second unlocked. Coming back from the board
  // the finished level stays selected; a fresh run chooses the one after it.
  void ExpectLevelSelectAfterTheFirstLevel(bool freshRun) {
    auto* select = game::ViewManager::GetView<game::LevelSelectView>();
    game::LevelSlot* first = select->slots[0].get();
    game::LevelSlot* second = select->slots[1].get();
    EXPECT_EQ(first->state, game::LevelSlot::Completed);
    EXPECT_EQ(second->state, game::LevelSlot::Selectable) << "unlocked by the first level";
    EXPECT_EQ(second->lockMark->gameObject()->activeSelf(), false);
    EXPECT_EQ(select->selectedSlot, freshRun ? second : first);
    EXPECT_EQ(first->completedImage->gameObject()->activeSelf(), freshRun);
    EXPECT_EQ(first->completedSelectedImage->gameObject()->activeSelf(), !freshRun);
    if (first->timeLabel && completionTime_ > 0) {
      EXPECT_EQ(first->timeLabel->text, game::TimeFormatter::FormatTime(completionTime_));
    }
    if (!freshRun && completionTime_ > 0) {
      EXPECT_EQ(select->timeText->text, game::TimeFormatter::FormatTime(completionTime_));
    }
  }

  // The settings panel from level select: music to a quarter, full screen off, closed.
  void ChangeSettings() {
    auto* select = game::ViewManager::GetView<game::LevelSelectView>();
    ClickOn(select->settingsButton.get());
    ASSERT_TRUE(WaitForScreen(game::GameConstants::SettingsViewName));
    EXPECT_TRUE(IsOpen(game::GameConstants::LevelSelectViewName)) << "under the panel";
    auto* panel = game::ViewManager::GetView<game::SettingsView>();
    // A press on the music slider's groove a quarter of the way along: the value jumps there.
    auto* area = dynamic_cast<engine::RectTransform*>(panel->musicSlider->handleRect->parent());
    ASSERT_TRUE(area);
    const engine::Rect r = area->rect();
    Click(engine::RectTransformUtility::LocalPointToScreenPoint(area, {r.xMin() + r.width * 0.25f, r.center().y}));
    EXPECT_NEAR(panel->musicSlider->value(), 0.25f, 0.02f);
    musicVolume_ = panel->musicSlider->value();
    EXPECT_FLOAT_EQ(game::AudioManager::musicVolume, musicVolume_);
    ASSERT_TRUE(game::AudioManager::music && game::AudioManager::music->source);
    EXPECT_FLOAT_EQ(game::AudioManager::music->source->volume(), musicVolume_) << "heard at once";
    ASSERT_TRUE(panel->fullScreenToggle->isOn());
    ClickOn(panel->fullScreenToggle.get());
    EXPECT_FALSE(panel->fullScreenToggle->isOn());
    EXPECT_FALSE(engine::Screen::fullScreen());
    ClickOn(panel->closeButton.get());
    ASSERT_TRUE(WaitForClosed(game::GameConstants::SettingsViewName));
    EXPECT_TRUE(IsOpen(game::GameConstants::LevelSelectViewName));
    auto saved = game::SaveManager::Load();
    ASSERT_TRUE(saved && saved->saveData);
    EXPECT_FLOAT_EQ(saved->saveData->musicVolume, musicVolume_);
    EXPECT_FALSE(saved->saveData->fullScreen);
  }

  // After the game was started again: the saved settings and the unlocked level.
  void AfterARestart(float savedMusicVolume, int completionTime) {
    musicVolume_ = savedMusicVolume;
    completionTime_ = completionTime;
    MainMenu();
    EXPECT_FLOAT_EQ(game::AudioManager::musicVolume, musicVolume_) << "read from the save file";
    EXPECT_FLOAT_EQ(game::AudioManager::music->source->volume(), musicVolume_) << "the menu music starts at it";
    auto* menu = game::ViewManager::GetView<game::MainMenuView>();
    ClickOn(menu->settingsButton.get());
    ASSERT_TRUE(WaitForScreen(game::GameConstants::SettingsViewName));
    auto* panel = game::ViewManager::GetView<game::SettingsView>();
    EXPECT_NEAR(panel->musicSlider->value(), musicVolume_, 1e-6);
    EXPECT_FALSE(panel->fullScreenToggle->isOn());
    EXPECT_FALSE(engine::Screen::fullScreen());
    ClickOn(panel->closeButton.get());
    ASSERT_TRUE(WaitForClosed(game::GameConstants::SettingsViewName));
    ClickOn(menu->startButton.get());
    ASSERT_TRUE(WaitForScreen(game::GameConstants::LevelSelectViewName));
    ExpectLevelSelectAfterTheFirstLevel(true);
  }

  float musicVolume() const { return musicVolume_; }
  int completionTime() const { return completionTime_; }

 private:
  RoadInput& in_;
  int completionTime_ = 0;
  float musicVolume_ = 1;
};

}  // namespace testsupport

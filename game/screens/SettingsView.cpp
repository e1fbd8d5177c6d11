/*
 * Connects the settings controls to the audio service, the window and the save data. OnOpen sets
 * the controls from the current values, their listeners apply each change at once, and OnClose
 * writes the controls' final values to the save. While the panel is open, the controls therefore
 * hold the values that will be saved.
 */
#include "game/screens/SettingsView.h"

#include "engine/Screen.h"
#include "game/GameConstants.h"
#include "game/framework/TransitionView.h"
#include "game/framework/ViewManager.h"
#include "game/board/GameBoardView.h"
#include "game/services/AudioManager.h"
#include "game/services/SaveManager.h"

namespace game {

const std::vector<Binding>& SettingsView::GetBindings() const {
  static const auto list = BindingList<SettingsView>()
                               .Add("closeButton", &SettingsView::closeButton)
                               .Add("musicSlider", &SettingsView::musicSlider)
                               .Add("soundSlider", &SettingsView::soundSlider)
                               .Add("fullScreenToggle", &SettingsView::fullScreenToggle)
                               .entries();
  return list;
}

void SettingsView::OnRegister() {
  layerId = 8;
  viewName = GameConstants::SettingsViewName;
  prefabPath = GameConstants::SettingsPrefab;
}

void SettingsView::OnInit() {
  // The listeners must be in place before OnOpen sets the controls, because a value that differs
  // there is applied through them.
  if (closeButton) closeButton->onClick.AddListener([this] { OnCloseClicked(); });
  if (fullScreenToggle) fullScreenToggle->onValueChanged.AddListener([this](bool on) { SetFullScreen(on); });
  if (musicSlider) musicSlider->onValueChanged.AddListener([this](float v) { OnMusicVolumeChanged(v); });
  if (soundSlider) soundSlider->onValueChanged.AddListener([this](float v) { OnSoundVolumeChanged(v); });
}

void SettingsView::OnOpen() {
  // Through the controls' own setters: a value that differs fires its listener,
  // which is how the saved full-screen flag reaches the window.
  if (musicSlider) musicSlider->SetValue(AudioManager::musicVolume);
  if (soundSlider) soundSlider->SetValue(AudioManager::soundVolume);
  // The toggle starts from the save data, whereas the sliders start from the audio service's
  // volumes.
  if (fullScreenToggle) fullScreenToggle->SetIsOn(SaveManager::data().fullScreen);
}

void SettingsView::OnClose() {
  const PlayerSaveData& data = SaveManager::data();
  // A control the prefab lacks hands back the value already saved, so closing the panel does not
  // alter that setting.
  SaveManager::SaveSettings(musicSlider ? musicSlider->value() : data.musicVolume,
                            soundSlider ? soundSlider->value() : data.soundVolume,
                            fullScreenToggle ? fullScreenToggle->isOn() : data.fullScreen);
}

void SettingsView::OnCloseClicked() {
  // Only asks for the change; the settings are saved in OnClose, not here.
  TransitionView::RequestChange("", GameConstants::SettingsViewName);
  // At once, while the curtain still runs: the board clock goes on before the panel goes.
  if (auto* board = dynamic_cast<GameBoardView*>(ViewManager::Find(GameConstants::BoardViewName))) {
    // Reached only if a board view was found; over another screen the cast gives null and there is
    // no clock to release.
    board->pausedBySettings = false;
  }
}

// Changes what is heard, not the save data, which waits for OnClose.
void SettingsView::OnMusicVolumeChanged(float value) { AudioManager::SetMusicVolume(value); }

void SettingsView::OnSoundVolumeChanged(float value) { AudioManager::SetSoundVolume(value); }

void SettingsView::SetFullScreen(bool value) {
  // The same size is passed for both modes, so leaving full screen also asks for 1920 by 1080.
  engine::Screen::SetResolution(WindowWidth, WindowHeight, value);
  engine::Screen::SetFullScreen(value);
}

}  // namespace game

#pragma once
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/framework/ViewBase.h"

namespace game {

// The settings panel above the screen that asked for it: music and sound
// volumes, heard at once, and full screen, switched at once. The three values
// are saved when the panel closes.
class SettingsView : public ViewBase {
 public:
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Slider> musicSlider;
  engine::Ref<engine::Slider> soundSlider;
  engine::Ref<engine::Toggle> fullScreenToggle;

  // The size asked of the window, full screen or not.
  static constexpr int WindowWidth = 1920;
  static constexpr int WindowHeight = 1080;

  void OnRegister() override;
  void OnInit() override;
  void OnOpen() override;
  void OnClose() override;

  void OnCloseClicked();
  void OnMusicVolumeChanged(float value);
  void OnSoundVolumeChanged(float value);
  void SetFullScreen(bool value);

  const std::vector<Binding>& GetBindings() const override;
};

}  // namespace game

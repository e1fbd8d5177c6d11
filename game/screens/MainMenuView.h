#pragma once
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "game/framework/ViewBase.h"
#include "game/screens/MainMenuArtItem.h"

namespace game {

// The first screen: start, settings and quit, and fourteen art objects that play
// their highlight when the left button is pressed and released over one of
// their opaque pixels. Every opening reads the save file, takes the saved
// volumes into the audio service and starts the menu music.
class MainMenuView : public ViewBase {
 public:
  static constexpr int ArtObjectCount = 14;

  engine::Ref<engine::Button> startButton;
  engine::Ref<engine::Button> settingsButton;
  engine::Ref<engine::Button> quitButton;
  // The decorative art objects, in the order of their items.
  engine::Ref<engine::GameObject> artObject1;
  engine::Ref<engine::GameObject> artObject2;
  engine::Ref<engine::GameObject> artObject3;
  engine::Ref<engine::GameObject> artObject4;
  engine::Ref<engine::GameObject> artObject5;
  engine::Ref<engine::GameObject> artObject6;
  engine::Ref<engine::GameObject> artObject7;
  engine::Ref<engine::GameObject> artObject8;
  engine::Ref<engine::GameObject> artObject9;
  engine::Ref<engine::GameObject> artObject10;
  engine::Ref<engine::GameObject> artObject11;
  engine::Ref<engine::GameObject> artObject12;
  engine::Ref<engine::GameObject> artObject13;
  engine::Ref<engine::GameObject> artObject14;

  bool artPressed = false;               // a press was seen and its release not yet handled
  MainMenuArtItem* pressedItem = nullptr;  // the item under the mouse at that press
  std::vector<std::unique_ptr<MainMenuArtItem>> artItems;

  void OnRegister() override;
  void OnInit() override;
  void OnOpen() override;
  void OnFrameUpdate(float dt) override;

  void BuildArtItems();
  // The last item in order whose opaque pixels lie under the window point, or null.
  MainMenuArtItem* ItemAt(float x, float y) const;
  void HandleArtClick();
  void OnStartClicked();
  void OnSettingsClicked();
  void OnQuitClicked();

  const std::vector<Binding>& GetBindings() const override;

 private:
  static void ReadSave();
};

}  // namespace game

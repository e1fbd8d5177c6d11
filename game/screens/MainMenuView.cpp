/*
 * Runs the main menu: its buttons request other views or quit, and the mouse is polled every frame
 * for clicks on the art objects. OnInit wires the buttons, reads the save and wraps the art
 * objects in items; OnOpen reads the save again. A click on the art spans frames, so artPressed
 * and pressedItem carry it from the press to the release.
 */
#include "game/screens/MainMenuView.h"

#include "engine/Application.h"
#include "engine/Input.h"
#include "game/GameConstants.h"
#include "game/framework/TransitionView.h"
#include "game/services/AudioManager.h"
#include "game/services/SaveManager.h"

namespace game {
namespace {
using ArtField = engine::Ref<engine::GameObject> MainMenuView::*;
// The order here fixes both the binding names and the order of the items, and with it which item
// wins an overlap.
constexpr ArtField ArtFields[MainMenuView::ArtObjectCount] = {
    &MainMenuView::artObject1,  &MainMenuView::artObject2,  &MainMenuView::artObject3,  &MainMenuView::artObject4,
    &MainMenuView::artObject5,  &MainMenuView::artObject6,  &MainMenuView::artObject7,  &MainMenuView::artObject8,
    &MainMenuView::artObject9,  &MainMenuView::artObject10, &MainMenuView::artObject11, &MainMenuView::artObject12,
    &MainMenuView::artObject13, &MainMenuView::artObject14};
}  // namespace

const std::vector<Binding>& MainMenuView::GetBindings() const {
  static const auto list = [] {
    BindingList<MainMenuView> b;
    b.Add("startButton", &MainMenuView::startButton)
        .Add("settingsButton", &MainMenuView::settingsButton)
        .Add("quitButton", &MainMenuView::quitButton);
    // The names count from 1 and the table from 0: entry 0 binds as "artObject1", entry 13 as
    // "artObject14".
    for (int i = 0; i < ArtObjectCount; ++i) b.Add("artObject" + std::to_string(i + 1), ArtFields[i]);
    return b.entries();
  }();
  return list;
}

void MainMenuView::OnRegister() {
  layerId = 3;
  viewName = GameConstants::MainMenuViewName;
  prefabPath = GameConstants::MainMenuPrefab;
}

void MainMenuView::OnInit() {
  if (startButton) startButton->onClick.AddListener([this] { OnStartClicked(); });
  if (settingsButton) settingsButton->onClick.AddListener([this] { OnSettingsClicked(); });
  if (quitButton) quitButton->onClick.AddListener([this] { OnQuitClicked(); });
  ReadSave();
  // Needs the art fields already bound, since the items are built from the objects they hold at
  // this moment.
  BuildArtItems();
}

void MainMenuView::OnOpen() { ReadSave(); }

void MainMenuView::ReadSave() {
  // Comes before the volume stores below, which copy from the save data.
  SaveManager::TryLoad();
  // Plain stores, not clamped; what already plays keeps its volume.
  AudioManager::musicVolume = SaveManager::data().musicVolume;
  AudioManager::soundVolume = SaveManager::data().soundVolume;
  AudioManager::PlayMusic(GameConstants::MenuMusic);
}

void MainMenuView::BuildArtItems() {
  // An unbound field still gets an item, one that can't be hit, so item i keeps matching
  // ArtFields[i].
  for (ArtField field : ArtFields) artItems.push_back(std::make_unique<MainMenuArtItem>((this->*field).get()));
}

MainMenuArtItem* MainMenuView::ItemAt(float x, float y) const {
  // The later item draws on top, so it wins where two overlap.
  for (auto it = artItems.rbegin(); it != artItems.rend(); ++it) {
    if ((*it)->HitTest({x, y})) return it->get();
  }
  return nullptr;
}

void MainMenuView::OnFrameUpdate(float /*dt*/) { HandleArtClick(); }

void MainMenuView::HandleArtClick() {
  // A press and release within one frame (a touchpad tap) counts as held for that
  // frame, so it is released, and plays, at the next.
  const bool held = engine::Input::GetMouseButton(0) || engine::Input::GetMouseButtonDown(0);
  // Acts on the change from up to down only; while the button stays held, neither branch runs and
  // the first item found is kept.
  if (held && !artPressed) {
    artPressed = true;
    const engine::Vector3 mouse = engine::Input::mousePosition();
    // The item is chosen here, once. The release plays it without looking at the mouse position
    // again, and a press on no item leaves null.
    pressedItem = ItemAt(mouse.x, mouse.y);
  } else if (!held && artPressed) {
    artPressed = false;
    if (pressedItem) pressedItem->PlayHighlight();
    pressedItem = nullptr;
  }
}

void MainMenuView::OnStartClicked() {
  // The first name is the view to open, the second the one to close.
  TransitionView::RequestChange(GameConstants::LevelSelectViewName, GameConstants::MainMenuViewName);
}

// The menu stays open under the panel.
void MainMenuView::OnSettingsClicked() { TransitionView::RequestChange(GameConstants::SettingsViewName, ""); }

void MainMenuView::OnQuitClicked() {
  AudioManager::PlaySound(GameConstants::ClickSound);
  engine::Application::Quit();
}

}  // namespace game

/*
 * Gives the screen tests a complete small game of their own: helpers that write prefabs as JSON,
 * and a fixture that builds a package from them and drives the screens. SetUp resets the game and
 * fills the package but does not mount it, so a test can still add or replace assets. Boot then
 * mounts it and creates the root objects and views, after which screens are opened through
 * ViewManager. Transitions do not finish on their own here: a test calls FinishTransition for
 * that. The other helpers read the static services, which are reset around each test.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/AudioDevice.h"
#include "engine/Debug.h"
#include "engine/PlayerLoop.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScriptedInput.h"
#include "game/GameConstants.h"
#include "game/framework/GameFramework.h"
#include "game/framework/GameState.h"
#include "game/framework/TransitionView.h"
#include "game/framework/ViewManager.h"
#include "game/services/AudioManager.h"
#include "game/services/SaveManager.h"
#include "tests/support/FrameForwarder.h"
#include "tests/support/GameReset.h"
#include "tests/support/TestPackage.h"

namespace game::testing {

using Json = nlohmann::ordered_json;


// Prefab objects, written the way the package's prefab files are.
inline Json Rect(Json::array_t position, Json::array_t size) {
  return {{"type", "RectTransform"}, {"anchoredPosition", position}, {"sizeDelta", size}};
}
inline Json Node(const std::string& name, Json transform, Json components = Json::array(),
                 Json children = Json::array()) {
  // Components and children are JSON arrays. A brace list of pairs that start with a string
  // becomes an object in nlohmann's library, so a single component needs one more pair of braces
  // to become an array of one.
  return {{"name", name}, {"transform", transform}, {"components", components}, {"children", children}};
}
// Leaves the sprite key out when no name is given. With raycast off, the image lets clicks through
// to what lies beneath it.
inline Json ImageComponent(const std::string& sprite = "", bool raycast = true) {
  Json c = {{"type", "Image"}, {"raycastTarget", raycast}};
  if (!sprite.empty()) c["sprite"] = sprite;
  return c;
}
inline Json ButtonNode(const std::string& name, Json::array_t position, Json::array_t size = {400, 120}) {
  return Node(name, Rect(position, size), {ImageComponent(), {{"type", "Button"}}});
}
inline Json TextNode(const std::string& name, Json::array_t position) {
  return Node(name, Rect(position, {800, 100}), {{{"type", "Text"}, {"raycastTarget", false}}});
}

// A level-list entry.
inline Json Level(int id, const std::string& key, const std::string& prerequisites, int pieces = 10) {
  // The layout path is the one that the level select tests fill with assets, so both must change
  // together. Key b gives levels/b/layout and the sprite name sb.
  return {{"levelId", id},           {"level", 1},      {"levelKey", key},
          {"spriteName", "s" + key}, {"layoutAsset", "levels/" + key + "/layout"},
          {"pieceCount", pieces},    {"prerequisites", prerequisites}};
}

// The menus on a small package of their own: the four screens' prefabs with every
// bound object, a slot prefab, art items with readable half-opaque pictures, a
// transition without an animation (tests report its two moments), sounds and music.
class ScreensTest : public ::testing::Test {
 protected:
  static constexpr int ArtSize = 100;  // pixels of an art picture, and its units at native size
  // Art object i (0-based) stands at this canvas point; the last one overlaps the one before.
  static engine::Vector2 ArtPosition(int i) {
    // Item 12 stands at x = 1100, so this one is at 1060. With pictures 100 wide, the two share
    // the strip from 1050 to 1110.
    if (i == 13) return ArtPosition(12) + engine::Vector2{-40, 0};
    // Items stand 200 apart, from -1300 for i = 0 to 1100 for i = 12, and are 100 wide, so these
    // leave gaps between them.
    return {-1300.0f + 200.0f * static_cast<float>(i), 600};
  }
  // Base height for the settings button, 200 below it, and the quit button, 400 below it. The
  // start button stands at the first art item instead.
  static constexpr float StartButtonY = -300;

  void SetUp() override {
    // The services are static and outlive a test, so they are reset before as well as after it.
    // The size is reported after the reset; 1920 x 1080 is half the canvas in both directions.
    testsupport::ResetGame();
    engine::Screen::ReportSize(1920, 1080);
    BuildPackage(package_);
  }
  void TearDown() override { testsupport::ResetGame(); }

  // Art pictures: the left half opaque, the right half clear.
  static void BuildPackage(testsupport::TestPackage& p) {
    // Pixels 0 to 49 of a row have alpha 1 and 50 to 99 have alpha 0, which gives the hit tests a
    // sharp edge at the middle of the picture.
    auto half = [](int x, int) { return engine::Color{0.9f, 0.5f, 0.2f, x < ArtSize / 2 ? 1.0f : 0.0f}; };
    p.Sprite("art/half", ArtSize, ArtSize, {{"readable", true}}, half);
    // 4410 samples at 44100 Hz are 0.1 s, or six frames of 1/60 s.
    const std::vector<std::int16_t> beep(4410, 1000);
    p.Wav(std::string(GameConstants::ClickSound), 44100, 1, beep);
    p.Wav(std::string(GameConstants::MenuMusic), 44100, 1, beep);
    for (const char* key : {"a", "b", "c", "d"}) {
      p.Wav(std::string(GameConstants::LevelMusicPrefix) + key, 44100, 1, beep);
    }
    p.Sprite("ui/lockedArt", 8, 8);
    p.Prefab(std::string(GameConstants::MainMenuPrefab), MainMenuPrefab().dump());
    p.Prefab(std::string(GameConstants::LevelSelectPrefab), LevelSelectPrefab().dump());
    p.Prefab(std::string(GameConstants::LevelSlotPrefab), SlotPrefab().dump());
    p.Prefab(std::string(GameConstants::SettingsPrefab), SettingsPrefab().dump());
    // The relay object has no animation to trigger it, so the curtain stands still until
    // FinishTransition calls it.
    p.Prefab(std::string(GameConstants::TransitionPrefab),
             Node("Transition", {{"type", "RectTransform"}}, Json::array(),
                  {Node("relayObject", {{"type", "RectTransform"}}, {{{"type", "IntEventRelay"}}})})
                 .dump());
    // A bare root is enough, since the tests on this package only check that the board opens.
    p.Prefab(std::string(GameConstants::BoardViewPrefab), Node("GameBoard", {{"type", "RectTransform"}}).dump());
  }

  static Json MainMenuPrefab() {
    // Widens the item from 1 to 1.2 and back within half a second. The names of the states matter
    // more than the movement: the tests look at the current state.
    const Json highlight = {{"length", 0.5},
                            {"curves", {{{"path", ""}, {"property", "localScale.x"}, {"keys", {{0, 1}, {0.25, 1.2}, {0.5, 1}}}}}}};
    // Starts in Rest, whose clip has no length, so no item counts as highlighted before a press.
    const Json controller = {{"defaultState", "Rest"},
                             {"states", {{{"name", "Rest"}, {"clip", {{"length", 0}}}},
                                         {{"name", std::string(GameConstants::HighlightAnimState)}, {"clip", highlight}}}}};
    Json children = Json::array();
    // The start button lies under art object 1.
    const engine::Vector2 first = ArtPosition(0);
    children.push_back(ButtonNode("startButton", {first.x, first.y}));
    children.push_back(ButtonNode("settingsButton", {0, StartButtonY - 200}));
    children.push_back(ButtonNode("quitButton", {0, StartButtonY - 400}));
    for (int i = 0; i < 14; ++i) {
      const engine::Vector2 at = ArtPosition(i);
      // Names count from 1 while ArtPosition counts from 0, so artObject1 is item 0. The animator
      // sits on the item's root and the picture on a child that ignores raycasts, which leaves the
      // start button clickable below it.
      children.push_back(Node("artObject" + std::to_string(i + 1), Rect({at.x, at.y}, {ArtSize, ArtSize}),
                              {{{"type", "Animator"}, {"controller", controller}}},
                              {Node("image", Rect({0, 0}, {ArtSize, ArtSize}), {ImageComponent("art/half", false)})}));
    }
    return Node("MainMenu", {{"type", "RectTransform"}}, Json::array(), children);
  }

  static Json LevelSelectPrefab() {
    // Anchored and pivoted at the left middle with a width of 0; the row gets its width from its
    // slots. Spacing 30 and side padding 15 are part of the widths the tests expect.
    Json content = Node("levelContent",
                        {{"type", "RectTransform"}, {"pivot", {0, 0.5}}, {"anchorMin", {0, 0.5}}, {"anchorMax", {0, 0.5}},
                         {"sizeDelta", {0, 400}}},
                        {{{"type", "HorizontalLayoutGroup"}, {"spacing", 30}, {"padding", {15, 15, 10, 10}}}});
    // Anchors from 0 to 1 with no size offset make the viewport fill the scroll view.
    Json viewport = Node("viewport",
                         {{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}},
                         {ImageComponent(), {{"type", "RectMask2D"}}}, {content});
    // 2970 holds exactly nine slots: 9 * 300 + 8 * 30 + 30. The paths to content and viewport
    // start below the prefab's root, so renaming a node means changing them too.
    Json scroll = Node("levelScroll", Rect({0, -700}, {2970, 400}),
                       {{{"type", "ScrollRect"}, {"content", "levelScroll/viewport/levelContent"},
                         {"viewport", "levelScroll/viewport"}, {"vertical", false}}},
                       {viewport});
    // Both pictures have the same place and size; the completed one comes later and so covers the
    // preview while it is active.
    return Node("LevelSelect", {{"type", "RectTransform"}}, Json::array(),
                {ButtonNode("backButton", {-1600, 900}), ButtonNode("settingsButton", {1600, 900}),
                 Node("previewImage", Rect({-400, 200}, {800, 600}), {ImageComponent("ui/lockedArt")}),
                 Node("completedImage", Rect({-400, 200}, {800, 600}), {ImageComponent("ui/lockedArt")}),
                 TextNode("levelNumberText", {800, 400}), TextNode("pieceCountText", {800, 250}),
                 TextNode("progressText", {800, 100}), TextNode("timeText", {800, -50}),
                 ButtonNode("playButton", {800, -250}), scroll});
  }

  // The root is the slot's button; the parts are its children.
  static Json SlotPrefab() {
    Json parts = Json::array();
    for (const char* name : {"levelPicture", "completedImage", "completedSelectedImage", "unfinishedCover", "openMark",
                             "openSelectedMark", "lockMark", "selectionFrame"}) {
      // Each part starts with the locked art, which is what a slot shows when a level's picture is
      // missing. Raycasts are off so that the click reaches the button on the root.
      parts.push_back(Node(name, Rect({0, 0}, {300, 380}), {ImageComponent("ui/lockedArt", false)}));
    }
    parts.push_back(TextNode("timeLabel", {0, -150}));
    return Node("slotButton", Rect({0, 0}, {300, 380}), {ImageComponent(), {{"type", "Button"}}}, parts);
  }

  static Json SettingsPrefab() {
    // Range 0 to 1 fits the volumes the sliders stand for, starting at full.
    auto slider = [](const std::string& name, float y) {
      return Node(name, Rect({0, y}, {1000, 80}),
                  {ImageComponent(), {{"type", "Slider"}, {"minValue", 0}, {"maxValue", 1}, {"value", 1}}});
    };
    return Node("Settings", {{"type", "RectTransform"}}, Json::array(),
                {ButtonNode("closeButton", {0, -400}), slider("musicSlider", 200), slider("soundSlider", 0),
                 Node("fullScreenToggle", Rect({0, -200}, {120, 120}),
                      {ImageComponent(), {{"type", "Toggle"}, {"isOn", true}}})});
  }

  // The game's start-up on the package: root canvas, event system, layers, the six screens.
  void Boot() {
    // Mounted before any view exists, because the prefabs come from this package. Boot is called
    // once after a reset; a test that needs a second start resets the game first.
    testsupport::MountDefault(package_);
    engine::GameObject* root = engine::GameObject::Create("UIRoot");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::CanvasScaler>();
    root->AddComponent<testsupport::FrameForwarder>();
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    // The screen is set up on the finished root before CreateViews adds the views.
    GameFramework::SetupScreen(root);
    GameFramework::CreateViews();
  }
  void LevelList(const Json& list) { package_.Text(std::string(GameConstants::LevelListAsset), list.dump()); }

  // The curtain's two reports: covered, then done.
  static void FinishTransition() {
    auto* curtain = ViewManager::GetView<TransitionView>();
    // A failed ASSERT leaves only this helper, not the calling test, which then goes on to its own
    // checks.
    ASSERT_TRUE(curtain && curtain->isOpen && curtain->relay);
    // Both reports come in one call with no frame between them. The requested screen is open
    // afterwards, and a view named in GameState::returnView is closed.
    curtain->relay->Relay(1);
    curtain->relay->Relay(0);
  }
  static bool IsOpen(std::string_view name) {
    ViewBase* v = ViewManager::Find(name);
    // A name without a view gives false, the same as a closed one.
    return v && v->isOpen;
  }
  // A canvas point (origin at the centre) in window pixels.
  static engine::Vector2 ScreenPoint(engine::Vector2 canvas) {
    // The smaller ratio fits the 3840 x 2160 canvas into the window. At 1920 x 1080 it is 0.5, so
    // canvas point (-1300, 600) lands on 960 - 650 = 310 and 540 + 300 = 840.
    const float s = std::min(engine::Screen::width() / 3840.0f, engine::Screen::height() / 2160.0f);
    return {engine::Screen::width() / 2.0f + canvas.x * s, engine::Screen::height() / 2.0f + canvas.y * s};
  }
  static void Frames(int n) { engine::PlayerLoop::Run(n, 1.0f / 60.0f); }
  // Sources on the audio host playing this clip.
  static int Playing(std::string_view clip) {
    int n = 0;
    // Entries without a source are left out. Two clicks sounding at once count as two, which lets
    // tests tell how often a sound was started.
    for (const auto& s : AudioManager::activeSounds) n += s->clipName == clip && s->source ? 1 : 0;
    return n;
  }
  // An empty name means that no music has been started yet.
  static std::string MusicName() { return AudioManager::music ? AudioManager::music->clipName : std::string(); }

  // New for each test, as the fixture object is, so assets added by one test do not reach the
  // next.
  testsupport::TestPackage package_;
};

}  // namespace game::testing

#pragma once
#include <string>

#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UITest.h"
#include "tests/support/GameReset.h"

namespace game::testing {

// The engine's UI fixture (a 1920 x 1080 window at canvas scale 0.5, the
// game's canvas, an event system, a scripted mouse) with every game service
// reset too; frames of 1/60 s unless a test says otherwise.
class WidgetTest : public UITest {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    testsupport::ResetGame();
    UITest::SetUp();
  }
  void TearDown() override {
    UITest::TearDown();
    testsupport::ResetGame();
  }

  struct ScrollView {
    engine::RectTransform* view = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
  };
  // A horizontal scroll view centred on the canvas: an image the pointer hits,
  // clipped, whose content's top-left corner starts at the view's top-left
  // corner and whose view pivot is its top-left corner too (so the content's
  // local x is its anchored x). The content spans the view's height.
  ScrollView MakeScrollView(engine::Vector2 viewSize, float contentWidth, const std::string& contentName = "Content") {
    ScrollView s;
    s.view = MakeRect("View", canvas->transform(), viewSize);
    s.view->SetPivot({0, 1});
    s.view->SetAnchoredPosition({-viewSize.x / 2, viewSize.y / 2});
    s.view->gameObject()->AddComponent<engine::Image>()->color = {0.2f, 0.2f, 0.25f, 1};
    s.view->gameObject()->AddComponent<engine::RectMask2D>();
    s.scroll = s.view->gameObject()->AddComponent<engine::ScrollRect>();
    s.scroll->vertical = false;
    s.content = MakeRect(contentName, s.view, {contentWidth, 0});
    s.content->SetAnchorMin({0, 0});
    s.content->SetAnchorMax({0, 1});
    s.content->SetPivot({0, 1});
    s.content->SetAnchoredPosition({0, 0});
    s.scroll->content = s.content;
    return s;
  }

  // A player's drag along x: press at a canvas point, move 12 pixels to begin
  // the drag, then `units` canvas units more over `frames` frames, hold still
  // for `hold` frames and release. Runs every frame up to and including the
  // release; a content that follows the pointer has moved by exactly `units`.
  void DragBy(engine::Vector2 from, float units, int frames, int hold = 0) {
    const int f = engine::ScriptedInput::NextFrame();
    const engine::Vector2 p0 = Px(from);
    const float begin = units < 0 ? -12.0f : 12.0f;
    input->MoveAt(f, p0).PressAt(f);
    input->MoveAt(f + 1, {p0.x + begin, p0.y});
    for (int i = 1; i <= frames; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(frames);
      input->MoveAt(f + 1 + i, {p0.x + begin + units * 0.5f * t, p0.y});
    }
    const int release = f + 2 + frames + hold;
    input->ReleaseAt(release);
    Run(release - f + 1);
  }
  // Presses at a canvas point and moves far enough to begin a drag, without releasing.
  void BeginDrag(engine::Vector2 from, float pixels = -12) {
    const int f = engine::ScriptedInput::NextFrame();
    input->MoveAt(f, Px(from)).PressAt(f);
    input->MoveAt(f + 1, {Px(from).x + pixels, Px(from).y});
    Run(2);
  }

  static void Run(int frames, float dt = kFrame) { engine::ScriptedInput::Step(frames, dt); }
};

}  // namespace game::testing

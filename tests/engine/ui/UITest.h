#pragma once
#include <memory>
#include <string>

#include "../EngineTest.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScriptedInput.h"

// A 1920 x 1080 window (scale 0.5) with the game's canvas, an event system and
// a scripted mouse.
class UITest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::SetResolution(1920, 1080, false);
    canvas = MakeCanvas("Canvas", 0);
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    input = std::make_unique<engine::ScriptedInput>();
  }
  void TearDown() override {
    input.reset();
    EngineTest::TearDown();
  }

  static engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
    auto* go = engine::GameObject::Create(name);
    auto* c = go->AddComponent<engine::Canvas>();
    go->AddComponent<engine::CanvasScaler>();
    c->SetSortingOrder(sortingOrder);
    c->UpdateRootPlacement();
    return c;
  }

  // A UI object of the given size centred at pos (canvas units from the parent's centre).
  static engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                                         engine::Vector2 pos = {}) {
    auto* go = engine::GameObject::Create(name);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetParent(parent, false);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
  }
  static engine::Image* MakeImage(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                                  engine::Vector2 pos = {}) {
    return MakeRect(name, parent, size, pos)->gameObject()->AddComponent<engine::Image>();
  }

  // Window pixel of a point of the root canvas (scale 0.5, centre at 960, 540).
  static engine::Vector2 Px(engine::Vector2 canvasPoint) {
    return {960 + canvasPoint.x * 0.5f, 540 + canvasPoint.y * 0.5f};
  }

  // Click at a canvas point: press this frame, release the next; runs both frames.
  void Click(engine::Vector2 canvasPoint) {
    input->ClickAt(engine::ScriptedInput::NextFrame(), Px(canvasPoint));
    engine::ScriptedInput::Step(2);
  }

  engine::Canvas* canvas = nullptr;
  std::unique_ptr<engine::ScriptedInput> input;
};

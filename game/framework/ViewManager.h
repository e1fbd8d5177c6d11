#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "game/framework/ViewBase.h"
#include "game/framework/ViewLayer.h"

namespace game {

// The registry of screens and of the layers that stack them under the UI root.
class ViewManager {
 public:
  static std::vector<std::unique_ptr<ViewBase>> views;  // registration order
  static std::vector<std::unique_ptr<ViewLayer>> layers;  // sorted by layer id
  static engine::Ref<engine::GameObject> uiRoot;
  static float canvasWidth;
  static float canvasHeight;

  static void Init(engine::GameObject* root);
  // Runs the screen's OnRegister, then appends it; answers the registered screen.
  static ViewBase* Register(std::unique_ptr<ViewBase> view);
  static ViewBase* Find(std::string_view name);
  template <class T>
  static T* GetView() {
    for (const auto& v : views) {
      if (auto* t = dynamic_cast<T*>(v.get())) return t;
    }
    return nullptr;
  }
  static void Open(std::string_view name);
  static void Close(std::string_view name);
  static ViewLayer* GetLayer(int layerId);
  static ViewLayer* CreateLayer(int layerId, bool active);
  static void CloseLayer(int layerId);
  static void CloseAll();
  static void ParkUnderLayer1(engine::GameObject* obj);
  // Sizes every layer and every open screen to the canvas size (after the window's changed);
  // closed screens take it when they next open.
  static void ApplyCanvasSize();
  static void TickAll(float dt);
  static void FrameUpdateAll(float dt);

  // Back to the start state: no screens, no layers, no root, canvas 600 x 300.
  static void Reset();
};

}  // namespace game

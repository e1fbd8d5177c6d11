/*
 * Holds the screens and their layers in static state that the whole UI shares. Screens are
 * registered once, then opened and closed by name; the screen itself asks GetLayer for its layer,
 * which is created on first use. Init has to run before any screen opens, so that the layers have
 * a root and the two hidden ones exist. The per-frame passes walk the registry in registration
 * order and leave it to each screen to skip its hook while closed.
 */
#include "game/framework/ViewManager.h"

#include <algorithm>
#include <string>

#include "engine/Fault.h"
#include "engine/RectTransform.h"
#include "game/GameConstants.h"

namespace game {

std::vector<std::unique_ptr<ViewBase>> ViewManager::views;
std::vector<std::unique_ptr<ViewLayer>> ViewManager::layers;
engine::Ref<engine::GameObject> ViewManager::uiRoot;
float ViewManager::canvasWidth = 600;
float ViewManager::canvasHeight = 300;

void ViewManager::Init(engine::GameObject* root) {
  uiRoot = root;
  // Created here as inactive, because GetLayer would make a missing layer active and parked
  // objects would show.
  CreateLayer(0, false);  // closed screens
  CreateLayer(1, false);  // pooled puzzle pieces
}

ViewBase* ViewManager::Register(std::unique_ptr<ViewBase> view) {
  // A screen whose hook fails is logged and left out; the other screens still register.
  if (!engine::Contain("OnRegister", nullptr, "a new screen", [&] { view->OnRegister(); })) return nullptr;
  // Appended only after OnRegister, which is where a screen sets the name that Find compares.
  views.push_back(std::move(view));
  return views.back().get();
}

ViewBase* ViewManager::Find(std::string_view name) {
  for (const auto& v : views) {
    // With duplicate names the first registered screen wins. An unknown name gives null, and Open
    // and Close then do nothing.
    if (v->viewName == name) return v.get();
  }
  return nullptr;
}

void ViewManager::Open(std::string_view name) {
  if (ViewBase* v = Find(name)) v->Open();
}

void ViewManager::Close(std::string_view name) {
  if (ViewBase* v = Find(name)) v->Close();
}

ViewLayer* ViewManager::GetLayer(int layerId) {
  for (const auto& l : layers) {
    if (l->layerId == layerId) return l.get();
  }
  return CreateLayer(layerId, true);
}

ViewLayer* ViewManager::CreateLayer(int layerId, bool active) {
  auto layer = std::make_unique<ViewLayer>();
  layer->layerId = layerId;
  engine::GameObject* go = engine::GameObject::Create(std::string(GameConstants::LayerObjectPrefix) + std::to_string(layerId));
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->SetParent(uiRoot ? uiRoot->transform() : nullptr, true);
  rt->SetLocalPosition({0, 0, 0});
  rt->SetLocalScale({1, 1, 1});
  rt->SetSizeDelta({canvasWidth, canvasHeight});
  go->SetActive(active);
  layer->layerObject = go;

  ViewLayer* raw = layer.get();
  // Inserting before the first higher id keeps the list sorted: with layers 0, 1, 4 and 7, a new 6
  // takes index 3 and 7 moves to 4. The sibling indexes are then rewritten to match, so a higher
  // id draws later.
  auto at = std::find_if(layers.begin(), layers.end(), [layerId](const auto& l) { return l->layerId > layerId; });
  layers.insert(at, std::move(layer));
  for (std::size_t i = 0; i < layers.size(); ++i) {
    if (layers[i]->layerObject) layers[i]->layerObject->transform()->SetSiblingIndex(static_cast<int>(i));
  }
  return raw;
}

void ViewManager::CloseLayer(int layerId) {
  ViewLayer* layer = GetLayer(layerId);
  // The screens open now, last attached first. One that a closing screen's OnClose opens on
  // this layer stays open and listed.
  const std::vector<ViewBase*> open = layer->openViews;
  // Close erases the screen from openViews, so the walk runs over the copy.
  for (auto it = open.rbegin(); it != open.rend(); ++it) (*it)->Close();
}

void ViewManager::CloseAll() {
  // Walked by index because an OnClose hook may open a screen on a new layer, and that insertion
  // would invalidate iterators.
  for (std::size_t i = 0; i < layers.size(); ++i) CloseLayer(layers[i]->layerId);
}

void ViewManager::ApplyCanvasSize() {
  const engine::Vector2 size{canvasWidth, canvasHeight};
  auto resize = [&](engine::GameObject* go) {
    if (auto* rt = go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr) rt->SetSizeDelta(size);
  };
  for (const auto& layer : layers) {
    resize(layer->layerObject.get());
    for (ViewBase* v : layer->openViews) resize(v->viewObject.get());
  }
}

void ViewManager::ParkUnderLayer1(engine::GameObject* obj) {
  ViewLayer* layer = GetLayer(1);
  obj->transform()->SetParent(layer->layerObject ? layer->layerObject->transform() : nullptr, true);
}

namespace {
// By index over the live registry. A hook that throws is logged with its screen's name and
// ends the rest of this pass; the next frame runs every screen again.
template <class F>
void EachScreen(const char* hook, F&& call) {
  // The size is read again on each turn and v points at the screen itself, so a hook may register
  // another screen during the pass.
  for (std::size_t i = 0; i < ViewManager::views.size(); ++i) {
    ViewBase* v = ViewManager::views[i].get();
    if (!engine::Contain(hook, v->viewObject.get(), v->viewName, [&] { call(*v); })) return;
  }
}
}  // namespace

void ViewManager::TickAll(float dt) {
  EachScreen("OnTick", [dt](ViewBase& v) { v.Tick(dt); });
}

void ViewManager::FrameUpdateAll(float dt) {
  EachScreen("OnFrameUpdate", [dt](ViewBase& v) { v.FrameUpdate(dt); });
}

void ViewManager::Reset() {
  for (auto& l : layers) {
    if (l->layerObject) engine::Object::DestroyImmediate(l->layerObject.get());
  }
  layers.clear();
  views.clear();
  uiRoot = nullptr;
  canvasWidth = 600;
  canvasHeight = 300;
}

}  // namespace game

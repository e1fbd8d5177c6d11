/*
 * Moves a screen's object between its own layer and the parking layer 0, keeping openViews in
 * step; both calls need viewObject to exist.
 */
#include "game/framework/ViewLayer.h"

#include <algorithm>

#include "engine/RectTransform.h"
#include "game/framework/ViewBase.h"
#include "game/framework/ViewManager.h"

namespace game {

void ViewLayer::Add(ViewBase* view) {
  engine::Transform* t = view->viewObject->transform();
  t->SetParent(layerObject ? layerObject->transform() : nullptr, true);
  if (auto* rt = dynamic_cast<engine::RectTransform*>(t)) {
    // Set after the parenting, as these values are relative to the new parent. A reopened screen
    // also picks up a changed canvas size here.
    rt->SetLocalPosition({0, 0, 0});
    rt->SetLocalScale({1, 1, 1});
    rt->SetSizeDelta({ViewManager::canvasWidth, ViewManager::canvasHeight});
  }
  openViews.push_back(view);
}

void ViewLayer::Remove(ViewBase* view) {
  ViewLayer* parking = ViewManager::GetLayer(0);
  view->viewObject->transform()->SetParent(parking->layerObject ? parking->layerObject->transform() : nullptr, true);
  std::erase(openViews, view);
}

}  // namespace game

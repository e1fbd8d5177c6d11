#include "game/framework/ViewBase.h"

#include "engine/RectTransform.h"
#include "game/GameConstants.h"
#include "game/framework/ViewManager.h"
#include "game/services/AssetCache.h"

namespace game {

ViewBase::ViewBase() : viewName(GameConstants::DefaultViewName) {}

const std::vector<Binding>& ViewBase::GetBindings() const {
  static const std::vector<Binding> none;
  return none;
}

void ViewBase::Open() {
  if (!viewObject) viewObject = AssetCache::GetPrefabInstance(prefabPath);
  if (!viewObject) return;  // stays closed; the next opening tries again
  if (!isOpen) {
    ViewManager::GetLayer(layerId)->Add(this);
    isOpen = true;
  }
  if (!isBound) {
    ViewBinder::AutoBind(*this, viewObject.get());
    OnInit();
    isBound = true;
  }
  OnOpen();
}

void ViewBase::Close() {
  if (!isOpen) return;
  if (!viewObject) return;
  ViewManager::GetLayer(layerId)->Remove(this);
  isOpen = false;
  OnClose();
}

void ViewBase::Tick(float dt) {
  if (isOpen) OnTick(dt);
}

void ViewBase::FrameUpdate(float dt) {
  if (isOpen) OnFrameUpdate(dt);
}

}  // namespace game

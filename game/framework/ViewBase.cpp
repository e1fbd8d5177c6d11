#include "game/framework/ViewBase.h"

#include "engine/Fault.h"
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
  // A hook that throws is logged with the screen's name and ends the rest of this opening.
  if (!isBound) {
    ViewBinder::AutoBind(*this, viewObject.get());
    if (!Guard("OnInit", [this] { OnInit(); })) return;
    isBound = true;
  }
  Guard("OnOpen", [this] { OnOpen(); });
}

void ViewBase::Close() {
  if (!isOpen) return;
  if (!viewObject) return;
  ViewManager::GetLayer(layerId)->Remove(this);
  isOpen = false;
  Guard("OnClose", [this] { OnClose(); });
}

template <class F>
bool ViewBase::Guard(const char* hook, F&& f) {
  return engine::Contain(hook, viewObject.get(), viewName, f);
}

void ViewBase::Tick(float dt) {
  if (isOpen) OnTick(dt);
}

void ViewBase::FrameUpdate(float dt) {
  if (isOpen) OnFrameUpdate(dt);
}

}  // namespace game

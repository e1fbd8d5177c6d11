#pragma once
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "game/framework/ViewBinder.h"

namespace game {

// A screen: created once at start-up, registered, and opened and closed by name.
// Its objects come from its prefab on the first opening; closing parks them
// under the hidden layer 0. The layer id is also the drawing order.
class ViewBase : public Bindable {
 public:
  ViewBase();
  ~ViewBase() override = default;

  int layerId = 2;
  std::string viewName;
  std::string prefabPath;
  bool isOpen = false;
  engine::Ref<engine::GameObject> viewObject;
  bool isBound = false;

  void Open();
  void Close();
  void Tick(float dt);
  void FrameUpdate(float dt);

  // Hooks; the base versions do nothing.
  virtual void OnRegister() {}
  virtual void OnOpen() {}
  virtual void OnClose() {}
  virtual void OnInit() {}
  virtual void OnTick(float /*dt*/) {}
  virtual void OnFrameUpdate(float /*dt*/) {}

  // A screen without bound references answers an empty list.
  const std::vector<Binding>& GetBindings() const override;

 private:
  // Runs a hook; a throw is logged once with the screen's name. False when it threw.
  template <class F>
  bool Guard(const char* hook, F&& f);
};

}  // namespace game

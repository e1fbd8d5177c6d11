#pragma once
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// An on/off control; a left click flips it. Setting isOn to a different value
// notifies the value-changed listeners; setting the same value does not.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<bool> onValueChanged;
  // The check mark: shown while on (through its rendererAlpha).
  Ref<Graphic> graphic;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);

  void OnPointerClick(PointerEventData& eventData) override;
  void Configure(SettingsReader& settings) override;
  void OnEnable() override;

 private:
  void Set(bool value, bool notify);
  void ShowGraphic();
  bool isOn_ = false;
};

}  // namespace engine

#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Base of the controls that react to the pointer.
class Selectable : public MonoBehaviour {
 public:
  // A control that is not interactable ignores the pointer (its value can still be set).
  bool interactable = true;
  // The graphic that shows the control (its background).
  Ref<Graphic> targetGraphic;

  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }

  void Configure(SettingsReader& settings) override;
};

}  // namespace engine

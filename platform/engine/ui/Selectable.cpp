/*
 * Reads a control's settings with its current values as fallbacks, after the base class's
 * settings.
 */
#include "engine/ui/Selectable.h"

#include "engine/Prefab.h"

namespace engine {

void Selectable::Configure(SettingsReader& s) {
  MonoBehaviour::Configure(s);
  interactable = s.Bool("interactable", interactable);
  s.ObjectRef("targetGraphic", targetGraphic);
}

}  // namespace engine

/*
 * Looks the graphic up on each call instead of storing it, and reads offset, colour and alpha mode
 * from settings with the current values as fallbacks.
 */
#include "engine/ui/Shadow.h"

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/ui/Graphic.h"

namespace engine {

Graphic* Shadow::graphic() const { return GetComponent<Graphic>(); }

void Shadow::Configure(SettingsReader& s) {
  MonoBehaviour::Configure(s);
  effectDistance = s.Vec2("effectDistance", effectDistance);
  effectColor = s.ColorValue("effectColor", effectColor);
  useGraphicAlpha = s.Bool("useGraphicAlpha", useGraphicAlpha);
}

}  // namespace engine

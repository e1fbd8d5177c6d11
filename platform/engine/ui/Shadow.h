#pragma once
#include "engine/Math.h"
#include "engine/MonoBehaviour.h"

namespace engine {

class Graphic;

// Draws the graphic on the same object a second time, offset and in a colour,
// below it. Switched off with SetEnabled(false).
class Shadow : public MonoBehaviour {
 public:
  Vector2 effectDistance{1, -1};  // canvas units, y up
  Color effectColor{0, 0, 0, 0.5f};
  // Multiply effectColor's alpha by the graphic's own alpha.
  bool useGraphicAlpha = true;

  // The graphic it applies to, or null.
  Graphic* graphic() const;

  void Configure(SettingsReader& settings) override;
};

}  // namespace engine

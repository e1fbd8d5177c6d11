#pragma once
#include "engine/Math.h"
#include "engine/MonoBehaviour.h"

namespace engine {

// Decides the scale factor of the root canvas on its object from the window size.
// The defaults are the game's: a 3840 x 2160 reference canvas that is scaled
// to fit the window, s = min(width / 3840, height / 2160).
class CanvasScaler : public MonoBehaviour {
 public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
  enum class ScreenMatchMode {
    MatchWidthOrHeight = 0,  // log-space blend of the width and height ratios by matchWidthOrHeight
    Expand = 1,              // the smaller ratio: the whole reference canvas stays visible
    Shrink = 2               // the larger ratio
  };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{3840, 2160};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
  float matchWidthOrHeight = 0;  // 0 width, 1 height
  // Used by the constant modes (there is no display density here: physical size counts as pixels).
  float scaleFactor = 1;

  // The scale for a window of that size in pixels.
  float ComputeScaleFactor(int width, int height) const;

  void Configure(SettingsReader& settings) override;
  void OnEnable() override;
};

}  // namespace engine

/*
 * Turns a window size into the scale factor that Canvas::scaleFactor asks for on a root canvas
 * with an enabled scaler. The result is computed afresh on each call, so changed settings count
 * from the next call on.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/ui/Canvas.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor(int width, int height) const {
  // Both constant modes end here and ignore the window size.
  if (uiScaleMode != ScaleMode::ScaleWithScreenSize) return scaleFactor;
  // Guards the divisions below; the negated form also catches NaN.
  if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0)) return scaleFactor;
  const float rw = static_cast<float>(width) / referenceResolution.x;
  const float rh = static_cast<float>(height) / referenceResolution.y;
  // For a 1920 x 2160 window and a 3840 x 2160 reference the ratios are 0.5 and 1: Expand gives
  // 0.5 and Shrink gives 1.
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return std::min(rw, rh);
    case ScreenMatchMode::Shrink:
      return std::max(rw, rh);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  // log2 of zero is minus infinity and of a negative number NaN, so such ratios must not reach the
  // blend.
  if (!(rw > 0) || !(rh > 0)) return std::min(rw, rh);
  // Blending in log space keeps a 2x wider and a 2x narrower window symmetric.
  const float t = Mathf::Clamp01(matchWidthOrHeight);
  // With ratios 0.5 and 1 and t = 0.5, the logs -1 and 0 blend to -0.5, which gives about 0.71.
  return std::exp2(Mathf::Lerp(std::log2(rw), std::log2(rh), t));
}

void CanvasScaler::Configure(SettingsReader& s) {
  MonoBehaviour::Configure(s);
  uiScaleMode = s.Enum("uiScaleMode", uiScaleMode,
                       {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                        {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize},
                        {"ConstantPhysicalSize", ScaleMode::ConstantPhysicalSize}});
  referenceResolution = s.Vec2("referenceResolution", referenceResolution);
  screenMatchMode = s.Enum("screenMatchMode", screenMatchMode,
                           {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                            {"Expand", ScreenMatchMode::Expand},
                            {"Shrink", ScreenMatchMode::Shrink}});
  matchWidthOrHeight = s.Float("matchWidthOrHeight", matchWidthOrHeight);
  scaleFactor = s.Float("scaleFactor", scaleFactor);
}

void CanvasScaler::OnEnable() {
  // A canvas enabled before its scaler was placed with its own scale factor, so it is placed again
  // here.
  if (auto* c = GetComponent<Canvas>()) c->UpdateRootPlacement();
}

}  // namespace engine

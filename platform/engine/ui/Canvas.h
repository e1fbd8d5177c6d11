#pragma once
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/MonoBehaviour.h"

namespace engine {

class RectTransform;
class Transform;

enum class RenderMode {
  ScreenSpaceOverlay = 0,
  // Without cameras in this engine, drawn and hit like an overlay; sorted by sortingOrder.
  ScreenSpaceCamera = 1,
  WorldSpace = 2
};

// The root of a UI tree. A root canvas in a screen-space mode drives its own
// RectTransform: it measures (window width / s) by (window height / s) canvas
// units, its pivot (the origin of canvas units) sits at the window centre, y up,
// and one canvas unit is s window pixels, where s is the scale factor (the
// CanvasScaler's when the canvas has one, else SetScaleFactor's value).
// A canvas below another canvas only groups graphics; its parent's root decides.
// Drawing: each root canvas of RootCanvasesInDrawOrder in turn, its tree in
// pre-order (an object, then its children in order), leaving out inactive
// objects, disabled graphics and the whole tree of a disabled Canvas component;
// LocalToScreenMatrix places a graphic and RectMask2D::GetScreenClipRect clips it.
class Canvas : public MonoBehaviour {
 public:
  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode);
  // Root canvases draw in ascending sorting order (equal orders: hierarchy order),
  // so a higher order is drawn above and receives pointer events first.
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order);
  // Window pixels per canvas unit.
  float scaleFactor() const;
  // The scale used when the canvas has no (enabled) CanvasScaler.
  void SetScaleFactor(float value) { ownScaleFactor_ = value; }
  // Sprite pixels per canvas unit at native size (Image.SetNativeSize).
  float referencePixelsPerUnit = 100;

  RectTransform* rectTransform() const;
  // No enabled canvas above this one.
  bool isRootCanvas() const;
  // The outermost enabled canvas at or above this one.
  Canvas* rootCanvas() const;
  // The root's render mode is one of the screen-space modes.
  bool isScreenSpace() const;

  // Root screen-space canvas: canvas units (this object's local space) to window
  // pixels, the window size and scale as they are now.
  Matrix4x4 canvasToScreenMatrix() const;
  // For a transform at or under a screen-space canvas: its local units to window
  // pixels. False (out untouched) when no screen-space canvas is above it.
  static bool LocalToScreenMatrix(const Transform* transform, Matrix4x4& out);

  // Brings root canvases to the window's size and scale and lays out the layout
  // groups. The frame loop runs it before UI events and before drawing; call it
  // after changing a layout to read the result in the same frame.
  static void ForceUpdateCanvases();
  // Enabled root canvases in drawing order (bottom first). Cached until the scene's
  // structure changes; the list is valid until then.
  static const std::vector<Canvas*>& RootCanvasesInDrawOrder();
  // Sizes and places this canvas if it is a screen-space root (ForceUpdateCanvases does every one).
  void UpdateRootPlacement();

  void Configure(SettingsReader& settings) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  int sortingOrder_ = 0;
  float ownScaleFactor_ = 1;
};

}  // namespace engine

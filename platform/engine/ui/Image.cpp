/*
 * Sizes an image's rectangle to its sprite and reads its settings on top of those of Graphic.
 */
#include "engine/ui/Image.h"

#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace engine {

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!sprite || !rt) return;
  const Canvas* c = canvas();
  const float reference = c ? c->referencePixelsPerUnit : 100.0f;
  const float own = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100.0f;
  const float k = reference / own;
  // With both anchors at one point the size delta is the size itself: 64 pixels at 50 per unit,
  // with a reference of 100, give k = 2 and 128 units.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta({sprite->textureRect.width * k, sprite->textureRect.height * k});
}

void Image::Configure(SettingsReader& s) {
  Graphic::Configure(s);
  if (s.Has("sprite")) sprite = s.Asset<Sprite>("sprite");
  preserveAspect = s.Bool("preserveAspect", preserveAspect);
}

}  // namespace engine

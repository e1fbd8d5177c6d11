#pragma once
#include <memory>

#include "engine/Coroutine.h"
#include "engine/MonoBehaviour.h"
#include "engine/RectTransform.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ScrollRect.h"

namespace game {

class SnapScroller;

// One glide of a SnapScroller's content from one x to another at the owner's
// glide speed, a step a frame: linear in time, landing exactly on `to`, and
// stopping the scroll view's own movement at the end.
class SnapScrollerMoveRoutine final : public engine::IEnumerator {
 public:
  SnapScrollerMoveRoutine(float fromX, float toX, SnapScroller* ownerScroller);

  float from = 0;
  float to = 0;
  engine::Ref<SnapScroller> owner;
  float duration = 0;
  float elapsed = 0;

  bool MoveNext() override;
  engine::YieldInstruction* Current() const override { return nullptr; }

 private:
  bool started_ = false;
};

// Sits beside a horizontal ScrollRect whose content is laid out by a
// GridLayoutGroup. When a drag ends it glides the content to a slot, a content
// x that puts a grid column where the first one stands unscrolled: the nearest
// slot, or with snapByDirection the next one in the direction of the drag.
// Slot k is at -k * step; glides never end left of minX, the last column's slot.
// Positions are the content's local x: with the viewport's pivot on its left
// edge and the content anchored there, that is the content's anchored x.
class SnapScroller : public engine::MonoBehaviour, public engine::IBeginDragHandler, public engine::IEndDragHandler {
 public:
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::RectTransform> content;
  // 0 stands for not yet computed (at the first drag).
  float minX = 0;
  float firstCentre = 0;
  float step = 0;
  float glideSpeed = 3000;
  // The glide last started; still set after it has ended.
  std::shared_ptr<SnapScrollerMoveRoutine> glide;
  bool snapByDirection = false;
  bool movedLeft = false;

  void Awake() override;
  void OnDestroy() override;

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

  void Initialise();
  void Release();
  // The slot the end of a drag at content x would choose, with the stored movedLeft.
  float FindSlotX(float x) const;
  void GlideTo(float from, float to);
  // A routine not yet started.
  std::shared_ptr<SnapScrollerMoveRoutine> CreateMoveRoutine(float from, float to);
  void StopGlide();
  float SlotX(int k) const;

  void Configure(engine::SettingsReader& settings) override;

 private:
  // The slot for a content x at or right of minX.
  float ChooseSlot(float x) const;
  bool usable_ = false;
  bool gridMissingLogged_ = false;
  engine::Coroutine glideRoutine_;
};

}  // namespace game

#pragma once
#include <functional>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Math.h"
#include "engine/MonoBehaviour.h"
#include "engine/RectTransform.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ScrollRect.h"

namespace game {

enum class SnapState {
  Idle = 0,
  // A drag has ended; waiting for the scroll view's horizontal speed to drop below 500.
  WaitingForSlowDown = 1,
  // The content closes in on snapTarget every frame.
  MovingToTarget = 2,
};

// Sits beside a horizontal ScrollRect. At Start it lays the content's children
// out as one row of equal items, the content just wide enough for the first and
// the last to reach the viewport's centre; then it reports the item nearest the
// centre, and after a drag, once the scroll view has slowed down, glides the
// nearest item into the centre and reports the page. With scaleEnabled, items
// shrink by scaleCurve with their distance from the centre.
//
// The content scrolls by moving to negative x: the viewport's centre in content
// units is |content x| + halfViewSize.x.
class SnapScrollView : public engine::MonoBehaviour,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler {
 public:
  // Speeds strictly inside (-500, 500) units a second count as slowed down.
  static constexpr float kSlowSpeed = 500;
  // Closer than this to the target, the content lands on it.
  static constexpr float kArriveDistance = 1;

  std::function<void()> onDragStarted;
  std::function<void(int)> onPageChanged;
  std::function<void(int)> onNearestChanged;
  bool isDragging = false;
  int currentPage = 0;
  float spacing = 20;
  bool snapEnabled = true;
  bool scaleEnabled = false;
  engine::AnimationCurve scaleCurve{{{0, 1, 0, 0}, {1, 0.5f, 0, 0}}};
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::RectTransform> content;
  engine::Vector2 halfViewSize;
  engine::Vector2 itemSize;
  std::vector<engine::Ref<engine::RectTransform>> items;
  std::vector<engine::Vector2> itemCentres;
  float lerpFactor = 0;
  bool initialised = false;
  SnapState state = SnapState::Idle;
  int nearestIndex = 0;
  engine::Vector2 snapTarget;
  int candidateIndex = 0;
  float viewCentre = 0;
  float lastDistance = 0;
  float minDistance = 0;
  engine::Vector3 lastScale;
  engine::Vector2 lastItemPosition;

  void Start() override;
  void Update() override;

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

  // As the end of a drag, without an event.
  void ReleaseDrag();
  // Shows page index (clamped to the items) at once, without a snap or callbacks.
  void SetPage(int index);
  void SnapIfSlow();
  void SnapToNearest();
  // One frame's step towards snapTarget.
  void MoveToTarget();
  // Completes a snap under way at once, where the content stands.
  void FinishSnap();
  void CancelSnap();
  void UpdateItemScales();
  void UpdateNearest();

  void Configure(engine::SettingsReader& settings) override;

 private:
  void NearestPass(bool scale);
  void CompleteSnap();
  bool IsSlow() const;
};

}  // namespace game

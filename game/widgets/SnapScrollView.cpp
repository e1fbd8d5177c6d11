/*
 * Lays the row out once in Start and then runs a small state machine from Update. The end of a
 * drag sets WaitingForSlowDown; at low speed SnapToNearest picks a target and sets MovingToTarget,
 * and MoveToTarget steps there until CompleteSnap returns to Idle and reports the page. Beside
 * that, NearestPass tracks the item nearest the centre when the content has changed. Both searches
 * measure against itemCentres, which Start fills.
 */
#include "game/widgets/SnapScrollView.h"

#include <cmath>
#include <limits>

#include "engine/Debug.h"
#include "engine/Fault.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "game/GameConstants.h"

namespace game {
namespace {
constexpr float kFarAway = std::numeric_limits<float>::max();
}  // namespace

// A missing scroll view or content, or an empty row, ends the set-up with initialised still false,
// so frames, drag starts and snaps do nothing. A scroll view that is not horizontal, or a content
// pivot right of the left edge, is only logged and the layout goes on.
void SnapScrollView::Start() {
  scrollRect = GetComponent<engine::ScrollRect>();
  if (!scrollRect) {
    // Nothing to scroll: the view stays inert.
    engine::Debug::LogError(GameConstants::SnapViewSetupError);
    return;
  }
  if (!scrollRect->horizontal) engine::Debug::LogError(GameConstants::SnapViewSetupError);
  content = scrollRect->content;
  if (!content) {
    engine::Debug::LogError(GameConstants::SnapViewSetupError);
    return;
  }
  if (content->pivot().x > 0) engine::Debug::LogError(GameConstants::SnapViewSetupError);

  const engine::RectTransform* view = scrollRect->viewRect();
  const engine::Rect viewRect = view ? view->rect() : engine::Rect{};
  halfViewSize = {viewRect.width * 0.5f, viewRect.height * 0.5f};

  // Only UI rectangles can be laid out; anything else among the children is left alone.
  for (int i = 0; i < content->childCount(); ++i) {
    if (auto* item = dynamic_cast<engine::RectTransform*>(content->GetChild(i))) items.emplace_back(item);
  }
  if (!items.empty()) {
    const engine::Rect first = items.front()->rect();
    itemSize = {first.width, first.height};
  }
  lerpFactor = scrollRect->decelerationRate;
  if (items.empty()) return;

  const float w = itemSize.x;
  const auto n = static_cast<float>(items.size());
  // With a viewport 400 wide, three items of 100 and a spacing of 20, the left edges fall at 150,
  // 270 and 390, the centres at 200, 320 and 440, and the content is 640 wide.
  const float startX = halfViewSize.x - w * 0.5f;
  const float step = w + spacing;
  // Only the width changes, whatever the anchors: a content stretched to the viewport's height stays so.
  content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                     ((n - 1) * spacing + n * w) + 2 * halfViewSize.x - w);
  content->SetAnchoredPosition({0, content->anchoredPosition().y});
  itemCentres.reserve(items.size());
  for (std::size_t j = 0; j < items.size(); ++j) {
    engine::RectTransform* item = items[j].get();
    item->SetAnchoredPosition({startX + static_cast<float>(j) * step, 0});
    item->SetAnchorMin({0, 1});
    item->SetAnchorMax({0, 1});
    item->SetPivot({0, 1});
    // x is the item's centre, but y is half a height above its top edge; the y formula in
    // NearestPass counts on that.
    itemCentres.push_back(item->anchoredPosition() + engine::Vector2(w * 0.5f, itemSize.y * 0.5f));
  }
  if (scaleEnabled) UpdateItemScales();
  initialised = true;
  nearestIndex = 0;
  currentPage = 0;
}

void SnapScrollView::Update() {
  if (!initialised || !content) return;
  if (state == SnapState::WaitingForSlowDown) {
    if (IsSlow()) SnapToNearest();
  } else if (state == SnapState::MovingToTarget) {
    MoveToTarget();
  }
  if (content->hasChanged()) {
    if (scaleEnabled) {
      UpdateItemScales();
    } else {
      UpdateNearest();
    }
  }
}

bool SnapScrollView::IsSlow() const {
  const float vx = scrollRect ? scrollRect->velocity().x : 0;
  return vx > -kSlowSpeed && vx < kSlowSpeed;
}

void SnapScrollView::OnBeginDrag(engine::PointerEventData&) {
  // A view without items reports nothing, not even drags.
  if (!initialised) return;
  // A listener's fault is logged and stays there, so the view's own steps still happen.
  if (onDragStarted) engine::Contain("onDragStarted", gameObject(), {}, [this] { onDragStarted(); });
  isDragging = true;
  // A snap under way is dropped where it stands; the scroll view takes over.
  if (state != SnapState::Idle) state = SnapState::Idle;
}

void SnapScrollView::OnDrag(engine::PointerEventData&) {}

void SnapScrollView::OnEndDrag(engine::PointerEventData&) { ReleaseDrag(); }

void SnapScrollView::ReleaseDrag() {
  if (snapEnabled && !items.empty()) state = SnapState::WaitingForSlowDown;
}

void SnapScrollView::SetPage(int index) {
  if (items.empty() || !content) return;
  const int last = static_cast<int>(items.size()) - 1;
  index = index < 0 ? 0 : index > last ? last : index;
  currentPage = index;
  // The same place a snap to that item ends at.
  content->SetAnchoredPosition({0 - static_cast<float>(index) * (itemSize.x + spacing), content->anchoredPosition().y});
}

void SnapScrollView::SnapIfSlow() {
  if (IsSlow()) SnapToNearest();
}

void SnapScrollView::SnapToNearest() {
  if (!initialised || !content) return;
  state = SnapState::MovingToTarget;
  if (scrollRect) scrollRect->StopMovement();
  const float c = std::fabs(content->anchoredPosition().x) + halfViewSize.x;
  float best = kFarAway;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const engine::RectTransform* item = items[i].get();
    if (!item || !item->gameObject()->activeSelf()) continue;
    // In Start's example row, content at -150 puts the centre at 350; the differences are 150, 30
    // and -90, so item 1 wins and the target is -120.
    const float diff = c - itemCentres[i].x;
    if (std::fabs(best) > std::fabs(diff)) {
      best = diff;
      snapTarget.x = -(itemCentres[i].x - halfViewSize.x);
    }
  }
  snapTarget.y = content->anchoredPosition().y;
}

void SnapScrollView::MoveToTarget() {
  if (!initialised || !content) return;
  const engine::Vector2 p = content->anchoredPosition();
  // Each step covers a share of what is left, so without this landing the content would only creep
  // up on the target. Called while Idle, it lands without a report.
  if (std::fabs(p.x - snapTarget.x) < kArriveDistance) {
    content->SetAnchoredPosition(snapTarget);
    if (state != SnapState::Idle) CompleteSnap();
    return;
  }
  const float t = engine::Mathf::Clamp01(lerpFactor);
  content->SetAnchoredPosition(p + (snapTarget - p) * t);
}

void SnapScrollView::CompleteSnap() {
  if (scrollRect) scrollRect->StopMovement();
  // Idle is set before the listener runs, so a FinishSnap called from it returns at once instead
  // of completing the same snap again.
  state = SnapState::Idle;
  if (scaleEnabled) UpdateItemScales();
  // During the call currentPage still holds the previous page; the new one is the argument.
  if (onPageChanged) engine::Contain("onPageChanged", gameObject(), {}, [this] { onPageChanged(nearestIndex); });
  currentPage = nearestIndex;
  isDragging = false;
}

void SnapScrollView::FinishSnap() {
  if (state == SnapState::Idle) return;
  CompleteSnap();
}

// Leaves the content where it stands, with no report and without stopping the scroll view.
void SnapScrollView::CancelSnap() {
  if (state != SnapState::Idle) state = SnapState::Idle;
}

void SnapScrollView::UpdateItemScales() { NearestPass(true); }

void SnapScrollView::UpdateNearest() { NearestPass(false); }

// Items further off than half the viewport plus one item width are passed over and keep the scale
// they had. If none is in reach, candidateIndex keeps its last value.
void SnapScrollView::NearestPass(bool scale) {
  if (!content) return;
  const float w = itemSize.x;
  minDistance = kFarAway;
  viewCentre = std::fabs(content->anchoredPosition().x) + halfViewSize.x;
  for (std::size_t i = 0; i < items.size(); ++i) {
    engine::RectTransform* item = items[i].get();
    if (!item || !item->gameObject()->activeSelf()) continue;
    const float d = std::fabs(viewCentre - itemCentres[i].x);
    lastDistance = d;
    // Written so that a distance that is not a number fails it too.
    if (!(d <= w + halfViewSize.x)) continue;
    if (scale) {
      // A viewport of no width: the item at the centre keeps full size, any other is as far as the curve goes.
      const float along = halfViewSize.x > 0 ? d / halfViewSize.x : d > 0 ? kFarAway : 0.0f;
      const float s = scaleCurve.Evaluate(along);
      lastScale = {s, s, 1};
      item->SetLocalScale(lastScale);
      // The pivot is the top left corner, so a shrunken item is shifted to stay centred in its
      // slot: at a scale of 0.5, a 100 by 80 item with its centre at 320 goes to (295, -20).
      lastItemPosition = {itemCentres[i].x - (w * 0.5f) * s, (s * 0.5f - 1) * itemSize.y + itemCentres[i].y};
      item->SetAnchoredPosition(lastItemPosition);
    }
    if (minDistance > d) {
      minDistance = d;
      candidateIndex = static_cast<int>(i);
    }
  }
  if (candidateIndex != nearestIndex) {
    nearestIndex = candidateIndex;
    if (onNearestChanged) {
      engine::Contain("onNearestChanged", gameObject(), {}, [this] { onNearestChanged(nearestIndex); });
    }
  }
}

void SnapScrollView::Configure(engine::SettingsReader& s) {
  MonoBehaviour::Configure(s);
  // Start works the spacing into the item positions, while SetPage reads it on each call, so it
  // has to be settled before Start.
  spacing = s.Float("spacing", spacing);
  snapEnabled = s.Bool("snapEnabled", snapEnabled);
  scaleEnabled = s.Bool("scaleEnabled", scaleEnabled);
  scaleCurve = s.Curve("scaleCurve", scaleCurve);
}

}  // namespace game

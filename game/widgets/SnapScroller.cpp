/*
 * Awake finds the scroll view and reads the column step from the grid. The first drag works out
 * minX; the end of a drag chooses a slot, and GlideTo hands a move routine to a coroutine, which
 * steps it until MoveNext returns false. StopGlide comes before a new drag, a new glide and
 * Release, so that an old glide does not go on placing the content.
 */
#include "game/widgets/SnapScroller.h"

#include <cmath>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Time.h"
#include "engine/ui/LayoutGroup.h"
#include "game/GameConstants.h"

namespace game {

SnapScrollerMoveRoutine::SnapScrollerMoveRoutine(float fromX, float toX, SnapScroller* ownerScroller)
    : from(fromX), to(toX), owner(ownerScroller) {}

bool SnapScrollerMoveRoutine::MoveNext() {
  SnapScroller* o = owner.get();
  engine::RectTransform* content = o ? o->content.get() : nullptr;
  if (!content) return false;
  // The duration is worked out at the first step, not at construction, so it uses the glide speed
  // in force when the glide starts: 300 units at 3000 take 0.1 seconds.
  if (!started_) {
    started_ = true;
    elapsed = 0;
    // A speed that is not positive jumps to the end.
    duration = o->glideSpeed > 0 ? std::fabs(from - to) / o->glideSpeed : 0;
  }
  engine::Vector3 p = content->localPosition();
  // The time is added after the position is set, so the first step writes the start position
  // itself; a zero duration goes straight to the landing below.
  if (elapsed < duration) {
    const float t = engine::Mathf::Clamp01(elapsed / duration);
    p.x = (to - from) * t + from;
    content->SetLocalPosition(p);
    elapsed += engine::Time::deltaTime();
    return true;
  }
  p.x = to;
  content->SetLocalPosition(p);
  if (o->scrollRect) o->scrollRect->StopMovement();
  return false;
}

void SnapScroller::Awake() { Initialise(); }

void SnapScroller::OnDestroy() { Release(); }

void SnapScroller::Initialise() {
  minX = 0;
  gridMissingLogged_ = false;
  scrollRect = GetComponent<engine::ScrollRect>();
  content = scrollRect ? scrollRect->content : nullptr;
  const auto* grid = content ? content->gameObject()->GetComponent<engine::GridLayoutGroup>() : nullptr;
  if (grid) {
    firstCentre = static_cast<float>(grid->padding.left) + grid->cellSize.x * 0.5f;
    step = grid->cellSize.x + grid->spacing.x;
  }
  // A missing grid is reported at the first drag; the slot walk needs a positive step.
  usable_ = scrollRect && content && grid && step > 0;
  if (!scrollRect || !content || (grid && !(step > 0))) engine::Debug::LogError(GameConstants::SnapScrollerSetupError);
}

void SnapScroller::Release() {
  StopGlide();
  scrollRect = nullptr;
  content = nullptr;
  usable_ = false;
}

void SnapScroller::OnBeginDrag(engine::PointerEventData&) {
  // Once it is not 0 the value is kept, so a content whose width changes later needs Initialise
  // again.
  if (minX == 0 && content) {
    const auto* grid = content->gameObject()->GetComponent<engine::GridLayoutGroup>();
    if (!grid) {
      if (!gridMissingLogged_) engine::Debug::Log(GameConstants::SnapGridMissingMessage);
      gridMissingLogged_ = true;
    } else {
      // A width of 480, right padding of 10, cells of 100 and spacing of 20 give -360, which is
      // slot 3 at a step of 120.
      minX = -(((content->sizeDelta().x - static_cast<float>(grid->padding.right)) - grid->cellSize.x) -
               grid->spacing.x * 0.5f);
    }
  }
  StopGlide();
}

void SnapScroller::OnEndDrag(engine::PointerEventData&) {
  if (!usable_ || !content || !scrollRect) return;
  const float x = content->localPosition().x;
  if (!(x < 0)) return;
  movedLeft = scrollRect->velocity().x < 0;
  const float target = ChooseSlot(x);
  StopGlide();
  GlideTo(x, target);
}

float SnapScroller::ChooseSlot(float x) const {
  float target = x;
  if (x >= minX && step > 0) {
    // Slot k lies at or right of x, slot k + 1 at or left of it. The bound only
    // keeps an absurdly wide content from walking for ever.
    constexpr int kMaxSlots = 1 << 20;
    int k = 0;
    while (!(x >= SlotX(k + 1)) && k < kMaxSlots) ++k;
    // With a step of 120 and x at -170 these are -120 and -240: the nearest is -120, while
    // snapByDirection after a move to the left takes -240. A tie goes to the left slot.
    const float right = SlotX(k), left = SlotX(k + 1);
    if (snapByDirection) {
      target = movedLeft ? left : right;
    } else {
      target = std::fabs(left - x) > std::fabs(right - x) ? right : left;
    }
  }
  // Also catches an x already left of minX, for which the walk was skipped.
  if (!(target > minX)) target = minX;
  return target;
}

float SnapScroller::FindSlotX(float x) const { return ChooseSlot(x); }

void SnapScroller::GlideTo(float from, float to) {
  StopGlide();
  glide = CreateMoveRoutine(from, to);
  // The lambda's own shared pointer keeps the routine alive for the coroutine, even after glide is
  // reset.
  glideRoutine_ = StartCoroutine([routine = glide] { return routine->MoveNext(); });
}

std::shared_ptr<SnapScrollerMoveRoutine> SnapScroller::CreateMoveRoutine(float from, float to) {
  return std::make_shared<SnapScrollerMoveRoutine>(from, to, this);
}

void SnapScroller::StopGlide() {
  if (!glide) return;
  StopCoroutine(glideRoutine_);
  glideRoutine_ = {};
  glide.reset();
}

float SnapScroller::SlotX(int k) const {
  if (k <= 0) return 0;
  return -(static_cast<float>(k) * step + firstCentre) + firstCentre;
}

void SnapScroller::Configure(engine::SettingsReader& s) {
  MonoBehaviour::Configure(s);
  glideSpeed = s.Float("glideSpeed", glideSpeed);
  snapByDirection = s.Bool("snapByDirection", snapByDirection);
}

}  // namespace game

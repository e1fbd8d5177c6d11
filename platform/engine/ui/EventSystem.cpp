/*
 * Turns the mouse state of each frame into UI events. Process casts one ray at the mouse position,
 * then runs ProcessPress and ProcessDrag for each button with that shared hit, and sends the
 * scroll last. The ray goes through Walk, which visits the root canvases from the top down and
 * lets a Walker search each tree. What must survive between frames, such as press target, drag
 * target and click count, lives in the State's pointer data. Handlers can destroy objects or this
 * component at any call, so targets are held as Ref and checked again after handlers have run.
 */
#include "engine/ui/EventSystem.h"

#include <cmath>
#include <typeinfo>

#include "engine/Input.h"
#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIFrame.h"

namespace engine {
namespace {
// Compared with the time between two presses, not between releases.
constexpr float kDoubleClickTime = 0.3f;

// Kept in order of enabling; current() answers the front entry.
std::vector<Ref<EventSystem>>& Enabled() {
  static std::vector<Ref<EventSystem>> list;
  return list;
}

// Walks a canvas from the topmost drawn object down (children last to first,
// then the object itself), carrying each object's local-to-window matrix.
class Walker {
 public:
  Walker(Vector2 point, int sortingOrder, std::vector<RaycastResult>* all)
      : point_(point), sortingOrder_(sortingOrder), all_(all) {}

  void Visit(Transform* t, const Matrix4x4& toScreen) {
    GameObject* go = t->gameObject();
    Graphic* graphic = nullptr;
    const RectMask2D* mask = nullptr;
    // The transform always comes first; skipping it saves three failing casts an object.
    const auto& components = go->components();
    for (std::size_t i = 1; i < components.size(); ++i) {
      Component* raw = components[i].get();
      if (auto* g = dynamic_cast<Graphic*>(raw)) {
        // The first graphic on an object is the one that can be hit; further ones are ignored.
        if (!graphic) graphic = g;
      } else if (auto* m = dynamic_cast<const RectMask2D*>(raw)) {
        if (m->enabled()) mask = m;
      } else if (auto* cv = dynamic_cast<const Canvas*>(raw)) {
        if (!cv->enabled()) return;  // a disabled canvas hides its whole tree
      }
    }
    Vector2 local;
    const bool mapped = detail::WindowToLocal(toScreen, point_, local);
    // Tested before the children, so a mask cuts off the whole subtree as well as its own graphic.
    // Without a mask, an unmapped point still lets the children be visited, as each is mapped by
    // its own matrix.
    if (mask && (!mapped || !mask->localClipRect().Contains(local))) return;
    // Later siblings are drawn over earlier ones and children over their parent, so the first hit
    // in this order is the topmost.
    for (int i = t->childCount() - 1; i >= 0; --i) {
      Transform* child = t->GetChild(i);
      // activeSelf is enough, since the walk only comes down through active parents.
      if (!child->gameObject()->activeSelf()) continue;
      Visit(child, toScreen * child->localMatrix());
      if (done_) return;
    }
    if (!graphic || !graphic->enabled() || !graphic->raycastTarget || !mapped) return;
    // RectTransform is final: an exact type test is enough, and far cheaper than a cast.
    if (typeid(*t) != typeid(RectTransform)) return;
    if (!static_cast<const RectTransform*>(t)->rect().Contains(local)) return;
    RaycastResult hit;
    hit.gameObject = go;
    hit.graphic = graphic;
    hit.screenPosition = point_;
    hit.sortingOrder = sortingOrder_;
    // When collecting, done_ stays false and the walk goes on through everything below; otherwise
    // the first hit unwinds the whole recursion.
    if (all_) {
      all_->push_back(hit);
    } else {
      first_ = hit;
      done_ = true;
    }
  }

  bool done() const { return done_; }
  const RaycastResult& first() const { return first_; }

 private:
  Vector2 point_;
  int sortingOrder_;
  std::vector<RaycastResult>* all_;
  RaycastResult first_;
  bool done_ = false;
};

// Top canvas first; stops at the first hit when all is null.
bool Walk(Vector2 point, std::vector<RaycastResult>* all, RaycastResult* first) {
  // The list runs from bottom to top, so it is read backwards.
  const std::vector<Canvas*>& canvases = Canvas::RootCanvasesInDrawOrder();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* c = *it;
    if (!c->isScreenSpace()) continue;
    Walker w(point, c->sortingOrder(), all);
    w.Visit(c->transform(), c->canvasToScreenMatrix());
    if (w.done()) {
      *first = w.first();
      return true;
    }
  }
  // Reached without a first hit: false in single-hit mode, and when collecting, whether anything
  // was found.
  return all && !all->empty();
}
}  // namespace

bool ExecuteEvents::ShouldSend(const Component* c) {
  // Components that are not Behaviours have no enabled state, so they receive events whenever they
  // are present.
  if (const auto* b = dynamic_cast<const Behaviour*>(c)) return b->isActiveAndEnabled();
  return true;
}

EventSystem* EventSystem::current() {
  auto& list = Enabled();
  std::erase_if(list, [](const Ref<EventSystem>& e) { return !e; });
  return list.empty() ? nullptr : list.front().get();
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) {
  results.clear();
  Walk(screenPoint, &results, nullptr);
}

bool EventSystem::Raycast(Vector2 screenPoint, RaycastResult& result) {
  // Cleared first so that a miss does not leave an earlier hit in result.
  result = {};
  return Walk(screenPoint, nullptr, &result);
}

bool EventSystem::IsPointerOverGameObject() const { return state_->pointers[0].pointerCurrentRaycast.isValid(); }

void EventSystem::Process() {
  // This copy keeps the frame's State alive when OnDisable puts a new one in state_. The threshold
  // is read once too, so a handler that changes it affects the next frame, not the remaining
  // buttons.
  const std::shared_ptr<State> state = state_;
  const int threshold = pixelDragThreshold;
  const Vector2 position = Input::mousePosition().xy();
  // With no earlier position the delta is zero, so the first frame does not count as a jump from
  // the origin.
  const Vector2 delta = state->hasLastPosition ? position - state->lastPosition : Vector2{};
  state->lastPosition = position;
  state->hasLastPosition = true;

  RaycastResult hit;
  Raycast(position, hit);
  Ref<EventSystem> self(this);
  for (int b = 0; b < static_cast<int>(state->pointers.size()); ++b) {
    PointerEventData& e = state->pointers[static_cast<std::size_t>(b)];
    e.button = static_cast<PointerEventData::InputButton>(b);
    e.position = position;
    e.delta = delta;
    e.scrollDelta = {};
    e.pointerCurrentRaycast = hit;
    // hit.gameObject reads as null once a handler has destroyed it.
    ProcessPress(e, Input::GetMouseButtonDown(b), Input::GetMouseButtonUp(b), hit.gameObject.get());
    // self is tested first, because isActiveAndEnabled must not be called on a destroyed
    // component. A handler that disables the event system ends the frame here, without the
    // remaining buttons or the scroll.
    if (!self || !isActiveAndEnabled()) return;
    ProcessDrag(e, threshold);
    if (!self || !isActiveAndEnabled()) return;
  }

  const Vector2 scroll = Input::mouseScrollDelta();
  if (scroll.sqrMagnitude() > 0) {
    // Scroll travels in the first button's event data, whether or not that button is pressed.
    PointerEventData& e = state->pointers[0];
    e.scrollDelta = scroll;
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hit.gameObject.get(), e, &IScrollHandler::OnScroll);
  }
}

// Both flags can be set in one frame; the press is then handled in full before the release, so a
// quick click is not lost.
void EventSystem::ProcessPress(PointerEventData& e, bool pressed, bool released, GameObject* over) {
  Ref<GameObject> overRef(over);
  if (pressed) {
    e.eligibleForClick = true;
    e.delta = {};
    e.dragging = false;
    e.useDragThreshold = true;
    e.pressPosition = e.position;
    e.pointerPressRaycast = e.pointerCurrentRaycast;

    // The object whose OnPointerDown ran becomes the press target. If there is none, the nearest
    // click handler does, so an object that only implements clicks can still be clicked.
    Ref<GameObject> pressTarget =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(overRef.get(), e, &IPointerDownHandler::OnPointerDown);
    if (!pressTarget) pressTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(overRef.get());

    const float now = Time::time();
    // Presses on one target at times 1.0, 1.2 and 1.4 count 1, 2 and 3, as each press restarts the
    // interval; the next at 1.8 is 0.4 later and counts 1 again.
    if (pressTarget && pressTarget == e.lastPress && now - e.clickTime < kDoubleClickTime) {
      ++e.clickCount;
    } else {
      e.clickCount = 1;
    }
    e.clickTime = now;

    // Stored after OnPointerDown has run, so that handler still sees the previous values in these
    // fields.
    e.pointerPress = pressTarget;
    e.rawPointerPress = overRef;
    // Looked up separately from the press target, so a press on a child can drag an ancestor.
    e.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(overRef.get());
    if (e.pointerDrag) {
      ExecuteEvents::Execute<IInitializePotentialDragHandler>(e.pointerDrag.get(), e,
                                                              &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
  }
  if (released) {
    ExecuteEvents::Execute<IPointerUpHandler>(e.pointerPress.get(), e, &IPointerUpHandler::OnPointerUp);
    // Looked up after OnPointerUp, so a target that this handler destroyed or disabled gets no
    // click. Releasing over a child still clicks if the search upwards ends at the press target.
    GameObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(overRef.get());
    if (e.pointerPress && e.pointerPress.get() == clickTarget && e.eligibleForClick) {
      ExecuteEvents::Execute<IPointerClickHandler>(e.pointerPress.get(), e, &IPointerClickHandler::OnPointerClick);
    }
    e.eligibleForClick = false;
    // Remembered for the next press's click count. It is null when a drag took the press away, so
    // counting then starts again at 1.
    e.lastPress = e.pointerPress;
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
    // OnEndDrag runs only if the drag really began, and before the fields are cleared, so the
    // handler can still read them.
    if (e.pointerDrag && e.dragging) {
      ExecuteEvents::Execute<IEndDragHandler>(e.pointerDrag.get(), e, &IEndDragHandler::OnEndDrag);
    }
    e.dragging = false;
    e.pointerDrag = nullptr;
  }
}

void EventSystem::ProcessDrag(PointerEventData& e, int pixelThreshold) {
  if (!e.IsPointerMoving() || !e.pointerDrag) return;
  if (!e.dragging) {
    const float threshold = static_cast<float>(pixelThreshold);
    // Squared lengths avoid a square root. With a threshold of 10, a move of (6, 7) gives 85 < 100
    // and waits, while (6, 8) gives 100 and begins the drag. A handler that clears
    // useDragThreshold lets the first movement begin it.
    if (e.useDragThreshold && (e.pressPosition - e.position).sqrMagnitude() < threshold * threshold) return;
    ExecuteEvents::Execute<IBeginDragHandler>(e.pointerDrag.get(), e, &IBeginDragHandler::OnBeginDrag);
    e.dragging = true;
  }
  // Once dragging, the press is over: no click, and a press target other than
  // the drag target hears its pointer up now.
  e.eligibleForClick = false;
  if (e.pointerPress && !(e.pointerPress == e.pointerDrag)) {
    // The press is taken out of the event data before the handler runs, so the later release does
    // not send a second pointer up.
    Ref<GameObject> press = e.pointerPress;
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
    ExecuteEvents::Execute<IPointerUpHandler>(press.get(), e, &IPointerUpHandler::OnPointerUp);
  }
  // Checked again because the handlers above may have destroyed the target. The first OnDrag
  // follows OnBeginDrag in the same frame.
  if (e.pointerDrag) ExecuteEvents::Execute<IDragHandler>(e.pointerDrag.get(), e, &IDragHandler::OnDrag);
}

void EventSystem::Configure(SettingsReader& s) {
  MonoBehaviour::Configure(s);
  pixelDragThreshold = s.Int("pixelDragThreshold", pixelDragThreshold);
}

void EventSystem::OnEnable() {
  Enabled().emplace_back(this);
}

void EventSystem::OnDisable() {
  Ref<EventSystem> self(this);
  std::erase_if(Enabled(), [&](const Ref<EventSystem>& e) { return e == self || !e; });
  // Presses and drags in progress are forgotten, not finished.
  state_ = std::make_shared<State>();
}

}  // namespace engine

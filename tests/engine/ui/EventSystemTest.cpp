/*
 * Drives scripted pointer input through the event system and checks which objects are hit and
 * which handlers hear the result. Recorder components append short strings to a log owned by the
 * fixture, so one comparison covers both who was called and in what order. Tests build images on
 * the canvas, queue moves, presses and releases for coming frames, then step the loop, and nothing
 * is delivered until those frames run. Positions given to Px are canvas units and its result is in
 * screen pixels, at two units to the pixel here.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "UITest.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace {
// Records every pointer event it receives, tagged with its name.
class Recorder : public MonoBehaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IScrollHandler {
 public:
  // May stay null: Add then drops the event, so a Recorder can be attached before it is wired up.
  std::vector<std::string>* log = nullptr;
  std::string tag;
  void Add(const std::string& what) {
    if (log) log->push_back(tag + ":" + what);
  }
  void OnPointerDown(PointerEventData&) override { Add("down"); }
  void OnPointerUp(PointerEventData&) override { Add("up"); }
  void OnPointerClick(PointerEventData&) override { Add("click"); }
  void OnBeginDrag(PointerEventData&) override { Add("begin"); }
  void OnDrag(PointerEventData&) override { Add("drag"); }
  void OnEndDrag(PointerEventData&) override { Add("end"); }
  // The wheel delta is cut to a whole number to keep the text easy to compare: a delta of 2 is
  // logged as "scroll 2".
  void OnScroll(PointerEventData& e) override { Add("scroll " + std::to_string(static_cast<int>(e.scrollDelta.y))); }
};

// Only presses and releases.
class PressRecorder : public MonoBehaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  // Must be set before the first press, because the handlers below use it without a null check.
  std::vector<std::string>* log = nullptr;
  void OnPointerDown(PointerEventData&) override { log->push_back("button:down"); }
  void OnPointerUp(PointerEventData&) override { log->push_back("button:up"); }
};

// Only clicks.
class ClickOnly : public MonoBehaviour, public IPointerClickHandler {
 public:
  // Having no down handler matters as much as the count: a press that finds no down handler falls
  // back to the click handler.
  int clicks = 0;
  void OnPointerClick(PointerEventData&) override { ++clicks; }
};

class EventSystemTest : public UITest {
 protected:
  // Points the new recorder at the shared log. The tag tells objects apart once their events are
  // mixed in one list.
  Recorder* Record(GameObject* go, const std::string& tag) {
    auto* r = go->AddComponent<Recorder>();
    r->log = &log;
    r->tag = tag;
    return r;
  }
  // Recorders keep a raw pointer to this vector, so it is cleared between gestures and never
  // replaced.
  std::vector<std::string> log;
};
}  // namespace

// Three equal images are stacked, with later siblings on top. The topmost one is taken out of hit
// testing in turn, so the same click reaches the middle button first, then the bottom one, then
// nothing. The values 1 and 2 also show that listeners run in the order they were added.
TEST_F(EventSystemTest, ClickGoesToTheTopmostRaycastTarget) {
  Image* bottom = MakeImage("Bottom", canvas->transform(), {400, 400});
  Image* middle = MakeImage("Middle", canvas->transform(), {400, 400});
  Image* top = MakeImage("Top", canvas->transform(), {400, 400});
  auto* bottomButton = bottom->gameObject()->AddComponent<Button>();
  auto* middleButton = middle->gameObject()->AddComponent<Button>();
  std::vector<int> calls;
  middleButton->onClick.AddListener([&] { calls.push_back(1); });
  middleButton->onClick.AddListener([&] { calls.push_back(2); });
  bottomButton->onClick.AddListener([&] { calls.push_back(9); });
  top->raycastTarget = false;  // drawn on top, but passes the pointer through

  Click({10, 10});
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));

  // Disabled graphics and inactive objects are not hit either.
  middle->SetEnabled(false);
  Click({10, 10});
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 9}));
  bottom->gameObject()->SetActive(false);
  Click({10, 10});
  EXPECT_EQ(calls.size(), 3u);
  // With the bottom object inactive, the one image left under the pointer is Top, which is not a
  // raycast target, so the pointer counts as over nothing.
  EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
}

// Canvas order is decided by sorting order before hierarchy. The back canvas is created last yet
// comes last in the hits, because -10 is below the other two.
TEST_F(EventSystemTest, HigherSortingOrderCanvasIsHitFirst) {
  Canvas* front = MakeCanvas("Front", 10);  // later in the hierarchy too
  Canvas* back = MakeCanvas("Back", -10);
  Image* a = MakeImage("A", canvas->transform(), {200, 200});
  Image* f = MakeImage("F", front->transform(), {200, 200});
  Image* b = MakeImage("B", back->transform(), {200, 200});
  std::vector<RaycastResult> hits;
  EventSystem::RaycastAll(Px({0, 0}), hits);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].gameObject.get(), f->gameObject());
  EXPECT_EQ(hits[1].gameObject.get(), a->gameObject());
  EXPECT_EQ(hits[2].gameObject.get(), b->gameObject());
  EXPECT_EQ(hits[0].sortingOrder, 10);

  // Changing the order at run time must affect the next raycast: at -20 the front canvas falls
  // behind the back one at -10, which leaves A first.
  front->SetSortingOrder(-20);
  RaycastResult first;
  ASSERT_TRUE(EventSystem::Raycast(Px({0, 0}), first));
  EXPECT_EQ(first.gameObject.get(), a->gameObject());
  // Within a canvas a child is above its parent, a later sibling above an earlier one.
  Image* child = MakeImage("Child", b->transform(), {50, 50});
  Image* a2 = MakeImage("A2", canvas->transform(), {50, 50});
  Image* grandchild = MakeImage("Grandchild", a->transform(), {50, 50});
  // The vector still holds the three earlier hits. Six entries are expected in exact order, so
  // RaycastAll has to replace the contents and not append to them.
  EventSystem::RaycastAll(Px({0, 0}), hits);
  std::vector<GameObject*> order;
  for (const auto& h : hits) order.push_back(h.gameObject.get());
  // Reading from the front: A2 is a later sibling than A, so it beats A and also A's child.
  // Grandchild beats its parent A. Then come the canvases at -10 and -20.
  EXPECT_EQ(order, (std::vector<GameObject*>{a2->gameObject(), grandchild->gameObject(), a->gameObject(),
                                             child->gameObject(), b->gameObject(), f->gameObject()}));
  // Outside every rectangle nothing is hit.
  EXPECT_FALSE(EventSystem::Raycast(Px({500, 500}), first));
}

// The leaf is what the raycast hits, but it has no handlers, so each kind of event looks for its
// own handler further up. That lets the press and the click of one gesture end at different
// objects, and a click is sent only when both agree.
TEST_F(EventSystemTest, EventsGoToTheFirstHandlingAncestor) {
  RectTransform* outer = MakeRect("Outer", canvas->transform(), {600, 600});
  RectTransform* inner = MakeRect("Inner", outer, {600, 600});
  Image* leaf = MakeImage("Leaf", inner, {100, 100});
  Record(outer->gameObject(), "outer");
  auto* clicks = inner->gameObject()->AddComponent<ClickOnly>();
  Click({0, 0});
  // The down and up go up to the outer handler, the click stops at the inner one.
  EXPECT_EQ(log, (std::vector<std::string>{"outer:down", "outer:up"}));
  EXPECT_EQ(clicks->clicks, 0);  // the press went to outer, so the click has no press target
  log.clear();
  // A disabled component does not count as a handler, so the search for a down handler now finds
  // none on the way up.
  outer->gameObject()->GetComponent<Recorder>()->SetEnabled(false);
  Click({0, 0});
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(clicks->clicks, 1);  // no down handler: the click handler takes the press
  (void)leaf;
}

TEST_F(EventSystemTest, ClickNeedsTheReleaseOverThePressedObject) {
  Image* a = MakeImage("A", canvas->transform(), {200, 200}, {-300, 0});
  Image* b = MakeImage("B", canvas->transform(), {200, 200}, {300, 0});
  // Placed at (60, 60) inside A, which is centred at (-300, 0), so its centre is at (-240, 60) on
  // the canvas. That is the point where the second gesture lets go.
  Image* aChild = MakeImage("AChild", a->transform(), {50, 50}, {60, 60});
  auto* ca = a->gameObject()->AddComponent<ClickOnly>();
  auto* cb = b->gameObject()->AddComponent<ClickOnly>();
  const int f = ScriptedInput::NextFrame();
  // Press on A, release on B: nobody clicks. (Far apart, so it drags nothing: no drag handlers.)
  input->MoveAt(f, Px({-300, 0})).PressAt(f).MoveAt(f + 1, Px({300, 0})).ReleaseAt(f + 1);
  // Press on A, release over A's child: A clicks.
  input->MoveAt(f + 2, Px({-300, 0})).PressAt(f + 2).MoveAt(f + 3, Px({-240, 60})).ReleaseAt(f + 3);
  // Both gestures were queued up front over frames f to f + 3, so four steps play them back to
  // back. The counts therefore cover the pair: one click for A from the second gesture.
  ScriptedInput::Step(4);
  EXPECT_EQ(ca->clicks, 1);
  EXPECT_EQ(cb->clicks, 0);
  (void)aChild;
}

// The drag threshold is 10 pixels, measured from the press position and reached at exactly 10.
// With 10 pixels the first move covers 5 and stays quiet, and the second begins the drag. With 40
// the first move already covers 20, so a second drag event follows. Once a drag has begun the
// release gives up and end, without a click.
TEST_F(EventSystemTest, ShortMovesClickLongerMovesDrag) {
  // Press, move half the distance, then the rest, release.
  struct Case {
    float pixels;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {0, {"down", "up", "click"}},
      {9.9f, {"down", "up", "click"}},
      {10, {"down", "begin", "drag", "up", "end"}},          // the threshold is reached at the second move
      {40, {"down", "begin", "drag", "drag", "up", "end"}},  // already at the first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pixels);
    // The fixture was already set up for the test itself, so each case resets the engine and
    // builds the scene again. This keeps the images and pointer state of one case out of the next.
    ResetEngine();
    SetUp();
    Image* item = MakeImage("Item", canvas->transform(), {400, 400});
    Record(item->gameObject(), "item");
    const Vector2 from = Px({0, 0});
    const int f = ScriptedInput::NextFrame();
    input->MoveAt(f, from).PressAt(f);
    // The offsets are added after Px has converted the start point, so they are screen pixels, the
    // unit in which the threshold is measured.
    input->MoveAt(f + 1, {from.x + c.pixels * 0.5f, from.y});
    input->MoveAt(f + 2, {from.x + c.pixels, from.y});
    input->ReleaseAt(f + 3);
    ScriptedInput::Step(4);
    std::vector<std::string> want;
    for (const auto& e : c.events) want.push_back("item:" + e);
    EXPECT_EQ(log, want);
    // The log belongs to the fixture object and survives the reset, so it has to be emptied by
    // hand.
    log.clear();
  }
}

TEST_F(EventSystemTest, DragThroughAButtonCancelsItsPressAndClick) {
  // A scroll view with a button inside: dragging from the button scrolls and does not click.
  RectTransform* view = MakeRect("View", canvas->transform(), {800, 400});
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  RectTransform* content = MakeRect("Content", view, {2000, 400});
  scroll->content = content;
  Image* buttonImage = MakeImage("Button", content, {200, 200});
  auto* button = buttonImage->gameObject()->AddComponent<Button>();
  buttonImage->gameObject()->AddComponent<PressRecorder>()->log = &log;
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  // The press lands on the button, which handles no drags, so the drag goes to the scroll view
  // above it. The 100 units are 50 pixels, well past the threshold. Six frames hold the press,
  // four moves and the release.
  input->DragAt(ScriptedInput::NextFrame(), Px({0, 0}), Px({-100, 0}), 4);
  ScriptedInput::Step(6);
  EXPECT_EQ(clicks, 0);
  // The press heard its release as soon as the drag began, once.
  EXPECT_EQ(log, (std::vector<std::string>{"button:down", "button:up"}));
  // A loose bound on purpose of direction and rough distance: the content must have gone left by
  // more than half of the pointer's 100 units, with no exact resting place required.
  EXPECT_LT(content->anchoredPosition().x, -50);
}

TEST_F(EventSystemTest, ComponentsBesideAScrollViewHearItsDragAndScroll) {
  RectTransform* view = MakeRect("View", canvas->transform(), {800, 400});
  view->gameObject()->AddComponent<Image>();
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->content = MakeRect("Content", view, {2000, 400});
  scroll->vertical = false;
  // The recorder sits on the same object as the ScrollRect and handles the same events. Handling
  // by one component must not keep them from the other.
  Record(view->gameObject(), "beside");
  MakeImage("Item", scroll->content.get(), {100, 100});  // hit first; handlers are found above it

  const int f = ScriptedInput::NextFrame();
  input->WheelAt(f, {0, 2}).MoveAt(f, Px({0, 0}));
  // Starts one frame after the wheel, so scrolling is logged before the press. Two moves of 50
  // pixels each pass the threshold, which gives one begin and two drags.
  input->DragAt(f + 1, Px({0, 0}), Px({-200, 0}), 2);
  ScriptedInput::Step(5);
  EXPECT_EQ(log, (std::vector<std::string>{"beside:scroll 2", "beside:down", "beside:begin", "beside:drag",
                                           "beside:drag", "beside:up", "beside:end"}));
  // The scroll view moved too: by the wheel (sensitivity 1, y up shows the right: content left) and the drag.
  EXPECT_LT(scroll->content->anchoredPosition().x, -100);
}

// The viewport covers 200 units either side of the centre, while Outside sits at x = 600. Its own
// rectangle contains the pointer there, but the mask removes it from hit testing, so the image
// beneath is hit. Disabling the mask at the end makes Outside the hit again.
TEST_F(EventSystemTest, MaskedOutPartsAreNotHit) {
  RectTransform* viewport = MakeRect("Viewport", canvas->transform(), {400, 400});
  viewport->gameObject()->AddComponent<RectMask2D>();
  Image* inside = MakeImage("Inside", viewport, {100, 100});
  Image* outside = MakeImage("Outside", viewport, {100, 100}, {600, 0});
  Image* under = MakeImage("Under", canvas->transform(), {100, 100}, {600, 0});
  under->transform()->SetAsFirstSibling();  // drawn below the viewport
  RaycastResult hit;
  ASSERT_TRUE(EventSystem::Raycast(Px({0, 0}), hit));
  EXPECT_EQ(hit.gameObject.get(), inside->gameObject());
  ASSERT_TRUE(EventSystem::Raycast(Px({600, 0}), hit));
  EXPECT_EQ(hit.gameObject.get(), under->gameObject());

  Rect clip;
  ASSERT_TRUE(RectMask2D::GetScreenClipRect(outside->transform(), clip));
  // The clip rectangle is in screen pixels. The 400-unit viewport is 200 pixels wide around the
  // screen centre (960, 540), so its corner is at 960 - 100 = 860 and 540 - 100 = 440.
  EXPECT_EQ(clip, Rect(860, 440, 200, 200));
  // Under has no mask among its ancestors, so there is no clip rectangle to report and the call
  // returns false.
  EXPECT_FALSE(RectMask2D::GetScreenClipRect(under->transform(), clip));
  viewport->gameObject()->GetComponent<RectMask2D>()->SetEnabled(false);
  ASSERT_TRUE(EventSystem::Raycast(Px({600, 0}), hit));
  EXPECT_EQ(hit.gameObject.get(), outside->gameObject());
}

// A full-screen button takes the click while a hook polls the same mouse button during Update.
// Handling by the UI must not use up the state that polling reads.
TEST_F(EventSystemTest, PollingSeesClicksThatTheUIAlsoHandles) {
  Image* cover = MakeImage("Cover", canvas->transform(), {4000, 3000});
  auto* button = cover->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  bool polledDown = false, polledUp = false;
  const int hook = PlayerLoop::AddHook(FrameStage::Update, [&] {
    // Down and up may be seen in different frames, so the results are accumulated and not
    // overwritten by a later frame.
    polledDown |= Input::GetMouseButtonDown(0);
    polledUp |= Input::GetMouseButtonUp(0);
  });
  Click({0, 0});
  // The hook refers to local variables, so it must be gone before the test returns.
  PlayerLoop::RemoveHook(hook);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(polledDown);
  EXPECT_TRUE(polledUp);
}

TEST_F(EventSystemTest, OnlyTheLeftButtonClicksAButton) {
  Image* img = MakeImage("B", canvas->transform(), {200, 200});
  auto* button = img->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  // The last argument selects mouse button 1, while the polling calls for the left button use
  // index 0.
  input->ClickAt(ScriptedInput::NextFrame(), Px({0, 0}), 1);
  ScriptedInput::Step(2);
  EXPECT_EQ(clicks, 0);
  button->interactable = false;
  Click({0, 0});
  EXPECT_EQ(clicks, 0);
  button->interactable = true;
  Click({0, 0});
  EXPECT_EQ(clicks, 1);
}

// Listeners destroy first the clicked object and then the event system itself, both in the middle
// of dispatch. The Ref turns false once its object is destroyed, which makes the check possible
// without touching a dead pointer.
TEST_F(EventSystemTest, HandlersMayDestroyWhatTheyAreCalledFor) {
  Image* img = MakeImage("B", canvas->transform(), {200, 200});
  auto* button = img->gameObject()->AddComponent<Button>();
  auto* second = img->gameObject()->AddComponent<ClickOnly>();
  Ref<GameObject> go = img->gameObject();
  button->onClick.AddListener([&] { Object::DestroyImmediate(go.get()); });
  Click({0, 0});
  EXPECT_FALSE(go);  // and the second click handler on the dead object was skipped
  (void)second;

  // An event system destroyed by a handler stops processing the frame.
  Image* other = MakeImage("C", canvas->transform(), {200, 200});
  auto* b2 = other->gameObject()->AddComponent<Button>();
  b2->onClick.AddListener([] { Object::DestroyImmediate(EventSystem::current()->gameObject()); });
  Click({0, 0});
  EXPECT_EQ(EventSystem::current(), nullptr);
}

TEST_F(EventSystemTest, AThrowingHandlerIsLoggedAndTheOthersStillHearTheEvent) {
  LogCapture capture;
  Image* img = MakeImage("Target", canvas->transform(), {200, 200});
  auto* button = img->gameObject()->AddComponent<Button>();
  button->onClick.AddListener([] { throw std::runtime_error("listener"); });
  // Added after the button on the same object, so it stands for the handlers that still have to
  // run once the button's listener has thrown.
  auto* after = img->gameObject()->AddComponent<ClickOnly>();
  Click({0, 0});
  EXPECT_EQ(after->clicks, 1);
  // Counted before the second click, because the listener throws again then. The message names the
  // event, the object and the exception's own text.
  EXPECT_EQ(capture.Count(LogType::Error), 1);
  EXPECT_TRUE(capture.Contains(LogType::Error, "OnPointerClick of 'Target' failed: listener"));
  // The event system goes on with the next frames.
  Click({0, 0});
  EXPECT_EQ(after->clicks, 2);
}

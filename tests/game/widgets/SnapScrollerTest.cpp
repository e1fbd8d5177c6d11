#include <cmath>
#include <string>

#include "WidgetTest.h"
#include "engine/Debug.h"
#include "engine/Prefab.h"
#include "engine/ui/LayoutGroup.h"
#include "game/GameConstants.h"
#include "game/widgets/SnapScroller.h"

namespace game::testing {
namespace {

using engine::Vector2;

// A 400-unit view over a grid of 300-unit cells 100 apart, padded 50 on each
// side: step 400, first centre 200, and with a 2400-unit content minX -2000.
class SnapScrollerTest : public WidgetTest {
 protected:
  template <class Setup>
  void Build(float contentWidth, Setup before) {
    if (scroller) {  // a fresh scene for each build
      TearDown();
      SetUp();
    }
    sv = MakeScrollView({400, 500}, contentWidth);
    grid = sv.content->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {300, 400};
    grid->spacing = {100, 0};
    grid->padding.left = 50;
    grid->padding.right = 50;
    for (int i = 0; i < 6; ++i) {
      MakeRect("Cell" + std::to_string(i), sv.content, {300, 400})->gameObject()->AddComponent<engine::Image>();
    }
    before();
    scroller = sv.view->gameObject()->AddComponent<SnapScroller>();
    Run(1);
  }
  void Build(float contentWidth = 2400) {
    Build(contentWidth, [] {});
  }
  float ContentX() const { return sv.content->localPosition().x; }
  // Runs frames until the glide has ended (at most `limit`); answers how many ran.
  int RunUntilStill(int limit = 300) {
    int n = 0;
    float last = ContentX();
    for (; n < limit; ++n) {
      Run(1);
      if (ContentX() == last && sv.scroll->velocity() == Vector2(0, 0)) break;
      last = ContentX();
    }
    return n;
  }

  ScrollView sv;
  engine::GridLayoutGroup* grid = nullptr;
  SnapScroller* scroller = nullptr;
};

TEST_F(SnapScrollerTest, InitialiseReadsTheGridAndTheFirstDragFindsTheLastSlot) {
  Build();
  EXPECT_EQ(scroller->scrollRect.get(), sv.scroll);
  EXPECT_EQ(scroller->content.get(), sv.content);
  EXPECT_EQ(scroller->firstCentre, 200);
  EXPECT_EQ(scroller->step, 400);
  EXPECT_EQ(scroller->glideSpeed, 3000);
  EXPECT_EQ(scroller->minX, 0);
  struct Slot {
    int k;
    float x;
  };
  for (const Slot s : {Slot{-2, 0}, Slot{0, 0}, Slot{1, -400}, Slot{5, -2000}}) EXPECT_EQ(scroller->SlotX(s.k), s.x);

  BeginDrag({100, 0});
  EXPECT_EQ(scroller->minX, -2000);
  // Kept from then on, until the scroller is initialised again.
  grid->padding.right = 0;
  input->ReleaseAt(engine::ScriptedInput::NextFrame());
  Run(1);
  BeginDrag({100, 0});
  EXPECT_EQ(scroller->minX, -2000);
  scroller->Initialise();
  EXPECT_EQ(scroller->minX, 0);
}

TEST_F(SnapScrollerTest, TheEndOfADragGlidesToTheNearestSlotNeverLeftOfTheLast) {
  struct Case {
    float contentWidth;
    float dragUnits;
    float target;
  };
  for (const Case c : {Case{2400, -590, -400}, Case{2400, -610, -800}, Case{2400, -600, -800},
                       Case{2400, -1290, -1200}, Case{2400, -2300, -2000}, Case{2300, -1850, -1900}}) {
    SCOPED_TRACE(::testing::Message() << c.dragUnits << " over a content of " << c.contentWidth);
    Build(c.contentWidth, [this] { sv.scroll->inertia = false; });
    DragBy({150, 0}, c.dragUnits, 20);
    ASSERT_TRUE(scroller->glide);
    if (c.dragUnits > -2000) {
      EXPECT_EQ(scroller->glide->from, c.dragUnits);  // where the drag left the content
    }
    EXPECT_EQ(scroller->glide->to, c.target);
    RunUntilStill();
    EXPECT_EQ(ContentX(), c.target);
    EXPECT_EQ(sv.scroll->velocity(), Vector2(0, 0));
    EXPECT_FALSE(scroller->movedLeft);  // no inertia: the scroll view stood still at the release
  }
}

TEST_F(SnapScrollerTest, ByDirectionTheNextSlotFollowsTheDragsLastMovement) {
  struct Case {
    const char* what;
    bool inertia;
    float startX, dragUnits;
    bool movedLeft;
    float target;
  };
  for (const Case c : {Case{"flung left", true, 0, -450, true, -800}, Case{"flung right", true, -850, 400, false, -400},
                       Case{"held still", false, 0, -450, false, -400}}) {
    SCOPED_TRACE(c.what);
    Build(2400, [&] { sv.scroll->inertia = c.inertia; });
    scroller->snapByDirection = true;
    sv.content->SetAnchoredPosition({c.startX, 0});
    DragBy({0, 0}, c.dragUnits, 8);
    ASSERT_TRUE(scroller->glide);
    EXPECT_EQ(scroller->glide->from, -450);
    EXPECT_EQ(scroller->movedLeft, c.movedLeft);
    EXPECT_EQ(scroller->glide->to, c.target);
    RunUntilStill();
    EXPECT_EQ(ContentX(), c.target);
  }
}

TEST_F(SnapScrollerTest, AGlideMovesAtConstantSpeedAndStopsTheScrollViewAtItsEnd) {
  Build(2400, [this] { sv.scroll->inertia = false; });
  // 1500 units at 3000 a second: half a second, 50 units a frame, placed at `from` at once.
  scroller->GlideTo(-500, -2000);
  EXPECT_EQ(ContentX(), -500);
  EXPECT_NEAR(scroller->glide->duration, 0.5f, 1e-6f);
  for (int k = 1; k <= 29; ++k) {
    Run(1);
    EXPECT_NEAR(ContentX(), -500 - 50.0f * static_cast<float>(k), 1e-2f) << k;
  }
  sv.scroll->SetVelocity({-900, 0});  // the scroll view's own movement goes on until the glide ends ...
  Run(2);
  EXPECT_EQ(ContentX(), -2000);
  EXPECT_EQ(sv.scroll->velocity(), Vector2(0, 0));  // ... which stops it
  EXPECT_TRUE(scroller->glide);                        // still the glide last started

  // A glide of no length ends in its first step.
  sv.scroll->SetVelocity({-800, 0});
  scroller->GlideTo(-400, -400);
  EXPECT_EQ(ContentX(), -400);
  EXPECT_EQ(sv.scroll->velocity(), Vector2(0, 0));
  EXPECT_EQ(scroller->glide->duration, 0);

  // A speed that is not positive lands at once instead of dividing by zero.
  scroller->glideSpeed = 0;
  scroller->GlideTo(-400, -1200);
  EXPECT_EQ(ContentX(), -1200);
}

TEST_F(SnapScrollerTest, ADragEndingAtOrRightOfTheStartGlidesNowhere) {
  Build();
  scroller->movedLeft = true;
  // Pulled right past the start: the scroll view springs back by itself.
  DragBy({0, 0}, 200, 8);
  EXPECT_FALSE(scroller->glide);
  EXPECT_TRUE(scroller->movedLeft);
  Run(90);
  EXPECT_NEAR(ContentX(), 0, 0.01f);

  // Out and back to exactly 0, leaving no speed to carry it on.
  sv.content->SetAnchoredPosition({0, 0});
  sv.scroll->inertia = false;
  const int f = engine::ScriptedInput::NextFrame();
  input->MoveAt(f, Px({0, 0})).PressAt(f);
  input->MoveAt(f + 1, {Px({0, 0}).x - 12, Px({0, 0}).y});
  input->MoveAt(f + 2, {Px({0, 0}).x - 112, Px({0, 0}).y});
  input->MoveAt(f + 3, {Px({0, 0}).x - 12, Px({0, 0}).y});
  input->ReleaseAt(f + 4);
  Run(5);
  EXPECT_EQ(ContentX(), 0);
  EXPECT_FALSE(scroller->glide);
  EXPECT_TRUE(scroller->movedLeft);
}

TEST_F(SnapScrollerTest, ANewDragStopsTheGlideWhereTheContentIs) {
  Build(2400, [this] { sv.scroll->inertia = false; });
  scroller->glideSpeed = 300;  // 190 units: most of a second
  DragBy({150, 0}, -1390, 20);
  ASSERT_TRUE(scroller->glide);
  EXPECT_EQ(scroller->glide->to, -1200);
  Run(3);
  BeginDrag({0, 0});
  EXPECT_FALSE(scroller->glide);
  const float x = ContentX();
  EXPECT_LT(x, -1200);
  EXPECT_GT(x, -1390);
  Run(20);
  EXPECT_EQ(ContentX(), x);
}

TEST_F(SnapScrollerTest, FindSlotXUsesTheStoredDirection) {
  Build();
  scroller->minX = -2000;
  struct Case {
    float x;
    bool byDirection, movedLeft;
    float slot;
  };
  for (const Case c : {Case{-590, false, false, -400}, Case{-600, false, true, -800}, Case{-450, true, true, -800},
                       Case{-450, true, false, -400}, Case{-2300, false, false, -2000}, Case{-1990, true, true, -2000},
                       Case{0, false, false, 0}, Case{150, false, false, 0}, Case{150, true, false, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.x << (c.byDirection ? " by direction" : "") << (c.movedLeft ? " left" : ""));
    scroller->snapByDirection = c.byDirection;
    scroller->movedLeft = c.movedLeft;
    EXPECT_EQ(scroller->FindSlotX(c.x), c.slot);
  }
  EXPECT_EQ(scroller->FindSlotX(NAN), -2000);  // no endless walk
}

TEST_F(SnapScrollerTest, SetupFaultsAreReportedOnceAndLeaveItStill) {
  {
    // No grid: the message at the first drag only, at information level, and no glide.
    engine::LogCapture log;
    Build(2400, [this] { engine::Object::DestroyImmediate(grid); });
    DragBy({0, 0}, -500, 10);
    DragBy({0, 0}, -100, 10);
    EXPECT_EQ(log.Count(engine::LogType::Log), 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, GameConstants::SnapGridMissingMessage));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    EXPECT_FALSE(scroller->glide);
  }
  {
    // A grid whose columns do not advance: the slot walk would never end.
    engine::LogCapture log;
    Build(2400, [this] { grid->cellSize = {0, 400}, grid->spacing = {0, 0}; });
    DragBy({0, 0}, -500, 10);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, GameConstants::SnapScrollerSetupError));
    EXPECT_FALSE(scroller->glide);
  }
  {
    TearDown();
    SetUp();
    engine::LogCapture log;
    auto* lone = MakeRect("Lone", canvas->transform(), {400, 400})->gameObject()->AddComponent<SnapScroller>();
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, GameConstants::SnapScrollerSetupError));
    EXPECT_FALSE(lone->scrollRect);
  }
}

TEST_F(SnapScrollerTest, GoingAwayMidGlideEndsItQuietly) {
  Build(2400, [this] { sv.scroll->inertia = false; });
  scroller->glideSpeed = 300;
  DragBy({150, 0}, -1390, 20);
  Run(2);
  sv.view->gameObject()->SetActive(false);  // coroutines stop with the object
  Run(5);
  sv.view->gameObject()->SetActive(true);
  const float x = ContentX();
  Run(5);
  EXPECT_EQ(ContentX(), x);
  DragBy({150, 0}, -10, 5);  // it still answers drags
  RunUntilStill();
  EXPECT_EQ(std::fmod(ContentX(), 400.0f), 0);

  DragBy({150, 0}, -250, 10);
  Run(2);
  engine::Object::Destroy(sv.view->gameObject());
  Run(5);
  EXPECT_EQ(engine::GameObject::Find("View"), nullptr);
}

TEST_F(SnapScrollerTest, ReadsItsSettingsFromAPrefab) {
  const char* kStrip = R"({
    "name": "Strip",
    "transform": {"type": "RectTransform", "sizeDelta": [400, 500], "pivot": [0, 1], "anchoredPosition": [-200, 250]},
    "components": [
      {"type": "Image"},
      {"type": "ScrollRect", "content": "Content", "vertical": false, "inertia": false},
      {"type": "SnapScroller", "glideSpeed": 1500, "snapByDirection": true}
    ],
    "children": [{
      "name": "Content",
      "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [2400, 0]},
      "components": [{"type": "GridLayoutGroup", "cellSize": [300, 400], "spacing": [100, 0], "padding": [50, 50, 0, 0]}]
    }]
  })";
  auto prefab = engine::Prefab::Parse(kStrip, "strip");
  ASSERT_TRUE(prefab);
  engine::GameObject* strip = prefab->Instantiate(canvas->transform());
  scroller = strip->GetComponent<SnapScroller>();
  ASSERT_TRUE(scroller);
  sv.content = scroller->content.get();
  sv.scroll = scroller->scrollRect.get();
  ASSERT_TRUE(sv.content);
  EXPECT_EQ(scroller->glideSpeed, 1500);
  EXPECT_TRUE(scroller->snapByDirection);
  EXPECT_EQ(scroller->step, 400);
  Run(1);
  DragBy({0, 0}, -500, 10);
  ASSERT_TRUE(scroller->glide);
  EXPECT_EQ(scroller->glide->to, -400);  // standing still at the release: the slot to the right
  Run(1);
  EXPECT_NEAR(scroller->glide->duration, 100.0f / 1500, 1e-6f);
  RunUntilStill();
  EXPECT_EQ(ContentX(), -400);
}

}  // namespace
}  // namespace game::testing

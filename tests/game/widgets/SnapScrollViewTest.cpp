#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "WidgetTest.h"
#include "engine/Debug.h"
#include "engine/Prefab.h"
#include "game/GameConstants.h"
#include "game/widgets/SnapScrollView.h"

namespace game::testing {
namespace {

using engine::Vector2;

// A 1000 x 400 view (half width 500) of 300 x 300 items, 20 apart by default:
// item j's centre lies at 500 + 320 j in the content, and the content x that
// centres it is -320 j.
class SnapScrollViewTest : public WidgetTest {
 protected:
  // Builds the view, in a fresh scene when one was built before; `before` runs
  // on the widget before its Start (the first frame).
  template <class Setup>
  void Build(int count, float viewWidth, Setup before) {
    if (view) {
      TearDown();
      SetUp();
    }
    items.clear();
    events.clear();
    sv = MakeScrollView({viewWidth, 400}, 100);
    for (int i = 0; i < count; ++i) {
      items.push_back(MakeRect("Item" + std::to_string(i), sv.content, {300, 300}));
      items.back()->gameObject()->AddComponent<engine::Image>();
    }
    view = sv.view->gameObject()->AddComponent<SnapScrollView>();
    view->onDragStarted = [this] { events.push_back("drag"); };
    view->onNearestChanged = [this](int i) { events.push_back("nearest " + std::to_string(i)); };
    view->onPageChanged = [this](int i) { events.push_back("page " + std::to_string(i)); };
    before(*view);
    Run(1);
  }
  void Build(int count = 5, float viewWidth = 1000) {
    Build(count, viewWidth, [](SnapScrollView&) {});
  }
  float ContentX() const { return sv.content->anchoredPosition().x; }
  // Runs frames until the view is idle again (at most `limit`); answers how many ran.
  int RunUntilIdle(int limit = 600) {
    int n = 0;
    while (view->state != SnapState::Idle && n < limit) {
      Run(1);
      ++n;
    }
    return n;
  }
  int Count(const std::string& prefix) const {
    int n = 0;
    for (const auto& e : events) n += e.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }

  ScrollView sv;
  std::vector<engine::RectTransform*> items;
  SnapScrollView* view = nullptr;
  std::vector<std::string> events;
};

TEST_F(SnapScrollViewTest, StartLaysOutOneRowWhoseEndsCanBeCentred) {
  struct Case {
    int count;
    float viewWidth;
    float contentWidth, firstX;
  };
  for (const Case c : {Case{5, 1000, 2280, 350}, Case{1, 1000, 1000, 350}, Case{5, 0, 1280, -150}}) {
    SCOPED_TRACE(::testing::Message() << c.count << " items, view " << c.viewWidth);
    Build(c.count, c.viewWidth, [this](SnapScrollView&) { sv.content->SetAnchoredPosition({-77, 0}); });
    ASSERT_TRUE(view->initialised);
    EXPECT_EQ(sv.content->rect().width, c.contentWidth);
    EXPECT_EQ(sv.content->rect().height, 400);  // stretched to the view's height, and left so
    EXPECT_EQ(ContentX(), 0);
    EXPECT_EQ(view->halfViewSize, Vector2(c.viewWidth / 2, 200));
    EXPECT_EQ(view->itemSize, Vector2(300, 300));
    ASSERT_EQ(view->items.size(), static_cast<std::size_t>(c.count));
    ASSERT_EQ(view->itemCentres.size(), items.size());
    for (int j = 0; j < c.count; ++j) {
      const engine::RectTransform* item = items[static_cast<std::size_t>(j)];
      EXPECT_EQ(item->anchoredPosition(), Vector2(c.firstX + 320.0f * static_cast<float>(j), 0));
      EXPECT_EQ(item->anchorMin(), Vector2(0, 1));
      EXPECT_EQ(item->anchorMax(), Vector2(0, 1));
      EXPECT_EQ(item->pivot(), Vector2(0, 1));
      EXPECT_EQ(view->itemCentres[static_cast<std::size_t>(j)], item->anchoredPosition() + Vector2(150, 150));
    }
    // Centring the last item puts the content's right edge on the viewport's.
    const float lastCentredX = -320.0f * static_cast<float>(c.count - 1);
    EXPECT_EQ(lastCentredX + sv.content->rect().width, c.viewWidth);
    EXPECT_TRUE(events.empty());
  }
}

TEST_F(SnapScrollViewTest, AFlingWaitsForTheSlowDownThenSettlesOnTheNearestItem) {
  Build();
  // A quick drag to the left, released while moving: about 2000 units a second.
  DragBy({300, 0}, -400, 12);
  ASSERT_EQ(view->state, SnapState::WaitingForSlowDown);
  EXPECT_TRUE(view->isDragging);
  float speedBeforeSnap = 0, xAtSnap = 0;
  int waitingFrames = 0;
  while (view->state == SnapState::WaitingForSlowDown && waitingFrames < 600) {
    // The speed this frame's update reads is the one the previous frame left.
    const float v = sv.scroll->velocity().x;
    xAtSnap = ContentX();
    Run(1);
    ++waitingFrames;
    if (view->state == SnapState::WaitingForSlowDown) {
      EXPECT_TRUE(v <= -500 || v >= 500) << v;
    }
    speedBeforeSnap = v;
  }
  ASSERT_EQ(view->state, SnapState::MovingToTarget);
  EXPECT_GT(waitingFrames, 1);
  EXPECT_GT(speedBeforeSnap, -500);
  EXPECT_LT(speedBeforeSnap, 500);
  EXPECT_EQ(sv.scroll->velocity(), Vector2(0, 0));  // the snap stops the scroll view
  const int expected = static_cast<int>(std::lround(-xAtSnap / 320));
  EXPECT_EQ(view->snapTarget.x, -320.0f * static_cast<float>(expected));

  RunUntilIdle();
  EXPECT_EQ(ContentX(), -320.0f * static_cast<float>(expected));
  EXPECT_EQ(view->currentPage, expected);
  EXPECT_FALSE(view->isDragging);
  // The drag first, the nearest item step by step as the content passes, the page last.
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events.front(), "drag");
  EXPECT_EQ(events.back(), "page " + std::to_string(expected));
  EXPECT_EQ(Count("page"), 1);
  for (std::size_t i = 1; i + 1 < events.size(); ++i) EXPECT_EQ(events[i], "nearest " + std::to_string(i));
  EXPECT_EQ(view->nearestIndex, expected);
  // It stays there.
  Run(60);
  EXPECT_EQ(ContentX(), -320.0f * static_cast<float>(expected));
  EXPECT_EQ(Count("page"), 1);
}

TEST_F(SnapScrollViewTest, OnlySpeedsStrictlyInsideFiveHundredStartTheSnap) {
  struct Case {
    float velocity;
    bool snaps;
  };
  for (const Case c : {Case{500, false}, Case{-500, false}, Case{499.9f, true}, Case{-499.9f, true}}) {
    SCOPED_TRACE(c.velocity);
    // No decay, so the speed holds; a lerp factor of 1 lands in one frame.
    Build(5, 1000, [this](SnapScrollView&) {
      sv.scroll->decelerationRate = 1;
      sv.scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
    });
    ASSERT_EQ(view->lerpFactor, 1);
    DragBy({300, 0}, -200, 2);
    ASSERT_EQ(view->state, SnapState::WaitingForSlowDown);
    sv.scroll->SetVelocity({c.velocity, 0});
    Run(1);
    if (!c.snaps) {
      Run(30);
      EXPECT_EQ(view->state, SnapState::WaitingForSlowDown);
      EXPECT_EQ(sv.scroll->velocity().x, c.velocity);
      EXPECT_EQ(Count("page"), 0);
      continue;
    }
    ASSERT_EQ(view->state, SnapState::MovingToTarget);
    const Vector2 target = view->snapTarget;
    Run(1);  // onto the target in one frame ...
    EXPECT_NEAR(sv.content->anchoredPosition().x, target.x, 1e-3f);
    EXPECT_EQ(view->state, SnapState::MovingToTarget);
    Run(1);  // ... and the snap completes in the next
    EXPECT_EQ(view->state, SnapState::Idle);
    EXPECT_EQ(Count("page"), 1);
  }
}

TEST_F(SnapScrollViewTest, TheSnapCompletesOnlyCloserThanOneUnit) {
  struct Case {
    float distance;
    bool completes;
  };
  for (const Case c : {Case{1, false}, Case{0.99f, true}, Case{-1, false}, Case{-0.99f, true}}) {
    SCOPED_TRACE(c.distance);
    Build();
    view->lerpFactor = 0;  // no approach: only the arrival test moves it
    sv.content->SetAnchoredPosition({-640 + c.distance, 0});
    Run(1);
    view->SnapToNearest();
    ASSERT_EQ(view->snapTarget.x, -640);
    Run(1);
    EXPECT_EQ(view->state, c.completes ? SnapState::Idle : SnapState::MovingToTarget);
    EXPECT_EQ(ContentX(), c.completes ? -640 : -640 + c.distance);
    EXPECT_EQ(Count("page 2"), c.completes ? 1 : 0);
  }
}

TEST_F(SnapScrollViewTest, ALerpFactorOfZeroHoldsTheSnapUntilTheNextDrag) {
  Build();
  view->lerpFactor = 0;
  sv.content->SetAnchoredPosition({-540, 0});
  view->SnapToNearest();
  Run(120);
  EXPECT_EQ(view->state, SnapState::MovingToTarget);
  EXPECT_EQ(ContentX(), -540);
  BeginDrag({0, 0});
  EXPECT_EQ(view->state, SnapState::Idle);
  EXPECT_EQ(Count("page"), 0);
}

TEST_F(SnapScrollViewTest, TiesGoToTheLowerIndexAndInactiveItemsAreNeverChosen) {
  struct Case {
    int inactive;  // -1: none
    float contentX;
    int page;
  };
  for (const Case c : {Case{-1, -480, 1}, Case{1, -320, 0}, Case{2, -600, 1}, Case{2, -660, 3}}) {
    SCOPED_TRACE(::testing::Message() << "inactive " << c.inactive << " at " << c.contentX);
    Build(5, 1000, [&](SnapScrollView&) {
      if (c.inactive >= 0) items[static_cast<std::size_t>(c.inactive)]->gameObject()->SetActive(false);
    });
    sv.content->SetAnchoredPosition({c.contentX, 0});
    view->ReleaseDrag();  // the end of a drag, standing still
    RunUntilIdle();
    EXPECT_EQ(view->currentPage, c.page);
    EXPECT_EQ(ContentX(), -320.0f * static_cast<float>(c.page));
    if (c.inactive >= 0) {
      EXPECT_EQ(Count("nearest " + std::to_string(c.inactive)), 0);
    }
  }
}

TEST_F(SnapScrollViewTest, ScaleModeShrinksItemsByTheirDistanceAndKeepsTheirCentres) {
  Build(5, 1000, [this](SnapScrollView& v) {
    v.scaleEnabled = true;
    v.snapEnabled = false;
    sv.scroll->inertia = false;
    items[2]->gameObject()->SetActive(false);
  });
  // The default curve: 1 at the centre, 0.5 half a viewport away, a smooth step between.
  const auto curve = [](float u) { return u >= 1 ? 0.5f : 1 - 0.5f * (3 * u * u - 2 * u * u * u); };
  const auto scaleOf = [&](int j) { return items[static_cast<std::size_t>(j)]->localScale().x; };
  const auto expectScaled = [&](int j, float s) {
    SCOPED_TRACE(j);
    const engine::RectTransform* item = items[static_cast<std::size_t>(j)];
    EXPECT_NEAR(item->localScale().x, s, 1e-5f);
    EXPECT_NEAR(item->localScale().y, s, 1e-5f);
    EXPECT_EQ(item->localScale().z, 1);
    // Anchored at the top-left corner, a scaled item still has its centre where it was laid out.
    const Vector2 centre = view->itemCentres[static_cast<std::size_t>(j)];
    EXPECT_NEAR(item->anchoredPosition().x + 150 * s, centre.x, 1e-3f);
    EXPECT_NEAR(item->anchoredPosition().y - 150 * s, centre.y - 300, 1e-3f);
  };
  const auto expectAt = [&](int j) {
    const float d = std::fabs(-ContentX() + 500 - view->itemCentres[static_cast<std::size_t>(j)].x);
    expectScaled(j, curve(d / 500));
  };
  // Unscrolled: item 0 centred, item 1 320 away; items 3 and 4 lie beyond 300 + 500 and keep their scale.
  expectScaled(0, 1);
  expectScaled(1, curve(320.0f / 500));
  EXPECT_EQ(scaleOf(3), 1);
  EXPECT_EQ(scaleOf(4), 1);

  // The player drags the content 500 units left: item 0 is now half a viewport from the centre.
  DragBy({300, 0}, -500, 20);
  ASSERT_NEAR(ContentX(), -500, 1e-3f);
  expectAt(0);  // half a viewport away: 0.5
  EXPECT_NEAR(scaleOf(0), 0.5f, 1e-4f);
  expectAt(1);
  expectAt(3);
  expectAt(4);  // 780 away, past the curve's end
  EXPECT_EQ(scaleOf(4), 0.5f);
  EXPECT_EQ(items[2]->localScale(), engine::Vector3(1, 1, 1));  // inactive: never scaled
  EXPECT_EQ(view->nearestIndex, 1);
}

TEST_F(SnapScrollViewTest, AViewportOfNoWidthScalesWithoutDividingByZero) {
  Build(5, 0, [](SnapScrollView& v) { v.scaleEnabled = true; });
  // Item j's centre lies at 320 j; only an item within its own width of the centre passes.
  EXPECT_EQ(items[0]->localScale().x, 1);
  sv.content->SetAnchoredPosition({-330, 0});
  Run(1);
  EXPECT_EQ(items[1]->localScale().x, 0.5f);  // 10 away, beyond the curve's end at once
  EXPECT_EQ(view->nearestIndex, 1);
  sv.content->SetAnchoredPosition({-320, 0});
  Run(1);
  EXPECT_EQ(items[1]->localScale().x, 1);
  for (const auto* item : items) {
    EXPECT_TRUE(std::isfinite(item->localScale().x));
    EXPECT_TRUE(std::isfinite(item->anchoredPosition().x));
  }
}

TEST_F(SnapScrollViewTest, OneItemAlwaysComesBackToTheCentre) {
  Build(1);
  DragBy({0, 0}, -400, 10);
  RunUntilIdle();
  EXPECT_EQ(ContentX(), 0);
  EXPECT_EQ(view->currentPage, 0);
  EXPECT_EQ(Count("page 0"), 1);
  EXPECT_EQ(Count("nearest"), 0);
}

TEST_F(SnapScrollViewTest, AViewWithoutItemsStaysInert) {
  Build(0);
  EXPECT_FALSE(view->initialised);
  EXPECT_EQ(sv.content->sizeDelta().x, 100);
  DragBy({0, 0}, -300, 10);
  Run(120);
  EXPECT_EQ(view->state, SnapState::Idle);
  view->SetPage(3);
  view->SnapIfSlow();
  view->SnapToNearest();
  view->MoveToTarget();
  EXPECT_EQ(view->state, SnapState::Idle);
  view->FinishSnap();
  Run(10);
  // Not even the drag is reported.
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(view->isDragging);
  EXPECT_EQ(view->currentPage, 0);
}

TEST_F(SnapScrollViewTest, SetPageShowsTheClampedPageWhereASnapWouldEnd) {
  struct Case {
    int asked, page;
  };
  for (const Case c : {Case{-3, 0}, Case{99, 4}, Case{2, 2}}) {
    SCOPED_TRACE(c.asked);
    Build();
    view->SetPage(c.asked);
    EXPECT_EQ(view->currentPage, c.page);
    EXPECT_EQ(ContentX(), -320.0f * static_cast<float>(c.page));
    EXPECT_EQ(view->state, SnapState::Idle);
    EXPECT_TRUE(events.empty());
    Run(1);  // the next pass reports the nearest item, no page
    EXPECT_EQ(view->nearestIndex, c.page);
    EXPECT_EQ(Count("page"), 0);
    EXPECT_EQ(Count("nearest"), c.page == 0 ? 0 : 1);
  }
}

TEST_F(SnapScrollViewTest, ADragDuringASnapDropsItWithoutAReport) {
  Build();
  DragBy({300, 0}, -500, 30, 20);  // slow, and held still: it snaps at once
  Run(1);
  ASSERT_EQ(view->state, SnapState::MovingToTarget);
  BeginDrag({300, 0}, -12);
  EXPECT_EQ(view->state, SnapState::Idle);
  const float x = ContentX();  // where the snap had got to; the pointer has not moved the content yet
  EXPECT_NE(x, -500);
  EXPECT_NE(x, -640);
  Run(30);
  EXPECT_EQ(ContentX(), x);
  EXPECT_EQ(Count("page"), 0);
  EXPECT_EQ(Count("drag"), 2);
  input->ReleaseAt(engine::ScriptedInput::NextFrame());
  Run(1);
  RunUntilIdle();
  EXPECT_EQ(Count("page"), 1);
  EXPECT_EQ(ContentX(), -320.0f * static_cast<float>(view->currentPage));
}

TEST_F(SnapScrollViewTest, FinishCancelAndSnapIfSlowOperations) {
  Build();
  sv.content->SetAnchoredPosition({-700, 0});
  Run(1);
  ASSERT_EQ(view->nearestIndex, 2);
  // FinishSnap completes at once where the content stands; idle it does nothing.
  view->FinishSnap();
  EXPECT_EQ(Count("page"), 0);
  view->ReleaseDrag();
  view->FinishSnap();
  EXPECT_EQ(view->state, SnapState::Idle);
  EXPECT_EQ(ContentX(), -700);
  EXPECT_EQ(events.back(), "page 2");
  EXPECT_EQ(view->currentPage, 2);
  // CancelSnap drops it without a report.
  view->ReleaseDrag();
  view->CancelSnap();
  Run(30);
  EXPECT_EQ(view->state, SnapState::Idle);
  EXPECT_EQ(Count("page"), 1);
  // SnapIfSlow snaps only below the speed limit.
  sv.scroll->SetVelocity({-800, 0});
  view->SnapIfSlow();
  EXPECT_EQ(view->state, SnapState::Idle);
  sv.scroll->SetVelocity({-300, 0});
  view->SnapIfSlow();
  EXPECT_EQ(view->state, SnapState::MovingToTarget);
  EXPECT_EQ(view->snapTarget.x, -640);
  // With snapping off the end of a drag starts nothing.
  view->CancelSnap();
  view->snapEnabled = false;
  view->ReleaseDrag();
  EXPECT_EQ(view->state, SnapState::Idle);
}

TEST_F(SnapScrollViewTest, AThrowingCallbackIsLoggedAndTheSnapStillCompletes) {
  Build();
  view->onPageChanged = [](int) { throw std::runtime_error("listener broke"); };
  engine::LogCapture log;
  DragBy({300, 0}, -300, 30, 20);
  RunUntilIdle();
  EXPECT_EQ(view->state, SnapState::Idle);
  EXPECT_EQ(view->currentPage, 1);
  EXPECT_FALSE(view->isDragging);
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "listener broke"));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "View"));
}

TEST_F(SnapScrollViewTest, SetupFaultsAreEachLoggedOnceAndTheViewGoesOn) {
  struct Case {
    bool horizontal;
    float pivotX;
    int errors;
  };
  for (const Case c : {Case{true, 0, 0}, Case{false, 0, 1}, Case{true, 0.5f, 1}, Case{false, 0.5f, 2}}) {
    SCOPED_TRACE(::testing::Message() << "horizontal " << c.horizontal << ", pivot " << c.pivotX);
    engine::LogCapture log;
    Build(3, 1000, [&](SnapScrollView&) {
      sv.scroll->horizontal = c.horizontal;
      sv.content->SetPivot({c.pivotX, 1});
    });
    Run(30);
    EXPECT_EQ(log.Count(engine::LogType::Error), c.errors);
    for (const auto& e : log.entries()) EXPECT_EQ(e.message, GameConstants::SnapViewSetupError);
    EXPECT_TRUE(view->initialised);
  }
  // No scroll view on the object at all: the same message, and an inert view.
  TearDown();
  SetUp();
  engine::LogCapture log;
  auto* lone = MakeRect("Lone", canvas->transform(), {400, 400})->gameObject()->AddComponent<SnapScrollView>();
  Run(10);
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, GameConstants::SnapViewSetupError));
  EXPECT_FALSE(lone->initialised);
}

TEST_F(SnapScrollViewTest, ReadsItsSettingsFromAPrefab) {
  const char* kView = R"({
    "name": "Strip",
    "transform": {"type": "RectTransform", "sizeDelta": [1000, 400], "pivot": [0, 1], "anchoredPosition": [-500, 200]},
    "components": [
      {"type": "Image"},
      {"type": "ScrollRect", "content": "Content", "vertical": false},
      {"type": "SnapScrollView", "spacing": 40, "scaleEnabled": true, "scaleCurve": [[0, 1], [1, 0.25]]}
    ],
    "children": [{
      "name": "Content",
      "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [100, 0]},
      "children": [
        {"name": "A", "transform": {"type": "RectTransform", "sizeDelta": [300, 300]}, "components": [{"type": "Image"}]},
        {"name": "B", "transform": {"type": "RectTransform", "sizeDelta": [300, 300]}, "components": [{"type": "Image"}]},
        {"name": "C", "transform": {"type": "RectTransform", "sizeDelta": [300, 300]}, "components": [{"type": "Image"}]}
      ]
    }]
  })";
  auto prefab = engine::Prefab::Parse(kView, "strip");
  ASSERT_TRUE(prefab);
  engine::GameObject* strip = prefab->Instantiate(canvas->transform());
  view = strip->GetComponent<SnapScrollView>();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->spacing, 40);
  EXPECT_TRUE(view->scaleEnabled);
  EXPECT_TRUE(view->snapEnabled);
  EXPECT_EQ(view->scaleCurve.Evaluate(0.5f), 0.625f);
  Run(1);
  sv.content = view->content.get();
  sv.scroll = view->scrollRect.get();
  // Items 340 apart now; a slow drag of 300 units settles on B.
  DragBy({300, 0}, -300, 30, 20);
  RunUntilIdle();
  EXPECT_EQ(view->currentPage, 1);
  EXPECT_EQ(ContentX(), -340);
  EXPECT_EQ(strip->transform()->Find("Content/B")->localScale().x, 1);
  EXPECT_NEAR(strip->transform()->Find("Content/A")->localScale().x, 1 - 0.75f * 340 / 500, 1e-5f);

  // A misspelt setting or a bad curve is a prefab error.
  engine::LogCapture log;
  EXPECT_FALSE(engine::Prefab::Parse(R"({"name": "X", "components": [{"type": "SnapScrollView", "spaceing": 4}]})", "x"));
  EXPECT_FALSE(engine::Prefab::Parse(R"({"name": "X", "components": [{"type": "SnapScrollView", "scaleCurve": []}]})", "x"));
  EXPECT_EQ(log.Count(engine::LogType::Error), 2);
}

}  // namespace
}  // namespace game::testing

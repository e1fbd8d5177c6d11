/*
 * Puts a PagedCarousel on a scroll view and drives it with stepped frames, scripted drags and
 * GoToPage, then compares its page, timer and scroll position. Build makes the scene, lets the
 * test change settings and runs one frame of no length, so that Start has measured the pages while
 * the timer is still at zero. Tests of timing step by 0.25 s, which a float holds exactly, so sums
 * such as 2.0 can be compared for equality.
 */
#include <cmath>
#include <string>
#include <vector>

#include "WidgetTest.h"
#include "engine/Debug.h"
#include "engine/Prefab.h"
#include "game/GameConstants.h"
#include "game/widgets/PagedCarousel.h"

namespace game::testing {
namespace {

// An 800 x 400 view of pages 800 wide (or 400 high): with five pages the
// content is 4000 wide, and a normalised position p shows content x = -3200 p.
class PagedCarouselTest : public WidgetTest {
 protected:
  // `before` runs once the component exists but ahead of its Start, and after `sv` is filled, so a
  // test may set fields on both the carousel and the scroll view.
  template <class Setup>
  void Build(int pages, PageAxis axis, Setup before) {
    if (carousel) {  // a fresh scene for each build
      TearDown();
      SetUp();
    }
    const bool horizontal = axis == PageAxis::Horizontal;
    sv = MakeScrollView({800, 400}, 800.0f * static_cast<float>(pages), std::string(GameConstants::CarouselContentName));
    // The content now stretches to the view's width and grows downwards: five pages make it 2000
    // high, which leaves 1600 units to scroll.
    if (!horizontal) {
      sv.scroll->horizontal = false;
      sv.scroll->vertical = true;
      sv.content->SetAnchorMin({0, 1});
      sv.content->SetAnchorMax({1, 1});
      sv.content->SetSizeDelta({0, 400.0f * static_cast<float>(pages)});
    }
    for (int i = 0; i < pages; ++i) {
      const float at = static_cast<float>(i);
      auto* page = MakeRect("Page" + std::to_string(i), sv.content, {800, 400},
                            horizontal ? engine::Vector2{400 + 800 * at, -200} : engine::Vector2{400, -200 - 400 * at});
      // Both anchors at the top-left corner make the offsets above count from there: page 2 lies
      // at x 2000 across, or y -1000 down.
      page->SetAnchorMin({0, 1});
      page->SetAnchorMax({0, 1});
      page->gameObject()->AddComponent<engine::Image>();
    }
    carousel = sv.view->gameObject()->AddComponent<PagedCarousel>();
    carousel->axis = axis;
    before(*carousel);
    Run(1, 0);  // Start, with no time passing
  }
  void Build(int pages = 5, PageAxis axis = PageAxis::Horizontal) {
    Build(pages, axis, [](PagedCarousel&) {});
  }
  // The vertical position is 1 at the top and 0 at the bottom, so page 0 reads 0 across but 1
  // down.
  float Position() const {
    return carousel->axis == PageAxis::Horizontal ? sv.scroll->horizontalNormalizedPosition()
                                                  : sv.scroll->verticalNormalizedPosition();
  }

  ScrollView sv;
  // Null until the first Build; after that it also tells Build that an old scene has to be torn
  // down.
  PagedCarousel* carousel = nullptr;
};

TEST_F(PagedCarouselTest, PagePositionsRunAlongTheAxis) {
  struct Case {
    int pages;
    PageAxis axis;
    std::vector<float> positions;
  };
  // Page i of n stands at i / (n - 1) across and at one minus that down: page 1 of 5 gives 0.25 or
  // 0.75.
  for (const Case& c : {Case{5, PageAxis::Horizontal, {0, 0.25f, 0.5f, 0.75f, 1}},
                        Case{5, PageAxis::Vertical, {1, 0.75f, 0.5f, 0.25f, 0}}, Case{2, PageAxis::Horizontal, {0, 1}}}) {
    SCOPED_TRACE(::testing::Message() << c.pages << (c.axis == PageAxis::Horizontal ? " across" : " down"));
    // Opened before Build because setup errors are logged while Build runs its first frame.
    engine::LogCapture log;
    Build(c.pages, c.axis);
    EXPECT_EQ(carousel->pageCount, c.pages);
    EXPECT_EQ(carousel->content.get(), sv.content);
    EXPECT_EQ(carousel->pagePositions, c.positions);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    // Standing on page 0 without moving the view.
    EXPECT_EQ(carousel->currentPage, 0);
    EXPECT_FALSE(carousel->moving);
  }
}

TEST_F(PagedCarouselTest, AdvancesOnlyOnceTheTimerIsPastTheInterval) {
  Build();
  Run(8, 0.25f);  // exactly 2.0 s
  EXPECT_EQ(carousel->autoPlayTimer, 2.0f);
  EXPECT_EQ(carousel->currentPage, 0);
  EXPECT_FALSE(carousel->moving);
  // At 2.25 s the timer is past the interval. This frame only chooses the page and records the
  // start of the move.
  Run(1, 0.25f);
  EXPECT_EQ(carousel->currentPage, 1);
  EXPECT_TRUE(carousel->moving);
  EXPECT_EQ(carousel->autoPlayTimer, 0);
  EXPECT_EQ(carousel->moveStart, 0);
  EXPECT_EQ(Position(), 0);  // the next frame writes the first position
  Run(1, 0.25f);
  // One frame covers 0.25 s * 0.3 = 0.075 of the way to page 1 at 0.25, which is 0.01875, or 60
  // units of content.
  EXPECT_NEAR(Position(), 0.25f * 0.075f, 1e-5f);
  EXPECT_NEAR(sv.content->anchoredPosition().x, -3200 * 0.25f * 0.075f, 1e-2f);
}

TEST_F(PagedCarouselTest, UnderAutomaticPlayEachMoveStartsBeforeTheLastHasArrived) {
  Build();
  Run(9, 0.25f);  // the first advance, to page 1
  ASSERT_EQ(carousel->currentPage, 1);
  // A move lasts 1 / 0.3 s, longer than the 2 s interval: 9 steps of 0.075 are done at the next advance.
  Run(9, 0.25f);
  ASSERT_EQ(carousel->currentPage, 2);
  // The second move starts from about 0.169, where the view stands, not from page 1 at 0.25;
  // starting from the page would make the view jump.
  EXPECT_NEAR(carousel->moveStart, 0.25f * 0.675f, 1e-5f);
  // 80 frames hold eight more advances, one every nine frames, so the wrap from page 4 to page 0
  // is covered too.
  for (int i = 0; i < 80; ++i) {
    Run(1, 0.25f);
    EXPECT_TRUE(carousel->moving) << i;
  }
}

TEST_F(PagedCarouselTest, FromTheLastPageTheAdvanceGoesBackAcrossAllPagesToTheFirst) {
  // At speed 1 a move takes 1 s, four of these frames, so it arrives well before the next advance.
  Build(5, PageAxis::Horizontal, [](PagedCarousel& c) { c.moveSpeed = 1; });
  carousel->GoToPage(4);
  Run(4, 0.25f);
  EXPECT_EQ(Position(), 1);
  EXPECT_FALSE(carousel->moving);
  Run(4, 0.25f);  // 2.0 s since the start: the timer has just reached the interval
  EXPECT_EQ(carousel->currentPage, 4);
  Run(1, 0.25f);
  EXPECT_EQ(carousel->currentPage, 0);
  // Still 1 here, as the advance has not moved the view yet; the four frames then take it through
  // 0.75, 0.5 and 0.25 to 0.
  float last = Position();
  for (int i = 0; i < 4; ++i) {
    Run(1, 0.25f);
    EXPECT_LT(Position(), last);
    last = Position();
  }
  EXPECT_EQ(Position(), 0);
  EXPECT_EQ(sv.content->anchoredPosition().x, 0);
}

TEST_F(PagedCarouselTest, TheEndOfADragSettlesOnTheNearestPage) {
  struct Case {
    float dragUnits;  // from page 0; 3200 units span the five pages
    float position;
    int page;
  };
  // At 0.6 page 2 is 0.1 away and page 3 is 0.15. 0.625 lies exactly between them, and the tie
  // goes to the lower page.
  for (const Case c : {Case{-1920, 0.6f, 2}, Case{-2000, 0.625f, 2}, Case{-2240, 0.7f, 3}, Case{-100, 0.03125f, 0}}) {
    SCOPED_TRACE(c.position);
    // Without inertia the view stops where the pointer lets go, so the start of the move can be
    // compared exactly; automatic play would change the page during the long run below.
    Build(5, PageAxis::Horizontal, [this](PagedCarousel& pc) {
      pc.autoPlay = false;
      sv.scroll->inertia = false;
    });
    DragBy({380, 0}, c.dragUnits, 30);
    EXPECT_FALSE(carousel->dragging);
    EXPECT_EQ(carousel->currentPage, c.page);
    EXPECT_EQ(carousel->moveStart, c.position);
    EXPECT_EQ(carousel->autoPlayTimer, 0);
    Run(220);  // more than 1 / 0.3 s
    EXPECT_NEAR(Position(), carousel->pagePositions[static_cast<std::size_t>(c.page)], 1e-6f);
    EXPECT_NEAR(sv.content->anchoredPosition().x, -800.0f * static_cast<float>(c.page), 1e-2f);
    EXPECT_FALSE(carousel->moving);
  }
}

TEST_F(PagedCarouselTest, NoAdvanceWhileDraggingAndTheTimerRestartsAtTheEnd) {
  Build(5, PageAxis::Horizontal, [this](PagedCarousel&) { sv.scroll->inertia = false; });
  BeginDrag({380, 0});
  const float timer = carousel->autoPlayTimer;  // the frame of the press still counted
  Run(600);  // ten seconds held
  EXPECT_TRUE(carousel->dragging);
  EXPECT_EQ(carousel->currentPage, 0);
  EXPECT_FALSE(carousel->moving);
  // Ten seconds would cover several intervals, so an unchanged timer shows that it stands still
  // during the drag.
  EXPECT_EQ(carousel->autoPlayTimer, timer);
  input->ReleaseAt(engine::ScriptedInput::NextFrame());
  Run(1);
  EXPECT_FALSE(carousel->dragging);
  // With the release frame this makes 111 frames, or 1.85 s, still inside the interval; 12 more
  // reach 2.05 s.
  Run(110);
  EXPECT_EQ(carousel->currentPage, 0);
  Run(12);  // past 2 s after the release
  EXPECT_EQ(carousel->currentPage, 1);
}

TEST_F(PagedCarouselTest, ADragTakesTheViewFromAMoveUnderWay) {
  Build(5, PageAxis::Horizontal, [this](PagedCarousel& c) {
    c.autoPlay = false;
    sv.scroll->inertia = false;
  });
  carousel->GoToPage(4);
  // After 0.5 s the move is only 0.15 done, so the drag interrupts it.
  Run(30);
  ASSERT_TRUE(carousel->moving);
  BeginDrag({0, 0}, 12);
  EXPECT_FALSE(carousel->moving);
  const float held = sv.content->anchoredPosition().x;
  // The pointer moves 100 units right: the view follows it and nothing pulls it back.
  const int f = engine::ScriptedInput::NextFrame();
  // BeginDrag has already moved the pointer 12 pixels; the further 50 pixels are the 100 units, at
  // two canvas units to a pixel.
  input->MoveAt(f, {Px({0, 0}).x + 12 + 50, Px({0, 0}).y});
  Run(20);
  EXPECT_NEAR(sv.content->anchoredPosition().x, held + 100, 1e-3f);
  input->ReleaseAt(engine::ScriptedInput::NextFrame());
  Run(300);
  // The page is read from the carousel because the test fixes only that the view settles on its
  // current page, not which one that is.
  EXPECT_NEAR(Position(), carousel->pagePositions[static_cast<std::size_t>(carousel->currentPage)], 1e-6f);
}

TEST_F(PagedCarouselTest, WithoutAutomaticPlayOnlyADragOrGoToPageMovesIt) {
  Build(5, PageAxis::Vertical, [](PagedCarousel& c) { c.autoPlay = false; });
  Run(600);
  EXPECT_EQ(carousel->currentPage, 0);
  EXPECT_EQ(Position(), 1);
  carousel->GoToPage(3);
  Run(220);
  EXPECT_NEAR(Position(), 0.25f, 1e-6f);
  // Page 3 lies three page heights of 400 down: 0.75 of the 1600 units of travel.
  EXPECT_NEAR(sv.content->anchoredPosition().y, 1200, 1e-2f);
  // Pages outside the range are held to the ends.
  carousel->GoToPage(7);
  // GoToPage sets the page at once, so no frame is needed before this check.
  EXPECT_EQ(carousel->currentPage, 4);
  carousel->GoToPage(-2);
  EXPECT_EQ(carousel->currentPage, 0);
}

TEST_F(PagedCarouselTest, TooFewPagesOrNoScrollViewAreLoggedOnceAndNothingBreaks) {
  {
    engine::LogCapture log;
    Build(1, PageAxis::Vertical);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, GameConstants::CarouselOnePageError));
    // With one page, i / (n - 1) would be 0 / 0. The expected position is the top, and the
    // isfinite check below would catch a NaN reaching the scroll view.
    EXPECT_EQ(carousel->pagePositions, std::vector<float>{1});
    Run(30, 0.25f);  // several automatic advances, each back to the one page
    EXPECT_EQ(carousel->currentPage, 0);
    EXPECT_TRUE(std::isfinite(Position()));
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
  }
  {
    engine::LogCapture log;
    Build(0, PageAxis::Horizontal);
    EXPECT_EQ(carousel->pageCount, 0);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, GameConstants::CarouselNoPagesError));
    // A drag, the timer and GoToPage each ask for a page when there is none; none may start a move
    // or log a second error.
    DragBy({0, 0}, -200, 10);
    Run(30, 0.25f);
    carousel->GoToPage(2);
    Run(10);
    EXPECT_FALSE(carousel->moving);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
  }
  {
    // Reset by hand, since Build would add the scroll view this case must do without.
    TearDown();
    SetUp();
    engine::LogCapture log;
    // These pages sit beside the carousel, not inside it, under the content's name, and are still
    // expected to be counted.
    auto* pages = MakeRect(std::string(GameConstants::CarouselContentName), canvas->transform(), {100, 100});
    MakeRect("Page", pages, {100, 100});
    MakeRect("Page", pages, {100, 100});
    auto* lone = MakeRect("Lone", canvas->transform(), {400, 400})->gameObject()->AddComponent<PagedCarousel>();
    Run(1, 0);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, GameConstants::CarouselNoScrollError));
    EXPECT_EQ(lone->pageCount, 2);
    Run(30, 0.25f);
    EXPECT_FALSE(lone->moving);
  }
}

TEST_F(PagedCarouselTest, ReadsItsSettingsFromAPrefab) {
  // The prefab leaves out autoPlay, so the check below sees its default, and its content of 1200
  // is three views high.
  const char* kCarousel = R"({
    "name": "Banner",
    "transform": {"type": "RectTransform", "sizeDelta": [800, 400]},
    "components": [
      {"type": "Image"},
      {"type": "ScrollRect", "content": "CarouselPages", "horizontal": false},
      {"type": "PagedCarousel", "moveSpeed": 2, "autoPlayInterval": 0.5, "axis": "Vertical"}
    ],
    "children": [{
      "name": "CarouselPages",
      "transform": {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 1], "sizeDelta": [0, 1200]},
      "children": [
        {"name": "A", "transform": {"type": "RectTransform"}},
        {"name": "B", "transform": {"type": "RectTransform"}},
        {"name": "C", "transform": {"type": "RectTransform"}}
      ]
    }]
  })";
  auto prefab = engine::Prefab::Parse(kCarousel, "banner");
  ASSERT_TRUE(prefab);
  carousel = prefab->Instantiate(canvas->transform())->GetComponent<PagedCarousel>();
  ASSERT_TRUE(carousel);
  EXPECT_EQ(carousel->moveSpeed, 2);
  EXPECT_EQ(carousel->autoPlayInterval, 0.5f);
  EXPECT_TRUE(carousel->autoPlay);
  Run(1, 0);
  // Position() reads through `sv`, which Build normally fills; here it has to be set by hand.
  sv.scroll = carousel->scrollRect.get();
  EXPECT_EQ(carousel->pagePositions, (std::vector<float>{1, 0.5f, 0}));
  // The timer passes 0.25 and 0.5, which is not yet beyond the interval, and advances at 0.75. At
  // speed 2 the move then needs two frames.
  Run(3, 0.25f);  // 0.75 s: advanced at 0.75, half a second of moving still to come
  EXPECT_EQ(carousel->currentPage, 1);
  Run(2, 0.25f);
  EXPECT_EQ(Position(), 0.5f);
}

}  // namespace
}  // namespace game::testing

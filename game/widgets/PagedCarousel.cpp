/*
 * Spreads the pages evenly over the scroll view's normalised range at start, then works frame by
 * frame. GoToPage only records a start position and a target page; StepMove does the moving, and
 * both the auto-play timer and the end of a drag go through GoToPage. StepMove runs before
 * StepAutoAdvance, so a page chosen by the timer first moves on the next frame.
 */
#include "game/widgets/PagedCarousel.h"

#include <cmath>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Time.h"
#include "game/GameConstants.h"

namespace game {

void PagedCarousel::Start() { Init(); }

void PagedCarousel::Update() {
  StepMove();
  StepAutoAdvance();
}

void PagedCarousel::Init() {
  scrollRect = GetComponent<engine::ScrollRect>();
  if (!scrollRect) engine::Debug::LogError(GameConstants::CarouselNoScrollError);
  engine::GameObject* pages = engine::GameObject::Find(GameConstants::CarouselContentName);
  content = pages ? dynamic_cast<engine::RectTransform*>(pages->transform()) : nullptr;
  pageCount = content ? content->childCount() : 0;
  pagePositions.assign(static_cast<std::size_t>(pageCount), 0.0f);
  if (pagePositions.size() == 1) engine::Debug::LogError(GameConstants::CarouselOnePageError);
  if (pagePositions.empty()) engine::Debug::LogError(GameConstants::CarouselNoPagesError);
  // A single page has no span to divide: it stays at the start of the axis.
  const float spacing = pageCount > 1 ? 1.0f / static_cast<float>(pageCount - 1) : 0.0f;
  for (int i = 0; i < pageCount; ++i) {
    const float along = spacing * static_cast<float>(i);
    // A vertical normalised position counts from the bottom, so the order is turned round to put
    // page 0 at the top: of five pages, page 1 sits at 0.25 horizontally and at 0.75 vertically.
    pagePositions[static_cast<std::size_t>(i)] = axis == PageAxis::Horizontal ? along : 1 - along;
  }
}

float PagedCarousel::AxisPosition() const {
  return axis == PageAxis::Horizontal ? scrollRect->horizontalNormalizedPosition()
                                      : scrollRect->verticalNormalizedPosition();
}

void PagedCarousel::StepMove() {
  if (!moving) return;
  if (!scrollRect || currentPage < 0 || currentPage >= pageCount) {
    moving = false;
    return;
  }
  // Progress is a share of the way, not a distance: at 0.3 a second a move takes about 3.3
  // seconds, whether to the next page or across them all.
  moveProgress += engine::Time::deltaTime() * moveSpeed;
  const float target = pagePositions[static_cast<std::size_t>(currentPage)];
  const float p = moveStart + (target - moveStart) * engine::Mathf::Clamp01(moveProgress);
  if (axis == PageAxis::Horizontal) {
    scrollRect->SetHorizontalNormalizedPosition(p);
  } else {
    scrollRect->SetVerticalNormalizedPosition(p);
  }
  if (moveProgress >= 1) moving = false;
}

void PagedCarousel::StepAutoAdvance() {
  if (dragging || !autoPlay) return;
  autoPlayTimer += engine::Time::deltaTime();
  if (autoPlayTimer > autoPlayInterval) {
    autoPlayTimer = 0;
    // Also keeps the modulo below from dividing by zero.
    if (pageCount <= 0) return;
    currentPage = (currentPage + 1) % pageCount;
    GoToPage(currentPage);
  }
}

void PagedCarousel::GoToPage(int page) {
  if (!scrollRect || pageCount <= 0) return;
  page = page < 0 ? 0 : page >= pageCount ? pageCount - 1 : page;
  moving = true;
  currentPage = page;
  moveProgress = 0;
  // Starting from where the content stands lets a call in the middle of a move change course
  // without a jump.
  moveStart = AxisPosition();
}

void PagedCarousel::OnBeginDrag(engine::PointerEventData&) {
  dragging = true;
  // The pointer holds the pages now; a move under way would pull them away from it.
  moving = false;
}

void PagedCarousel::OnEndDrag(engine::PointerEventData&) {
  if (scrollRect && pageCount > 0) {
    const float position = AxisPosition();
    int nearest = 0;
    for (int i = 0; i < pageCount; ++i) {
      const auto at = [&](int j) { return std::fabs(pagePositions[static_cast<std::size_t>(j)] - position); };
      // Strictly nearer, so a tie keeps the lower page: with pages at 0, 0.5 and 1, a release at
      // 0.25 settles on page 0.
      if (at(i) < at(nearest)) nearest = i;
    }
    GoToPage(nearest);
  }
  dragging = false;
  autoPlayTimer = 0;
}

void PagedCarousel::Configure(engine::SettingsReader& s) {
  MonoBehaviour::Configure(s);
  moveSpeed = s.Float("moveSpeed", moveSpeed);
  autoPlay = s.Bool("autoPlay", autoPlay);
  autoPlayInterval = s.Float("autoPlayInterval", autoPlayInterval);
  // Init works the axis into pagePositions, so a later change needs Init again.
  axis = s.Enum("axis", axis, {{"Horizontal", PageAxis::Horizontal}, {"Vertical", PageAxis::Vertical}});
}

}  // namespace game

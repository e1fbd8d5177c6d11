#pragma once
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/RectTransform.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ScrollRect.h"

namespace game {

enum class PageAxis {
  // Pages run left to right along the horizontal normalised position.
  Horizontal = 0,
  // Pages run top to bottom along the vertical normalised position.
  Vertical = 1,
};

// Sits beside a ScrollRect and treats it as a row or column of equal pages,
// each a normalised scroll position: moves from page to page over 1 / moveSpeed
// seconds, advances on its own every autoPlayInterval seconds (from the last
// page back to the first), and after a drag settles on the nearest page. The
// pages are the children of the active object named CarouselPages.
class PagedCarousel : public engine::MonoBehaviour, public engine::IBeginDragHandler, public engine::IEndDragHandler {
 public:
  engine::Ref<engine::ScrollRect> scrollRect;
  int pageCount = 0;
  engine::Ref<engine::RectTransform> content;
  std::vector<float> pagePositions;
  float moveSpeed = 0.3f;
  float moveProgress = 0;
  float moveStart = 0;
  int currentPage = 0;
  bool moving = false;
  bool dragging = false;
  bool autoPlay = true;
  float autoPlayInterval = 2.0f;
  float autoPlayTimer = 0;
  PageAxis axis = PageAxis::Horizontal;

  void Start() override;
  void Update() override;

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

  void Init();
  void StepMove();
  void StepAutoAdvance();
  // Starts a move to the page (clamped to the pages); the first position is
  // written by the next StepMove.
  void GoToPage(int page);

  void Configure(engine::SettingsReader& settings) override;

 private:
  float AxisPosition() const;
};

}  // namespace game

#include <cmath>
#include <vector>

#include "UITest.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace {
// A 400 x 300 viewport with a 1000 x 900 content whose top-left corner starts at the viewport's.
class ScrollRectTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    view = MakeImage("View", canvas->transform(), {400, 300});
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    content = MakeRect("Content", view->transform(), {1000, 900});
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({0, 1});
    content->SetPivot({0, 1});
    content->SetAnchoredPosition({0, 0});
    scroll->content = content;
  }
  Image* view = nullptr;
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
};
}  // namespace

TEST_F(ScrollRectTest, NormalisedPositionsAtTheEndsAndBeyond) {
  // Content's top-left at the viewport's: left end, top end.
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
  scroll->SetHorizontalNormalizedPosition(1);
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, -600);  // right edges meet
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1);
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 600);  // bottom edges meet
  scroll->SetNormalizedPosition({0.5f, 0.5f});
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, -300);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 300);
  // Written values are not clamped.
  scroll->SetHorizontalNormalizedPosition(-1.0f / 3.0f);
  EXPECT_NEAR(content->anchoredPosition().x, 200, 1e-3f);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), -1.0f / 3.0f, 1e-6f);
  scroll->SetHorizontalNormalizedPosition(2);
  EXPECT_NEAR(content->anchoredPosition().x, -1200, 1e-3f);

  // Content narrower than the viewport: 0 when it lies to the right, 1 when it sticks out left.
  content->SetSizeDelta({300, 900});
  content->SetAnchoredPosition({0, 0});
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
  content->SetAnchoredPosition({-50, 0});
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1);
}

TEST_F(ScrollRectTest, InertiaDecaysTheSameAtAnyFrameRate) {
  struct Rate {
    int frames;
    float dt;
  };
  std::vector<float> speeds, distances;
  for (const Rate r : {Rate{120, 1.0f / 120}, Rate{60, 1.0f / 60}, Rate{20, 1.0f / 20}}) {
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    content->SetAnchoredPosition({0, 0});
    scroll->SetVelocity({-1000, 0});
    ScriptedInput::Step(r.frames, r.dt);  // one second
    speeds.push_back(scroll->velocity().x);
    distances.push_back(content->anchoredPosition().x);
  }
  for (float v : speeds) EXPECT_NEAR(v, -1000 * 0.135f, 0.5f);
  // Travel tends to the integral of the decaying speed, 1000 * (1 - 0.135) / ln(1 / 0.135) = 432.
  for (float d : distances) EXPECT_NEAR(d, -432, 432 * 0.06f);
  // Below one unit a second it stops.
  scroll->SetVelocity({-1.5f, 0});
  ScriptedInput::Step(30, 1.0f / 60);
  EXPECT_EQ(scroll->velocity(), Vector2(0, 0));
  scroll->SetVelocity({-500, 0});
  scroll->StopMovement();
  EXPECT_EQ(scroll->velocity(), Vector2(0, 0));
}

TEST_F(ScrollRectTest, ElasticSpringsBackAndClampedStopsAtTheEdge) {
  scroll->vertical = false;
  content->SetAnchoredPosition({150, 0});  // pulled right beyond the left edge
  ScriptedInput::Step(10, 1.0f / 60);
  const float partway = content->anchoredPosition().x;
  EXPECT_GT(partway, 0);
  EXPECT_LT(partway, 150);
  ScriptedInput::Step(60, 1.0f / 60);
  EXPECT_NEAR(content->anchoredPosition().x, 0, 0.01f);
  EXPECT_EQ(scroll->velocity(), Vector2(0, 0));

  scroll->movementType = ScrollRect::MovementType::Clamped;
  scroll->SetVelocity({-5000, 0});
  float leftmost = 0;
  for (int i = 0; i < 120; ++i) {
    ScriptedInput::Step();
    leftmost = std::min(leftmost, content->anchoredPosition().x);
  }
  EXPECT_NEAR(leftmost, -600, 1e-3f);  // never past the right end
}

TEST_F(ScrollRectTest, DragMovesTheContentByThePointerInCanvasUnits) {
  std::vector<Vector2> changes;
  scroll->onValueChanged.AddListener([&](Vector2 v) { changes.push_back(v); });
  ScriptedInput::Step();
  changes.clear();  // quiet while nothing moves
  ScriptedInput::Step(3);
  EXPECT_TRUE(changes.empty());

  // 20 pixels to start the drag, then 60 pixels (120 units at scale 0.5) left and 50 up.
  const int f = ScriptedInput::NextFrame();
  input->MoveAt(f, Px({0, 0})).PressAt(f);
  input->MoveAt(f + 1, {Px({0, 0}).x - 20, Px({0, 0}).y});
  input->MoveAt(f + 2, {Px({0, 0}).x - 80, Px({0, 0}).y + 50});
  ScriptedInput::Step(3);
  EXPECT_TRUE(scroll->isDragging());
  EXPECT_NEAR(content->anchoredPosition().x, -120, 1e-3f);
  EXPECT_NEAR(content->anchoredPosition().y, 100, 1e-3f);
  EXPECT_FALSE(changes.empty());

  // Released while moving: it glides on.
  input->ReleaseAt(f + 3);
  ScriptedInput::Step();
  EXPECT_FALSE(scroll->isDragging());
  EXPECT_LT(scroll->velocity().x, 0);
  const float before = content->anchoredPosition().x;
  ScriptedInput::Step(5);
  EXPECT_LT(content->anchoredPosition().x, before);
  // A new press stops the glide.
  input->PressAt(ScriptedInput::NextFrame());
  ScriptedInput::Step();
  EXPECT_EQ(scroll->velocity(), Vector2(0, 0));
}

TEST_F(ScrollRectTest, DragPastTheEdgeIsDampedWhenElastic) {
  // Drag right by 200 units from the left end: the content follows less than the pointer.
  const int release = input->DragAt(ScriptedInput::NextFrame(), Px({0, 0}), Px({200, 0}), 4);
  ScriptedInput::Step(release - ScriptedInput::NextFrame());
  const float x = content->anchoredPosition().x;
  EXPECT_GT(x, 0);
  EXPECT_LT(x, 150);
  ScriptedInput::Step(90);
  EXPECT_NEAR(content->anchoredPosition().x, 0, 0.01f);
}

TEST_F(ScrollRectTest, WheelScrollsBySensitivityOnTheAxesItMoves) {
  struct Case {
    bool horizontal, vertical;
    Vector2 wheel;
    Vector2 moved;
  };
  const Case cases[] = {
      {true, false, {0, 1}, {-30, 0}},  // a horizontal list takes the wheel's y as x
      {false, true, {0, -1}, {0, 30}},  // wheel towards the user shows what lies below
      {true, true, {1, 1}, {30, -30}},
  };
  for (const Case& c : cases) {
    scroll->horizontal = c.horizontal;
    scroll->vertical = c.vertical;
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    scroll->inertia = false;
    scroll->scrollSensitivity = 30;
    content->SetAnchoredPosition({-300, 300});
    input->MoveAt(ScriptedInput::NextFrame(), Px({0, 0})).WheelAt(ScriptedInput::NextFrame(), c.wheel);
    ScriptedInput::Step();
    EXPECT_NEAR(content->anchoredPosition().x, -300 + c.moved.x, 1e-3f);
    EXPECT_NEAR(content->anchoredPosition().y, 300 + c.moved.y, 1e-3f);
  }
}

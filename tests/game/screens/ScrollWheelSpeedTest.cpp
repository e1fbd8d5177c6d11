/*
 * Checks how one wheel event becomes a scroll velocity, first on a bare ScrollRect and then
 * through scripted input over the level list. The expected figures follow x = -1000000 * delta.y *
 * frameTime, with y cleared and x logged. The frame time has to be known before the event arrives,
 * so Wheel() begins a frame first.
 */
#include <cmath>

#include "ScreensFixture.h"
#include "engine/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ScrollRect.h"
#include "game/screens/LevelSelectView.h"
#include "game/widgets/ScrollWheelSpeed.h"

namespace game::testing {
namespace {

class ScrollWheelSpeedTest : public ScreensTest {
 protected:
  // A wheel event after a frame of frameTime seconds; answers the velocity set.
  engine::Vector2 Wheel(ScrollWheelSpeed& wheel, engine::Vector2 delta, float frameTime) {
    engine::Time::BeginFrame(frameTime);
    engine::PointerEventData e;
    e.scrollDelta = delta;
    wheel.OnScroll(e);
    // With no scroll view the answer is a zero vector, the same as for a stopped row, so the test
    // without one looks at the log instead.
    return wheel.scrollRect ? wheel.scrollRect->velocity() : engine::Vector2{};
  }
};

TEST_F(ScrollWheelSpeedTest, VelocityFollowsTheVerticalDeltaAndTheFrameTime) {
  engine::GameObject* obj = engine::GameObject::Create("scroll");
  obj->AddComponent<engine::RectTransform>();
  auto* scroll = obj->AddComponent<engine::ScrollRect>();
  auto* wheel = obj->AddComponent<ScrollWheelSpeed>();
  ASSERT_EQ(wheel->scrollRect.get(), scroll);
  const struct {
    engine::Vector2 delta;
    float frameTime;
    float expectedX;
    const char* logged;
  } cases[] = {
      {{0, 1}, 1.0f / 64, -15625, "-15625"},
      {{0, 1}, 1.0f / 32, -31250, "-31250"},  // half the frame rate, twice the speed
      {{0, -0.5f}, 1.0f / 64, 7812.5f, "7812.5"},
      {{3, 0}, 1.0f / 64, 0, "0"},  // a sideways tilt stops the row
  };
  for (const auto& c : cases) {
    // A non-zero start on both axes shows that the event replaces the velocity: in the sideways
    // case 5 must become 0.
    scroll->SetVelocity({5, 7});
    engine::LogCapture log;
    const engine::Vector2 v = Wheel(*wheel, c.delta, c.frameTime);
    // The tolerance is relative, 0.15625 for -15625, and shrinks to nothing for an expected 0,
    // which must match exactly.
    EXPECT_NEAR(v.x, c.expectedX, std::fabs(c.expectedX) * 1e-5f) << c.logged;
    EXPECT_EQ(v.y, 0) << "the vertical velocity is cleared";
    ASSERT_EQ(log.entries().size(), 1u) << "one line per wheel event";
    EXPECT_EQ(log.entries()[0].message, c.logged);
  }
}

TEST_F(ScrollWheelSpeedTest, WithoutAScrollViewTheValueIsOnlyLogged) {
  engine::GameObject* obj = engine::GameObject::Create("plain");
  auto* wheel = obj->AddComponent<ScrollWheelSpeed>();
  EXPECT_FALSE(wheel->scrollRect);
  engine::LogCapture log;
  Wheel(*wheel, {0, 1}, 0.01f);
  EXPECT_EQ(log.Count(engine::LogType::Log), 1);
}

TEST_F(ScrollWheelSpeedTest, TheWheelOverTheLevelRowFlingsItToTheLeft) {
  Json list = Json::array();
  for (int i = 0; i < 30; ++i) list.push_back(Level(i + 1, "k" + std::to_string(i), "0"));
  LevelList(list);
  Boot();
  ViewManager::Open(GameConstants::LevelSelectViewName);
  auto* view = ViewManager::GetView<LevelSelectView>();
  ASSERT_EQ(view->slots.size(), 30u);
  auto* content = dynamic_cast<engine::RectTransform*>(view->levelContent->transform());
  const float before = content->anchoredPosition().x;
  engine::ScriptedInput input;
  const int f = engine::ScriptedInput::NextFrame();
  // The pointer moves one frame before the wheel turns, so it is already over the row when the
  // event comes; Frames(2) below runs both.
  input.MoveAt(f, ScreenPoint({0, -700})).WheelAt(f + 1, {0, 1});
  engine::LogCapture log;
  Frames(2);
  EXPECT_TRUE(log.Contains(engine::LogType::Log, "-16666.")) << "one step at 60 frames a second";
  EXPECT_LT(view->levelScroll->velocity().x, -1000);
  // Thirty more frames without input leave only the remaining velocity to carry the row on.
  Frames(30);
  EXPECT_LT(content->anchoredPosition().x, before - 2000) << "later slots come into view";
}

}  // namespace
}  // namespace game::testing

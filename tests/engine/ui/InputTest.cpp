/*
 * Plays scripted mouse and key events frame by frame and checks what the polling functions of
 * Input report. A hook in the Update stage takes one snapshot per frame, so seen[i] is the i-th
 * frame run since SetUp. Tests queue events first, step the loop, then compare the snapshots.
 */
#include <vector>

#include "../EngineTest.h"
#include "engine/Input.h"
#include "engine/PlayerLoop.h"
#include "engine/ui/ScriptedInput.h"

using namespace engine;

namespace {
// What polling saw in each frame.
struct Seen {
  // The hook fills this struct by position, so the order here must match the order of its
  // initialiser. The first three are mouse button 0.
  bool held, down, up, rDown, escDown, aDown, sevenDown, rHeld;
  Vector3 mouse;
  Vector2 wheel;
};

class InputTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Added after the base set-up. It captures this, so TearDown removes it while the fixture
    // still exists.
    hook = PlayerLoop::AddHook(FrameStage::Update, [this] {
      seen.push_back({Input::GetMouseButton(0), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0),
                      Input::GetKeyDown(KeyCode::R), Input::GetKeyDown(KeyCode::Escape),
                      Input::GetKeyDown(KeyCode::A), Input::GetKeyDown(KeyCode::Alpha7), Input::GetKey(KeyCode::R),
                      Input::mousePosition(), Input::mouseScrollDelta()});
    });
  }
  void TearDown() override {
    PlayerLoop::RemoveHook(hook);
    EngineTest::TearDown();
  }
  int hook = 0;
  std::vector<Seen> seen;
};
}  // namespace

TEST_F(InputTest, ScriptedFramesReachPolling) {
  ScriptedInput script;
  const int f = ScriptedInput::NextFrame();
  // R goes down in frame f and up in f + 2, so it is held in the first two snapshots but newly
  // down in the first alone.
  script.MoveAt(f, {10, 20}).PressAt(f).WheelAt(f, {0, 3}).KeyDownAt(f, KeyCode::R);
  script.MoveAt(f + 1, {15, 25}).KeyTapAt(f + 1, KeyCode::Escape).KeyUpAt(f + 2, KeyCode::R);
  script.ReleaseAt(f + 3);
  // A press and release within one frame is both down and up, and not held.
  script.PressAt(f + 4).ReleaseAt(f + 4).KeyTapAt(f + 4, KeyCode::A).KeyTapAt(f + 4, KeyCode::Alpha7);
  ScriptedInput::Step(6);
  EXPECT_FALSE(script.pending());
  ASSERT_EQ(seen.size(), 6u);

  const Seen& a = seen[0];
  EXPECT_TRUE(a.held && a.down && !a.up && a.rDown && a.rHeld);
  EXPECT_EQ(a.mouse, Vector3(10, 20, 0));
  EXPECT_EQ(a.wheel, Vector2(0, 3));
  const Seen& b = seen[1];
  EXPECT_TRUE(b.held && !b.down && !b.up && !b.rDown && b.rHeld && b.escDown);
  EXPECT_EQ(b.mouse, Vector3(15, 25, 0));
  EXPECT_EQ(b.wheel, Vector2(0, 0));  // wheel movement lasts one frame
  // A key no longer counts as held in the very frame of its release.
  EXPECT_FALSE(seen[2].rHeld);
  EXPECT_FALSE(seen[2].escDown);
  EXPECT_TRUE(seen[3].up && !seen[3].held);
  const Seen& e = seen[4];
  EXPECT_TRUE(e.down && e.up && !e.held);
  EXPECT_TRUE(e.aDown && e.sevenDown);
  EXPECT_FALSE(seen[5].aDown);
  EXPECT_EQ(seen[5].mouse, Vector3(15, 25, 0));  // the position stays where it was last put
}

TEST_F(InputTest, EventsForAPassedFrameArriveAtTheNextAndTheScriptStopsWithItsOwner) {
  PlayerLoop::Run(3, 0.016f);
  {
    ScriptedInput script;
    // Three frames have already run, so the press is overdue and is delivered in the next one, the
    // fourth snapshot.
    script.PressAt(1);  // frame 1 is long gone
    ScriptedInput::Step();
    script.ReleaseAt(ScriptedInput::NextFrame() + 5);
  }
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_TRUE(seen[3].down);
  // The release was due in the sixth of these ten frames, so a script that was still active would
  // have let the button go by the end.
  PlayerLoop::Run(10, 0.016f);
  EXPECT_TRUE(seen.back().held);  // the script went away with its release still pending
}

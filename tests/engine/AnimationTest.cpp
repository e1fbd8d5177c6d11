/*
 * Covers curve evaluation, clip playback and the events a clip sends. The playback tests
 * instantiate kAnimated, whose root carries an Animator and a Listener, and step the player loop
 * by exact binary fractions of a second, so that clip times land precisely on keys and events. The
 * Listener keeps the time and argument of each event it accepts, and the tests read them back.
 * Malformed clips and controllers are checked through the error log.
 */
#include <vector>

#include "EngineTest.h"
#include "engine/AnimationCurve.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/Animator.h"
#include "engine/Prefab.h"

using namespace engine;

namespace {
class Listener : public MonoBehaviour {
 public:
  std::vector<std::pair<float, int>> received;
  // Returning false says that the function is not handled here.
  bool OnAnimationEvent(std::string_view function, int argument) override {
    if (function != "Relay") return false;
    received.emplace_back(Time::time(), argument);
    return true;
  }
};

class AnimationTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The prefab names this type as text, so it must be registered before kAnimated is parsed.
    ComponentRegistry::Register<Listener>("Listener");
  }
};

// A one-second clip moving "Curtain" up, with an event at 0.5 s and another at the end.
const char* kAnimated = R"({
  "name": "Transition",
  "components": [
    {"type": "Listener"},
    {"type": "Animator", "controller": {"states": [
      {"name": "Show", "clip": {"length": 1.0, "curves": [
         {"path": "Curtain", "property": "localPosition.y", "keys": [[0, 100], [1, 0]]},
         {"path": "Curtain", "property": "active", "keys": [[0, 1], [0.75, 1, 0, "inf"], [1, 0]]}],
       "events": [{"time": 0.5, "function": "Relay", "int": 1}, {"time": 1.0, "function": "Relay", "int": 2}]}},
      {"name": "Spin", "clip": {"length": 0.5, "loop": true, "curves": [
         {"property": "localEulerAngles.z", "keys": [[0, 0], [0.5, 180]]}],
       "events": [{"time": 0.25, "function": "Relay", "int": 7}]}}]}}
  ],
  "children": [{"name": "Curtain"}]
})";
}  // namespace

TEST_F(AnimationTest, HermiteCurveMatchesTangents) {
  // Flat tangents: smoothstep between the keys.
  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 10);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 5.0f);
  // Smoothstep 3t^2 - 2t^3 at t = 0.25 is 0.1875 - 0.03125 = 0.15625, so the value is 1.5625.
  // Outside the keys the curve holds its first or last value.
  EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 10 * (3 * 0.0625f - 2 * 0.015625f));
  EXPECT_FLOAT_EQ(ease.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(ease.Evaluate(2), 10);
  // Tangents equal to the slope give a straight line.
  AnimationCurve line({{0, 0, 2, 2}, {2, 4, 2, 2}});
  // Tangents are slopes per unit of time, here (4 - 0) / 2 = 2, although the segment is two units
  // long.
  EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1.0f);
  EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 3.0f);
  // An infinite tangent holds the value until the next key.
  AnimationCurve step({{0, 1, 0, INFINITY}, {1, 5, 0, 0}});
  EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1.0f);
  // The jump happens exactly on the key, which already yields its own value.
  EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 5.0f);
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3), 0.0f);
}

TEST_F(AnimationTest, PlaysDefaultStateAndFiresEachEventOnceAtItsTime) {
  auto prefab = Prefab::Parse(kAnimated, "transition");
  ASSERT_TRUE(prefab);
  GameObject* go = prefab->Instantiate();
  auto* listener = go->GetComponent<Listener>();
  Transform* curtain = go->transform()->Find("Curtain");

  PlayerLoop::Run(2, 0.125f);
  // After 0.25 s a straight line from 100 to 0 gives 75. Keys without tangents are therefore
  // joined linearly; smoothstep would give about 84.4.
  EXPECT_FLOAT_EQ(curtain->localPosition().y, 75.0f);
  EXPECT_TRUE(listener->received.empty());
  PlayerLoop::Run(2, 0.125f);  // reaches 0.5 s of the clip
  ASSERT_EQ(listener->received.size(), 1u);
  EXPECT_EQ(listener->received[0].second, 1);
  EXPECT_FLOAT_EQ(listener->received[0].first, 0.5f);
  PlayerLoop::Run(4, 0.125f);
  // At 1.0 s the active curve reaches its last key. The Animator sits on the root, so switching
  // off the child does not stop it.
  EXPECT_FALSE(curtain->gameObject()->activeSelf());
  ASSERT_EQ(listener->received.size(), 2u);
  EXPECT_EQ(listener->received[1].second, 2);
  // The clip holds its last frame; nothing fires again.
  PlayerLoop::Run(8, 0.125f);
  EXPECT_EQ(listener->received.size(), 2u);
  EXPECT_FLOAT_EQ(curtain->localPosition().y, 0.0f);
}

TEST_F(AnimationTest, PlayRestartsAndLoopingClipsWrap) {
  GameObject* go = Prefab::Parse(kAnimated, "transition")->Instantiate();
  auto* animator = go->GetComponent<Animator>();
  auto* listener = go->GetComponent<Listener>();
  animator->Play("Spin");
  PlayerLoop::Run(5, 0.125f);  // 0.625 s: one event at 0.25, wrapped to 0.125 of the second pass
  EXPECT_EQ(listener->received.size(), 1u);
  // 0.125 s into a 0.5 s turn of 180 degrees is 45.
  EXPECT_NEAR(go->transform()->localEulerAngles().z, 45.0f, 1e-3);
  // Goes from 0.625 s to 1.125 s, past the event at 0.75 but short of the one at 1.25.
  PlayerLoop::Run(1, 0.5f);  // crosses 0.75
  EXPECT_EQ(listener->received.size(), 2u);
  animator->Play("Show");
  EXPECT_EQ(animator->currentStateName(), "Show");
  EXPECT_FLOAT_EQ(animator->currentTime(), 0.0f);
}

TEST_F(AnimationTest, ReactivatingRestartsTheDefaultState) {
  GameObject* go = Prefab::Parse(kAnimated, "transition")->Instantiate();
  auto* listener = go->GetComponent<Listener>();
  PlayerLoop::Run(8, 0.125f);
  ASSERT_EQ(listener->received.size(), 2u);
  go->SetActive(false);
  PlayerLoop::Run(8, 0.125f);
  go->SetActive(true);
  // Half a second reaches the first event again. Had the clip resumed at its end, no third event
  // would arrive.
  PlayerLoop::Run(4, 0.125f);
  ASSERT_EQ(listener->received.size(), 3u);
  EXPECT_EQ(listener->received[2].second, 1);
}

TEST_F(AnimationTest, MalformedClipIsRejected) {
  LogCapture log;
  // The key has a time but no value. Below, the state has no clip. Each is rejected with one
  // error.
  EXPECT_FALSE(AnimationClip::Parse(R"({"length": 1, "curves": [{"property": "x", "keys": [[0]]}]})", "bad"));
  EXPECT_FALSE(AnimatorController::Parse(R"({"states": [{"name": "a"}]})", "bad"));
  EXPECT_EQ(log.Count(LogType::Error), 2);
}

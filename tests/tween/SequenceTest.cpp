/*
 * Drives tween sequences through whole engine frames and checks when their callbacks run, what
 * becomes of finished sequences, and how failures, late appends, resets and a full pool are
 * handled. Callbacks note Time::frameCount() or raise a counter, PlayerLoop advances by a fixed
 * frame time, and the record is compared afterwards. Frames count from 1, so at 0.1 s a frame a
 * place at 0.3 s is reached in frame 3. A finished sequence returns to the pool unless auto kill
 * is off, so a kept pointer is used only before that point.
 */
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "TweenTest.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Time.h"
#include "tween/DOTween.h"

using namespace engine;
using tween::DOTween;

namespace {
// expectedFrame is the first frame whose elapsed time reaches the interval, and at least 1: 0.3 s
// at 0.25 s a frame gives 0.25 after frame 1 and 0.5 after frame 2, so 2.
struct TimingCase {
  float interval;
  float frameTime;
  int expectedFrame;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// TimingCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const TimingCase& c, std::ostream* os) {
  *os << c.interval << " s at " << c.frameTime << " s frames";
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one TweenTest has.
class SequenceTiming : public TweenTest, public ::testing::WithParamInterface<TimingCase> {};

// Makes a sequence from a behaviour's Update or LateUpdate, once, in a given frame.
class Maker : public MonoBehaviour {
 public:
  int frame = 0;
  bool late = false;
  // Not owned; the vector has to outlive the sequence, whose callback writes to it.
  std::vector<int>* fired = nullptr;
  void Update() override {
    if (!late) MakeIfDue();
  }
  void LateUpdate() override {
    if (late) MakeIfDue();
  }

 private:
  void MakeIfDue() {
    // Called every frame; the equality holds in one frame only, so one sequence is made.
    if (Time::frameCount() != frame) return;
    // Copies the pointer instead of capturing this, so the callback does not depend on the Maker
    // still being there.
    DOTween::Sequence()->AppendCallback([f = fired] { f->push_back(Time::frameCount()); });
  }
};
}  // namespace

TEST_P(SequenceTiming, CallbackRunsInTheFrameTheIntervalIsReached) {
  const TimingCase c = GetParam();
  std::vector<int> fired;
  DOTween::Sequence()->AppendInterval(c.interval)->AppendCallback([&] { fired.push_back(Time::frameCount()); });
  // The five extra frames would expose a callback that runs late or twice.
  PlayerLoop::Run(c.expectedFrame + 5, c.frameTime);
  EXPECT_EQ(fired, std::vector<int>{c.expectedFrame});
  EXPECT_EQ(DOTween::TotalActiveTweens(), 0) << "a finished sequence goes back to the pool";
}

// The long cases guard against rounding: 360 steps of 1/60 s must end in frame 360, not one
// earlier or later. A zero interval still waits for frame 1; nothing runs while the sequence is
// being built.
INSTANTIATE_TEST_SUITE_P(Intervals, SequenceTiming,
                         ::testing::Values(TimingCase{0.3f, 0.1f, 3}, TimingCase{1.0f, 0.1f, 10},
                                           TimingCase{0.3f, 1.0f / 60, 18}, TimingCase{1.0f, 1.0f / 60, 60},
                                           TimingCase{1.0f, 1.0f / 30, 30}, TimingCase{2.0f, 1.0f / 60, 120},
                                           TimingCase{6.0f, 1.0f / 60, 360}, TimingCase{0.3f, 0.25f, 2},
                                           TimingCase{0.0f, 0.1f, 1}));

TEST_F(TweenTest, StepsRunInOrderAtTheirPlaces) {
  std::vector<std::string> calls;
  auto call = [&](std::string tag) {
    // The tag is captured by value because the parameter is gone by the time the callback runs.
    return [&calls, tag] { calls.push_back(tag + "@" + std::to_string(Time::frameCount())); };
  };
  tween::Sequence* s = DOTween::Sequence();
  s->AppendCallback(call("start"))
      ->AppendInterval(0.2f)
      ->AppendCallback(call("a"))
      ->AppendCallback(call("b"))
      ->AppendInterval(0.3f)
      ->AppendCallback(call("c"));
  // Callbacks take no time, so the length is 0.2 + 0.3. It is read before the run, since
  // afterwards s is back in the pool.
  EXPECT_FLOAT_EQ(s->Duration(), 0.5f);
  PlayerLoop::Run(8, 0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"start@1", "a@2", "b@2", "c@5"}));
  // One long frame passes several places at once, still in order.
  calls.clear();
  DOTween::Sequence()->AppendInterval(0.1f)->AppendCallback(call("x"))->AppendInterval(0.1f)->AppendCallback(call("y"));
  // This is frame 9, after the eight above. Its 1.0 s passes both places, 0.1 and 0.2, so both
  // callbacks report the same frame.
  PlayerLoop::Step(1.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"x@9", "y@9"}));
}

TEST_F(TweenTest, SequenceStartsInTheFrameItIsMade) {
  struct Case {
    bool late;
    int madeIn;
    int firesIn;
  };
  // Made in Update, before the tween stage: the same frame. Made in
  // LateUpdate, after it: the next one.
  for (const Case c : {Case{false, 2, 2}, Case{true, 2, 3}}) {
    SCOPED_TRACE(c.late ? "late" : "update");
    // Restarts the frame count, without which frame 2 would never come again for the second case,
    // and removes the first Maker.
    ResetEngine();
    std::vector<int> fired;
    auto* maker = GameObject::Create("maker")->AddComponent<Maker>();
    maker->frame = c.madeIn;
    maker->late = c.late;
    maker->fired = &fired;
    PlayerLoop::Run(5, 0.1f);
    EXPECT_EQ(fired, std::vector<int>{c.firesIn});
  }
}

// A sequence made during the tween stage is not advanced in that same stage. The outer callback
// runs in frame 3, so the empty-length one runs in frame 4 and the 0.2 s one, counting from frame
// 4, in frame 5.
TEST_F(TweenTest, SequenceMadeInACallbackStartsNextFrame) {
  std::vector<std::string> calls;
  DOTween::Sequence()->AppendInterval(0.3f)->AppendCallback([&] {
    calls.push_back("outer@" + std::to_string(Time::frameCount()));
    DOTween::Sequence()->AppendInterval(0.2f)->AppendCallback(
        [&] { calls.push_back("inner@" + std::to_string(Time::frameCount())); });
    DOTween::Sequence()->AppendCallback([&] { calls.push_back("now@" + std::to_string(Time::frameCount())); });
  });
  PlayerLoop::Run(8, 0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"outer@3", "now@4", "inner@5"}));
  EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, AutoKillOffKeepsTheFinishedSequence) {
  int calls = 0;
  tween::Sequence* kept = DOTween::Sequence()->AppendInterval(1.0f)->AppendCallback([&] { ++calls; })->SetAutoKill(false);
  DOTween::Sequence()->AppendInterval(1.0f)->AppendCallback([&] { ++calls; });
  PlayerLoop::Run(30, 0.1f);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(kept->IsComplete());
  EXPECT_FALSE(kept->autoKill());
  EXPECT_FLOAT_EQ(kept->Duration(), 1.0f);
  // Only the kept sequence is left: it still counts as active, though no longer as playing. The
  // other one was released when it finished.
  EXPECT_EQ(DOTween::TotalActiveTweens(), 1);
  EXPECT_EQ(DOTween::TotalPlayingTweens(), 0);
  // The kept object is not handed out again.
  for (int i = 0; i < 5; ++i) EXPECT_NE(DOTween::Sequence(), kept);
  DOTween::Reset();
  EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

// Each callback's exception is caught on its own, so the next callback at the same place, the
// other sequence and the normal release at the end are unaffected.
TEST_F(TweenTest, FailingCallbackIsLoggedAndTheRestGoOn) {
  LogCapture log;
  std::vector<std::string> calls;
  DOTween::Sequence()
      ->AppendInterval(0.1f)
      ->AppendCallback([] { throw std::runtime_error("boom"); })
      ->AppendCallback([&] { calls.push_back("same sequence"); });
  DOTween::Sequence()->AppendInterval(0.1f)->AppendCallback([&] { calls.push_back("other sequence"); });
  PlayerLoop::Run(2, 0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"same sequence", "other sequence"}));
  EXPECT_EQ(log.Count(LogType::Error), 1);
  EXPECT_TRUE(log.Contains(LogType::Error, "Tween callback failed: boom"));
  EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

// A failing callback's line names the object whose callback made the sequence.
TEST_F(TweenTest, FailingCallbackNamesTheObjectThatMadeTheSequence) {
  class Snapper : public MonoBehaviour {
   public:
    void Update() override {
      if (made) return;
      // Update runs in all four frames; without the flag there would be a sequence, and later an
      // error, for more than one of them.
      made = true;
      DOTween::Sequence()->AppendInterval(0.2f)->AppendCallback([] { throw std::runtime_error("snap"); });
    }
    bool made = false;
  };
  LogCapture log;
  GameObject::Create("Piece 7")->AddComponent<Snapper>();
  PlayerLoop::Run(4, 0.1f);
  EXPECT_EQ(log.Count(LogType::Error), 1);
  // The sequence remembers whose Update made it. One made outside any behaviour is logged without
  // a name, as "Tween callback failed: ...".
  EXPECT_TRUE(log.Contains(LogType::Error, "Tween callback of 'Piece 7' failed: snap"));
}

TEST_F(TweenTest, StartedSequenceRefusesAppends) {
  LogCapture log;
  int calls = 0;
  tween::Sequence* s = DOTween::Sequence()->AppendInterval(1.0f);
  PlayerLoop::Step(0.1f);
  // A refused append logs a warning and still returns the sequence, so the chain goes on: two
  // appends, two warnings, and the length stays 1.0 s.
  s->AppendCallback([&] { ++calls; })->AppendInterval(5.0f);
  EXPECT_EQ(log.Count(LogType::Warning), 2);
  EXPECT_FLOAT_EQ(s->Duration(), 1.0f);
  PlayerLoop::Run(20, 0.1f);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, ResetDropsTweensWithoutFinishingThem) {
  int calls = 0;
  DOTween::Sequence()->AppendInterval(0.5f)->AppendCallback([&] { ++calls; });
  // Only 0.2 of the 0.5 s have passed, so the callback is still due when Reset drops the sequence.
  // It runs neither then nor in the frames after.
  PlayerLoop::Run(2, 0.1f);
  DOTween::Reset();
  EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
  PlayerLoop::Run(10, 0.1f);
  EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, ResetFromACallbackIsRefused) {
  LogCapture log;
  int calls = 0;
  // The refused Reset leaves the running sequence in place, so its later callback still runs; the
  // only trace is one logged error.
  DOTween::Sequence()->AppendCallback([] { DOTween::Reset(); })->AppendInterval(0.1f)->AppendCallback([&] { ++calls; });
  PlayerLoop::Run(3, 0.1f);
  EXPECT_EQ(log.Count(LogType::Error), 1);
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, PoolGrowsPastCapacityWithOneWarning) {
  LogCapture log;
  // The second number is the limit for sequences: two fit, the third brings the warning.
  DOTween::SetTweensCapacity(4, 2);
  auto makeSequences = [](int n, int& calls) {
    for (int i = 0; i < n; ++i) DOTween::Sequence()->AppendInterval(0.2f)->AppendCallback([&calls] { ++calls; });
  };
  int calls = 0;
  makeSequences(2, calls);
  EXPECT_EQ(log.Count(LogType::Warning), 0) << "up to the capacity";
  makeSequences(1, calls);
  EXPECT_EQ(log.Count(LogType::Warning), 1);
  EXPECT_TRUE(log.Contains(LogType::Warning, "sequences"));
  makeSequences(40, calls);
  EXPECT_EQ(log.Count(LogType::Warning), 1) << "one warning however far the pool grows";
  EXPECT_EQ(DOTween::TotalActiveTweens(), 43);
  PlayerLoop::Run(3, 0.1f);
  EXPECT_EQ(calls, 43) << "tweens past the capacity run like the others";
  // The 43 earlier sequences are finished, and the grown pool takes 50 more without a second
  // warning.
  makeSequences(50, calls);
  EXPECT_EQ(log.Count(LogType::Warning), 1);

  // Reset restores the default capacity and warns again past it.
  DOTween::Reset();
  log.Clear();
  // Reset dropped the 50 that were waiting, so the count starts from nothing. Exactly 50 fit the
  // default capacity and the next one warns.
  makeSequences(50, calls);
  EXPECT_EQ(log.Count(LogType::Warning), 0);
  makeSequences(1, calls);
  EXPECT_EQ(log.Count(LogType::Warning), 1);
}

/*
 * Checks that an exception thrown by game code stays within the single call that threw it. Faulty
 * components record each callback in the shared list calls and throw from the one named in
 * throwIn. The tests trigger callbacks, coroutines, animation events and frame hooks, then compare
 * the recorded calls with the captured log. The last test covers hooks that are added or removed
 * while their stage runs.
 */
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/Animator.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Prefab.h"

using namespace engine;

namespace {
// Shared by all Faulty components and outliving each test, so it is cleared before use. Entries
// have the form object name, dot, callback, such as "Bad.Update".
std::vector<std::string> calls;

// Records its callbacks and throws from the one it is told to.
class Faulty : public MonoBehaviour {
 public:
  // Empty means that the component never throws, because no callback has an empty name.
  std::string throwIn;
  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void Update() override { Record("Update"); }
  void LateUpdate() override { Record("LateUpdate"); }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }
  void OnApplicationPause(bool) override { Record("OnApplicationPause"); }
  void OnTransformParentChanged() override { Record("OnTransformParentChanged"); }
  void OnTransformChildrenChanged() override { Record("OnTransformChildrenChanged"); }
  bool OnAnimationEvent(std::string_view function, int) override {
    Record(std::string(function));
    return true;
  }

 private:
  void Record(const std::string& callback) {
    calls.push_back(name() + "." + callback);
    // The throw comes after the record: the callback ran up to its fault.
    if (callback == throwIn) throw std::runtime_error("fault in " + callback);
  }
};

class FaultTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    calls.clear();
    ComponentRegistry::Register<Faulty>("Faulty");
  }
  // How often the object's callback was called.
  static int Calls(const std::string& what) { return static_cast<int>(std::count(calls.begin(), calls.end(), what)); }
};

// Each callback the engine makes: a throw is logged once with the object's name and ends only
// that call; the other object's callback of the same pass still runs, and frames go on.
TEST_F(FaultTest, AThrowingCallbackIsLoggedOnceAndEndsOnlyThatCall) {
  // Pairs each callback with the action that makes the engine call it on both objects. The lambdas
  // capture nothing, so they convert to plain function pointers. Awake and OnEnable need no
  // action, as activating the objects in the loop below already runs them.
  const struct {
    const char* callback;
    void (*trigger)(GameObject* bad, GameObject* good);
  } cases[] = {
      {"Awake", [](GameObject*, GameObject*) {}},
      {"OnEnable", [](GameObject*, GameObject*) {}},
      {"Start", [](GameObject*, GameObject*) { PlayerLoop::Step(0.1f); }},
      {"Update", [](GameObject*, GameObject*) { PlayerLoop::Step(0.1f); }},
      {"LateUpdate", [](GameObject*, GameObject*) { PlayerLoop::Step(0.1f); }},
      {"OnDisable", [](GameObject* bad, GameObject* good) { bad->SetActive(false); good->SetActive(false); }},
      {"OnDestroy", [](GameObject* bad, GameObject* good) {
         Object::Destroy(bad);
         Object::Destroy(good);
         // Destroy only marks the objects; OnDestroy runs within the next frame.
         PlayerLoop::Step(0.1f);
       }},
      {"OnApplicationPause", [](GameObject*, GameObject*) { PlayerLoop::ReportApplicationPause(true); }},
      {"OnTransformParentChanged", [](GameObject* bad, GameObject* good) {
         Transform* parent = GameObject::Create("Parent")->transform();
         bad->transform()->SetParent(parent);
         good->transform()->SetParent(parent);
       }},
      {"OnTransformChildrenChanged", [](GameObject* bad, GameObject* good) {
         GameObject::Create("Child of bad")->transform()->SetParent(bad->transform());
         GameObject::Create("Child of good")->transform()->SetParent(good->transform());
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.callback);
    // The cases share one test, so the scene and the record are emptied for each of them.
    ResetEngine();
    calls.clear();
    LogCapture log;
    // The faulty component is added before the good one, so a fault that escaped would skip it.
    GameObject* bad = GameObject::Create("Bad");
    GameObject* good = GameObject::Create("Good");
    // Both objects are inactive while the components are added, which holds back Awake and
    // OnEnable until throwIn is set. On an active object Awake would run inside AddComponent, too
    // early to throw.
    bad->SetActive(false);
    good->SetActive(false);
    bad->AddComponent<Faulty>()->throwIn = c.callback;
    good->AddComponent<Faulty>();
    bad->SetActive(true);
    good->SetActive(true);
    // The OnDestroy case deletes the object, after which the plain pointer must not be used. The
    // reference then tests false.
    Ref<GameObject> goodRef(good);
    c.trigger(bad, good);

    EXPECT_EQ(Calls(std::string("Bad.") + c.callback), 1);
    EXPECT_EQ(Calls(std::string("Good.") + c.callback), 1);
    // Ends the test on a mismatch, because the next check reads the first log entry for its
    // message.
    ASSERT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains(LogType::Error, std::string(c.callback) + " of 'Bad' failed: fault in " + c.callback))
        << log.entries()[0].message;

    // The game goes on: the next frame runs the good object's updates.
    const int before = Calls("Good.Update");
    PlayerLoop::Step(0.1f);
    // Skips the cases whose trigger destroyed or deactivated the good object, which gets no more
    // updates.
    if (goodRef && goodRef->activeInHierarchy()) {
      EXPECT_EQ(Calls("Good.Update"), before + 1);
    }
  }
}

TEST_F(FaultTest, AThrowingCoroutineEndsAndTheOthersGoOn) {
  LogCapture log;
  auto* host = GameObject::Create("Host")->AddComponent<Faulty>();
  int steps = 0, otherSteps = 0;
  host->StartCoroutine([&] {
    // The first step runs inside StartCoroutine and the second in the first frame, which is where
    // it throws. Returning true asks for another step.
    if (++steps == 2) throw std::runtime_error("step two");
    return true;
  });
  host->StartCoroutine([&] {
    ++otherSteps;
    return true;
  });
  PlayerLoop::Run(4, 0.1f);
  EXPECT_EQ(steps, 2) << "the routine that threw is not stepped again";
  // One step at the start plus one in each of four frames.
  EXPECT_EQ(otherSteps, 5);
  EXPECT_EQ(log.Count(LogType::Error), 1);
  EXPECT_TRUE(log.Contains(LogType::Error, "Coroutine of 'Host' failed: step two"));
  // The fault ends the routine only; the component that hosts it keeps updating.
  EXPECT_EQ(Calls("Host.Update"), 4);
}

TEST_F(FaultTest, AThrowingAnimationEventReceiverLeavesTheOthersTheirEvent) {
  LogCapture log;
  const char* prefab = R"({"name": "Animated", "components": [
      {"type": "Faulty"}, {"type": "Faulty"},
      {"type": "Animator", "controller": {"states": [{"name": "S", "clip": {"length": 1.0,
        "events": [{"time": 0.5, "function": "Relay", "int": 1}]}}]}}]})";
  auto p = Prefab::Parse(prefab, "test");
  ASSERT_TRUE(p);
  GameObject* go = Object::Instantiate(*p);
  // Picks the first of the two Faulty components, so the second shows whether the event is still
  // passed on after a throw.
  go->GetComponent<Faulty>()->throwIn = "Relay";
  // 0.8 s passes the event at 0.5 s once and stays within the one-second clip.
  PlayerLoop::Run(8, 0.1f);
  // One record from each receiver: the throwing one records before it throws.
  EXPECT_EQ(Calls("Animated.Relay"), 2);
  EXPECT_EQ(log.Count(LogType::Error), 1);
  EXPECT_TRUE(log.Contains(LogType::Error, "Animation event of 'Animated' failed"));
  EXPECT_EQ(log.Count(LogType::Warning), 0) << "the event had receivers";
}

TEST_F(FaultTest, AThrowingFrameHookIsLoggedEachTimeAndTheStageGoesOn) {
  LogCapture log;
  int after = 0;
  // The name given here is what the log message uses for the hook.
  const int bad = PlayerLoop::AddHook(FrameStage::Update, [] { throw std::logic_error("hook"); }, "test hook");
  const int good = PlayerLoop::AddHook(FrameStage::Update, [&] { ++after; });
  PlayerLoop::Run(2, 0.1f);
  PlayerLoop::RemoveHook(bad);
  // The hook holds a reference to the local counter, so it must be gone before the test returns.
  PlayerLoop::RemoveHook(good);
  EXPECT_EQ(after, 2);
  // A hook that throws stays registered and runs again in the next frame, so two frames give two
  // errors.
  EXPECT_EQ(log.Count(LogType::Error), 2);
  EXPECT_TRUE(log.Contains(LogType::Error, "Frame hook of 'test hook' failed: hook"));
}

// Hooks run in place: one removed during its stage is skipped at once, one added waits for the next frame.
TEST_F(FaultTest, HooksChangedDuringTheirStage) {
  std::vector<std::string> order;
  int added = 0;
  // Declared before the first hook, which captures it by reference and reads the id only when it
  // runs, after the assignment below.
  int second = 0;
  const int first = PlayerLoop::AddHook(FrameStage::Update, [&] {
    order.push_back("first");
    PlayerLoop::RemoveHook(second);
    // Zero stands for not added yet, so the hook is added in the first frame only.
    if (!added) added = PlayerLoop::AddHook(FrameStage::Update, [&] { order.push_back("added"); });
  });
  second = PlayerLoop::AddHook(FrameStage::Update, [&] { order.push_back("second"); });
  PlayerLoop::Step(0.1f);
  EXPECT_EQ(order, (std::vector<std::string>{"first"}));
  PlayerLoop::Step(0.1f);
  // In the second frame, removing the second hook again has no effect, and the added hook runs
  // after the first.
  EXPECT_EQ(order, (std::vector<std::string>{"first", "first", "added"}));
  PlayerLoop::RemoveHook(first);
  PlayerLoop::RemoveHook(added);
}

}  // namespace

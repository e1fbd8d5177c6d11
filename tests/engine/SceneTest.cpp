/*
 * Drives the engine frame by frame and compares what happened with exact expected results. Probe
 * appends an entry to the shared vector calls from each callback it overrides, the fixture empties
 * that vector before a test, and PlayerLoop::Step advances one frame. The callback tests change
 * something, step if needed, and compare the entries in order, so both a missing and an extra
 * callback fail them. The tests for handles, lookups, teardown and coroutines use return values,
 * local counters and small local behaviour types instead.
 */
#include <functional>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"

using namespace engine;

namespace {
// One list for all probes, so the relative order of callbacks from different components is kept
// too.
std::vector<std::string> calls;

class Probe : public MonoBehaviour {
 public:
  std::string tag = "p";
  void Awake() override { calls.push_back(tag + ".Awake"); }
  void OnEnable() override { calls.push_back(tag + ".OnEnable"); }
  void Start() override { calls.push_back(tag + ".Start"); }
  void Update() override { calls.push_back(tag + ".Update"); }
  void LateUpdate() override { calls.push_back(tag + ".LateUpdate"); }
  void OnDisable() override { calls.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
};

class Other : public MonoBehaviour {};

class SceneTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Entries outlive a test because the vector is global; without this, exact comparisons would
    // depend on which tests ran before.
    calls.clear();
  }
};
}  // namespace

TEST_F(SceneTest, CallbacksRunInEngineOrder) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Probe>();
  // Awake and OnEnable inside the add; Start only before the first Update.
  EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  PlayerLoop::Step(0.016f);
  // The second frame shows that Start runs once, while Update and LateUpdate come again.
  PlayerLoop::Step(0.016f);
  EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate",
                                             "p.Update", "p.LateUpdate"}));
  calls.clear();
  Object::Destroy(go);
  EXPECT_TRUE(calls.empty()) << "Destroy waits for the end of the frame";
  // An object marked for destruction still gets its whole frame: Update and LateUpdate run first,
  // then OnDisable and OnDestroy.
  PlayerLoop::Step(0.016f);
  EXPECT_EQ(calls, (std::vector<std::string>{"p.Update", "p.LateUpdate", "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(SceneTest, InactiveObjectDefersAwakeUntilActivated) {
  GameObject* go = GameObject::Create("a");
  go->SetActive(false);
  go->AddComponent<Probe>();
  // A full frame passes while the object is inactive, to show that neither the add nor the loop
  // reaches the probe.
  PlayerLoop::Step(0.016f);
  EXPECT_TRUE(calls.empty());
  // The held-back Awake runs inside this call, before OnEnable, so no frame step is needed.
  go->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  go->SetActive(false);
  EXPECT_EQ(calls.back(), "p.OnDisable");
  // Destroying a never-woken component runs no OnDestroy.
  calls.clear();
  // Deactivated before the add, so Awake never runs on this probe; the empty list also rules out
  // OnDisable.
  GameObject* sleeper = GameObject::Create("s");
  sleeper->SetActive(false);
  sleeper->AddComponent<Probe>();
  Object::DestroyImmediate(sleeper);
  EXPECT_TRUE(calls.empty());
}

TEST_F(SceneTest, EffectiveActiveStateFollowsParents) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child");
  child->transform()->SetParent(parent->transform());
  auto* probe = child->AddComponent<Probe>();
  calls.clear();
  // Only the parent's flag changes: the child keeps activeSelf true but loses its effective state,
  // and its probe hears OnDisable within the call.
  parent->SetActive(false);
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_FALSE(probe->isActiveAndEnabled());
  EXPECT_EQ(calls, (std::vector<std::string>{"p.OnDisable"}));
  // The child's own flag goes off while the parent is inactive, so reactivating the parent must
  // not wake it. Both flags have to be true for the child to be active.
  child->SetActive(false);
  parent->SetActive(true);
  EXPECT_FALSE(child->activeInHierarchy());
  child->SetActive(true);
  EXPECT_TRUE(child->activeInHierarchy());
  EXPECT_EQ(calls.back(), "p.OnEnable");
  // Moving under an inactive parent disables too.
  GameObject* hidden = GameObject::Create("hidden");
  hidden->SetActive(false);
  child->transform()->SetParent(hidden->transform());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(calls.back(), "p.OnDisable");
}

TEST_F(SceneTest, DisablingAComponentRunsOnDisableOnly) {
  GameObject* go = GameObject::Create("a");
  auto* p = go->AddComponent<Probe>();
  PlayerLoop::Step(0.016f);
  calls.clear();
  p->SetEnabled(false);
  // A frame with the component disabled adds neither Update nor LateUpdate, and disabling must not
  // be mistaken for destruction, which would add OnDestroy.
  PlayerLoop::Step(0.016f);
  EXPECT_EQ(calls, (std::vector<std::string>{"p.OnDisable"}));
  p->SetEnabled(true);
  EXPECT_EQ(calls.back(), "p.OnEnable");
}

TEST_F(SceneTest, HandlesTestMissingOnceDestroyed) {
  GameObject* go = GameObject::Create("a");
  GameObject* child = GameObject::Create("child");
  child->transform()->SetParent(go->transform());
  // The handles are taken while everything is alive. After the destruction the raw pointers must
  // not be followed, whereas a Ref can still be tested and yields null.
  Ref<GameObject> goRef(go);
  Ref<Probe> probe(child->AddComponent<Probe>());
  Ref<Transform> childTransform(child->transform());

  Object::Destroy(go);
  EXPECT_TRUE(goRef) << "still there until the end of the frame";
  PlayerLoop::Step(0.016f);
  EXPECT_FALSE(goRef);
  EXPECT_FALSE(probe);
  EXPECT_FALSE(childTransform);
  EXPECT_EQ(probe.get(), nullptr);
  // Zero roots shows that the child went with its parent instead of being left behind as a new
  // root. It relies on the scene being empty when the test starts.
  EXPECT_EQ(Scene::rootCount(), 0);

  GameObject* b = GameObject::Create("b");
  Ref<Other> other(b->AddComponent<Other>());
  // Destroying a component leaves its object usable, so b can still be asked and answers null.
  Object::DestroyImmediate(other.get());
  EXPECT_FALSE(other);
  EXPECT_EQ(b->GetComponent<Other>(), nullptr);
}

TEST_F(SceneTest, FindsComponentsOnChildrenAndParents) {
  GameObject* root = GameObject::Create("root");
  GameObject* mid = GameObject::Create("mid");
  GameObject* leaf = GameObject::Create("leaf");
  mid->transform()->SetParent(root->transform());
  leaf->transform()->SetParent(mid->transform());
  auto* deep = leaf->AddComponent<Other>();
  auto* top = root->AddComponent<Probe>();

  EXPECT_EQ(root->GetComponentInChildren<Other>(), deep);
  EXPECT_EQ(leaf->GetComponentInParent<Probe>(), top);
  // GetComponent looks at the object itself only; the probe two levels up is not reported.
  EXPECT_EQ(leaf->GetComponent<Probe>(), nullptr);
  // Turning off the middle object makes the leaf inactive in the hierarchy, so the default search
  // skips it and only the search with true finds it.
  mid->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Other>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Other>(true), deep);
  // The search includes the starting object and matches by base class: the Probe on root and the
  // Other on leaf make 2.
  EXPECT_EQ(root->GetComponentsInChildren<MonoBehaviour>(true).size(), 2u);
  root->SetActive(false);
  EXPECT_EQ(leaf->GetComponentInParent<Probe>(), nullptr);
  EXPECT_EQ(leaf->GetComponentInParent<Probe>(true), top);
  root->SetActive(true);
  // The root is active again but mid is still off, so leaf remains hidden from Find until mid is
  // switched on.
  EXPECT_EQ(GameObject::Find("leaf"), nullptr) << "Find skips inactive objects";
  mid->SetActive(true);
  EXPECT_EQ(GameObject::Find("leaf"), leaf);
}

// GetComponent and CountComponents keep their answers per object: every change of
// the component list must show in the next answer, including answers of "none",
// and more types asked in turn than the object keeps answers for.
TEST_F(SceneTest, ComponentLookupsFollowEveryChangeOfTheComponents) {
  // Never added to the object; they exist to be asked for, which gives more kinds of question and
  // checks that "none" stays "none".
  struct Third : MonoBehaviour {};
  struct Fourth : MonoBehaviour {};
  struct Fifth : MonoBehaviour {};
  GameObject* go = GameObject::Create("a");
  Probe* first = nullptr;
  Probe* second = nullptr;
  Transform* plain = go->transform();
  // One row of the table: a change, then the answers expected after it. The expected probe is a
  // function because first and second are only assigned when the changes run, after the table has
  // been built.
  struct Step {
    const char* what;
    std::function<void()> change;
    std::function<Probe*()> probe;
    int probes;
    int behaviours;
  };
  const Step steps[] = {
      {"nothing added yet", [] {}, [] { return nullptr; }, 0, 0},
      {"a probe added", [&] { first = go->AddComponent<Probe>(); }, [&] { return first; }, 1, 1},
      {"a second probe added", [&] { second = go->AddComponent<Probe>(); }, [&] { return first; }, 2, 2},
      {"another kind added", [&] { go->AddComponent<Other>(); }, [&] { return first; }, 2, 3},
      {"the first probe destroyed at once", [&] { Object::DestroyImmediate(first); }, [&] { return second; }, 1, 2},
      {"the second destroyed at the frame's end", [&] { Object::Destroy(second); }, [&] { return second; }, 1, 2},
      {"the frame ended", [] { PlayerLoop::Step(0.016f); }, [] { return nullptr; }, 0, 1},
      {"a rect transform replaced the transform", [&] { go->AddComponent<RectTransform>(); }, [] { return nullptr; }, 0, 1},
  };
  for (const Step& step : steps) {
    // Ask before and after the change, and crowd the answers with other kinds in between.
    (void)go->GetComponent<Probe>();
    (void)go->CountComponents<Probe>();
    step.change();
    SCOPED_TRACE(step.what);
    // The second round repeats the questions with no change in between, so an answer kept from the
    // first round must equal a freshly found one.
    for (int round = 0; round < 2; ++round) {
      EXPECT_EQ(go->GetComponent<Probe>(), step.probe());
      EXPECT_EQ(go->CountComponents<Probe>(), step.probes);
      EXPECT_EQ(go->CountComponents<MonoBehaviour>(), step.behaviours);
      EXPECT_EQ(go->GetComponent<Transform>(), go->transform());
      EXPECT_EQ(go->GetComponent<Third>(), nullptr);
      EXPECT_EQ(go->GetComponent<Fourth>(), nullptr);
      EXPECT_EQ(go->GetComponent<Fifth>(), nullptr);
    }
  }
  // Only the addresses are compared; plain points to the replaced transform and must not be
  // dereferenced.
  EXPECT_NE(go->transform(), plain);
  EXPECT_EQ(go->GetComponent<RectTransform>(), go->transform());
}

// While an object is torn down its components die one by one, last first: a
// destructor that looks for a component already gone must not be handed it, even
// when an earlier destructor found it still there.
TEST_F(SceneTest, ALookupDuringTeardownDoesNotFindComponentsAlreadyGone) {
  // Static because a member function of a local class cannot use an automatic variable of the
  // enclosing function.
  static std::vector<Probe*> seen;
  struct Asker : MonoBehaviour {
    // The lookup runs in the middle of the teardown, so the owning object must still answer
    // gameObject() and GetComponent here.
    ~Asker() override { seen.push_back(gameObject()->GetComponent<Probe>()); }
  };
  // The static vector keeps its content if the test runs again in the same process.
  seen.clear();
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Asker>();                // torn down last
  auto* probe = go->AddComponent<Probe>();  // torn down second
  go->AddComponent<Asker>();                // torn down first
  Object::DestroyImmediate(go);
  // The Asker added last dies first and still sees the probe; the one added first dies after it
  // and must get null, not the answer given earlier. The probe pointer is only compared, since its
  // object is gone.
  EXPECT_EQ(seen, (std::vector<Probe*>{probe, nullptr}));
}

TEST_F(SceneTest, BehaviourAddedDuringUpdateStartsNextFrame) {
  struct Spawner : MonoBehaviour {
    void Update() override {
      // Without the flag another probe would be added in every frame, and the second comparison
      // would see extra Awake and OnEnable entries.
      if (!spawned) {
        spawned = true;
        struct LateProbe : Probe {
          // The tag is set in the constructor because Awake already logs it inside AddComponent.
          LateProbe() { tag = "late"; }
        };
        gameObject()->AddComponent<LateProbe>();
      }
    }
    bool spawned = false;
  };
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Spawner>();
  PlayerLoop::Step(0.016f);
  EXPECT_EQ(calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
  calls.clear();
  PlayerLoop::Step(0.016f);
  EXPECT_EQ(calls, (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(SceneTest, CoroutinesStepOncePerFrameAndStop) {
  struct Host : MonoBehaviour {};
  GameObject* go = GameObject::Create("a");
  auto* host = go->AddComponent<Host>();
  int steps = 0;
  // The routine returns true to be called again. It returns 1 < 3 and 2 < 3 as true, then 3 < 3 as
  // false, so it ends by itself on the third call.
  Coroutine c = host->StartCoroutine([&steps] { return ++steps < 3; });
  EXPECT_EQ(steps, 1) << "the first step runs at once";
  PlayerLoop::Step(0.016f);
  EXPECT_EQ(steps, 2);
  PlayerLoop::Step(0.016f);
  EXPECT_EQ(steps, 3);
  EXPECT_FALSE(host->IsCoroutineRunning(c));
  PlayerLoop::Run(3, 0.016f);
  EXPECT_EQ(steps, 3);

  int other = 0;
  Coroutine d = host->StartCoroutine([&other] { ++other; return true; });
  // The routine would run forever, but its immediate first step is all that happens: other stays
  // at 1.
  host->StopCoroutine(d);
  PlayerLoop::Step(0.016f);
  EXPECT_EQ(other, 1);

  // Deactivating the object stops its routines.
  host->StartCoroutine([&other] { ++other; return true; });
  go->SetActive(false);
  // Activating again does not revive the routine; its immediate first step raised other to 2, and
  // the following frame adds nothing.
  go->SetActive(true);
  PlayerLoop::Step(0.016f);
  EXPECT_EQ(other, 2);
}

TEST_F(SceneTest, CoroutineWaitsForYieldInstruction) {
  struct Routine : IEnumerator {
    int* state;
    // The routine owns the wait, and Current hands out a plain pointer to it, so it has to live as
    // long as the routine is being waited on. It is null until the first MoveNext.
    std::unique_ptr<WaitForSeconds> wait;
    explicit Routine(int* s) : state(s) {}
    bool MoveNext() override {
      ++*state;
      if (*state == 1) {
        wait = std::make_unique<WaitForSeconds>(0.5f);
        return true;
      }
      return false;
    }
    YieldInstruction* Current() const override { return wait.get(); }
  };
  struct Host : MonoBehaviour {};
  auto* host = GameObject::Create("a")->AddComponent<Host>();
  int state = 0;
  host->StartCoroutine(std::make_unique<Routine>(&state));
  EXPECT_EQ(state, 1);
  // 0.125 and its multiples are exact in binary, so three frames give exactly 0.375, short of 0.5,
  // and the fourth reaches 0.5 without rounding doubt.
  PlayerLoop::Run(3, 0.125f);  // t = 0.375
  EXPECT_EQ(state, 1);
  PlayerLoop::Run(1, 0.125f);  // t = 0.5
  EXPECT_EQ(state, 2);
}

TEST_F(SceneTest, StartingACoroutineOnAnInactiveObjectFails) {
  struct Host : MonoBehaviour {};
  GameObject* go = GameObject::Create("a");
  auto* host = go->AddComponent<Host>();
  go->SetActive(false);
  LogCapture log;
  int steps = 0;
  Coroutine c = host->StartCoroutine([&steps] { return ++steps < 10; });
  EXPECT_FALSE(c);
  // Even the step that normally runs at once is withheld; the caller gets an empty handle and
  // exactly one error is logged.
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(log.Count(LogType::Error), 1);
}

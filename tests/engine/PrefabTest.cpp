/*
 * Tests how prefab and scene text turns into objects. Gadget is a component with settings of
 * several types and references to other objects. The tests parse kPrefab, instantiate it and
 * compare the copies field by field, including whether references were already set when Awake ran.
 * Broken input goes through a parameterized test that expects one error and an untouched scene,
 * and scene loading is held to the same rule.
 */
#include <string>

#include "EngineTest.h"
#include "engine/Debug.h"
#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"

using namespace engine;

namespace {
// A component with settings of each kind and a reference into its prefab.
class Gadget : public MonoBehaviour {
 public:
  int count = 0;
  float speed = 1;
  std::string label;
  Color tint = Color::white();
  Ref<RectTransform> target;
  Ref<GameObject> other;
  // Tells an Awake that has not run yet from one that ran once or was repeated.
  int awakeCount = 0;
  bool targetSeenInAwake = false;

  void Configure(SettingsReader& s) override {
    MonoBehaviour::Configure(s);
    // The current value is passed as the fallback, so a setting missing from the text keeps the
    // field's default.
    count = s.Int("count", count);
    speed = s.Float("speed", speed);
    label = s.String("label", label);
    tint = s.ColorValue("tint", tint);
    // The text holds a path relative to the component's own object, such as "Body/Button"; an
    // empty path means that object itself.
    s.ObjectRef("target", target);
    s.ObjectRef("other", other);
  }
  void Awake() override {
    ++awakeCount;
    targetSeenInAwake = static_cast<bool>(target);
  }
};

class PrefabTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Parsing rejects unknown component types, so this has to happen before any test parses a
    // Gadget.
    ComponentRegistry::Register<Gadget>("Gadget");
  }
};

const char* kPrefab = R"({
  "name": "Panel",
  "transform": {"type": "RectTransform", "sizeDelta": [400, 300]},
  "components": [{"type": "Gadget", "count": 3, "speed": 2.5, "label": "hi", "tint": [1, 0, 0],
                  "target": "Body/Button", "other": ""}],
  "children": [
    {"name": "Body", "transform": {"type": "RectTransform", "anchoredPosition": [10, 20]},
     "children": [{"name": "Button", "active": false, "transform": {"type": "RectTransform"}}]}
  ]
})";
}  // namespace

TEST_F(PrefabTest, InstantiatesIndependentTrees) {
  auto prefab = Prefab::Parse(kPrefab, "panel");
  ASSERT_TRUE(prefab);
  GameObject* a = prefab->Instantiate();
  GameObject* b = prefab->Instantiate();
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  // Only the two panels are roots; Body and Button lie beneath them.
  EXPECT_EQ(Scene::rootCount(), 2);

  auto* ga = a->GetComponent<Gadget>();
  auto* gb = b->GetComponent<Gadget>();
  EXPECT_EQ(ga->count, 3);
  EXPECT_FLOAT_EQ(ga->speed, 2.5f);
  EXPECT_EQ(ga->label, "hi");
  // The text gives three channels, and alpha becomes 1.
  EXPECT_EQ(ga->tint, (Color{1, 0, 0, 1}));
  EXPECT_EQ(ga->other.get(), a);
  // References resolve within each copy, before Awake runs.
  EXPECT_EQ(ga->target.get(), a->transform()->Find("Body/Button"));
  EXPECT_EQ(gb->target.get(), b->transform()->Find("Body/Button"));
  EXPECT_TRUE(ga->targetSeenInAwake);
  EXPECT_EQ(ga->awakeCount, 1);

  Transform* body = a->transform()->Find("Body");
  // The cast is valid because the prefab asks for a RectTransform on Body.
  EXPECT_EQ(static_cast<RectTransform*>(body)->anchoredPosition(), (Vector2{10, 20}));
  // Find also reaches inactive objects, such as this button.
  EXPECT_FALSE(a->transform()->Find("Body/Button")->gameObject()->activeSelf());

  // Changing one copy leaves the other alone.
  ga->count = 99;
  // Moving the first Body would show in the second if the copies shared their transforms.
  body->SetLocalPosition({500, 0, 0});
  EXPECT_EQ(gb->count, 3);
  EXPECT_EQ(static_cast<RectTransform*>(b->transform()->Find("Body"))->anchoredPosition(), (Vector2{10, 20}));
}

TEST_F(PrefabTest, InstantiatesUnderAParentWithItsActiveState) {
  auto prefab = Prefab::Parse(kPrefab, "panel");
  GameObject* holder = GameObject::Create("holder");
  holder->SetActive(false);
  GameObject* a = prefab->Instantiate(holder->transform());
  EXPECT_EQ(a->transform()->parent(), holder->transform());
  EXPECT_FALSE(a->activeInHierarchy());
  // Under an inactive parent Awake is put off until the parent is activated, and then runs once.
  EXPECT_EQ(a->GetComponent<Gadget>()->awakeCount, 0);
  holder->SetActive(true);
  EXPECT_EQ(a->GetComponent<Gadget>()->awakeCount, 1);
}

// The name serves both as the source name for parsing and as the test's suffix, so it must be
// unique and made of letters, digits and underscores.
struct BadPrefab {
  const char* name;
  const char* json;
};

class MalformedPrefabTest : public PrefabTest, public ::testing::WithParamInterface<BadPrefab> {};

TEST_P(MalformedPrefabTest, LogsOneErrorAndYieldsNothing) {
  LogCapture log;
  // References are checked here as well: a bad path must fail while parsing, before anything is
  // instantiated.
  auto prefab = Prefab::Parse(GetParam().json, GetParam().name);
  EXPECT_FALSE(prefab);
  // Exactly one, so a fault must not set off further messages.
  EXPECT_EQ(log.Count(LogType::Error), 1);
  EXPECT_EQ(Scene::rootCount(), 0) << "nothing half-built is left in the scene";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedPrefabTest,
    ::testing::Values(
        BadPrefab{"not_json", R"({"name": "x", )"},
        BadPrefab{"root_not_object", R"([1, 2])"},
        BadPrefab{"unknown_component", R"({"name": "x", "components": [{"type": "NoSuchThing"}]})"},
        BadPrefab{"wrong_setting_type", R"({"components": [{"type": "Gadget", "count": "three"}]})"},
        BadPrefab{"float_for_int", R"({"components": [{"type": "Gadget", "count": 2.5}]})"},
        BadPrefab{"unknown_setting", R"({"components": [{"type": "Gadget", "cuont": 2}]})"},
        BadPrefab{"bad_reference", R"({"components": [{"type": "Gadget", "target": "Nope"}]})"},
        BadPrefab{"reference_without_component", R"({"components": [{"type": "Gadget", "target": ""}]})"},
        BadPrefab{"bad_child", R"({"children": [{"name": "c", "active": "yes"}]})"},
        BadPrefab{"unknown_key", R"({"nmae": "x"})"},
        BadPrefab{"unknown_transform", R"({"transform": {"type": "Skew"}})"}),
    [](const ::testing::TestParamInfo<BadPrefab>& p) { return std::string(p.param.name); });

TEST_F(PrefabTest, SceneFileLoadsAllOrNothing) {
  EXPECT_TRUE(LoadScene(R"({"objects": [{"name": "A"}, {"name": "B", "children": [{"name": "C"}]}]})", "ok"));
  // C is a child of B and does not count as a root.
  EXPECT_EQ(Scene::rootCount(), 2);
  LogCapture log;
  // D is valid by itself, but the second object names an unknown component, so D must not appear
  // either and the count stays at two.
  EXPECT_FALSE(LoadScene(R"({"objects": [{"name": "D"}, {"components": [{"type": "Nope"}]}]})", "bad"));
  EXPECT_EQ(Scene::rootCount(), 2);
  EXPECT_EQ(log.Count(LogType::Error), 1);
}

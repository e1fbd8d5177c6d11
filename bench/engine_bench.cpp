// Engine core: instantiating a prefab, looking up components.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/PlayerLoop.h"
#include "engine/Prefab.h"
#include "engine/RectTransform.h"

using namespace engine;

namespace {
// A small scripted component with settings, as game prefabs carry.
class Label : public MonoBehaviour {
 public:
  int order = 0;
  std::string text;
  // Each field's present value is passed as the fallback, so a setting left out of the prefab
  // keeps the default above.
  void Configure(SettingsReader& s) override {
    MonoBehaviour::Configure(s);
    order = s.Int("order", order);
    text = s.String("text", text);
  }
};

// Builds the JSON of one object with a single Label and an empty child list, which MakePrefab200
// fills by push_back. The order also spreads the objects out: order 5 is placed at (15, -10).
Prefab::Json Node(const std::string& name, int order) {
  return {{"name", name},
          {"transform",
           {{"type", "RectTransform"},
            {"anchorMin", {0.5, 0.5}},
            {"anchorMax", {0.5, 0.5}},
            {"sizeDelta", {120, 90}},
            {"anchoredPosition", {order * 3, -order * 2}}}},
          {"components", Prefab::Json::array({{{"type", "Label"}, {"order", order}, {"text", "item " + name}}})},
          {"children", Prefab::Json::array()}};
}

// A root with 19 groups of 9 leaves and 9 more leaves: 200 objects, three levels deep.
std::shared_ptr<Prefab> MakePrefab200() {
  // The nodes refer to their component by the string "Label", so the type is registered under that
  // name before the prefab is built.
  ComponentRegistry::Register<Label>("Label");
  // Counts the nodes made so far and also serves as each node's order, hence the n++ in every Node
  // call.
  int n = 0;
  Prefab::Json root = Node("root", n++);
  for (int g = 0; g < 19; ++g) {
    Prefab::Json group = Node("group" + std::to_string(g), n++);
    for (int i = 0; i < 9; ++i) group["children"].push_back(Node("leaf" + std::to_string(i), n++));
    root["children"].push_back(std::move(group));
  }
  // The limit is on n, not i. The root and 19 groups of 10 nodes make 191, so this adds extra0 to
  // extra8 with orders 191 to 199.
  for (int i = 0; n < 200; ++i) root["children"].push_back(Node("extra" + std::to_string(i), n++));
  return Prefab::FromJson(std::move(root), "bench");
}

void BM_InstantiatePrefab200(benchmark::State& state) {
  ResetEngine();
  auto prefab = MakePrefab200();
  if (!prefab) {
    state.SkipWithError("prefab did not parse");
    return;
  }
  for (auto _ : state) {
    GameObject* go = prefab->Instantiate();
    benchmark::DoNotOptimize(go);
    // Only Instantiate is timed. The copy is destroyed while the clock is stopped, which keeps the
    // scene the same size for every pass.
    state.PauseTiming();
    Object::DestroyImmediate(go);
    state.ResumeTiming();
  }
  // A fixed figure, not a count taken from the prefab; change it together with MakePrefab200.
  state.counters["objects"] = 200;
  ResetEngine();
}
BENCHMARK(BM_InstantiatePrefab200)->Unit(benchmark::kMicrosecond);

// Each N yields a distinct type, so one empty template supplies nine different components to
// search through.
template <int N>
class Part : public MonoBehaviour {};
// Not added to the object, so looking it up measures a search that finds nothing.
class Absent : public MonoBehaviour {};

// GetComponent on an object with 10 components: the first, the last, and a type it lacks.
template <class T>
void BM_GetComponentOf10(benchmark::State& state) {
  ResetEngine();
  GameObject* go = GameObject::Create("ten");
  // The transform is the first of the ten.
  go->AddComponent<Part<0>>();
  go->AddComponent<Part<1>>();
  go->AddComponent<Part<2>>();
  go->AddComponent<Part<3>>();
  go->AddComponent<Part<4>>();
  go->AddComponent<Part<5>>();
  go->AddComponent<Part<6>>();
  go->AddComponent<Part<7>>();
  go->AddComponent<Part<8>>();
  // The nine parts plus the transform make ten. The check stops the run if objects ever start with
  // a different set of components, since the benchmark names would then be wrong.
  if (go->components().size() != 10) {
    state.SkipWithError("expected 10 components");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(go->GetComponent<T>());
  }
  ResetEngine();
}
BENCHMARK(BM_GetComponentOf10<Transform>)->Name("BM_GetComponentOf10/first");
BENCHMARK(BM_GetComponentOf10<Part<8>>)->Name("BM_GetComponentOf10/last");
BENCHMARK(BM_GetComponentOf10<Absent>)->Name("BM_GetComponentOf10/absent");
}  // namespace

BENCHMARK_MAIN();

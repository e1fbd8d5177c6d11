/*
 * Drives ViewManager through registering, opening, ticking and closing screens, and checks layer
 * order, hook order and the handling of throwing hooks. ProbeView writes each hook it receives as
 * "name.hook" to one shared list, so a single comparison shows which hooks ran and in what
 * sequence. The fixture resets the game, mounts a package with four small prefabs and hands a new
 * root to ViewManager::Init before each test. ViewManager is used through static members, so that
 * preparation has to come before any Register or Open.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/Debug.h"
#include "engine/RectTransform.h"
#include "tests/support/TestPackage.h"

namespace game::testing {
namespace {

// Shared by all probes. SetUp empties it, and tests empty it again midway to look only at the
// hooks that follow.
std::vector<std::string> hooks;

// A screen that records its hooks; layer, name and prefab as given.
class ProbeView : public ViewBase {
 public:
  ProbeView(int layer, std::string name, std::string prefab) : layer_(layer), name_(std::move(name)), prefab_(std::move(prefab)) {}
  // The manager's view of the screen is filled here and not in the constructor; Hook uses the
  // private name_, so the records don't depend on these fields.
  void OnRegister() override {
    layerId = layer_;
    viewName = name_;
    prefabPath = prefab_;
  }
  void OnOpen() override { Hook("open"); }
  void OnClose() override {
    Hook("close");
    // Runs after the hook is recorded, so the list shows "a.close" ahead of the "b.init" that this
    // nested opening causes.
    if (openOnClose) ViewManager::Open(*openOnClose);
  }
  void OnInit() override { Hook("init"); }
  void OnTick(float) override {
    Hook("tick");
    if (openOnTick) ViewManager::Open(*openOnTick);
  }
  void OnFrameUpdate(float) override { Hook("frame"); }

  // Null means no nested opening. The pointers own nothing, so the strings must outlive the calls;
  // the tests point them at static strings.
  const std::string* openOnTick = nullptr;
  const std::string* openOnClose = nullptr;
  std::string throwIn;  // the hook that throws after recording itself

 private:
  // Records before it throws, so a failing hook still shows in the list. The exception also leaves
  // the calling hook, which skips a nested opening placed after it.
  void Hook(const std::string& what) {
    hooks.push_back(name_ + "." + what);
    if (what == throwIn) throw std::runtime_error(what + " failed");
  }
  int layer_;
  std::string name_, prefab_;
};

class ViewManagerTest : public GameTest {
 protected:
  void SetUp() override {
    // Has to run first, so that the package and the root below are set up on the reset game.
    GameTest::SetUp();
    hooks.clear();
    // Each prefab is a single object with a RectTransform, which is what makes the cast of a
    // screen's transform in the tests valid.
    for (const char* p : {"p/menu", "p/select", "p/curtain", "p/plain"}) {
      package_.Prefab(p, R"({"name": "screen", "transform": {"type": "RectTransform"}})");
    }
    testsupport::MountDefault(package_);
    root_ = engine::GameObject::Create("UIRoot");
    root_->AddComponent<engine::RectTransform>();
    // Screens are sized to these values when they open; the reopening test expects them back as
    // the sizeDelta.
    ViewManager::canvasWidth = 3840;
    ViewManager::canvasHeight = 2160;
    ViewManager::Init(root_);
  }
  ProbeView* Add(int layer, const std::string& name, const std::string& prefab) {
    // Ownership goes to the manager. The returned pointer is for looking at the screen and must
    // not be deleted.
    return static_cast<ProbeView*>(ViewManager::Register(std::make_unique<ProbeView>(layer, name, prefab)));
  }
  std::vector<int> LayerIds() const {
    std::vector<int> ids;
    for (const auto& l : ViewManager::layers) ids.push_back(l->layerId);
    return ids;
  }

  testsupport::TestPackage package_;
  engine::GameObject* root_ = nullptr;
};

// Registering makes no layer: only 0 and 1 are there beforehand, both inactive. Each opening then
// makes the layer its screen needs and puts it in place by id, so opening on 3, 9 and 4 gives 0,
// 1, 3, 4, 9.
TEST_F(ViewManagerTest, LayersAreMadeInOpeningOrderAndKeptSortedAmongTheRootsChildren) {
  Add(3, "menu", "p/menu");
  Add(4, "select", "p/select");
  Add(9, "curtain", "p/curtain");
  EXPECT_EQ(LayerIds(), (std::vector<int>{0, 1}));
  EXPECT_FALSE(ViewManager::layers[0]->layerObject->activeSelf());
  EXPECT_FALSE(ViewManager::layers[1]->layerObject->activeSelf());

  ViewManager::Open("menu");
  ViewManager::Open("curtain");
  ViewManager::Open("select");
  EXPECT_EQ(LayerIds(), (std::vector<int>{0, 1, 3, 4, 9}));
  for (int i = 0; i < 5; ++i) {
    // The position in the list and the sibling index must agree, though neither equals the id:
    // layer 9 stands at index 4.
    const auto& layer = *ViewManager::layers[static_cast<std::size_t>(i)];
    EXPECT_EQ(layer.layerObject->transform()->GetSiblingIndex(), i);
    EXPECT_EQ(layer.layerObject->name(), "Layer" + std::to_string(layer.layerId));
    EXPECT_EQ(layer.layerObject->transform()->parent(), root_->transform());
  }
  EXPECT_TRUE(ViewManager::GetLayer(4)->layerObject->activeSelf()) << "layers made on first use are active";

  // A default-layer screen lands between layers 1 and 3.
  Add(2, "plain", "p/plain");
  ViewManager::Open("plain");
  EXPECT_EQ(LayerIds(), (std::vector<int>{0, 1, 2, 3, 4, 9}));
  EXPECT_EQ(ViewManager::GetLayer(2)->layerObject->transform()->GetSiblingIndex(), 2);
}

TEST_F(ViewManagerTest, OpeningAnOpenScreenRunsOnlyOnOpen) {
  ProbeView* menu = Add(3, "menu", "p/menu");
  ViewManager::Open("menu");
  EXPECT_EQ(hooks, (std::vector<std::string>{"menu.init", "menu.open"}));
  auto* rt = static_cast<engine::RectTransform*>(menu->viewObject->transform());
  // A mark to tell the two cases apart: x stays 50 when an open screen is opened again, and
  // returns to 0 when a closed one is.
  rt->SetLocalPosition({50, 60, 0});
  ViewManager::Open("menu");
  EXPECT_EQ(hooks, (std::vector<std::string>{"menu.init", "menu.open", "menu.open"}));
  EXPECT_EQ(ViewManager::GetLayer(3)->openViews.size(), 1u);
  EXPECT_EQ(rt->localPosition().x, 50) << "an open screen stays where it is";

  // Closing parks the same object under layer 0; reopening re-centres and re-sizes it, without OnInit.
  engine::GameObject* obj = menu->viewObject.get();
  ViewManager::Close("menu");
  // The second call does nothing; the list expected below holds a single "menu.close".
  ViewManager::Close("menu");
  EXPECT_EQ(obj->transform()->parent(), ViewManager::GetLayer(0)->layerObject->transform());
  // Layer 0 is inactive, and so is whatever is parked beneath it.
  EXPECT_FALSE(obj->activeInHierarchy());
  rt->SetLocalScale({3, 3, 1});
  ViewManager::Open("menu");
  EXPECT_EQ(menu->viewObject.get(), obj);
  EXPECT_EQ(hooks, (std::vector<std::string>{"menu.init", "menu.open", "menu.open", "menu.close", "menu.open"}));
  EXPECT_EQ(rt->localPosition().x, 0);
  EXPECT_EQ(rt->localScale().x, 1);
  EXPECT_EQ(rt->sizeDelta(), (engine::Vector2{3840, 2160}));
}

TEST_F(ViewManagerTest, MissingPrefabLeavesTheScreenClosedUntilItLoads) {
  // SetUp adds no prefab under this path, so the opening ends before any hook runs.
  ProbeView* v = Add(5, "ghost", "p/none");
  ViewManager::Open("ghost");
  EXPECT_FALSE(v->isOpen);
  EXPECT_TRUE(hooks.empty());
  // Opening or closing an unregistered name is tolerated without an exception.
  ViewManager::Open("nobody");
  ViewManager::Close("nobody");
  EXPECT_EQ(ViewManager::Find("nobody"), nullptr);
}

TEST_F(ViewManagerTest, FindAnswersTheFirstRegisteredOfAName) {
  ProbeView* first = Add(3, "twin", "p/menu");
  Add(4, "twin", "p/select");
  EXPECT_EQ(ViewManager::Find("twin"), first);
  EXPECT_EQ(ViewManager::Find("Twin"), nullptr);
  // Both screens have this type, so the lookup by type also answers the one registered first.
  EXPECT_EQ(ViewManager::GetView<ProbeView>(), first);
}

TEST_F(ViewManagerTest, TicksGoToOpenScreensInRegistrationOrder) {
  // Registration order is board, menu, settings. It differs from the opening order (settings,
  // board), so the hook order checked below can't come from the latter.
  ProbeView* board = Add(6, "board", "p/menu");
  Add(3, "menu", "p/select");
  ProbeView* settings = Add(8, "settings", "p/curtain");
  ViewManager::Open("settings");
  ViewManager::Open("board");
  hooks.clear();
  ViewManager::TickAll(0.1f);
  ViewManager::FrameUpdateAll(0.1f);
  EXPECT_EQ(hooks, (std::vector<std::string>{"board.tick", "settings.tick", "board.frame", "settings.frame"}));

  // A screen opened during the pass gets its hook in the same pass when it comes later.
  static const std::string menu = "menu";
  // The menu stands between board and settings, so the pass has not reached it when board's tick
  // opens it: it gets init, open and tick before settings has its turn.
  board->openOnTick = &menu;
  hooks.clear();
  ViewManager::TickAll(0.1f);
  EXPECT_EQ(hooks, (std::vector<std::string>{"board.tick", "menu.init", "menu.open", "menu.tick", "settings.tick"}));
  (void)settings;
}

TEST_F(ViewManagerTest, CloseLayerClosesFromTheLastAttachedAndMakesMissingLayers) {
  Add(3, "a", "p/menu");
  Add(3, "b", "p/select");
  ViewManager::Open("a");
  ViewManager::Open("b");
  hooks.clear();
  ViewManager::CloseLayer(3);
  EXPECT_EQ(hooks, (std::vector<std::string>{"b.close", "a.close"}));
  // No screen uses layer 7, yet the call makes it: active and empty.
  ViewManager::CloseLayer(7);
  EXPECT_TRUE(ViewManager::GetLayer(7)->layerObject->activeSelf());
  EXPECT_TRUE(ViewManager::GetLayer(7)->openViews.empty());
}

// A screen opened by a closing screen's OnClose on the same layer stays open and listed.
TEST_F(ViewManagerTest, CloseLayerKeepsAScreenThatAClosingScreenOpens) {
  // The layer's list changes while it is being closed: a leaves it and b joins it from inside a's
  // OnClose. The same call must not close b as well.
  ProbeView* a = Add(3, "a", "p/menu");
  Add(3, "b", "p/select");
  static const std::string b = "b";
  a->openOnClose = &b;
  ViewManager::Open("a");
  hooks.clear();
  ViewManager::CloseLayer(3);
  EXPECT_EQ(hooks, (std::vector<std::string>{"a.close", "b.init", "b.open"}));
  ViewBase* opened = ViewManager::Find("b");
  ASSERT_TRUE(opened->isOpen);
  EXPECT_EQ(ViewManager::GetLayer(3)->openViews, std::vector<ViewBase*>{opened});
  // So the next closing of the layer finds it.
  hooks.clear();
  a->openOnClose = nullptr;
  ViewManager::CloseLayer(3);
  EXPECT_EQ(hooks, (std::vector<std::string>{"b.close"}));
  EXPECT_FALSE(opened->isOpen);
}

TEST_F(ViewManagerTest, AThrowingTickEndsThatPassAndNamesTheScreen) {
  engine::LogCapture log;
  Add(6, "board", "p/menu")->throwIn = "tick";
  Add(3, "menu", "p/select");
  ViewManager::Open("board");
  ViewManager::Open("menu");
  hooks.clear();
  ViewManager::TickAll(0.1f);
  ViewManager::FrameUpdateAll(0.1f);
  ViewManager::TickAll(0.1f);
  // The menu, later in registration order, loses its ticks; its frame update still comes.
  EXPECT_EQ(hooks, (std::vector<std::string>{"board.tick", "board.frame", "menu.frame", "board.tick"}));
  // One error for each of the two TickAll calls. The exceptions stay inside the manager, so the
  // calls after them run as usual.
  EXPECT_EQ(log.Count(engine::LogType::Error), 2);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "OnTick of 'board' failed: tick failed"));
}

TEST_F(ViewManagerTest, AThrowingOpenOrInitHookEndsOnlyThatOpening) {
  engine::LogCapture log;
  ProbeView* menu = Add(3, "menu", "p/menu");
  menu->throwIn = "init";
  ViewManager::Open("menu");
  // Attached, but not bound: the rest of the opening (OnOpen) was ended.
  EXPECT_TRUE(menu->isOpen);
  EXPECT_FALSE(menu->isBound);
  menu->throwIn = "open";
  // OnInit runs again although the screen counts as open, because isBound was still false. This
  // time it succeeds and OnOpen throws, which leaves the screen bound.
  ViewManager::Open("menu");
  EXPECT_TRUE(menu->isBound);
  EXPECT_EQ(hooks, (std::vector<std::string>{"menu.init", "menu.init", "menu.open"}));
  EXPECT_EQ(log.Count(engine::LogType::Error), 2);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "OnInit of 'menu' failed"));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "OnOpen of 'menu' failed"));
}

}  // namespace
}  // namespace game::testing

// The designer's scene file: built into the scene, changed by the commands and
// written back with everything else it said left as it was.
#include "GardenLevel.h"
#include "assets/YooAssets.h"
#include "engine/Debug.h"
#include "engine/Scene.h"
#include "engine/ui/Shadow.h"
#include "tools/DesignerScene.h"

using namespace engine;
using layouttool::DesignerScene;
using layouttool::LayoutToolError;
using Json = nlohmann::ordered_json;

namespace {

// Works on a scene built from a file, not on the level the base fixture makes in code. Tests reach
// the exporter through DesignerScene::Exporter(); the inherited exporter_ and level_ belong to the
// level that SetUp clears away.
class SceneFileTest : public tooltest::ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    Scene::Clear();
    tooltest::AddGardenSheet(package_);
    testsupport::MountDefault(package_);
    scene_ = data_.path() / "garden.scene.json";
    tooltest::WriteText(scene_, tooltest::GardenScene().dump(2));
  }
  void TearDown() override {
    // The assets are reset while package_ still exists, as the fixture's members are destroyed
    // only after TearDown.
    assets::YooAssets::Reset();
    ToolTest::TearDown();
  }
  // Loads the file into an empty scene.
  std::unique_ptr<DesignerScene> Load() {
    // Clearing first keeps objects of an earlier load, even a failed one, from being counted with
    // the new ones. In "scene = Load()" the new scene is built before the old DesignerScene is
    // destroyed, so that destructor must leave the scene's objects alone.
    Scene::Clear();
    return std::make_unique<DesignerScene>(scene_.string());
  }
  testsupport::TestPackage package_;
  tooltest::fs::path scene_;
};

TEST_F(SceneFileTest, UnchangedSceneIsWrittenAsItWasRead) {
  auto scene = Load();
  // Key order counts in this comparison, because ordered_json keeps its members as a sequence.
  EXPECT_EQ(scene->ToJson(), tooltest::GardenScene());
  EXPECT_EQ(scene->Exporter().gameObject()->name(), "sheets/garden");
}

TEST_F(SceneFileTest, CommandsSurviveSavingAndLoading) {
  auto scene = Load();
  scene->Exporter().PreparePieces();
  scene->Exporter().BuildGrid();
  scene->Save(scene_.string());
  // Taken from disk before the second load, to be compared at the end with what that load would
  // write.
  const Json saved = Json::parse(tooltest::ReadText(scene_));

  scene = Load();
  layouttool::LevelLayoutExporter& exporter = scene->Exporter();
  EXPECT_EQ(exporter.levelKey, "garden");
  ASSERT_TRUE(exporter.frameImage);
  EXPECT_EQ(exporter.frameImage->gameObject()->name(), "frame");
  const Transform* t = exporter.transform();
  ASSERT_EQ(t->childCount(), 8);
  // Stops before the last of the eight children, the frame, which gets no Shadow.
  for (int i = 0; i < 7; ++i) {
    const auto* rt = dynamic_cast<const RectTransform*>(t->GetChild(i));
    EXPECT_EQ(rt->pivot(), (Vector2{0, 1})) << i;
    EXPECT_EQ(t->GetChild(i)->gameObject()->GetComponents<Shadow>().size(), 1u) << i;
  }
  // piece_1 was placed by its bottom-left corner.
  EXPECT_EQ(t->GetChild(1)->localPosition(), (Vector3{-40, 100, 0}));
  EXPECT_EQ(t->GetChild(0)->gameObject()->GetComponent<Shadow>()->effectDistance, (Vector2{0, -30}));
  EXPECT_EQ(t->GetChild(2)->gameObject()->GetComponent<Shadow>()->effectDistance, (Vector2{0, 0}));
  EXPECT_EQ(t->GetChild(3)->gameObject()->GetComponent<Shadow>()->effectColor, (Color{0.2f, 0.1f, 0, 0.75f}));
  EXPECT_FALSE(t->GetChild(4)->gameObject()->activeSelf());

  // Found in the reloaded scene, so the grid was written to the file and not just built in memory.
  // It sits beside the exporter's object, which keeps its cells out of the children that
  // PreparePieces treats as pieces.
  const GameObject* grid = GameObject::Find("slots");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->transform()->parent(), exporter.transform()->parent());
  EXPECT_EQ(grid->transform()->childCount(), 82);
  EXPECT_EQ(grid->transform()->GetChild(0)->gameObject()->name(), "cell_0_1");
  EXPECT_EQ(grid->transform()->GetChild(0)->localPosition(), (Vector3{-1670, 590, 0}));
  EXPECT_EQ(grid->GetComponent<Canvas>()->sortingOrder(), 1);
  EXPECT_EQ(grid->transform()->GetChild(0)->gameObject()->GetComponent<Image>()->color, (Color{1, 0, 1, 1}));

  // What the tool does not change keeps its text, and a second save changes nothing.
  const Json& level = saved["objects"][0];
  EXPECT_EQ(level["children"][0], tooltest::GardenScene()["objects"][0]["children"][0]);
  // The whole component is compared: the three keys of the file and no default values added by
  // saving.
  EXPECT_EQ(level["children"][1]["children"][0]["components"][0],
            (Json{{"type", "Image"}, {"sprite", "sheets/garden#piece_0"}, {"raycastTarget", false}}));
  EXPECT_EQ(level["children"][1]["components"][0]["frameImage"], "frame");
  EXPECT_EQ(scene->ToJson(), saved);
}

// The file refers to the frame by its bare name, so with two children called "frame" a later load
// could not tell which was meant. Save throws before it touches the file, which still holds the
// original scene.
TEST_F(SceneFileTest, AmbiguousFrameNameIsNotWritten) {
  auto scene = Load();
  scene->Exporter().PreparePieces();
  scene->Exporter().transform()->GetChild(0)->gameObject()->SetName("frame");
  try {
    scene->Save(scene_.string());
    ADD_FAILURE() << "no error";
  } catch (const LayoutToolError& e) {
    EXPECT_NE(std::string(e.what()).find("'frame'"), std::string::npos) << e.what();
  }
  EXPECT_EQ(Json::parse(tooltest::ReadText(scene_)), tooltest::GardenScene());
}

TEST_F(SceneFileTest, BrokenFilesAreRefusedWithTheirReason) {
  struct Case {
    const char* what;
    std::string text;
    std::string reason;
  };
  Json unknown = tooltest::GardenScene();
  // The double braces make an object with one key, {"type": "Wobbler"}, not an array of two
  // strings.
  unknown["objects"][0]["components"].push_back({{"type", "Wobbler"}});
  Json none = tooltest::GardenScene();
  none["objects"][0]["children"][1]["components"] = Json::array();
  Json two = tooltest::GardenScene();
  // The first exporter stays on children[1], so this one on its sibling makes two.
  two["objects"][0]["children"][0]["components"].push_back({{"type", "LevelLayoutExporter"}});
  const Case cases[] = {
      {"not JSON", "{\"objects\": [", "is not JSON"},
      {"not a scene", "{\"pieces\": []}", "must be {\"objects\": [...]}"},
      {"an unknown component", unknown.dump(), "unknown component type 'Wobbler'"},
      {"no exporter", none.dump(), "holds no LevelLayoutExporter"},
      {"two exporters", two.dump(), "holds 2 LevelLayoutExporter components"},
  };
  for (const Case& c : cases) {
    tooltest::WriteText(scene_, c.text);
    LogCapture quiet;
    try {
      // The error may come from building the scene or from asking for the exporter; the test
      // accepts either, as long as the reason is in the message.
      Load()->Exporter();
      ADD_FAILURE() << c.what << ": no error";
    } catch (const LayoutToolError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.what << ": " << e.what();
    }
  }
  // Constructed directly, since Load reads only scene_, which exists. A missing file gives the
  // same error type as a broken one.
  EXPECT_THROW(DesignerScene((data_.path() / "absent.json").string()), LayoutToolError);
}

}  // namespace

/*
 * Spawns the effects through one table of functions, steps whole frames and checks where each
 * object sits, how long it lasts and what is left afterwards. The EffectSpawnerTest cases load
 * small prefabs from a package built in memory, whose scale of 3 makes a reset to 1 visible. The
 * DefaultEffectsTest case mounts the built game's package instead and checks that its images show,
 * fade and go. Objects expected to disappear are watched through engine::Ref, which tests false
 * once its object is destroyed, whereas a plain pointer would dangle.
 */
#include <functional>
#include <string>

#include "../framework/GameFixture.h"
#include "WidgetTest.h"
#include "engine/Animator.h"
#include "engine/Debug.h"
#include "engine/Scene.h"
#include "game/GameConstants.h"
#include "game/widgets/EffectSpawner.h"
#include "tests/support/TestPackage.h"

namespace game::testing {
namespace {

using engine::Vector3;
using Spawn = std::function<tween::Sequence*(engine::Transform*, float, float)>;

struct Effect {
  const char* name;
  Spawn spawn;
  std::string_view location;
  float lifetime;
};
// Lifetimes are in seconds. The order matters: SetUp numbers the prefabs by it, so the first entry
// becomes "Effect1", the name a later test searches for.
const Effect kEffects[] = {
    {"SpawnEffect1", EffectSpawner::SpawnEffect1, GameConstants::EffectPrefab1, 2.0f},
    {"SpawnEffect2", EffectSpawner::SpawnEffect2, GameConstants::EffectPrefab2, 2.0f},
    {"SpawnEffect3", EffectSpawner::SpawnEffect3, GameConstants::EffectPrefab3, 6.0f},
};

// Frames of 1/60 s that make up a number of seconds.
int FramesOf(float seconds) { return static_cast<int>(seconds * 60 + 0.5f); }

// A package holding one small prefab at each effect location, each with a child.
class EffectSpawnerTest : public WidgetTest {
 protected:
  // The base SetUp runs first because MakeRect needs its canvas, and the package is mounted before
  // a test can spawn from it.
  void SetUp() override {
    WidgetTest::SetUp();
    int i = 0;
    for (const Effect& e : kEffects) {
      package.Prefab(std::string(e.location), R"({"name": "Effect)" + std::to_string(++i) +
                                                   R"(", "transform": {"type": "RectTransform", "localScale": [3, 3, 1]},
                                                   "children": [{"name": "Part"}]})");
    }
    testsupport::MountDefault(package);
    parent = MakeRect("Parent", canvas->transform(), {400, 400}, {300, 200});
  }
  testsupport::TestPackage package;
  engine::RectTransform* parent = nullptr;
};

TEST_F(EffectSpawnerTest, EachEffectSitsUnderItsParentForItsLifetime) {
  for (const Effect& e : kEffects) {
    SCOPED_TRACE(e.name);
    tween::Sequence* s = e.spawn(parent, 120, -80);
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->Duration(), e.lifetime);
    // A count of exactly 1 holds on each pass because the previous effect is gone by the end of
    // its own pass.
    ASSERT_EQ(parent->childCount(), 1);
    engine::Transform* effect = parent->GetChild(0);
    engine::Ref<engine::GameObject> ref(effect->gameObject());
    EXPECT_EQ(effect->localPosition(), Vector3(120, -80, 0));
    EXPECT_EQ(effect->localScale(), Vector3(1, 1, 1));  // whatever the prefab had
    EXPECT_EQ(effect->childCount(), 1);
    // For a lifetime of 2 s this is 119 frames, which leaves the effect one frame short of its
    // end.
    Run(FramesOf(e.lifetime) - 1);
    EXPECT_TRUE(ref);
    Run(1);  // the destroy runs at the end of the frame that reaches the lifetime
    EXPECT_FALSE(ref);
    EXPECT_EQ(parent->childCount(), 0);
  }
}

TEST_F(EffectSpawnerTest, TwoCallsMakeTwoObjectsEachWithItsOwnTime) {
  // If the spawn returned null, GetChild would have no child to fetch, so the reference stays
  // empty and the assertion below reports it.
  engine::Ref<engine::GameObject> first(EffectSpawner::SpawnEffect1(parent, 0, 0) ? parent->GetChild(0)->gameObject() : nullptr);
  Run(30);
  // Index 1 is right only while the first effect is alive, here 30 frames into its 120.
  engine::Ref<engine::GameObject> second(EffectSpawner::SpawnEffect1(parent, 50, 0) ? parent->GetChild(1)->gameObject() : nullptr);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first.get(), second.get());
  // 90 more frames bring the first effect to 120 and the second only to 90; the last 30 finish the
  // second.
  Run(FramesOf(2.0f) - 30);
  EXPECT_FALSE(first);
  EXPECT_TRUE(second);
  EXPECT_EQ(second->transform()->localPosition(), Vector3(50, 0, 0));
  Run(30);
  EXPECT_FALSE(second);
}

TEST_F(EffectSpawnerTest, AnEffectMovesWithItsParent) {
  // Scaling the parent before the spawn shows that the effect keeps a local scale of 1 and does
  // not cancel its parent's scale.
  parent->SetLocalScale({2, 2, 1});
  ASSERT_TRUE(EffectSpawner::SpawnEffect3(parent, 40, 30));
  engine::Transform* effect = parent->GetChild(0);
  EXPECT_EQ(effect->localScale(), Vector3(1, 1, 1));
  const Vector3 before = effect->position();
  Run(10);
  parent->SetAnchoredPosition({500, -100});
  parent->SetLocalScale({0.5f, 0.5f, 1});
  Run(10);
  EXPECT_EQ(effect->localPosition(), Vector3(40, 30, 0));
  EXPECT_EQ(effect->localScale(), Vector3(1, 1, 1));
  const Vector3 after = effect->position();
  EXPECT_NE(after, before);
  // World placement follows the parent: its centre plus the offset at its new scale.
  const Vector3 expected = parent->TransformPoint({40, 30, 0});
  EXPECT_NEAR(after.x, expected.x, 1e-3f);
  EXPECT_NEAR(after.y, expected.y, 1e-3f);
}

TEST_F(EffectSpawnerTest, AParentThatGoesFirstTakesItsEffectAlong) {
  ASSERT_TRUE(EffectSpawner::SpawnEffect2(parent, 0, 0));
  engine::Ref<engine::GameObject> effect(parent->GetChild(0)->gameObject());
  engine::Object::Destroy(parent->gameObject());
  Run(1);
  EXPECT_FALSE(effect);
  // The capture opens after the parent is gone, so it counts only errors from the remaining time;
  // 125 frames go past the effect's 120.
  engine::LogCapture log;
  Run(FramesOf(2.0f) + 5);  // the destroy callback finds nothing left
  EXPECT_EQ(log.Count(engine::LogType::Error), 0);

  // Without a parent the effect stands at the scene root.
  ASSERT_TRUE(EffectSpawner::SpawnEffect1(nullptr, 7, 8));
  engine::GameObject* root = engine::GameObject::Find("Effect1");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->transform()->parent(), nullptr);
  EXPECT_EQ(root->transform()->localPosition(), Vector3(7, 8, 0));
}

TEST_F(EffectSpawnerTest, AMissingPrefabSpawnsNothingAndSaysWhere) {
  testsupport::TestPackage empty;
  // Mounted over the package from SetUp, so the spawn below finds no prefab at its location.
  testsupport::MountDefault(empty, "Empty");
  engine::LogCapture log;
  // An unchanged root count rules out a half-made object left at the scene root, which the
  // parent's child count would miss.
  const int roots = engine::Scene::rootCount();
  EXPECT_EQ(EffectSpawner::SpawnEffect2(parent, 0, 0), nullptr);
  EXPECT_EQ(parent->childCount(), 0);
  EXPECT_EQ(engine::Scene::rootCount(), roots);
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, GameConstants::EffectPrefab2));
}

// The default package the build makes: the three effects play and fade out before they go.
class DefaultEffectsTest : public WidgetTest {};

TEST_F(DefaultEffectsTest, EachEffectAnimatesAndHasFadedOutBeforeItGoes) {
  testsupport::MountFolder(BuiltGameFolder() + "/DefaultPackage", "DefaultPackage");
  for (const Effect& e : kEffects) {
    SCOPED_TRACE(e.name);
    ASSERT_TRUE(e.spawn(canvas->transform(), 0, 0));
    // A new effect is added as the last child, so this picks it whatever else the canvas holds.
    engine::GameObject* effect = canvas->transform()->GetChild(canvas->transform()->childCount() - 1)->gameObject();
    ASSERT_TRUE(effect->GetComponent<engine::Animator>());
    const auto images = effect->GetComponentsInChildren<engine::Image>();
    ASSERT_GE(images.size(), 3u);
    for (const auto* image : images) {
      EXPECT_TRUE(image->sprite) << image->name();
      EXPECT_FALSE(image->raycastTarget) << image->name();  // it never takes the player's clicks
    }
    // Well visible a quarter of the way in ...
    Run(FramesOf(e.lifetime * 0.25f));
    // One image above the limit is enough here, while the later check needs every image at exactly
    // zero.
    float shown = 0;
    for (const auto* image : images) shown = std::max(shown, image->color.a);
    EXPECT_GT(shown, 0.3f);
    // ... and invisible before the end.
    Run(FramesOf(e.lifetime * 0.75f - 0.1f));
    for (const auto* image : images) EXPECT_EQ(image->color.a, 0) << image->name();
    engine::Ref<engine::GameObject> ref(effect);
    Run(FramesOf(0.2f));
    EXPECT_FALSE(ref);
  }
}

}  // namespace
}  // namespace game::testing

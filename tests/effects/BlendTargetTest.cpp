/*
 * Follows an effect to the component that draws it, an Image or a SpriteRenderer on the same
 * object, reached through an adapter for material, alpha and enabled state. An effect takes the
 * component its object already has or adds one, and gives it a material of its own. An adapter may
 * outlive its component and then has to do nothing. The last tests load effects from prefab JSON,
 * where good settings end up in the effects and a bad one rejects the whole prefab.
 */
#include <cmath>
#include <limits>

#include "EffectsTest.h"
#include "effects/BlendShaders.h"
#include "effects/BlendTargetAdapter.h"
#include "effects/GraphicBlendEffect.h"
#include "effects/SpriteBlendEffect.h"
#include "engine/Debug.h"
#include "engine/Prefab.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Image.h"

using engine::GameObject;

namespace {
class BlendTargetTest : public EffectsTest {};
}  // namespace

TEST_F(BlendTargetTest, GraphicEffectAddsAnImageOnceAndReusesIt) {
  GameObject* go = Make("Plain");
  auto* e = go->AddComponent<effects::GraphicBlendEffect>();
  ASSERT_EQ(go->GetComponents<engine::Image>().size(), 1u);
  auto* image = go->GetComponent<engine::Image>();
  // Setup can run repeatedly on one effect, so it has to find the image from the earlier run
  // instead of adding another.
  e->Setup();
  EXPECT_EQ(go->GetComponents<engine::Image>().size(), 1u);
  EXPECT_EQ(go->GetComponent<engine::Image>(), image);
  // A destroyed image is replaced.
  engine::Object::DestroyImmediate(image);
  // The effect has to notice that its image is gone. The new image must also get the effect's
  // material, or it would draw without the blend.
  e->Setup();
  EXPECT_EQ(go->GetComponents<engine::Image>().size(), 1u);
  EXPECT_EQ(go->GetComponent<engine::Image>()->material, e->GetMaterial());
}

TEST_F(BlendTargetTest, EffectsDrawWithTheirOwnMaterialNotTheOneTheTargetHad) {
  GameObject* ui = Make("Ui");
  auto* image = ui->AddComponent<engine::Image>();
  // Carries another shader than the one a new effect uses, so the shader name also tells whose
  // material is in place.
  auto before = std::make_shared<engine::Material>(engine::Shader::Find(effects::BlendShaders::HardwareBlend));
  image->material = before;
  ui->AddComponent<effects::GraphicBlendEffect>();
  ASSERT_NE(image->material, before);
  EXPECT_EQ(image->material->shader->name(), effects::BlendShaders::GraphicDefault);

  GameObject* world = Make("World");
  auto* sprite = world->AddComponent<engine::SpriteRenderer>();
  // The same material goes to the sprite, so both kinds of effect have to replace it.
  sprite->material = before;
  auto* e = world->AddComponent<effects::SpriteBlendEffect>();
  ASSERT_NE(sprite->material, before);
  EXPECT_EQ(sprite->material->shader->name(), effects::BlendShaders::SpriteDefault);
  EXPECT_EQ(sprite->material, e->GetMaterial());
  // A sprite effect on a bare object adds its renderer.
  GameObject* bare = Make("Bare");
  bare->AddComponent<effects::SpriteBlendEffect>();
  EXPECT_NE(bare->GetComponent<engine::SpriteRenderer>(), nullptr);
}

TEST_F(BlendTargetTest, AlphaIsWrittenOnlyWhenItChanges) {
  GameObject* go = Make("Image");
  auto* image = go->AddComponent<engine::Image>();
  auto* sprite = Make("Sprite")->AddComponent<engine::SpriteRenderer>();
  effects::GraphicBlendTarget g(image);
  effects::SpriteBlendTarget s(sprite);
  // The casts give both entries one pointer type; a braced list of two different pointer types
  // would not compile here.
  for (effects::BlendTargetAdapter* t : {static_cast<effects::BlendTargetAdapter*>(&g), static_cast<effects::BlendTargetAdapter*>(&s)}) {
    // Refers to the component's own colour, so the checks see what arrived there and also that
    // red, green and blue are left alone.
    engine::Color& color = t == &g ? image->color : sprite->color;
    color = {1, 0.2f, 0.3f, 0.5f};
    t->SetAlpha(0.5f);
    EXPECT_EQ(color, (engine::Color{1, 0.2f, 0.3f, 0.5f}));
    t->SetAlpha(0.7f);
    EXPECT_EQ(color, (engine::Color{1, 0.2f, 0.3f, 0.7f}));
    EXPECT_FLOAT_EQ(t->Alpha(), 0.7f);
    t->SetAlpha(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(t->Alpha()));
    // Getting away from NaN is the hard case: a test for a large enough difference would fail, as
    // the difference to NaN is NaN and compares greater than nothing, and the alpha would be
    // stuck.
    t->SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(t->Alpha(), 0.25f) << "a NaN alpha is never equal";
    t->SetEnabled(false);
    EXPECT_FALSE(t->Enabled());
    t->SetEnabled(true);
    EXPECT_TRUE(t->Enabled());
  }
  g.SetEnabled(false);
  EXPECT_FALSE(image->enabled());
  EXPECT_TRUE(go->activeSelf()) << "the component, not its object";
}

TEST_F(BlendTargetTest, AdapterOverADestroyedComponentDoesNothing) {
  auto* image = Make("Image")->AddComponent<engine::Image>();
  effects::GraphicBlendTarget g(image);
  engine::Object::DestroyImmediate(image);
  // The adapter still exists but its component does not, so each call has to check for that before
  // it touches the component. The getters then answer false and null.
  g.SetAlpha(0.5f);
  g.SetEnabled(false);
  g.SetMaterial(nullptr);
  EXPECT_FALSE(g.Enabled());
  EXPECT_EQ(g.Material(), nullptr);
}

TEST_F(BlendTargetTest, PrefabsCarryEffectsWithTheirSettings) {
  // Settings come in both spellings: the render mode as a name or as 2, the blend mode as a lookup
  // name or as 9. The tree nests one graphic effect in another, so the values handed down can be
  // checked too.
  const char* json = R"({"name": "Root", "transform": {"type": "RectTransform"},
    "components": [{"type": "GraphicBlendEffect", "renderMode": "ShaderComputed", "blendMode": "difference",
                    "opacity": 0.5, "materialOption": 3}],
    "children": [{"name": "Child", "transform": {"type": "RectTransform"},
                  "components": [{"type": "Image", "color": [1, 0, 0, 1]},
                                 {"type": "GraphicBlendEffect", "renderMode": 2, "blendMode": 9, "opacity": 0.5}]},
                 {"name": "Sprite", "components": [{"type": "SpriteBlendEffect", "targetEnabled": false}]}]})";
  auto prefab = engine::Prefab::Parse(json, "effects");
  ASSERT_TRUE(prefab);
  GameObject* root = prefab->Instantiate();
  auto* top = root->GetComponent<effects::GraphicBlendEffect>();
  auto* child = root->transform()->Find("Child")->gameObject()->GetComponent<effects::GraphicBlendEffect>();
  auto* sprite = root->transform()->Find("Sprite")->gameObject()->GetComponent<effects::SpriteBlendEffect>();
  // The pointers are used from here on, so a missing effect has to end the test.
  ASSERT_TRUE(top && child && sprite);
  EXPECT_EQ(top->EffectRenderMode(), 2);
  // The lookup name "difference" stands for id 20.
  EXPECT_EQ(top->BlendModeId(), 20);
  EXPECT_EQ(top->MaterialOption(), 3);
  EXPECT_EQ(child->BlendModeId(), 9);
  EXPECT_EQ(child->EffectiveBlendModeId(), 20) << "handed down from the root";
  // The root's 0.5 times the child's own 0.5.
  EXPECT_FLOAT_EQ(child->EffectiveOpacity(), 0.25f);
  EXPECT_EQ(child->GetMaterial()->shader->name(), effects::BlendShaders::ShaderComputed);
  EXPECT_FALSE(sprite->TargetEnabled());
  // The hidden state has to reach the renderer by the end of the first step, or the sprite would
  // show for a frame.
  engine::PlayerLoop::Step(0.016f);  // before the first drawing
  EXPECT_FALSE(sprite->GetComponent<engine::SpriteRenderer>()->enabled());
  // The image the prefab gave the child is the one the effect draws with.
  auto* image = child->GetComponent<engine::Image>();
  EXPECT_EQ(child->gameObject()->GetComponents<engine::Image>().size(), 1u);
  EXPECT_EQ(image->material, child->GetMaterial());
  // The prefab's red is still there: the effect took over the image without resetting its colour.
  EXPECT_EQ(image->color.r, 1.0f);
}

TEST_F(BlendTargetTest, BadEffectSettingsRejectThePrefab) {
  // Stricter than the lookups, which answer mode 1 for what they don't know. "Color Burn" is no
  // lookup name, 28 is one past the last id, 2.5 is not a whole number and 3 is one past the last
  // render mode. The last entry differs from a known key only in case, so unknown keys are
  // rejected as well.
  const char* bad[] = {
      R"({"components": [{"type": "GraphicBlendEffect", "blendMode": "Color Burn"}]})",
      R"({"components": [{"type": "GraphicBlendEffect", "blendMode": 28}]})",
      R"({"components": [{"type": "GraphicBlendEffect", "blendMode": 2.5}]})",
      R"({"components": [{"type": "SpriteBlendEffect", "renderMode": "Fancy"}]})",
      R"({"components": [{"type": "SpriteBlendEffect", "renderMode": 3}]})",
      R"({"components": [{"type": "SpriteBlendEffect", "opacity": "half"}]})",
      R"({"components": [{"type": "SpriteBlendEffect", "blendmode": 4}]})",
  };
  for (const char* json : bad) {
    // A new capture for each entry, so the count below covers this prefab alone.
    engine::LogCapture log;
    EXPECT_FALSE(engine::Prefab::Parse(json, "bad")) << json;
    // Exactly one: a bad setting has to be reported, but not again by each level that passes the
    // failure on.
    EXPECT_EQ(log.Count(engine::LogType::Error), 1) << json;
  }
}

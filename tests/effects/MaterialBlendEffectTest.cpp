/*
 * Checks, property by property, what a blend effect writes into its material in each render mode.
 * A test builds an effect on a fresh object through Graphic, may stamp set A with a marker through
 * Mark, calls ApplyBlendState and reads the material's floats back as Set values. The first two
 * tests compare these with kRenderMode1, the shared table of expected states. The others cover
 * hiding, driving the target graphic directly, and which changes replace the material, as opposed
 * to those that only update its values.
 */
#include <optional>

#include "EffectsTest.h"
#include "effects/BlendShaders.h"
#include "effects/GraphicBlendEffect.h"
#include "effects/SpriteBlendEffect.h"
#include "engine/ui/Image.h"

using effects::GraphicBlendEffect;
using engine::BlendFactor;
using engine::BlendOp;
using engine::GameObject;
using engine::Material;
namespace P = effects::BlendShaderProperties;

namespace {
struct Set {
  BlendOp op;
  BlendFactor src, dst;
  bool operator==(const Set&) const = default;
};
using O = BlendOp;
using F = BlendFactor;
// At source alpha 0.25 the result is 0.25 of the source plus 0.75 of the destination.
constexpr Set kNormal{O::Add, F::SrcAlpha, F::OneMinusSrcAlpha};
// Zero times the source plus one times the destination: drawing with this set leaves the target's
// pixels as they were.
constexpr Set kKeep{O::Add, F::Zero, F::One};
// A set no row of the table writes: shows whether set A was left alone.
constexpr Set kMarker{O::Max, F::SrcAlphaSaturate, F::OneMinusDstAlpha};

// The blend states of render mode 1, by mode: set A (none: not written) and set B.
struct Row {
  // Empty means the effect must not touch set A, so the marker is expected there. That differs
  // from kKeep, which is a set the effect does write.
  std::optional<Set> a;
  Set b;
};
// The index is the mode, so the order of the rows matters. Row 5 with source 0.5 over destination
// 0.4 gives 0.5 + 0.4 * (1 - 0.5) = 0.7. ReverseSubtract takes the source term from the
// destination: row 22 with source 0.5 at alpha 0.5 over 0.4 gives 0.4 - 0.25 = 0.15.
const Row kRenderMode1[28] = {
    {kNormal, kKeep},                                     // 0
    {kNormal, kKeep},                                     // 1
    {kNormal, kKeep},                                     // 2
    {Set{O::Min, F::One, F::One}, kKeep},                 // 3
    {Set{O::Add, F::DstColor, F::OneMinusSrcAlpha}, kKeep},
    {Set{O::Add, F::One, F::OneMinusSrcColor}, kKeep},    // 5
    {Set{O::Add, F::One, F::One}, kKeep},                 // 6
    {std::nullopt, kKeep},                                // 7
    {Set{O::Max, F::One, F::One}, kKeep},                 // 8
    {Set{O::Add, F::One, F::OneMinusSrcColor}, kKeep},    // 9
    {Set{O::Add, F::DstColor, F::Zero}, kKeep},           // 10
    {Set{O::Add, F::SrcAlpha, F::One}, kKeep},            // 11
    {std::nullopt, kKeep},                                // 12
    {Set{O::Add, F::DstColor, F::DstColor}, Set{O::Add, F::DstColor, F::Zero}},  // 13
    {Set{O::Add, F::DstColor, F::DstColor}, Set{O::Add, F::DstColor, F::Zero}},  // 14
    {Set{O::Add, F::One, F::One}, Set{O::Add, F::DstColor, F::Zero}},            // 15
    {Set{O::Add, F::DstColor, F::Zero}, Set{O::Add, F::One, F::OneMinusSrcColor}},  // 16
    {Set{O::Add, F::One, F::One}, kKeep},                 // 17
    {std::nullopt, kKeep},                                // 18
    {std::nullopt, kKeep},                                // 19
    {std::nullopt, kKeep},                                // 20
    {Set{O::ReverseSubtract, F::DstColor, F::One}, Set{O::Add, F::SrcAlpha, F::One}},  // 21
    {Set{O::ReverseSubtract, F::SrcAlpha, F::One}, kKeep},  // 22
    {Set{O::Add, F::DstColor, F::OneMinusSrcAlpha}, kKeep},  // 23
    {std::nullopt, kKeep},                                // 24
    {std::nullopt, kKeep},                                // 25
    {std::nullopt, kKeep},                                // 26
    {std::nullopt, kKeep},                                // 27
};

float Get(const Material& m, std::string_view name) { return m.GetFloat(engine::Shader::PropertyToID(name)); }
// The material holds the factors twice, and both copies must agree before the first is returned.
// Properties are floats, so the casts bring back the enum values. A mismatch is reported but does
// not end the test.
Set SetA(const Material& m) {
  EXPECT_EQ(Get(m, P::SrcBlendA2), Get(m, P::SrcBlendA));
  EXPECT_EQ(Get(m, P::DstBlendA2), Get(m, P::DstBlendA));
  return {static_cast<O>(Get(m, P::BlendOpA)), static_cast<F>(Get(m, P::SrcBlendA)), static_cast<F>(Get(m, P::DstBlendA))};
}
Set SetB(const Material& m) {
  EXPECT_EQ(Get(m, P::SrcBlendB2), Get(m, P::SrcBlendB));
  EXPECT_EQ(Get(m, P::DstBlendB2), Get(m, P::DstBlendB));
  return {static_cast<O>(Get(m, P::BlendOpB)), static_cast<F>(Get(m, P::SrcBlendB)), static_cast<F>(Get(m, P::DstBlendB))};
}

class MaterialBlendEffectTest : public EffectsTest {
 protected:
  // Adding the effect also gives the object an Image, which some tests fetch from it. A new object
  // per call keeps one loop round's state out of the next.
  GraphicBlendEffect* Graphic(int renderMode, int mode) {
    auto* e = Make("Image")->AddComponent<GraphicBlendEffect>();
    e->SetEffectRenderMode(renderMode);
    e->SetBlendModeId(mode);
    return e;
  }
  // Must run before ApplyBlendState: a set A that still equals the marker afterwards proves that
  // the effect did not write it.
  static void Mark(GraphicBlendEffect* e) {
    e->SetBlendFactorsA(static_cast<int>(kMarker.op), static_cast<int>(kMarker.src), static_cast<int>(kMarker.dst));
  }
  static const std::string& ShaderOf(const GraphicBlendEffect* e) { return e->GetMaterial()->shader->name(); }
};
}  // namespace

TEST_F(MaterialBlendEffectTest, RenderModeOneWritesTheBlendStatesOfEveryMode) {
  for (int mode = 0; mode < 28; ++mode) {
    auto* e = Graphic(1, mode);
    Mark(e);
    e->ApplyBlendState();
    const Material& m = *e->GetMaterial();
    const Row& row = kRenderMode1[mode];
    // Mode 7 has no set A, so the marker is expected. Mode 8 also uses Max, but with factors One
    // and One, so it cannot be mistaken for the marker.
    EXPECT_TRUE(SetA(m) == row.a.value_or(kMarker)) << "mode " << mode;
    EXPECT_TRUE(SetB(m) == row.b) << "mode " << mode;
    EXPECT_EQ(Get(m, P::Mode), static_cast<float>(mode));
    EXPECT_EQ(Get(m, P::Enabled), 1.0f);
    const bool hardware = effects::BlendModeDefinition::IsHardwareBlendable(mode);
    EXPECT_EQ(ShaderOf(e), hardware ? effects::BlendShaders::HardwareBlend : effects::BlendShaders::BlendStates)
        << "mode " << mode;
  }
}

TEST_F(MaterialBlendEffectTest, RenderModeTwoLeavesTheOtherModesToTheShader) {
  for (int mode = 0; mode < 28; ++mode) {
    auto* e = Graphic(2, mode);
    Mark(e);
    e->ApplyBlendState();
    const Material& m = *e->GetMaterial();
    // Only the modes whose blend state gives their formula at every alpha keep it.
    const bool hardware = mode <= 2 || mode == 4 || mode == 9 || mode == 11 || mode == 22;
    // The table entry is dereferenced only for hardware modes, so a mode listed above needs a row
    // with a set A. For the others the marker must be overwritten by kNormal, even where the table
    // is empty, as for mode 7.
    EXPECT_TRUE(SetA(m) == (hardware ? *kRenderMode1[mode].a : kNormal)) << "mode " << mode;
    // Set B keeps the destination for modes such as 13 too, whose second set in render mode 1 is
    // DstColor and Zero.
    EXPECT_TRUE(SetB(m) == kKeep) << "mode " << mode;
    EXPECT_EQ(Get(m, P::Mode), static_cast<float>(mode));
    EXPECT_EQ(ShaderOf(e), hardware ? effects::BlendShaders::HardwareBlend : effects::BlendShaders::ShaderComputed)
        << "mode " << mode;
  }
}

// Only the mode property falls back to 1. Set A is not treated as mode 1, whose row would have
// replaced the marker with kNormal.
TEST_F(MaterialBlendEffectTest, ModeOutsideTheCatalogueWritesModeOneAndLeavesSetA) {
  auto* e = Graphic(1, 40);
  Mark(e);
  e->ApplyBlendState();
  EXPECT_TRUE(SetA(*e->GetMaterial()) == kMarker);
  EXPECT_EQ(Get(*e->GetMaterial(), P::Mode), 1.0f);
  EXPECT_EQ(ShaderOf(e), effects::BlendShaders::BlendStates);
}

TEST_F(MaterialBlendEffectTest, HiddenEffectWritesAKeepingSetAndLeavesTheMode) {
  auto* e = Graphic(1, 13);
  e->ApplyBlendState();
  e->SetBlendModeId(4);  // a new material: its mode property is the shader's default
  // 22 is neither the old mode 13 nor the current mode 4, so finding it afterwards shows that the
  // hidden path skips the mode property.
  e->GetMaterial()->SetFloat(P::Mode, 22);
  e->SetTargetEnabled(false);
  e->SetOpacity(0.4f);
  e->ApplyBlendState();
  const Material& m = *e->GetMaterial();
  EXPECT_EQ(Get(m, P::Enabled), 0.0f);
  EXPECT_FLOAT_EQ(Get(m, P::Opacity), 0.4f);
  // Mode 4 would give DstColor and OneMinusSrcAlpha here. Opacity is still written while hidden,
  // but both sets keep the destination.
  EXPECT_TRUE(SetA(m) == kKeep);
  EXPECT_TRUE(SetB(m) == kKeep);
  EXPECT_EQ(Get(m, P::Mode), 22.0f);
  // Hidden from above alike.
  e->SetTargetEnabled(true);
  // The effect's own flag is true again, so the zero below can only come from the inherited state.
  // m still refers to the effect's material, as none of these calls replaces it.
  e->SetEffectiveTargetEnabled(false);
  e->ApplyBlendState();
  EXPECT_EQ(Get(m, P::Enabled), 0.0f);
}

TEST_F(MaterialBlendEffectTest, RenderModeZeroDrivesTheTargetAndNoProperty) {
  auto* e = Graphic(0, 0);
  auto* image = e->GetComponent<engine::Image>();
  ASSERT_NE(image, nullptr);
  e->ApplyBlendState();
  const Material& m = *e->GetMaterial();
  EXPECT_EQ(m.shader->name(), effects::BlendShaders::GraphicDefault);
  EXPECT_EQ(image->material, e->GetMaterial());
  // In render mode 0 the material must not even own these properties; a value of zero would not be
  // enough.
  for (std::string_view p : {P::Mode, P::Enabled, P::Opacity, P::BlendOpA, P::SrcBlendA, P::DstBlendA, P::SrcBlendA2,
                             P::DstBlendA2, P::BlendOpB, P::SrcBlendB, P::DstBlendB, P::SrcBlendB2, P::DstBlendB2}) {
    EXPECT_FALSE(m.HasFloat(engine::Shader::PropertyToID(p))) << p;
  }
  // Reaches the image at once, without ApplyBlendState. The alpha is then overwritten by hand to
  // show that applying writes it again.
  e->SetEffectiveOpacity(0.25f);
  EXPECT_FLOAT_EQ(image->color.a, 0.25f);
  image->color.a = 1;
  e->ApplyBlendState();
  EXPECT_FLOAT_EQ(image->color.a, 0.25f);
  // Enabled only while both shown states are true.
  e->SetTargetEnabled(false);
  EXPECT_FALSE(image->enabled());
  e->SetTargetEnabled(true);
  EXPECT_TRUE(image->enabled());
  e->SetEffectiveTargetEnabled(false);
  EXPECT_FALSE(image->enabled());
  // Toggling the own flag while the inherited one is false must not bring the image back.
  e->SetTargetEnabled(false);
  e->SetTargetEnabled(true);
  EXPECT_FALSE(image->enabled()) << "hidden from above";
  e->SetEffectiveTargetEnabled(true);
  e->SetTargetEnabled(false);
  e->ApplyBlendState();
  EXPECT_FALSE(image->enabled());
  // Hiding switches off the Image component and leaves its object active.
  EXPECT_TRUE(image->gameObject()->activeSelf());
}

TEST_F(MaterialBlendEffectTest, MaterialIsRebuiltWhenTheRenderModeOrOwnModeChanges) {
  auto* e = Graphic(1, 4);
  // The earlier materials are kept in locals so that each comparison is against a specific
  // previous one.
  const auto first = e->GetMaterial();
  EXPECT_EQ(first->hideFlags, 61);
  EXPECT_TRUE(first->IsKeywordEnabled(effects::BlendShaderKeywords::Keyword1));
  EXPECT_FALSE(first->IsKeywordEnabled(effects::BlendShaderKeywords::Keyword2));
  EXPECT_FALSE(first->IsKeywordEnabled(effects::BlendShaderKeywords::Keyword3));
  e->SetEffectRenderMode(1);
  EXPECT_EQ(e->GetMaterial(), first) << "the same render mode again";
  e->SetEffectRenderMode(2);
  EXPECT_NE(e->GetMaterial(), first);
  const auto second = e->GetMaterial();
  e->SetBlendModeId(9);
  EXPECT_NE(e->GetMaterial(), second);
  const auto third = e->GetMaterial();
  // Option 1 on an effect that was never given an option changes nothing, so the material stays;
  // option 2 replaces it.
  e->SetMaterialOption(1);
  EXPECT_EQ(e->GetMaterial(), third);
  e->SetMaterialOption(2);
  EXPECT_NE(e->GetMaterial(), third);
  // A rebuilt material must also be handed to the Image, or it would go on drawing with the old
  // one.
  EXPECT_EQ(e->GetComponent<engine::Image>()->material, e->GetMaterial());
}

TEST_F(MaterialBlendEffectTest, ModeHandedDownThatNeedsAnotherShaderRebuildsTheMaterial) {
  auto* parent = Graphic(2, 0);
  GameObject* child = Make("Child", parent->gameObject());
  auto* e = child->AddComponent<GraphicBlendEffect>();
  e->SetEffectRenderMode(2);
  ASSERT_EQ(ShaderOf(e), effects::BlendShaders::HardwareBlend);
  // The child has no mode set of its own and takes the parent's. Going from 0 to 20 leaves the
  // hardware modes, so the child's shader must change at once, without a frame or ApplyBlendState.
  parent->SetBlendModeId(20);
  EXPECT_EQ(e->EffectiveBlendModeId(), 20);
  EXPECT_EQ(ShaderOf(e), effects::BlendShaders::ShaderComputed);
  const auto computed = e->GetMaterial();
  parent->SetBlendModeId(24);  // computed as well: the material stays
  EXPECT_EQ(e->GetMaterial(), computed);
}

TEST_F(MaterialBlendEffectTest, StateChangesReachTheMaterialInTheNextFrame) {
  auto* e = Graphic(2, 13);
  // Lets the first write happen, so the next step has to notice the later changes by itself.
  engine::PlayerLoop::Step(0.016f);
  e->SetOpacity(0.5f);
  e->SetBlendModeId(20);
  engine::PlayerLoop::Step(0.016f);
  EXPECT_EQ(Get(*e->GetMaterial(), P::Mode), 20.0f);
  EXPECT_FLOAT_EQ(Get(*e->GetMaterial(), P::Opacity), 0.5f);
  // A disabled effect writes nothing more.
  e->SetEnabled(false);
  e->SetOpacity(0.75f);
  engine::PlayerLoop::Step(0.016f);
  EXPECT_FLOAT_EQ(Get(*e->GetMaterial(), P::Opacity), 0.5f);
}

TEST_F(MaterialBlendEffectTest, MissingMaterialIsRebuiltBeforeWriting) {
  auto* e = Graphic(1, 9);
  const auto old = e->GetMaterial();
  // The local still refers to the destroyed material, so the check below can tell a replacement
  // from the old one.
  engine::Object::DestroyImmediate(old.get());
  e->ApplyBlendState();
  ASSERT_NE(e->GetMaterial(), old);
  EXPECT_EQ(Get(*e->GetMaterial(), P::Mode), 9.0f);
}

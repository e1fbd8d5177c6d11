#include <algorithm>
#include <cmath>
#include <memory>

#include "BlendFormulas.h"
#include "RenderTest.h"
#include "engine/BuiltinShaders.h"
#include "engine/Material.h"

using namespace engine;

namespace {
namespace P = BlendShaderProperties;

struct Factors {
  BlendOp op;
  BlendFactor src, dst;
};

std::shared_ptr<Material> BlendMaterial(std::string_view shader, Factors a, int mode = 1) {
  auto m = std::make_shared<Material>(Shader::Find(shader));
  m->SetFloat(P::Mode, static_cast<float>(mode));
  m->SetFloat(P::BlendOpA, static_cast<float>(a.op));
  m->SetFloat(P::SrcBlendA, static_cast<float>(a.src));
  m->SetFloat(P::DstBlendA, static_cast<float>(a.dst));
  m->SetFloat(P::SrcBlendA2, static_cast<float>(a.src));
  m->SetFloat(P::DstBlendA2, static_cast<float>(a.dst));
  return m;
}

void SetB(Material& m, Factors b) {
  m.SetFloat(P::BlendOpB, static_cast<float>(b.op));
  m.SetFloat(P::SrcBlendB, static_cast<float>(b.src));
  m.SetFloat(P::DstBlendB, static_cast<float>(b.dst));
  m.SetFloat(P::SrcBlendB2, static_cast<float>(b.src));
  m.SetFloat(P::DstBlendB2, static_cast<float>(b.dst));
}

// The GL blend formula for one channel; colours are 8-bit in the frame.
float Weight(BlendFactor f, float s, float sa, float d, float da) {
  switch (f) {
    case BlendFactor::Zero: return 0;
    case BlendFactor::One: return 1;
    case BlendFactor::DstColor: return d;
    case BlendFactor::SrcColor: return s;
    case BlendFactor::OneMinusDstColor: return 1 - d;
    case BlendFactor::SrcAlpha: return sa;
    case BlendFactor::OneMinusSrcColor: return 1 - s;
    case BlendFactor::DstAlpha: return da;
    case BlendFactor::OneMinusDstAlpha: return 1 - da;
    case BlendFactor::SrcAlphaSaturate: return std::min(sa, 1 - da);
    case BlendFactor::OneMinusSrcAlpha: return 1 - sa;
  }
  return 0;
}
float Formula(Factors f, float s, float sa, float d) {
  const float da = 1;
  const float a = s * Weight(f.src, s, sa, d, da), b = d * Weight(f.dst, s, sa, d, da);
  float r = 0;
  switch (f.op) {
    case BlendOp::Add: r = a + b; break;
    case BlendOp::Subtract: r = a - b; break;
    case BlendOp::ReverseSubtract: r = b - a; break;
    case BlendOp::Min: r = std::min(s, d); break;
    case BlendOp::Max: r = std::max(s, d); break;
  }
  return std::clamp(r, 0.0f, 1.0f);
}

class BlendTest : public RenderTest {
 protected:
  // A 4 x 4 frame of the background colour with one quad over all of it.
  Color DrawOver(Color background, Color source, const Material* material) {
    GlRenderer& gl = renderer_->gl();
    gl.BeginFrame(4, 4, background);
    const Vector2 corners[4] = {{0, 0}, {0, 4}, {4, 4}, {4, 0}};
    gl.DrawQuad(nullptr, corners, {0, 0, 1, 1}, source, material);
    gl.EndFrame();
    pixels_ = gl.ReadPixels();
    width_ = height_ = 4;
    return Pixel(2, 2);
  }
  const Color dst_{0.3f, 0.6f, 0.9f, 1};
  const Color src_{0.8f, 0.4f, 0.2f, 1};
};

// The computed modes, reading the destination through copies (true) or
// directly where the GPU can (false; on a GPU without it, copies again).
class ComputedBlendTest : public BlendTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    BlendTest::SetUp();
    renderer_->gl().SetAlwaysCopyDestination(GetParam());
  }
  void TearDown() override {
    renderer_->gl().SetAlwaysCopyDestination(false);
    BlendTest::TearDown();
  }
  // The copies n computed drawings that each need one make on this path.
  int Copies(int n) const { return renderer_->gl().readsDestinationDirectly() ? 0 : n; }
};

using F = BlendFactor;
using O = BlendOp;
// Every pair of the effect's blend-state table, then the rest of the enumeration.
const Factors kPairs[] = {
    {O::Add, F::SrcAlpha, F::OneMinusSrcAlpha}, {O::Min, F::One, F::One},
    {O::Add, F::DstColor, F::OneMinusSrcAlpha}, {O::Add, F::One, F::OneMinusSrcColor},
    {O::Add, F::One, F::One},                   {O::Max, F::One, F::One},
    {O::Add, F::DstColor, F::Zero},             {O::Add, F::SrcAlpha, F::One},
    {O::Add, F::DstColor, F::DstColor},         {O::ReverseSubtract, F::DstColor, F::One},
    {O::ReverseSubtract, F::SrcAlpha, F::One},  {O::Subtract, F::One, F::DstColor},
    {O::Add, F::SrcColor, F::OneMinusDstColor}, {O::Add, F::OneMinusDstAlpha, F::DstAlpha},
    {O::Add, F::SrcAlphaSaturate, F::One},      {O::Add, F::Zero, F::SrcColor},
};
}  // namespace

TEST_F(BlendTest, EveryOperationAndFactorPairFollowsTheBlendFormula) {
  for (const Factors& f : kPairs) {
    auto m = BlendMaterial(BuiltinShaders::BlendHardware, f);
    const Color got = DrawOver(dst_, src_, m.get());
    const Color want{Formula(f, src_.r, 1, dst_.r), Formula(f, src_.g, 1, dst_.g), Formula(f, src_.b, 1, dst_.b)};
    EXPECT_TRUE(ColorNear(got, want)) << "op " << int(f.op) << " src " << int(f.src) << " dst " << int(f.dst);
  }
}

TEST_F(BlendTest, TransparentSourceLeavesTheDestinationForTheEffectsPairs) {
  // The first eleven pairs are those the effects use: a transparent pixel must not show.
  for (int i = 0; i < 11; ++i) {
    auto m = BlendMaterial(BuiltinShaders::BlendStates, kPairs[i]);
    EXPECT_TRUE(ColorNear(DrawOver(dst_, {src_.r, src_.g, src_.b, 0}, m.get()), dst_)) << "pair " << i;
  }
}

TEST_F(BlendTest, PartialAlphaWeighsTheModeLikeAnImageLayer) {
  // Multiply at half alpha: half way between the backdrop and the product.
  auto mul = BlendMaterial(BuiltinShaders::BlendHardware, {O::Add, F::DstColor, F::OneMinusSrcAlpha}, 4);
  const Color a = DrawOver(dst_, {src_.r, src_.g, src_.b, 0.5f}, mul.get());
  EXPECT_TRUE(ColorNear(a, {0.3f * (0.5f + 0.5f * 0.8f), 0.6f * (0.5f + 0.5f * 0.4f), 0.9f * (0.5f + 0.5f * 0.2f)}, 3.5f / 255));
  // Opacity multiplies the source alpha: normal blending at opacity 0.25.
  auto normal = BlendMaterial(BuiltinShaders::BlendHardware, kPairs[0]);
  normal->SetFloat(P::Opacity, 0.25f);
  const Color b = DrawOver(dst_, src_, normal.get());
  EXPECT_TRUE(ColorNear(b, {0.3f + 0.25f * 0.5f, 0.6f - 0.25f * 0.2f, 0.9f - 0.25f * 0.7f}));
  // A hidden effect draws nothing.
  normal->SetFloat(P::Enabled, 0);
  EXPECT_TRUE(ColorNear(DrawOver(dst_, src_, normal.get()), dst_));
}

TEST_F(BlendTest, SecondDrawingUsesBlendStateB) {
  auto m = BlendMaterial(BuiltinShaders::BlendStates, {O::Add, F::DstColor, F::Zero}, 16);
  SetB(*m, {O::Add, F::One, F::One});
  const Color got = DrawOver(dst_, src_, m.get());
  EXPECT_EQ(renderer_->gl().drawCalls(), 2);
  EXPECT_TRUE(ColorNear(got, {std::min(1.0f, 0.3f * 0.8f + 0.8f), 0.6f * 0.4f + 0.4f, 0.9f * 0.2f + 0.2f}));
  // Set B of (Add, Zero, One) leaves the destination: no second drawing.
  SetB(*m, {O::Add, F::Zero, F::One});
  DrawOver(dst_, src_, m.get());
  EXPECT_EQ(renderer_->gl().drawCalls(), 1);
  // The same shader on its own defaults draws normal alpha blending once.
  auto plain = std::make_shared<Material>(Shader::Find(BuiltinShaders::BlendStates));
  EXPECT_TRUE(ColorNear(DrawOver(dst_, src_, plain.get()), src_));
  EXPECT_EQ(renderer_->gl().drawCalls(), 1);
}

TEST_P(ComputedBlendTest, ComputingShaderReadsTheDestination) {
  struct Case {
    int mode;
    Color want;
  };
  const Case cases[] = {
      {20, {0.5f, 0.2f, 0.7f}},            // difference
      {21, {0.62f, 0.52f, 0.74f}},         // exclusion
      {13, {0.48f, 0.52f, 0.84f}},         // overlay
      {27, {0.255f, 0.555f, 0.855f}},      // luminosity
      {7, {0.8f, 0.4f, 0.2f}},             // darker colour: the source is the darker one
  };
  for (const Case& c : cases) {
    auto m = BlendMaterial(BuiltinShaders::BlendComputed, kPairs[0], c.mode);
    const Color got = DrawOver(dst_, src_, m.get());
    EXPECT_EQ(renderer_->gl().destinationCopies(), Copies(1)) << "mode " << c.mode;
    EXPECT_TRUE(ColorNear(got, c.want, 3.0f / 255)) << "mode " << c.mode;
  }
}

TEST_P(ComputedBlendTest, EachComputedDrawingSeesWhatTheOneBeforeDrew) {
  // Difference twice: the second reads the first one's result, not the clear colour.
  auto m = BlendMaterial(BuiltinShaders::BlendComputed, kPairs[0], 20);
  GlRenderer& gl = renderer_->gl();
  gl.BeginFrame(4, 4, dst_);
  const Vector2 corners[4] = {{0, 0}, {0, 4}, {4, 4}, {4, 0}};
  gl.DrawQuad(nullptr, corners, {0, 0, 1, 1}, src_, m.get());
  gl.DrawQuad(nullptr, corners, {0, 0, 1, 1}, src_, m.get());
  gl.EndFrame();
  EXPECT_EQ(gl.destinationCopies(), Copies(2));
  pixels_ = gl.ReadPixels();
  width_ = height_ = 4;
  EXPECT_TRUE(ColorNear(Pixel(1, 1), {0.3f, 0.2f, 0.5f}, 3.0f / 255));
}

TEST_P(ComputedBlendTest, HardwareModesUnderTheComputingShaderUseTheirBlendState) {
  // Multiply: its blend state gives it exactly, no copy needed.
  auto m = BlendMaterial(BuiltinShaders::BlendComputed, {O::Add, F::DstColor, F::OneMinusSrcAlpha}, 4);
  EXPECT_TRUE(ColorNear(DrawOver(dst_, src_, m.get()), {0.3f * 0.8f, 0.6f * 0.4f, 0.9f * 0.2f}));
  EXPECT_EQ(renderer_->gl().destinationCopies(), 0);
}


TEST_P(ComputedBlendTest, ComputedModesFollowTheCompositingFormulas) {
  using namespace blendref;
  const int modes[] = {3, 5, 6, 7, 8, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 23, 24, 25, 26, 27};
  // Colour pairs on both sides of one half, so every branch of the formulas runs.
  const std::pair<Color, Color> pairs[] = {{{0.3f, 0.6f, 0.9f, 1}, {0.8f, 0.4f, 0.2f, 1}},
                                           {{0.9f, 0.2f, 0.45f, 1}, {0.15f, 0.7f, 0.55f, 1}},
                                           {{0.1f, 0.1f, 0.8f, 1}, {0.95f, 0.9f, 0.05f, 1}}};
  for (int mode : modes) {
    ASSERT_TRUE(IsComputedBlendMode(mode));
    auto m = BlendMaterial(BuiltinShaders::BlendComputed, kPairs[0], mode);
    for (const auto& [backdrop, source] : pairs) {
      // The frame and the vertex colours hold 8 bits: the reference starts from the same values.
      auto q = [](float v) { return std::round(v * 255) / 255; };
      const Rgb want = Formula(mode, {q(backdrop.r), q(backdrop.g), q(backdrop.b)}, {q(source.r), q(source.g), q(source.b)});
      EXPECT_TRUE(ColorNear(DrawOver(backdrop, source, m.get()), {want.r, want.g, want.b}, 4.0f / 255))
          << "mode " << mode;
    }
  }
}

TEST_P(ComputedBlendTest, ComputedModeAtHalfAlphaIsHalfWayFromTheBackdrop) {
  auto m = BlendMaterial(BuiltinShaders::BlendComputed, kPairs[0], 20);
  const Color got = DrawOver(dst_, {src_.r, src_.g, src_.b, 0.5f}, m.get());
  EXPECT_TRUE(ColorNear(got, {(0.3f + 0.5f) / 2, (0.6f + 0.2f) / 2, (0.9f + 0.7f) / 2}, 3.0f / 255));
}

TEST_P(ComputedBlendTest, ComputedDrawingsShareOneCopyWhileNothingDrawsBeneathThem) {
  auto diff = BlendMaterial(BuiltinShaders::BlendComputed, kPairs[0], 20);
  GlRenderer& gl = renderer_->gl();
  const Color grey{0.5f, 0.5f, 0.5f, 1}, white{1, 1, 1, 1};
  auto quad = [&](float x0, float x1, Color c, const Material* m) {
    const Vector2 corners[4] = {{x0, 0}, {x0, 4}, {x1, 4}, {x1, 0}};
    gl.DrawQuad(nullptr, corners, {0, 0, 1, 1}, c, m);
  };
  // Three computed drawings side by side: one copy serves them all.
  gl.BeginFrame(12, 4, dst_);
  quad(0, 4, src_, diff.get());
  quad(4, 8, white, diff.get());
  quad(8, 12, src_, diff.get());
  gl.EndFrame();
  EXPECT_EQ(gl.destinationCopies(), Copies(1));
  pixels_ = gl.ReadPixels();
  width_ = 12;
  height_ = 4;
  EXPECT_TRUE(ColorNear(Pixel(1, 1), {0.5f, 0.2f, 0.7f}, 3.0f / 255));
  EXPECT_TRUE(ColorNear(Pixel(5, 1), {0.7f, 0.4f, 0.1f}, 3.0f / 255));
  EXPECT_TRUE(ColorNear(Pixel(9, 1), {0.5f, 0.2f, 0.7f}, 3.0f / 255));

  // A drawing beneath the third one in between: the third needs a copy of its own and sees it.
  gl.BeginFrame(12, 4, dst_);
  quad(0, 4, src_, diff.get());
  quad(8, 12, grey, nullptr);
  quad(8, 12, src_, diff.get());
  quad(4, 8, white, diff.get());
  gl.EndFrame();
  EXPECT_EQ(gl.destinationCopies(), Copies(2));
  pixels_ = gl.ReadPixels();
  EXPECT_TRUE(ColorNear(Pixel(9, 1), {0.3f, 0.1f, 0.3f}, 3.0f / 255));
  EXPECT_TRUE(ColorNear(Pixel(5, 1), {0.7f, 0.4f, 0.1f}, 3.0f / 255));
}

INSTANTIATE_TEST_SUITE_P(Destination, ComputedBlendTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& param) { return param.param ? "Copied" : "Direct"; });

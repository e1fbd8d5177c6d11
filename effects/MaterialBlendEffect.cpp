/*
 * Turns the effective state of an effect into material properties once a frame. Enabling an effect
 * puts it in a shared list, and a frame hook walks that list and calls ApplyBlendState on each
 * entry. Setters that affect the shader choice rebuild the material through Setup, while in render
 * mode 0 several setters write straight to the target. The material's shader is fixed when it is
 * made, so render mode and effective mode must be stored before Setup runs.
 */
#include "effects/MaterialBlendEffect.h"

#include <algorithm>
#include <vector>

#include "effects/BlendShaders.h"
#include "engine/PlayerLoop.h"
#include "engine/Prefab.h"

namespace effects {
namespace {
using engine::BlendFactor;
using engine::BlendOp;

// Looked up once, when the class is first used, in this order.
struct PropertyIds {
  int mode, enabled, opacity;
  int opA, srcA, dstA, srcA2, dstA2;
  int opB, srcB, dstB, srcB2, dstB2;
};
// The ids are fetched on the first call and reused, which spares the per-frame writes a lookup by
// name.
const PropertyIds& Ids() {
  namespace P = BlendShaderProperties;
  using engine::Shader;
  static const PropertyIds ids = [] {
    PropertyIds i{};
    i.mode = Shader::PropertyToID(P::Mode);
    i.enabled = Shader::PropertyToID(P::Enabled);
    i.opacity = Shader::PropertyToID(P::Opacity);
    i.opA = Shader::PropertyToID(P::BlendOpA);
    i.srcA = Shader::PropertyToID(P::SrcBlendA);
    i.dstA = Shader::PropertyToID(P::DstBlendA);
    i.srcA2 = Shader::PropertyToID(P::SrcBlendA2);
    i.dstA2 = Shader::PropertyToID(P::DstBlendA2);
    i.opB = Shader::PropertyToID(P::BlendOpB);
    i.srcB = Shader::PropertyToID(P::SrcBlendB);
    i.dstB = Shader::PropertyToID(P::DstBlendB);
    i.srcB2 = Shader::PropertyToID(P::SrcBlendB2);
    i.dstB2 = Shader::PropertyToID(P::DstBlendB2);
    return i;
  }();
  return ids;
}

// Material hide flags: HideInHierarchy, DontSaveInEditor, NotEditable, DontSaveInBuild, DontUnloadUnusedAsset.
constexpr int kHideAndDontSave = 1 | 4 | 8 | 16 | 32;

struct Factors {
  BlendOp op;
  BlendFactor src, dst;
};
constexpr Factors kNormal{BlendOp::Add, BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha};
// Zero times the source plus one times the destination leaves the destination as it is, so a pass
// with these factors draws nothing visible.
constexpr Factors kKeep{BlendOp::Add, BlendFactor::Zero, BlendFactor::One};

// The blend states of the modes that have them: set A, and set B for the two-pass ones.
bool StatesOf(int mode, Factors& a, Factors& b, bool& hasB) {
  using O = BlendOp;
  using F = BlendFactor;
  // Modes 0 to 2 are handled by the caller before it gets here. A false result leaves a and b
  // untouched, and cases that break out of the switch are the ones with a set B. For mode 4 with
  // source 0.5, alpha 1 and destination 0.4, the state gives 0.5 * 0.4 + (1 - 1) * 0.4 = 0.2.
  hasB = false;
  switch (mode) {
    case 3: a = {O::Min, F::One, F::One}; return true;
    case 4: case 23: a = {O::Add, F::DstColor, F::OneMinusSrcAlpha}; return true;
    case 5: case 9: a = {O::Add, F::One, F::OneMinusSrcColor}; return true;
    case 6: case 17: a = {O::Add, F::One, F::One}; return true;
    case 8: a = {O::Max, F::One, F::One}; return true;
    case 10: a = {O::Add, F::DstColor, F::Zero}; return true;
    case 11: a = {O::Add, F::SrcAlpha, F::One}; return true;
    case 13: case 14: a = {O::Add, F::DstColor, F::DstColor}; b = {O::Add, F::DstColor, F::Zero}; break;
    case 15: a = {O::Add, F::One, F::One}; b = {O::Add, F::DstColor, F::Zero}; break;
    case 16: a = {O::Add, F::DstColor, F::Zero}; b = {O::Add, F::One, F::OneMinusSrcColor}; break;
    case 21: a = {O::ReverseSubtract, F::DstColor, F::One}; b = {O::Add, F::SrcAlpha, F::One}; break;
    case 22: a = {O::ReverseSubtract, F::SrcAlpha, F::One}; return true;
    default: return false;
  }
  hasB = true;
  return true;
}

// Whether render mode 2 draws the mode through its blend state: only where the
// state gives the mode's formula at every alpha. The other hardware-blendable
// modes (darken, lighten, the burns and dodges, linear light, divide) only
// approximate it and are computed from the destination like the rest.
bool StateRendersExactly(int mode) {
  return BlendModeDefinition::IsHardwareBlendable(mode) && !engine::IsComputedBlendMode(mode);
}

// The enabled effects, for the pass before drawing. Reserved so that
// enabling the usual number of effects does not grow it.
std::vector<MaterialBlendEffect*>& Enabled() {
  static std::vector<MaterialBlendEffect*> list = [] {
    std::vector<MaterialBlendEffect*> v;
    v.reserve(256);
    return v;
  }();
  return list;
}
}  // namespace

// The list holds raw pointers, so an effect must leave it before its memory goes. The registered_
// flag makes a repeated call after OnDisable or OnDestroy do nothing.
MaterialBlendEffect::~MaterialBlendEffect() { Unregister(); }

void MaterialBlendEffect::Register() {
  if (registered_) return;
  // The static initialiser runs once per program, so one hook serves every effect however often
  // they are enabled. It stays in place when the list is empty.
  static const bool hooked = [] {
    // After the animators and the end-of-frame destroys: the last stage before
    // drawing, so every change made in this frame is in the material.
    engine::PlayerLoop::AddHook(engine::FrameStage::Destroy, [] { ApplyAll(); });
    return true;
  }();
  (void)hooked;
  Enabled().push_back(this);
  registered_ = true;
}

void MaterialBlendEffect::Unregister() {
  if (!registered_) return;
  auto& list = Enabled();
  // Erasing this way keeps the remaining effects in the order they were enabled.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  registered_ = false;
}

void MaterialBlendEffect::ApplyAll() {
  auto& list = Enabled();
  // Indexing with a fresh size on each round stays valid if a Setup inside ApplyBlendState enables
  // another effect and the vector grows; an iterator would not.
  for (std::size_t i = 0; i < list.size(); ++i) list[i]->ApplyBlendState();
}

void MaterialBlendEffect::SetMaterialOption(int value) {
  if (value == materialOption) return;
  materialOption = value;
  Setup();
}

// In render mode 1, mode 4 takes HardwareBlend because one state is enough, while mode 13 takes
// BlendStates. In render mode 2, mode 13 takes ShaderComputed. Render mode 0 falls through to the
// variant's own shader.
std::string_view MaterialBlendEffect::GetShaderName() const {
  const int r = EffectRenderMode();
  const int m = EffectiveBlendModeId();
  if (r == 2) return StateRendersExactly(m) ? BlendShaders::HardwareBlend : BlendShaders::ShaderComputed;
  if (r != 0 && BlendModeDefinition::IsHardwareBlendable(m)) return BlendShaders::HardwareBlend;
  if (r == 1) return BlendShaders::BlendStates;
  if (r == 2) return BlendShaders::ShaderComputed;
  return ShaderName();
}

void MaterialBlendEffect::CreateMaterial() {
  std::shared_ptr<BlendTargetAdapter> adapter = target;
  auto made = std::make_shared<engine::Material>(engine::Shader::Find(GetShaderName()));
  made->hideFlags = kHideAndDontSave;
  if (adapter) adapter->SetMaterial(made);
  // Effect and target now share one material, so property writes made here show on the target
  // without handing it over again.
  material = made;
  made->DisableKeyword(BlendShaderKeywords::Keyword3);
  made->EnableKeyword(BlendShaderKeywords::Keyword1);
  made->DisableKeyword(BlendShaderKeywords::Keyword2);
}

// The shared pointer can outlive the engine object, so a non-null pointer alone does not prove
// that the material still exists.
bool MaterialBlendEffect::MaterialMissing() const { return !material || !material->life()->object; }

void MaterialBlendEffect::EnsureTarget() {
  if (!target) Setup();
}

void MaterialBlendEffect::SetModeProperty(const BlendModeDefinition& definition) {
  if (material) material->SetFloat(Ids().mode, static_cast<float>(definition.id));
}

// Needs an existing material, which ApplyBlendState checks before calling. The second factor pair
// receives the same values as the first.
void MaterialBlendEffect::SetBlendFactorsA(int op, int src, int dst) {
  const PropertyIds& id = Ids();
  material->SetFloat(id.opA, static_cast<float>(op));
  material->SetFloat(id.srcA, static_cast<float>(src));
  material->SetFloat(id.dstA, static_cast<float>(dst));
  material->SetFloat(id.srcA2, static_cast<float>(src));
  material->SetFloat(id.dstA2, static_cast<float>(dst));
}

void MaterialBlendEffect::SetBlendFactorsB(int op, int src, int dst) {
  const PropertyIds& id = Ids();
  material->SetFloat(id.opB, static_cast<float>(op));
  material->SetFloat(id.srcB, static_cast<float>(src));
  material->SetFloat(id.dstB, static_cast<float>(dst));
  material->SetFloat(id.srcB2, static_cast<float>(src));
  material->SetFloat(id.dstB2, static_cast<float>(dst));
}

void MaterialBlendEffect::ApplyBlendState() {
  // Rebuilds when the material was destroyed or no target has been set; if Setup yields no
  // material, this frame is skipped.
  if (MaterialMissing() || !target) Setup();
  if (MaterialMissing()) return;
  // Both the own setting and the one from above must be true, so a hidden parent hides the effect
  // without changing its own setting.
  const bool shown = EffectiveTargetEnabled() && TargetEnabled();
  if (EffectRenderMode() == 0) {
    if (!target) return;
    target->SetAlpha(EffectiveOpacity());
    target->SetEnabled(shown);
    return;
  }
  auto setA = [this](Factors f) { SetBlendFactorsA(static_cast<int>(f.op), static_cast<int>(f.src), static_cast<int>(f.dst)); };
  auto setB = [this](Factors f) { SetBlendFactorsB(static_cast<int>(f.op), static_cast<int>(f.src), static_cast<int>(f.dst)); };
  const PropertyIds& id = Ids();
  // Set B is reset first because the material keeps last frame's values: after a change from mode
  // 13 to mode 4, the old second pass would otherwise still draw.
  setB(kKeep);
  material->SetFloat(id.enabled, shown ? 1.0f : 0.0f);
  material->SetFloat(id.opacity, EffectiveOpacity());
  // With A and B both on kKeep, neither pass changes the destination.
  if (!shown) {
    setA(kKeep);
    return;
  }
  const int m = EffectiveBlendModeId();
  Factors a{}, b{};
  bool hasB = false;
  if (m == 0 || m == 1 || m == 2) {
    setA(kNormal);
  } else if (!StateRendersExactly(m) && EffectRenderMode() == 2) {
    // The shader computes the blended colour itself here, so the state has only to lay it over the
    // destination by alpha.
    setA(kNormal);
  } else if (StatesOf(m, a, b, hasB)) {
    setA(a);
    if (hasB) setB(b);
  }
  // An unknown id such as 40 is written as 1.
  material->SetFloat(id.mode, static_cast<float>(BlendModeDefinition::FromIdOrDefault(m).id));
}

void MaterialBlendEffect::SetEffectRenderMode(int mode) {
  const int before = EffectRenderMode();
  BlendEffectBase::SetEffectRenderMode(mode);
  if (mode != before) Setup();
}

void MaterialBlendEffect::SetEffectiveBlendModeId(int id) {
  effectiveBlendModeId = id;
  // The shader is chosen when the material is made; a mode handed down from
  // above that another shader draws would otherwise draw as normal.
  if (!MaterialMissing() && material->shader && material->shader->name() != GetShaderName()) Setup();
}

void MaterialBlendEffect::SetEffectiveOpacity(float value) {
  effectiveOpacity = value;
  // In the other render modes the value waits for the next ApplyBlendState.
  if (EffectRenderMode() != 0) return;
  EnsureTarget();
  if (target) target->SetAlpha(value);
}

void MaterialBlendEffect::SetEffectiveTargetEnabled(bool value) {
  effectiveTargetEnabled = value;
  if (EffectRenderMode() != 0) return;
  EnsureTarget();
  if (target) target->SetEnabled(value);
}

void MaterialBlendEffect::SetTargetEnabled(bool value) {
  const bool before = TargetEnabled();
  BlendEffectBase::SetTargetEnabled(value);
  if (TargetEnabled() == before || EffectRenderMode() != 0) return;
  EnsureTarget();
  // Showing an effect below a hidden one leaves the target disabled, in line with the test in
  // ApplyBlendState.
  if (target) target->SetEnabled(EffectiveTargetEnabled() ? value : false);
}

void MaterialBlendEffect::SetAll(int blendMode, float ownOpacity, bool ownTargetEnabled, bool effectiveShown, int mode) {
  BlendEffectBase::SetAll(blendMode, ownOpacity, ownTargetEnabled, effectiveShown, mode);
  // Comes after the base has stored the values, since the shader is chosen from them.
  Setup();
}

void MaterialBlendEffect::OnEnable() {
  // The base goes first so that the effective values are current when the material is made;
  // joining the list comes last.
  BlendEffectBase::OnEnable();
  if (MaterialMissing()) ForceSetup();
  Register();
}

void MaterialBlendEffect::OnDisable() {
  // Leaving the list first keeps ApplyAll from drawing an effect that is being switched off.
  Unregister();
  BlendEffectBase::OnDisable();
}

void MaterialBlendEffect::OnDestroy() {
  Unregister();
  BlendEffectBase::OnDestroy();
}

void MaterialBlendEffect::Configure(engine::SettingsReader& settings) {
  BlendEffectBase::Configure(settings);
  // Writes the field directly, without the Setup that SetMaterialOption would run; a missing key
  // keeps the current value.
  materialOption = settings.Int("materialOption", materialOption);
}

}  // namespace effects

#pragma once
#include <memory>
#include <string_view>

#include "effects/BlendEffectBase.h"
#include "effects/BlendModeDefinition.h"
#include "effects/BlendTargetAdapter.h"
#include "engine/Material.h"

namespace effects {

// Makes a blend effect visible: a hidden material from one of the five blend
// shaders, handed to the target, into which the effective state is written
// (mode id, shown state, opacity, blend states A and B). In render mode 0 it
// sets the target's colour alpha and enabled state instead. The variants
// supply the target (Setup) and their own shader's name.
class MaterialBlendEffect : public BlendEffectBase {
 public:
  MaterialBlendEffect() = default;
  ~MaterialBlendEffect() override;

  int MaterialOption() const { return materialOption; }
  void SetMaterialOption(int value);
  const std::shared_ptr<BlendTargetAdapter>& Target() const { return target; }
  void SetTarget(std::shared_ptr<BlendTargetAdapter> adapter) { target = std::move(adapter); }
  const std::shared_ptr<engine::Material>& GetMaterial() const { return material; }

  // The target kind's own shader.
  virtual std::string_view ShaderName() const = 0;
  // The shader for the current render mode and effective mode.
  std::string_view GetShaderName() const;
  void CreateMaterial();
  // Writes the effective state into the material (or, in render mode 0, the
  // target). Runs once a frame before drawing while the effect is enabled;
  // allocates nothing once the material exists.
  void ApplyBlendState();
  void ForceSetup() { Setup(); }
  void SetModeProperty(const BlendModeDefinition& definition);
  void SetBlendFactorsA(int op, int src, int dst);
  void SetBlendFactorsB(int op, int src, int dst);

  void SetEffectRenderMode(int mode) override;
  // Rebuilds the material when the new mode needs another shader.
  void SetEffectiveBlendModeId(int id) override;
  void SetEffectiveOpacity(float value) override;
  void SetEffectiveTargetEnabled(bool value) override;
  void SetTargetEnabled(bool value) override;
  void SetAll(int blendMode, float ownOpacity, bool ownTargetEnabled, bool effectiveShown, int mode) override;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Adds "materialOption" to the base's settings.
  void Configure(engine::SettingsReader& settings) override;

  // Every enabled effect's ApplyBlendState, in the order they were enabled
  // (the frame loop runs it after the last stage that may change an effect).
  static void ApplyAll();

 protected:
  int materialOption = 1;
  std::shared_ptr<engine::Material> material;
  std::shared_ptr<BlendTargetAdapter> target;

 private:
  bool MaterialMissing() const;
  void EnsureTarget();
  void Register();
  void Unregister();
  bool registered_ = false;
};

}  // namespace effects

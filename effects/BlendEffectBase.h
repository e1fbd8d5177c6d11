#pragma once
#include <string_view>

#include "effects/BlendRenderMode.h"
#include "engine/MonoBehaviour.h"
#include "engine/ui/Canvas.h"

namespace effects {

// The state of one blend effect: render mode, blend mode, opacity and shown
// state, the last three both as the effect's own setting and as the effective
// value in use. Effects below another effect take over its blend mode,
// opacity and shown state; the setters hand them down, and the effective
// values are worked out again when the effect comes into use, moves or an
// effect above it goes away. Draws nothing itself.
//
// The blend mode and opacity go down the unbroken chain of parent objects that
// carry an effect (an object without one cuts it); the shown state goes to
// every effect below. One effect per object is assumed.
class BlendEffectBase : public engine::MonoBehaviour {
 public:
  BlendEffectBase() = default;

  virtual int EffectRenderMode() const { return renderMode; }
  virtual void SetEffectRenderMode(int mode);
  virtual int EffectiveBlendModeId() const { return effectiveBlendModeId; }
  virtual void SetEffectiveBlendModeId(int id) { effectiveBlendModeId = id; }
  virtual int BlendModeId() const { return blendModeId; }
  virtual void SetBlendModeId(int id);
  // Builds what the effect draws with.
  virtual void Setup() {}
  virtual float EffectiveOpacity() const { return effectiveOpacity; }
  virtual void SetEffectiveOpacity(float value) { effectiveOpacity = value; }
  virtual float Opacity() const { return opacity; }
  virtual void SetOpacity(float value);
  virtual bool EffectiveTargetEnabled() const { return effectiveTargetEnabled; }
  virtual void SetEffectiveTargetEnabled(bool value) { effectiveTargetEnabled = value; }
  virtual bool TargetEnabled() const { return targetEnabled; }
  virtual void SetTargetEnabled(bool value);
  virtual void SetAll(int blendMode, float ownOpacity, bool ownTargetEnabled, bool effectiveShown, int mode);

  // The own mode of the topmost effect, in the unbroken chain of effects
  // directly above, whose own mode is not 0; 0 when there is none.
  int InheritedBlendModeId() const;
  // Brings hasChildEffects up to date here and in the effects above.
  void Refresh();
  bool HasChildEffects() const { return hasChildEffects; }
  engine::Canvas* Canvas() const { return canvas.get(); }
  static std::string_view RenderModeName(int mode);

  // Engine notifications: enable, disable, parent changed, children changed, start.
  void HandleNotification1();
  void HandleNotification2();
  void HandleNotification3();
  void HandleNotification4();
  void HandleNotification5();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged() override;
  void OnTransformChildrenChanged() override;
  void Start() override;
  void OnDestroy() override;
  // "renderMode" (number or name), "blendMode" (id or lookup name), "opacity",
  // "targetEnabled"; stored as they are, the effective values follow at enable.
  void Configure(engine::SettingsReader& settings) override;

 protected:
  // Works out the effective values of this effect (and, with below, of the
  // effects below it) from the effects above, leaving one effect out (one that
  // is going away). Without an effect above, the shown state becomes true when
  // resetShown is set (nothing hides it any more) and stays as it is otherwise.
  void Reevaluate(const BlendEffectBase* leaving, bool resetShown, bool below);

  bool hasChildEffects = false;
  engine::Ref<engine::Canvas> canvas;
  int renderMode = 0;
  int effectiveBlendModeId = 0;
  int blendModeId = 0;
  float effectiveOpacity = 1.0f;
  float opacity = 1.0f;
  bool effectiveTargetEnabled = true;
  bool targetEnabled = true;

 private:
  bool IsGraphicEffect() const;
  bool enabledBefore_ = false;
  void FindCanvas();
  void SetUpCanvas();
  // Updates hasChildEffects of the effects above after one below went away or moved.
  void RefreshAbove(const BlendEffectBase* leaving);
};

}  // namespace effects

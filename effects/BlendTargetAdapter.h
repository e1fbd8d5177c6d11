#pragma once
#include <memory>

#include "engine/Material.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace effects {

// What an effect reaches of the thing it draws: the colour alpha, whether the
// component is enabled and its material. Adapters do not own their component;
// a destroyed one reads as alpha 0, disabled and without material, and takes no writes.
class BlendTargetAdapter {
 public:
  virtual ~BlendTargetAdapter() = default;
  virtual float Alpha() const = 0;
  // Writes the colour only when the alpha really changes (NaN always does).
  virtual void SetAlpha(float alpha) = 0;
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual std::shared_ptr<engine::Material> Material() const = 0;
  virtual void SetMaterial(std::shared_ptr<engine::Material> material) = 0;
};

// Over a UI image.
class GraphicBlendTarget final : public BlendTargetAdapter {
 public:
  explicit GraphicBlendTarget(engine::Image* graphic) : graphic(graphic) {}
  float Alpha() const override;
  void SetAlpha(float alpha) override;
  bool Enabled() const override;
  void SetEnabled(bool enabled) override;
  std::shared_ptr<engine::Material> Material() const override;
  void SetMaterial(std::shared_ptr<engine::Material> material) override;

  engine::Ref<engine::Image> graphic;
};

// Over a sprite renderer.
class SpriteBlendTarget final : public BlendTargetAdapter {
 public:
  explicit SpriteBlendTarget(engine::SpriteRenderer* spriteRenderer) : spriteRenderer(spriteRenderer) {}
  float Alpha() const override;
  void SetAlpha(float alpha) override;
  bool Enabled() const override;
  void SetEnabled(bool enabled) override;
  std::shared_ptr<engine::Material> Material() const override;
  void SetMaterial(std::shared_ptr<engine::Material> material) override;

  engine::Ref<engine::SpriteRenderer> spriteRenderer;
};

}  // namespace effects

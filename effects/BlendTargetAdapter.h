#pragma once
#include <memory>

#include "engine/Material.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace effects {

// What an effect reaches of the thing it draws: the colour alpha, whether the
// component is enabled and its material.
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

// The adapter over a component with a colour, a material and an enabled
// state. It does not own the component; a destroyed one reads as alpha 0,
// disabled and without material, and takes no writes.
template <class C>
class ComponentBlendTarget : public BlendTargetAdapter {
 public:
  explicit ComponentBlendTarget(C* component) : component_(component) {}
  float Alpha() const override { return component_ ? component_->color.a : 0.0f; }
  void SetAlpha(float alpha) override {
    if (component_ && !(component_->color.a == alpha)) component_->color.a = alpha;
  }
  bool Enabled() const override { return component_ && component_->enabled(); }
  void SetEnabled(bool enabled) override {
    if (component_) component_->SetEnabled(enabled);
  }
  std::shared_ptr<engine::Material> Material() const override { return component_ ? component_->material : nullptr; }
  void SetMaterial(std::shared_ptr<engine::Material> material) override {
    if (component_) component_->material = std::move(material);
  }

 protected:
  engine::Ref<C> component_;
};

// Over a UI image.
class GraphicBlendTarget final : public ComponentBlendTarget<engine::Image> {
 public:
  using ComponentBlendTarget::ComponentBlendTarget;
  engine::Image* graphic() const { return component_.get(); }
};

// Over a sprite renderer.
class SpriteBlendTarget final : public ComponentBlendTarget<engine::SpriteRenderer> {
 public:
  using ComponentBlendTarget::ComponentBlendTarget;
  engine::SpriteRenderer* spriteRenderer() const { return component_.get(); }
};

}  // namespace effects

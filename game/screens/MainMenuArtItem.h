#pragma once
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Image.h"
#include "game/framework/ViewBinder.h"

namespace game {

// One decorative art object of the main menu: its picture, whose opaque pixels
// take the clicks, and its animator, which plays the highlight.
class MainMenuArtItem : public Bindable {
 public:
  static constexpr float HitThreshold = 0.5f;

  engine::Ref<engine::Image> image;
  engine::Ref<engine::GameObject> rootObject;
  engine::Ref<engine::Animator> animator;

  explicit MainMenuArtItem(engine::GameObject* obj);

  // Whether the window point lies over an opaque pixel of the picture.
  bool HitTest(engine::Vector2 screenPoint) const;
  void PlayHighlight();

  const std::vector<Binding>& GetBindings() const override;
};

}  // namespace game

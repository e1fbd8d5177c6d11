/*
 * Ties an art object's picture and animator together, so that the menu can ask whether a point
 * hits it and then play its highlight.
 */
#include "game/screens/MainMenuArtItem.h"

#include "game/GameConstants.h"
#include "game/widgets/SpriteAlphaHitTest.h"

namespace game {

const std::vector<Binding>& MainMenuArtItem::GetBindings() const {
  static const auto list = BindingList<MainMenuArtItem>().Add("image", &MainMenuArtItem::image).entries();
  return list;
}

MainMenuArtItem::MainMenuArtItem(engine::GameObject* obj) {
  rootObject = obj;
  // Without an object the references stay empty: HitTest answers false and PlayHighlight does
  // nothing.
  if (!obj) return;
  ViewBinder::AutoBind(*this, obj);
  animator = obj->GetComponent<engine::Animator>();
}

bool MainMenuArtItem::HitTest(engine::Vector2 screenPoint) const {
  return image && SpriteAlphaHitTest::IsOpaqueAt(*image, screenPoint, HitThreshold);
}

void MainMenuArtItem::PlayHighlight() {
  if (animator) animator->Play(GameConstants::HighlightAnimState);
}

}  // namespace game

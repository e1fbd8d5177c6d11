/*
 * Flattens the prefab's hierarchy once into a root-first list, then looks up each binding's name
 * in it. The first hit wins, so the list's order decides which of two equally named objects is
 * bound.
 */
#include "game/framework/ViewBinder.h"

namespace game {

void ViewBinder::AutoBind(Bindable& target, engine::GameObject* root) {
  if (!root) return;
  std::vector<engine::Transform*> candidates{root->transform()};
  CollectChildren(root->transform(), candidates);
  for (const Binding& b : target.GetBindings()) {
    engine::Transform* match = FindChild(b.name, candidates);
    if (!match) continue;
    // pick yields null when the object lacks the component, and that null is still written over an
    // earlier value.
    b.write(target, b.pick(match->gameObject()));
  }
}

void ViewBinder::CollectChildren(engine::Transform* parent, std::vector<engine::Transform*>& list) {
  for (int i = 0; i < parent->childCount(); ++i) {
    engine::Transform* child = parent->GetChild(i);
    list.push_back(child);
    CollectChildren(child, list);
  }
}

engine::Transform* ViewBinder::FindChild(std::string_view name, const std::vector<engine::Transform*>& list) {
  for (engine::Transform* t : list) {
    if (t->gameObject()->name() == name) return t;
  }
  return nullptr;
}

}  // namespace game

/*
 * Builds, searches, activates and destroys game objects, which own their components and form a
 * tree through their transforms. The transform is kept at index 0 of the component list, and
 * attaching, replacing and destruction rely on that. Changes to components or activity are
 * reported to Scene, and changes to components also drop the cached lookups. Callbacks can run in
 * the middle of these operations, so the code guards against the object vanishing or being
 * destroyed twice.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Fault.h"
#include "engine/MonoBehaviour.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"

namespace engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

GameObject::~GameObject() {
  // Clears this object from the stack of running callbacks, so CallbackOwner gives null instead of
  // a dangling pointer.
  detail::ForgetOwner(this);
  ForgetLookups();
  lookupsOff_ = true;
  // Children go with the transform; other components first so none outlives its object's tree.
  for (std::size_t i = components_.size(); i-- > 1;) components_[i].reset();
  // Only the transform at index 0 is left by now: with three components the loop reset 2, then 1.
  components_.clear();
}

GameObject* GameObject::Create(std::string name) {
  std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
  GameObject* raw = go.get();
  raw->AddComponent<Transform>();
  Scene::Roots().push_back(std::move(go));
  Scene::StructureChanged();
  return raw;
}

GameObject* GameObject::Find(std::string_view name) {
  // Depth first over the roots, active objects only.
  std::vector<Transform*> stack;
  // Pushed in reverse so that the first root is popped first; children are pushed the same way
  // below.
  for (auto it = Scene::Roots().rbegin(); it != Scene::Roots().rend(); ++it) stack.push_back((*it)->transform());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    GameObject* go = t->gameObject();
    // Skipping here leaves out the whole subtree, because its children are never pushed.
    if (!go->activeInHierarchy()) continue;
    if (go->name() == name) return go;
    for (int i = t->childCount() - 1; i >= 0; --i) stack.push_back(t->GetChild(i));
  }
  return nullptr;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  UpdateActiveInHierarchy();
}

void GameObject::UpdateActiveInHierarchy() {
  const Transform* parent = transform_ ? transform_->parent() : nullptr;
  const bool now = activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
  // Children depend only on their own flag and this value, so when it stays the same the subtree
  // needs no visit.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  Scene::StructureChanged();
  if (!loading_) {
    // Index loops: a callback may add components or children.
    for (std::size_t i = 0; i < components_.size(); ++i) {
      if (MonoBehaviour* mb = components_[i]->asMonoBehaviour()) {
        // The callback may destroy this object; the Ref then turns null and the loop leaves
        // without touching members.
        Ref<GameObject> self(this);
        mb->SyncActivation();
        if (!self) return;
      }
    }
  }
  if (!transform_) return;
  for (int i = 0; i < transform_->childCount(); ++i) transform_->GetChild(i)->gameObject()->UpdateActiveInHierarchy();
}

Component* GameObject::AddComponentInstance(std::unique_ptr<Component> component) {
  return component ? Attach(std::move(component)) : nullptr;
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
  Scene::StructureChanged();
  ForgetLookups();
  c->gameObject_ = this;
  Component* raw = c.get();
  if (auto* t = dynamic_cast<Transform*>(raw)) {
    if (!transform_) {
      transform_ = t;
      components_.insert(components_.begin(), std::move(c));
      return raw;
    }
    // A RectTransform may take the place of a plain Transform; any other second transform is
    // refused, and null is returned.
    if (dynamic_cast<RectTransform*>(t) && !dynamic_cast<RectTransform*>(transform_)) {
      std::unique_ptr<Transform> nt(static_cast<Transform*>(c.release()));
      ReplaceTransform(std::move(nt));
      return raw;
    }
    Debug::LogError("Cannot add a second transform to " + name());
    return nullptr;
  }
  MonoBehaviour* mb = raw->asMonoBehaviour();
  components_.push_back(std::move(c));
  // While the object is loading, neither registration nor activation happens here.
  if (mb && !loading_) {
    Scene::Register(mb);
    mb->SyncActivation();
  }
  return raw;
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> nt) {
  Transform* old = transform_;
  nt->gameObject_ = this;
  nt->parent_ = old->parent_;
  nt->children_ = std::move(old->children_);
  // The children move to the new transform and must point to it before the old one dies.
  for (auto& child : nt->children_) child->transform_->parent_ = nt.get();
  transform_ = nt.get();
  // Reads the old transform, so it has to come before the assignment that frees it.
  nt->CopyPlacementFrom(*old);
  ForgetLookups();
  components_[0] = std::move(nt);  // the old transform dies here
  transform_->MarkChanged();
}

void GameObject::RemoveComponent(Component* c) {
  auto it = std::find_if(components_.begin(), components_.end(), [c](const auto& p) { return p.get() == c; });
  // Out of the list before it dies, so nothing its destructor does finds it.
  std::unique_ptr<Component> gone;
  if (it != components_.end()) {
    // The component is freed when this function returns, after the lookups are dropped and the
    // scene is told.
    gone = std::move(*it);
    components_.erase(it);
  }
  ForgetLookups();
  Scene::StructureChanged();
}

// Runs parent first, then children, while the whole subtree is still allocated.
void GameObject::RunDestroyCallbacks() {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (MonoBehaviour* mb = components_[i]->asMonoBehaviour()) mb->RunDestroy();
  }
  if (!transform_) return;
  for (int i = 0; i < transform_->childCount(); ++i) transform_->GetChild(i)->gameObject()->RunDestroyCallbacks();
}

void GameObject::DestroyNow() {
  // A destroy callback may ask for destruction again; the flag makes that inner call do nothing.
  if (destroying_) return;
  destroying_ = true;
  RunDestroyCallbacks();
  // Freed here; an object still under construction belongs to its builder, which frees it.
  std::unique_ptr<GameObject> owned = transform_->TakeFromOwner();
}

void GameObject::MarkForDestroy() {
  // Queues the object once, however often it is asked, and not at all once destruction has begun.
  if (pendingDestroy_ || destroying_) return;
  pendingDestroy_ = true;
  Scene::QueueDestroy(this);
}

}  // namespace engine

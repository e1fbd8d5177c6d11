/*
 * Maintains the object hierarchy and converts between local and world placement. A placed object
 * is owned by its parent's children_ or by the scene's roots, while parent_ points back up, so a
 * move must update both. World values are not cached: reads combine the local values up the parent
 * chain. Placement writes flag the whole subtree, and structural changes raise the scene's
 * structure version.
 */
#include "engine/Transform.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Fault.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Prefab.h"
#include "engine/Scene.h"

namespace engine {
namespace {
// Calls a hierarchy notification on the running behaviours of one object; false
// when a callback destroyed the object.
template <class F>
bool NotifyObject(GameObject* go, const char* callback, F&& call) {
  // Tested before each use of go, because a callback may destroy it. The index and the fresh size
  // allow the component list to change during the walk.
  Ref<GameObject> alive(go);
  for (std::size_t i = 0; alive && i < go->components().size(); ++i) {
    MonoBehaviour* mb = go->components()[i]->asMonoBehaviour();
    if (mb && mb->isActiveAndEnabled()) Contain(callback, go, {}, [&] { call(*mb); });
  }
  return static_cast<bool>(alive);
}

// Notifies the object first, then its descendants depth first. An inactive object ends its branch
// but returns true, since the result tells only whether go survived.
bool NotifyParentChanged(GameObject* go) {
  if (!go->activeInHierarchy()) return true;
  if (!NotifyObject(go, "OnTransformParentChanged", [](MonoBehaviour& mb) { mb.OnTransformParentChanged(); })) {
    return false;
  }
  Ref<GameObject> alive(go);
  for (int i = 0; alive && i < go->transform()->childCount(); ++i) {
    NotifyParentChanged(go->transform()->GetChild(i)->gameObject());
  }
  return static_cast<bool>(alive);
}

void NotifyChildrenChanged(Transform* t) {
  if (t) {
    NotifyObject(t->gameObject(), "OnTransformChildrenChanged", [](MonoBehaviour& mb) { mb.OnTransformChildrenChanged(); });
  }
}

// The scale part of a rotation-and-scale matrix whose rotation is known.
void Decompose(const Matrix4x4& local3, Quaternion rot, Vector3& scale) {
  // local3 = R * S (approximately); S = R^-1 * local3, take its diagonal.
  const Quaternion inv = Quaternion::Inverse(rot);
  // Takes each column of the matrix and undoes the rotation. A scale of (2, 3, 4) turned 90
  // degrees about z comes back as (2, 0, 0), (0, 3, 0) and (0, 0, 4); what lies off the diagonal,
  // such as shear, is dropped.
  const Vector3 c0 = inv * Vector3{local3.at(0, 0), local3.at(1, 0), local3.at(2, 0)};
  const Vector3 c1 = inv * Vector3{local3.at(0, 1), local3.at(1, 1), local3.at(2, 1)};
  const Vector3 c2 = inv * Vector3{local3.at(0, 2), local3.at(1, 2), local3.at(2, 2)};
  scale = {c0.x, c1.y, c2.z};
}
}  // namespace

// Siblings are destroyed last to first, while this transform's own members still exist.
Transform::~Transform() {
  // Children first, newest last: keeps destruction order stable.
  while (!children_.empty()) children_.pop_back();
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)]->transform();
}

// Passes ownership to the caller, so dropping the result destroys the child. The child's parent_
// is left as it was, for the caller to update.
std::unique_ptr<GameObject> Transform::TakeChild(GameObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [child](const auto& p) { return p.get() == child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  children_.erase(it);
  Scene::StructureChanged();
  return owned;
}

std::unique_ptr<GameObject> Transform::TakeFromOwner() {
  GameObject* self = gameObject();
  if (parent_) return parent_->TakeChild(self);
  auto& roots = Scene::Roots();
  auto it = std::find_if(roots.begin(), roots.end(), [self](const auto& p) { return p.get() == self; });
  if (it == roots.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  roots.erase(it);
  Scene::StructureChanged();
  return owned;
}

void Transform::InsertChild(std::unique_ptr<GameObject> child, int index) {
  // An index past the end appends and a negative one inserts first. The child's parent_ is not set
  // here.
  index = std::clamp(index, 0, childCount());
  children_.insert(children_.begin() + index, std::move(child));
  Scene::StructureChanged();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* self = gameObject();
  if (newParent == parent_) {
    if (newParent) return;
    // Already a root (or still owned by a builder): nothing to move.
    auto& roots = Scene::Roots();
    if (std::any_of(roots.begin(), roots.end(), [self](const auto& p) { return p.get() == self; })) return;
  }
  // IsChildOf also counts the transform itself, so this refuses self-parenting too. A cycle would
  // make every walk up the parents endless.
  if (newParent && newParent->IsChildOf(this)) {
    Debug::LogError("Cannot make " + self->name() + " a child of its own descendant " + newParent->name());
    return;
  }
  Vector3 worldPos;
  Quaternion worldRot;
  Matrix4x4 world;
  if (worldPositionStays) {
    // Taken before the move, since these values are computed through parent_.
    world = localToWorldMatrix();
    worldPos = position();
    worldRot = rotation();
  }

  // From here this pointer is the object's owner; returning before it is handed on would destroy
  // the object.
  std::unique_ptr<GameObject> owned = TakeFromOwner();
  if (!owned) {
    Debug::LogError("Cannot reparent " + self->name() + ": it is not in the scene");
    return;
  }
  // A Ref, because the callbacks further down may destroy the old parent before it is notified.
  Ref<Transform> oldParent(parent_);
  parent_ = newParent;
  if (newParent) {
    newParent->children_.push_back(std::move(owned));
  } else {
    Scene::Roots().push_back(std::move(owned));
  }
  Scene::StructureChanged();

  if (worldPositionStays) {
    const Quaternion parentRot = newParent ? newParent->rotation() : Quaternion::identity();
    // World rotation is parent * local, so the parent's inverse on the left gives the local part.
    localRotation_ = (Quaternion::Inverse(parentRot) * worldRot).normalized();
    const Matrix4x4 local = newParent ? newParent->worldToLocalMatrix() * world : world;
    // Needs the new local rotation from above. Under an unrotated parent scaled by 2, a world
    // scale of 1 becomes a local scale of 0.5.
    Decompose(local, localRotation_, localScale_);
    // The call is virtual: a RectTransform converts the point using its new parent's rectangle, so
    // parent_ must already be set.
    SetLocalPosition(newParent ? newParent->InverseTransformPoint(worldPos) : worldPos);
  }
  MarkChanged();
  Ref<GameObject> alive(self);
  Ref<Transform> parentNow(newParent);
  // Comes before the notifications because they skip inactive objects. It may end the object's
  // life, hence the alive test before self is used again.
  self->UpdateActiveInHierarchy();
  if (alive && !self->isLoading() && NotifyParentChanged(self)) {
    NotifyChildrenChanged(oldParent.get());
    NotifyChildrenChanged(parentNow.get());
  }
}

int Transform::GetSiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : Scene::Roots();
  const GameObject* self = gameObject();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == self) return static_cast<int>(i);
  }
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : Scene::Roots();
  const int from = GetSiblingIndex();
  // GetSiblingIndex also returns 0 for an object it does not find, so the slot is checked before
  // anything is moved out of it.
  if (from >= static_cast<int>(list.size()) || list[static_cast<std::size_t>(from)].get() != gameObject()) return;
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (index == from) return;
  std::unique_ptr<GameObject> owned = std::move(list[static_cast<std::size_t>(from)]);
  list.erase(list.begin() + from);
  // The index counts positions after the removal: moving A to 2 in A, B, C leaves B, C, then
  // inserts at the end for B, C, A.
  list.insert(list.begin() + index, std::move(owned));
  Scene::StructureChanged();
}

// Any index beyond the end is clamped to the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// Follows direct children one name at a time; empty parts and "." are skipped, and an empty path
// returns this transform. The first sibling with a matching name is taken without backtracking, so
// "A/B" fails when only a second A holds B.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    const Transform* next = nullptr;
    for (const auto& child : cur->children_) {
      if (child->name() == part) {
        next = child->transform();
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == other) return true;
  }
  return false;
}

void Transform::SetLocalPosition(Vector3 value) {
  localPosition_ = value;
  MarkChanged();
}

void Transform::SetLocalRotation(Quaternion value) {
  localRotation_ = value;
  MarkChanged();
}

void Transform::SetLocalScale(Vector3 value) {
  localScale_ = value;
  MarkChanged();
}

// Uses the virtual localPosition(), so a RectTransform contributes its anchored placement rather
// than the raw field.
Matrix4x4 Transform::localMatrix() const { return Matrix4x4::TRS(localPosition(), localRotation_, localScale_); }

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 m = localMatrix();
  // Parents multiply on the left, so a point goes through the child's matrix first.
  for (const Transform* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
  return m;
}

Vector3 Transform::position() const { return localToWorldMatrix().MultiplyPoint({0, 0, 0}); }

void Transform::SetPosition(Vector3 world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
  Quaternion q = localRotation_;
  // Combines the rotations alone, so scale in the chain has no influence.
  for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
  return q;
}

void Transform::SetRotation(Quaternion world) {
  SetLocalRotation(parent_ ? (Quaternion::Inverse(parent_->rotation()) * world).normalized() : world);
}

Vector3 Transform::lossyScale() const {
  Vector3 s;
  // Only the diagonal is kept, so the result is approximate when a rotated child sits under a
  // non-uniform scale.
  Decompose(localToWorldMatrix(), rotation(), s);
  return s;
}

void Transform::MarkChanged() {
  hasChanged_ = true;
  // Descendants are flagged too, because their world placement depends on this one.
  for (const auto& child : children_) child->transform()->MarkChanged();
}

void Transform::CopyPlacementFrom(const Transform& other) {
  localRotation_ = other.localRotation_;
  localScale_ = other.localScale_;
  // Placed last, as it also raises the change flag for the two direct writes above.
  SetLocalPosition(other.localPosition());
}

void Transform::Configure(SettingsReader& settings) {
  // Written straight to the field so that RectTransform can convert it once its anchors are known;
  // a missing setting keeps the current value.
  localPosition_ = settings.Vec3("localPosition", localPosition_);
  if (settings.Has("localEulerAngles")) localRotation_ = Quaternion::Euler(settings.Vec3("localEulerAngles", {}));
  localScale_ = settings.Vec3("localScale", localScale_);
}

bool Transform::SetAnimatedValue(std::string_view property, float value) {
  if (property.starts_with("localPosition.")) {
    // Reads and writes through the virtual accessors, so the two untouched axes stay right for a
    // RectTransform as well.
    Vector3 p = localPosition();
    switch (property.back()) {
      case 'x': p.x = value; break;
      case 'y': p.y = value; break;
      case 'z': p.z = value; break;
      default: return false;
    }
    SetLocalPosition(p);
    return true;
  }
  if (property.starts_with("localScale.")) {
    Vector3 s = localScale_;
    switch (property.back()) {
      case 'x': s.x = value; break;
      case 'y': s.y = value; break;
      case 'z': s.z = value; break;
      default: return false;
    }
    SetLocalScale(s);
    return true;
  }
  if (property == "localEulerAngles.z") {
    // Replaces the whole rotation, so any turn about x or y is lost.
    SetLocalRotation(Quaternion::Euler(0, 0, value));
    return true;
  }
  return false;
}

}  // namespace engine

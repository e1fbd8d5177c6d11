#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// Position, rotation and scale of an object, and its place in the hierarchy.
// A transform owns its children's objects; drawing order is child order.
class Transform : public Component {
 public:
  Transform() = default;
  ~Transform() override;

  Transform* parent() const { return parent_; }
  // Moves this object under parent (null: the scene root) as its last child.
  // With worldPositionStays the world position, rotation and scale are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);

  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // A descendant by a path of names separated by '/', or null.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* other) const;

  virtual Vector3 localPosition() const { return localPosition_; }
  virtual void SetLocalPosition(Vector3 value);
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion value);
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 value);

  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  Vector3 lossyScale() const;

  Matrix4x4 localMatrix() const;
  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }

  // Set whenever the placement of this transform or of an ancestor changes;
  // cleared only by its users.
  bool hasChanged() const { return hasChanged_; }
  void SetHasChanged(bool value) { hasChanged_ = value; }

  void Configure(SettingsReader& settings) override;
  bool SetAnimatedValue(std::string_view property, float value) override;

 protected:
  void MarkChanged();
  // Takes over another transform's local placement (when a RectTransform replaces it).
  virtual void CopyPlacementFrom(const Transform& other);

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_{1, 1, 1};

 private:
  friend class GameObject;
  friend class Scene;
  friend class PrefabBuilder;
  std::unique_ptr<GameObject> TakeChild(GameObject* child);
  // Takes this transform's object out of its parent or the scene's roots; null
  // when neither holds it (a prefab under construction belongs to its builder).
  std::unique_ptr<GameObject> TakeFromOwner();
  void InsertChild(std::unique_ptr<GameObject> child, int index);

  Transform* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  bool hasChanged_ = true;
};

}  // namespace engine

#pragma once
#include <string_view>
#include <vector>

#include "engine/Object.h"

namespace engine {

class GameObject;
class MonoBehaviour;
class Transform;
class SettingsReader;

// Something attached to a game object. The object owns its components.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  // This component as a MonoBehaviour, or null. The engine asks it of every
  // component when it runs callbacks, where a dynamic_cast would cost far more.
  MonoBehaviour* asMonoBehaviour() const { return script_; }

  // Reads the component's settings from a prefab; throws PrefabError on bad values.
  virtual void Configure(SettingsReader& settings);

  // Sets one animated value ("localPosition.x", "color.a", ...); false when the
  // property is not this component's.
  virtual bool SetAnimatedValue(std::string_view property, float value);
  // An animation event: a named method with an int argument. False when not handled.
  virtual bool OnAnimationEvent(std::string_view function, int argument);

 protected:
  void DestroyNow() override;
  void MarkForDestroy() override;

 private:
  friend class GameObject;
  friend class MonoBehaviour;
  GameObject* gameObject_ = nullptr;
  MonoBehaviour* script_ = nullptr;  // set while a MonoBehaviour is alive
};

// A component that can be switched on and off.
class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Enabled and on an object active in the hierarchy.
  bool isActiveAndEnabled() const;

  void Configure(SettingsReader& settings) override;

 protected:
  // Called when the effective enabled state changes; MonoBehaviour turns this into callbacks.
  virtual void EnabledStateChanged() {}

 private:
  bool enabled_ = true;
};

}  // namespace engine

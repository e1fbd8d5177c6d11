/*
 * Gives components their default behaviour and their links to the owning object, the scene and the
 * destroy queue. Destruction is either immediate, through the owner's RemoveComponent, or queued
 * in Scene. A Behaviour adds an enabled flag whose changes are reported to the scene first and
 * then to the subclass hook.
 */
#include "engine/Component.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Prefab.h"
#include "engine/Scene.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

// Returns a reference, so the fallback for a detached component must be a static that outlives the
// call.
const std::string& Component::name() const {
  static const std::string empty;
  return gameObject_ ? gameObject_->name() : empty;
}

void Component::Configure(SettingsReader& /*settings*/) {}
bool Component::SetAnimatedValue(std::string_view /*property*/, float /*value*/) { return false; }
bool Component::OnAnimationEvent(std::string_view /*function*/, int /*argument*/) { return false; }

void Component::DestroyNow() {
  if (!gameObject_) return;
  if (dynamic_cast<Transform*>(this)) {
    Debug::LogError("A Transform cannot be destroyed; destroy its GameObject instead.");
    return;
  }
  // The destroy callbacks need a live component, so they run before the removal that frees it.
  if (auto* mb = dynamic_cast<MonoBehaviour*>(this)) mb->RunDestroy();
  gameObject_->RemoveComponent(this);  // deletes this
}

void Component::MarkForDestroy() { Scene::QueueDestroy(this); }

void Behaviour::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  Scene::StructureChanged();
  EnabledStateChanged();
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

// Sets the flag directly, so unlike SetEnabled it triggers no callback.
void Behaviour::Configure(SettingsReader& settings) { enabled_ = settings.Bool("enabled", enabled_); }

}  // namespace engine

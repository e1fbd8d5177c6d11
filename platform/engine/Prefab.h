#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

// A prefab or scene description that cannot be built.
class PrefabError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Resolves asset locations named in prefab settings (sprites, clips, controllers).
// The asset layer installs one; without it every asset setting reads as null.
class AssetResolver {
 public:
  virtual ~AssetResolver() = default;
  virtual std::shared_ptr<Object> Resolve(std::string_view location, const std::type_info& type) = 0;

  static void Install(AssetResolver* resolver);
  static AssetResolver* Installed();
};

// Creates components by type name. Engine types are registered on first use;
// the game and the effects register theirs at start-up.
class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  template <class T>
  static void Register(std::string_view typeName) {
    Add(typeName, [] { return std::make_unique<T>(); });
  }
  static void Add(std::string_view typeName, Factory factory);
  static std::unique_ptr<Component> Create(std::string_view typeName);
  static bool Has(std::string_view typeName);
};

class PrefabBuilder;

// One component's (or transform's) settings in a prefab. Getters answer the
// fallback when the key is absent and throw PrefabError on a value of the wrong
// type; keys nobody read are reported as errors when the component is done.
class SettingsReader {
 public:
  using Json = nlohmann::ordered_json;
  SettingsReader(const Json& node, PrefabBuilder* builder, std::string context);

  bool Has(std::string_view key) const;
  bool Bool(std::string_view key, bool fallback);
  int Int(std::string_view key, int fallback);
  float Float(std::string_view key, float fallback);
  std::string String(std::string_view key, std::string fallback);
  Vector2 Vec2(std::string_view key, Vector2 fallback);
  Vector3 Vec3(std::string_view key, Vector3 fallback);
  Color ColorValue(std::string_view key, Color fallback);
  Rect RectValue(std::string_view key, Rect fallback);
  std::vector<std::string> StringList(std::string_view key);
  // Keys as an animation clip writes them: [[t, v], ...] or [[t, v, in, out], ...].
  AnimationCurve Curve(std::string_view key, AnimationCurve fallback);
  // An enumeration given by name (or by its number).
  template <class E>
  E Enum(std::string_view key, E fallback, std::initializer_list<std::pair<std::string_view, E>> names) {
    if (!Has(key)) return fallback;
    const Json& v = Take(key);
    if (v.is_number_integer()) return static_cast<E>(v.get<int>());
    if (v.is_string()) {
      for (const auto& [n, e] : names) {
        if (v.get_ref<const std::string&>() == n) return e;
      }
    }
    Fail(key, "unknown value " + v.dump());
  }
  // The raw value, for settings with a structure of their own (marked as read).
  const Json* Raw(std::string_view key);

  // An asset by location through the installed resolver; null when absent or missing.
  template <class T>
  std::shared_ptr<T> Asset(std::string_view key) {
    const std::string location = String(key, "");
    if (location.empty()) return nullptr;
    auto obj = ResolveAsset(key, location, typeid(T));
    auto typed = std::dynamic_pointer_cast<T>(obj);
    if (obj && !typed) Fail(key, "asset '" + location + "' is of another kind");
    return typed;
  }

  // A reference to an object of the same prefab, by its path from the prefab's
  // root ("" is the root, "A/B" a descendant); for a component type, that
  // object's component. Resolved once the whole tree exists.
  template <class T>
  void ObjectRef(std::string_view key, Ref<T>& target) {
    if (!Has(key)) return;
    const std::string path = String(key, "");
    std::string k(key);
    // Runs after this reader is gone: capture only values.
    const std::string where = context_ + ": setting '" + k + "': ";
    Defer(path, k, [&target, where](GameObject* go) {
      if constexpr (std::is_same_v<T, GameObject>) {
        target = go;
      } else {
        T* c = go->GetComponent<T>();
        if (!c) throw PrefabError(where + "object '" + go->name() + "' has no component of the expected type");
        target = c;
      }
    });
  }

  // Throws when a key was never read (a typo or a setting of another type).
  void Finish() const;
  [[noreturn]] void Fail(std::string_view key, const std::string& what) const;

 private:
  const Json& Take(std::string_view key);
  std::shared_ptr<Object> ResolveAsset(std::string_view key, const std::string& location, const std::type_info& type);
  void Defer(const std::string& path, const std::string& key, std::function<void(GameObject*)> apply);

  const Json& node_;
  PrefabBuilder* builder_;
  std::string context_;
  std::vector<std::string> read_;
};

// A prefab asset: the description of an object tree. Instantiating builds an
// independent copy; a prefab that parses is known to build.
class Prefab : public Object {
 public:
  using Json = nlohmann::ordered_json;
  // Parses and checks a prefab; logs one error and answers null when it cannot be built.
  static std::shared_ptr<Prefab> Parse(std::string_view jsonText, std::string name);
  static std::shared_ptr<Prefab> FromJson(Json description, std::string name);

  // A new copy at the scene root (or under parent, keeping its local placement).
  GameObject* Instantiate(Transform* parent = nullptr) const;
  const Json& description() const { return description_; }

 private:
  Json description_;
};

// Loads a scene file: {"objects": [ <prefab object>, ... ]}. All or nothing:
// on an error one line is logged and nothing is added.
bool LoadScene(std::string_view jsonText, std::string name);

}  // namespace engine

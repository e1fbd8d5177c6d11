/*
 * Turns JSON descriptions into trees of game objects and puts them in the scene. A tree is first
 * built detached: each node gets its transform and components, whose settings go through a reader
 * that records the keys it was asked for. References between objects wait in a list until the
 * whole tree stands. Only a finished tree is committed, which links it to the scene or a parent
 * and then runs activation callbacks. Errors travel as exceptions up to the prefab and scene entry
 * points, which log them and answer null or false before anything is committed.
 */
#include "engine/Prefab.h"

#include <algorithm>
#include <map>

#include "engine/AnimationClip.h"
#include "engine/Debug.h"
#include "engine/MonoBehaviour.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"

namespace engine {

void RegisterBuiltinComponents();

// ---------------------------------------------------------------- resolver

namespace {
// Holds a plain pointer that is not deleted here, so whoever installs a resolver keeps it alive
// while it is installed. Installing null goes back to having none.
AssetResolver*& InstalledResolver() {
  static AssetResolver* r = nullptr;
  return r;
}
}  // namespace

void AssetResolver::Install(AssetResolver* resolver) { InstalledResolver() = resolver; }
AssetResolver* AssetResolver::Installed() { return InstalledResolver(); }

// ---------------------------------------------------------------- registry

namespace {
// A function-local static exists from its first use, so types can be registered during static
// initialisation in any order. The transparent std::less<> lets find take a string_view without
// building a string.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Factories() {
  static std::map<std::string, ComponentRegistry::Factory, std::less<>> f;
  return f;
}
void EnsureBuiltins() {
  // Set before registering: registration calls Add, which must not recurse here.
  static bool done = false;
  if (done) return;
  done = true;
  RegisterBuiltinComponents();
}
}  // namespace

// Adding a name a second time replaces the earlier factory. This does not trigger the built-in
// registration; only Create and Has do.
void ComponentRegistry::Add(std::string_view typeName, Factory factory) {
  Factories()[std::string(typeName)] = std::move(factory);
}

// Answers null for an unregistered name, which BuildNode turns into an error that names the
// object.
std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) {
  EnsureBuiltins();
  auto it = Factories().find(typeName);
  return it == Factories().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view typeName) {
  EnsureBuiltins();
  return Factories().find(typeName) != Factories().end();
}

// ---------------------------------------------------------------- builder

class PrefabBuilder {
 public:
  using Json = nlohmann::ordered_json;
  PrefabBuilder(std::string prefabName, bool logMissingAssets)
      : name_(std::move(prefabName)), logMissing_(logMissingAssets) {}

  // Builds the tree detached from the scene, with no callbacks run. Throws PrefabError.
  std::unique_ptr<GameObject> Build(const Json& node) {
    std::unique_ptr<GameObject> root = BuildNode(node, nullptr, "");
    // References are applied only now because a component may point to an object built after it,
    // such as a later sibling. Paths start below the root, so the root's own name is not part of
    // them. An apply function must not call Defer, since growing pending_ would invalidate this
    // loop.
    for (auto& p : pending_) {
      Transform* t = root->transform()->Find(p.path);
      if (!t) throw PrefabError(p.context + ": no object at path '" + p.path + "'");
      p.apply(t->gameObject());
    }
    pending_.clear();
    return root;
  }

  // Puts a built tree into the scene, then runs Awake and OnEnable in tree order.
  static GameObject* Commit(std::unique_ptr<GameObject> root, Transform* parent) {
    GameObject* raw = root.get();
    // The links are set directly rather than through SetParent, so the root's local placement
    // stays as it was built. Ownership moves into the parent's children or the scene's root list,
    // which is why the raw pointer is taken first.
    if (parent) {
      raw->transform_->parent_ = parent;
      parent->children_.push_back(std::move(root));
    } else {
      Scene::Roots().push_back(std::move(root));
    }
    Scene::StructureChanged();
    std::vector<GameObject*> order;
    Collect(raw, order);
    for (GameObject* go : order) {
      const Transform* p = go->transform_->parent();
      // Worked out again here because the build did not know the final parent. With an inactive
      // parent, a root and child that are both active themselves end up false: the root through
      // the parent, then the child through the root. This relies on Collect listing parents before
      // their children.
      go->activeInHierarchy_ = go->activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
      go->loading_ = false;
    }
    // Held as Ref because a callback may destroy a behaviour later in the list; its handle then
    // tests as missing and it is skipped.
    std::vector<Ref<MonoBehaviour>> behaviours;
    for (GameObject* go : order) {
      for (const auto& c : go->components_) {
        if (MonoBehaviour* mb = c->asMonoBehaviour()) {
          Scene::Register(mb);
          behaviours.emplace_back(mb);
        }
      }
    }
    // Starts only after every object in the tree has its active state and every behaviour is
    // registered, so the first Awake already meets a complete tree.
    for (auto& mb : behaviours) {
      if (mb) mb->SyncActivation();
    }
    return raw;
  }

  const std::string& name() const { return name_; }
  bool logMissing() const { return logMissing_; }
  void Defer(std::string path, std::string context, std::function<void(GameObject*)> apply) {
    pending_.push_back({std::move(path), std::move(context), std::move(apply)});
  }

 private:
  // A reference waiting for the tree: the path to look up from the root, the text that opens an
  // error message, and the function that receives the object found.
  struct Pending {
    std::string path;
    std::string context;
    std::function<void(GameObject*)> apply;
  };

  // Lists a parent before its children, and siblings in their stored order. Commit needs this for
  // the active states and uses it as the callback order.
  static void Collect(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (const auto& child : go->transform_->children_) Collect(child.get(), out);
  }

  // Builds one node and, through recursion, everything below it. Only the call for the root
  // answers an object; a child is handed to its parent's children and the call answers null. If
  // anything throws, the outermost call still owns the root, so the partly built tree is freed as
  // a whole.
  std::unique_ptr<GameObject> BuildNode(const Json& node, Transform* parent, const std::string& parentPath) {
    if (!node.is_object()) throw PrefabError("prefab '" + name_ + "': an object must be a JSON object");
    for (const auto& [key, value] : node.items()) {
      if (key != "name" && key != "active" && key != "transform" && key != "components" && key != "children") {
        throw PrefabError("prefab '" + name_ + "': unknown object key '" + key + "'");
      }
    }
    std::string objName = "GameObject";
    if (auto it = node.find("name"); it != node.end()) {
      if (!it->is_string()) throw PrefabError("prefab '" + name_ + "': an object name must be a string");
      objName = it->get<std::string>();
    }
    // Used for messages, and unlike reference paths it includes the root's name: a child "Icon" of
    // the root "Panel" is reported as "Panel/Icon".
    const std::string path = parentPath.empty() ? objName : parentPath + "/" + objName;
    const std::string ctx = "prefab '" + name_ + "', object '" + path + "'";

    std::unique_ptr<GameObject> go(new GameObject(objName));
    go->loading_ = true;
    if (auto it = node.find("active"); it != node.end()) {
      if (!it->is_boolean()) throw PrefabError(ctx + ": 'active' must be true or false");
      go->activeSelf_ = it->get<bool>();
    }
    // Provisional: a root counts as having no parent here, and Commit settles the value once the
    // real parent is known.
    go->activeInHierarchy_ = go->activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);

    static const Json kEmpty = Json::object();
    // A node without a transform is read as an empty object, so Configure still runs and its
    // getters answer their fallbacks.
    const Json* tr = &kEmpty;
    if (auto it = node.find("transform"); it != node.end()) tr = &*it;
    if (!tr->is_object()) throw PrefabError(ctx + ": 'transform' must be an object");
    std::string ttype = "Transform";
    if (auto it = tr->find("type"); it != tr->end()) {
      if (!it->is_string()) throw PrefabError(ctx + ": transform type must be a string");
      ttype = it->get<std::string>();
    }
    std::unique_ptr<Transform> t;
    if (ttype == "Transform") {
      t = std::make_unique<Transform>();
    } else if (ttype == "RectTransform") {
      t = std::make_unique<RectTransform>();
    } else {
      throw PrefabError(ctx + ": unknown transform type '" + ttype + "'");
    }
    Transform* traw = t.get();
    go->Attach(std::move(t));
    traw->parent_ = parent;
    GameObject* raw = go.get();
    std::unique_ptr<GameObject> result;
    // After this step go is empty in both branches, so the rest of the method works through raw
    // and traw.
    if (parent) {
      parent->children_.push_back(std::move(go));
    } else {
      result = std::move(go);
    }
    {
      SettingsReader reader(*tr, this, ctx + ", transform");
      // Read only to mark the key as used; otherwise Finish would reject it as unknown. The
      // component loop does the same with its type.
      if (reader.Has("type")) reader.String("type", "");
      traw->Configure(reader);
      reader.Finish();
    }

    if (auto it = node.find("components"); it != node.end()) {
      if (!it->is_array()) throw PrefabError(ctx + ": 'components' must be an array");
      for (const Json& c : *it) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
          throw PrefabError(ctx + ": every component needs a \"type\" name");
        }
        const std::string type = c["type"].get<std::string>();
        std::unique_ptr<Component> comp = ComponentRegistry::Create(type);
        if (!comp) throw PrefabError(ctx + ": unknown component type '" + type + "'");
        if (dynamic_cast<Transform*>(comp.get())) throw PrefabError(ctx + ": a transform goes under \"transform\"");
        // Components are attached and configured one by one in array order, before any child of
        // this object is built. Configure therefore cannot count on later components or on
        // children; ObjectRef defers its lookup for that reason.
        Component* craw = raw->Attach(std::move(comp));
        SettingsReader reader(c, this, ctx + ", component " + type);
        reader.String("type", "");
        try {
          craw->Configure(reader);
        } catch (const PrefabError&) {
          throw;
        } catch (const std::exception& e) {
          throw PrefabError(ctx + ", component " + type + ": " + e.what());
        }
        reader.Finish();
      }
    }

    if (auto it = node.find("children"); it != node.end()) {
      if (!it->is_array()) throw PrefabError(ctx + ": 'children' must be an array");
      for (const Json& child : *it) BuildNode(child, traw, path);
    }
    return result;
  }

  std::string name_;
  bool logMissing_;
  std::vector<Pending> pending_;
};

// ---------------------------------------------------------------- settings

SettingsReader::SettingsReader(const Json& node, PrefabBuilder* builder, std::string context)
    : node_(node), builder_(builder), context_(std::move(context)) {}

// A key whose value is null counts as present, so a typed getter such as Bool fails on it instead
// of answering the fallback. Asking does not mark the key as read.
bool SettingsReader::Has(std::string_view key) const { return node_.is_object() && node_.contains(key); }

// The key must be present, so callers check Has first; the iterator is used without a test. The
// key is recorded for Finish.
const SettingsReader::Json& SettingsReader::Take(std::string_view key) {
  read_.emplace_back(key);
  return node_.find(key).value();
}

void SettingsReader::Fail(std::string_view key, const std::string& what) const {
  throw PrefabError(context_ + ": setting '" + std::string(key) + "': " + what);
}

bool SettingsReader::Bool(std::string_view key, bool fallback) {
  if (!Has(key)) return fallback;
  const Json& v = Take(key);
  if (!v.is_boolean()) Fail(key, "expected true or false");
  return v.get<bool>();
}

int SettingsReader::Int(std::string_view key, int fallback) {
  if (!Has(key)) return fallback;
  const Json& v = Take(key);
  // A number written as 3.0 is not an integer here and fails. Reading into 64 bits lets
  // 2147483648, one above the largest int, be refused rather than cut down.
  if (!v.is_number_integer()) Fail(key, "expected an integer");
  const auto n = v.get<std::int64_t>();
  if (n < INT32_MIN || n > INT32_MAX) Fail(key, "integer out of range");
  return static_cast<int>(n);
}

float SettingsReader::Float(std::string_view key, float fallback) {
  if (!Has(key)) return fallback;
  const Json& v = Take(key);
  if (!v.is_number()) Fail(key, "expected a number");
  return v.get<float>();
}

std::string SettingsReader::String(std::string_view key, std::string fallback) {
  if (!Has(key)) return fallback;
  const Json& v = Take(key);
  if (!v.is_string()) Fail(key, "expected a string");
  return v.get<std::string>();
}

namespace {
// Checks the length before the elements, so the callers can index up to minCount freely and need
// to test the size only for optional entries.
bool NumberArray(const nlohmann::ordered_json& v, std::size_t minCount, std::size_t maxCount) {
  if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
  return std::all_of(v.begin(), v.end(), [](const auto& e) { return e.is_number(); });
}
}  // namespace

Vector2 SettingsReader::Vec2(std::string_view key, Vector2 fallback) {
  if (!Has(key)) return fallback;
  const Json& v = Take(key);
  if (!NumberArray(v, 2, 2)) Fail(key, "expected [x, y]");
  return {v[0].get<float>(), v[1].get<float>()};
}

Vector3 SettingsReader::Vec3(std::string_view key, Vector3 fallback) {
  if (!Has(key)) return fallback;
  const Json& v = Take(key);
  if (!NumberArray(v, 2, 3)) Fail(key, "expected [x, y] or [x, y, z]");
  // A missing z becomes 0, not the fallback's z: [3, 4] gives (3, 4, 0).
  return {v[0].get<float>(), v[1].get<float>(), v.size() > 2 ? v[2].get<float>() : 0.0f};
}

Color SettingsReader::ColorValue(std::string_view key, Color fallback) {
  if (!Has(key)) return fallback;
  const Json& v = Take(key);
  if (!NumberArray(v, 3, 4)) Fail(key, "expected [r, g, b] or [r, g, b, a]");
  // A missing alpha means opaque: [1, 0.5, 0] gives an alpha of 1, whatever the fallback holds.
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() > 3 ? v[3].get<float>() : 1.0f};
}

Rect SettingsReader::RectValue(std::string_view key, Rect fallback) {
  if (!Has(key)) return fallback;
  const Json& v = Take(key);
  if (!NumberArray(v, 4, 4)) Fail(key, "expected [x, y, width, height]");
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
}

std::vector<std::string> SettingsReader::StringList(std::string_view key) {
  std::vector<std::string> out;
  if (!Has(key)) return out;
  const Json& v = Take(key);
  if (!v.is_array()) Fail(key, "expected an array of strings");
  for (const auto& e : v) {
    if (!e.is_string()) Fail(key, "expected an array of strings");
    out.push_back(e.get<std::string>());
  }
  return out;
}

AnimationCurve SettingsReader::Curve(std::string_view key, AnimationCurve fallback) {
  if (!Has(key)) return fallback;
  const Json& v = Take(key);
  try {
    return AnimationClip::CurveFromJson(v);
  } catch (const std::invalid_argument& e) {
    // Adds the setting's context to the curve parser's message. Fail does not return, so no value
    // is needed after it.
    Fail(key, e.what());
  }
}

// The pointer refers into the description and is valid only as long as that is. Finish checks just
// the outer key, so the caller must check whatever is nested inside.
const SettingsReader::Json* SettingsReader::Raw(std::string_view key) {
  if (!Has(key)) return nullptr;
  return &Take(key);
}

std::shared_ptr<Object> SettingsReader::ResolveAsset(std::string_view key, const std::string& location,
                                                     const std::type_info& type) {
  AssetResolver* resolver = AssetResolver::Installed();
  std::shared_ptr<Object> obj = resolver ? resolver->Resolve(location, type) : nullptr;
  // A missing asset is only a warning and the setting reads as null. The trial build logs it,
  // while Instantiate turns logging off so that each copy does not repeat it.
  if (!obj && builder_ && builder_->logMissing()) {
    Debug::LogWarning(context_ + ": setting '" + std::string(key) + "': no asset at '" + location + "'");
  }
  return obj;
}

void SettingsReader::Defer(const std::string& path, const std::string& key, std::function<void(GameObject*)> apply) {
  if (!builder_) Fail(key, "object references are only allowed in prefabs");
  builder_->Defer(path, context_ + ": setting '" + key + "'", std::move(apply));
}

// Call it after Configure, when all getters have run. It compares the node's own keys with those
// recorded by Take, so a key that was only tested with Has still counts as unknown.
void SettingsReader::Finish() const {
  if (!node_.is_object()) return;
  for (const auto& [key, value] : node_.items()) {
    if (std::find(read_.begin(), read_.end(), key) == read_.end()) {
      throw PrefabError(context_ + ": unknown setting '" + key + "'");
    }
  }
}

// ---------------------------------------------------------------- prefab

std::shared_ptr<Prefab> Prefab::Parse(std::string_view jsonText, std::string name) {
  Json description;
  try {
    description = Json::parse(jsonText);
  } catch (const std::exception& e) {
    Debug::LogError("prefab '" + name + "' is not valid JSON: " + e.what());
    return nullptr;
  }
  return FromJson(std::move(description), std::move(name));
}

std::shared_ptr<Prefab> Prefab::FromJson(Json description, std::string name) {
  try {
    // A trial build finds every error now, so instantiating cannot fail later.
    PrefabBuilder builder(name, true);
    // The resulting tree is dropped at once and never committed. Both name and description are
    // passed without being moved, because they are needed again below.
    builder.Build(description);
  } catch (const std::exception& e) {
    Debug::LogError(e.what());
    return nullptr;
  }
  auto prefab = std::make_shared<Prefab>();
  prefab->SetName(std::move(name));
  prefab->description_ = std::move(description);
  return prefab;
}

GameObject* Prefab::Instantiate(Transform* parent) const {
  std::unique_ptr<GameObject> root;
  try {
    PrefabBuilder builder(name(), false);
    // Each call builds from the stored description, so copies share no objects. On failure it
    // returns before Commit, leaving the scene untouched.
    root = builder.Build(description_);
  } catch (const std::exception& e) {
    Debug::LogError(e.what());
    return nullptr;
  }
  return PrefabBuilder::Commit(std::move(root), parent);
}

GameObject* Object::Instantiate(const Prefab& prefab) { return prefab.Instantiate(nullptr); }

bool LoadScene(std::string_view jsonText, std::string name) {
  std::vector<std::unique_ptr<GameObject>> roots;
  try {
    const auto doc = nlohmann::ordered_json::parse(jsonText);
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array() || doc.size() != 1) {
      throw PrefabError("scene '" + name + "': expected {\"objects\": [...]}");
    }
    for (const auto& node : doc["objects"]) {
      // Each root has its own builder, so a reference can reach only objects under the same root,
      // not another root of the scene.
      PrefabBuilder builder(name, true);
      roots.push_back(builder.Build(node));
    }
  } catch (const std::exception& e) {
    Debug::LogError(std::string("scene '") + name + "' cannot be loaded: " + e.what());
    return false;
  }
  // Reached only when every root was built. Roots enter one at a time, so the callbacks of the
  // first run before the second is in the scene.
  for (auto& r : roots) PrefabBuilder::Commit(std::move(r), nullptr);
  return true;
}

}  // namespace engine

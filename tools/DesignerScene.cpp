/*
 * Loads a scene file twice from the same bytes: as JSON that is kept unchanged, and as live engine
 * objects. Map then walks both trees side by side and stores, by instance id, which node each
 * object and component came from and what its changeable settings were. ToJson walks the live
 * scene, starts from a copy of the stored node where there is one, and lays only the changed
 * settings over it; what has no stored node is written from its live state. The stored origins
 * point into original_, so that document must not be modified after loading.
 */
#include "tools/DesignerScene.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "engine/Debug.h"
#include "engine/FileIO.h"
#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "json/Culture.h"

namespace layouttool {

using Json = DesignerScene::Json;

namespace {

// 64 MiB, the limit handed to ReadAll; a read that does not succeed ends the load with an error.
constexpr std::size_t kMaxSceneBytes = 64u << 20;

// The float's shortest text as a JSON number, so 0.1f is written 0.1 and 3 as 3.
Json Number(float value) {
  // Whole values are stored as integers because the JSON library writes a double 3 as 3.0.
  // Negative zero also takes this path and becomes 0.
  if (value == static_cast<float>(static_cast<std::int64_t>(value)) && value > -1e15f && value < 1e15f) {
    return static_cast<std::int64_t>(value);
  }
  // Widening 0.1f straight to double would be written as 0.10000000149011612. Going through the
  // float's shortest text gives the double nearest to 0.1, which is written as 0.1. The invariant
  // culture keeps the decimal point that from_chars expects.
  const std::string text = json::FormatSingle(value, json::Culture::Invariant());
  double d = 0;
  std::from_chars(text.data(), text.data() + text.size(), d);
  return d;
}
Json Vec2(engine::Vector2 v) { return Json::array({Number(v.x), Number(v.y)}); }
// A zero z is left out: (5, 6, 0) becomes [5, 6].
Json Vec3(engine::Vector3 v) {
  return v.z == 0 ? Vec2({v.x, v.y}) : Json::array({Number(v.x), Number(v.y), Number(v.z)});
}
Json ColorJson(engine::Color c) { return Json::array({Number(c.r), Number(c.g), Number(c.b), Number(c.a)}); }

// The placement settings the commands may change.
Json PlacementSettings(const engine::Transform* t) {
  const auto* rt = dynamic_cast<const engine::RectTransform*>(t);
  // Without a rectangle there is nothing to track, so the empty result makes later comparisons
  // find no change.
  if (!rt) return Json::object();
  return {{"pivot", Vec2(rt->pivot())},
          {"anchoredPosition", Vec2(rt->anchoredPosition())},
          {"localPosition", Vec3(rt->localPosition())}};
}

// The component settings the commands may change.
Json ToolSettings(const engine::Component* c) {
  if (const auto* shadow = dynamic_cast<const engine::Shadow*>(c)) {
    return {{"effectDistance", Vec2(shadow->effectDistance)}, {"effectColor", ColorJson(shadow->effectColor)}};
  }
  if (const auto* exporter = dynamic_cast<const LevelLayoutExporter*>(c)) {
    Json s = {{"levelKey", exporter->levelKey}};
    // Without a frame reference the key is absent, which lets WriteChanged remove an old
    // frameImage from the node. FrameReference can throw LayoutToolError; Map catches that, while
    // ComponentJson lets it stop the save.
    if (auto frame = exporter->FrameReference()) s["frameImage"] = *frame;
    s["status"] = exporter->status;
    return s;
  }
  // For other component types nothing is compared, so their nodes go back as the file had them.
  return Json::object();
}

// Writes into node the settings that differ from how they were loaded, and
// drops those that went away.
void WriteChanged(Json& node, const Json& before, const Json& now) {
  // Compares with the settings at load, not with the node: a pivot the file left out stays left
  // out until it changes. The node's other keys are not touched.
  for (const auto& [key, value] : now.items()) {
    if (!before.contains(key) || before[key] != value) node[key] = value;
  }
  for (const auto& [key, value] : before.items()) {
    if (!now.contains(key)) node.erase(key);
  }
}

// Depth first, an object before its children.
void Collect(engine::GameObject* go, std::vector<LevelLayoutExporter*>& out) {
  for (auto* e : go->GetComponents<LevelLayoutExporter>()) out.push_back(e);
  for (int i = 0; i < go->transform()->childCount(); ++i) Collect(go->transform()->GetChild(i)->gameObject(), out);
}

// Null means the object or component did not come from the file. The pointer refers into the map
// and is good only while that entry exists.
const DesignerScene::Origin* Find(const std::unordered_map<std::int64_t, DesignerScene::Origin>& map,
                                  const engine::Object* o) {
  const auto it = map.find(o->GetInstanceID());
  return it == map.end() ? nullptr : &it->second;
}

// Scene text for people: a value that fits on a line stays on one line.
constexpr std::size_t kLineWidth = 100;

// Compact form; bytes that are not valid UTF-8 are replaced, where the default handler would
// throw.
std::string Text(const Json& v) { return v.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Like the compact dump but with a space after each comma and colon, at every depth: {"a": [1,
// 2]}. Scalars and empty containers go straight to Text.
std::string OneLine(const Json& v) {
  if (!v.is_structured() || v.empty()) return Text(v);
  std::string out(v.is_object() ? "{" : "[");
  bool first = true;
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (!first) out += ", ";
    first = false;
    if (v.is_object()) out += Text(Json(it.key())) + ": ";
    out += OneLine(*it);
  }
  return out + (v.is_object() ? "}" : "]");
}

void Format(const Json& v, std::size_t indent, std::string& out) {
  const std::string line = OneLine(v);
  // Only the indent and the value count towards the width, not a key in front of it. At indent 4 a
  // value of 96 characters stays on one line; one of 97 is split, with its items at indent 6, and
  // each item is then judged anew.
  if (!v.is_structured() || v.empty() || indent + line.size() <= kLineWidth) {
    out += line;
    return;
  }
  const std::string pad(indent + 2, ' ');
  out += v.is_object() ? "{\n" : "[\n";
  bool first = true;
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (!first) out += ",\n";
    first = false;
    out += pad;
    if (v.is_object()) out += Text(Json(it.key())) + ": ";
    Format(*it, pad.size(), out);
  }
  out += "\n" + std::string(indent, ' ') + (v.is_object() ? "}" : "]");
}

}  // namespace

DesignerScene::DesignerScene(const std::string& file) : file_(file) {
  const engine::FileIO::ReadResult read = engine::FileIO::ReadAll(file, kMaxSceneBytes);
  if (read.status == engine::FileIO::ReadResult::Status::Missing) {
    throw LayoutToolError("scene file '" + file + "' does not exist");
  }
  if (read.status != engine::FileIO::ReadResult::Status::Read) {
    throw LayoutToolError("cannot read scene file '" + file + "': " + read.error);
  }
  try {
    original_ = Json::parse(read.bytes);
  } catch (const std::exception& e) {
    throw LayoutToolError("scene file '" + file + "' is not JSON: " + e.what());
  }
  // No key besides objects is accepted. ToJson writes only that one, so anything else would be
  // lost at the next save.
  if (!original_.is_object() || original_.size() != 1 || !original_.contains("objects") ||
      !original_["objects"].is_array()) {
    throw LayoutToolError("scene file '" + file + "' must be {\"objects\": [...]}");
  }

  // The engine logs why a scene does not build; that reason goes into the error.
  const int before = engine::Scene::rootCount();
  std::vector<engine::LogCapture::Entry> lines;
  bool loaded = false;
  {
    // The capture ends with this block, before the other messages are written out again below;
    // otherwise it would catch those too.
    engine::LogCapture capture;
    loaded = engine::LoadScene(read.bytes, file);
    lines = capture.entries();
  }
  std::string reason;
  for (const auto& line : lines) {
    if (line.type == engine::LogType::Error) {
      reason += (reason.empty() ? "" : "; ") + line.message;
    } else {
      engine::Debug::Write(line.type, line.message);
    }
  }
  if (!loaded) throw LayoutToolError(reason.empty() ? "scene file '" + file + "' cannot be loaded" : reason);
  // Must be a reference into original_, since Map keeps the addresses of the nodes it is given.
  const Json& objects = original_["objects"];
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // New roots follow those already open: with two roots before the load, objects[0] belongs to
    // root 2.
    Map(engine::Scene::GetRoot(before + static_cast<int>(i)), objects[i]);
  }
}

void DesignerScene::Map(const engine::GameObject* go, const Json& node) {
  objects_[go->GetInstanceID()] = {&node, PlacementSettings(go->transform())};
  // The file's components were attached in its order; a component added while
  // the scene woke up comes after them.
  const Json* list = node.contains("components") ? &node["components"] : nullptr;
  std::size_t k = 0;
  for (const auto& c : go->components()) {
    // The transform has its own key in the file and no entry in the components list; counting it
    // would shift each later pairing by one.
    if (dynamic_cast<const engine::Transform*>(c.get())) continue;
    // Components beyond the file's list get no origin, so ComponentJson writes them out as new.
    if (!list || k >= list->size()) break;
    Json settings;
    try {
      settings = ToolSettings(c.get());
    } catch (const LayoutToolError&) {
      // A frame name that does not find its frame: written anew at the next save, or refused there.
      settings = Json::object();
    }
    components_[c->GetInstanceID()] = {&(*list)[k++], std::move(settings)};
  }
  if (!node.contains("children")) return;
  const Json& children = node["children"];
  const engine::Transform* t = go->transform();
  // Children are paired by position, up to the shorter of the two lists. Extra live children stay
  // without an origin and are written in full.
  for (int i = 0; i < t->childCount() && static_cast<std::size_t>(i) < children.size(); ++i) {
    Map(t->GetChild(i)->gameObject(), children[static_cast<std::size_t>(i)]);
  }
}

LevelLayoutExporter& DesignerScene::Exporter() const {
  std::vector<LevelLayoutExporter*> found;
  // Searches the whole open scene, including roots that were there before this file was loaded.
  for (engine::GameObject* root : engine::Scene::GetRootGameObjects()) Collect(root, found);
  if (found.empty()) throw LayoutToolError("scene file '" + file_ + "' holds no LevelLayoutExporter component");
  if (found.size() > 1) {
    throw LayoutToolError("scene file '" + file_ + "' holds " + std::to_string(found.size()) +
                          " LevelLayoutExporter components; a scene arranges one level");
  }
  return *found.front();
}

Json DesignerScene::ToJson() const {
  Json objects = Json::array();
  // Built from the live hierarchy, so destroyed objects drop out by themselves and new ones appear
  // in hierarchy order.
  for (engine::GameObject* root : engine::Scene::GetRootGameObjects()) objects.push_back(ObjectJson(root));
  return Json{{"objects", std::move(objects)}};
}

Json DesignerScene::ObjectJson(const engine::GameObject* go) const {
  const Origin* origin = Find(objects_, go);
  // Working on a copy keeps keys this code does not know. The ordered JSON type also keeps their
  // order, since assigning to an existing key leaves it in place.
  Json node = origin ? *origin->node : Json::object();
  node["name"] = go->name();
  // The flag is added only for an inactive object, but a flag the file already had is kept up to
  // date.
  if (!go->activeSelf() || node.contains("active")) node["active"] = go->activeSelf();
  Json transform = TransformJson(go->transform());
  if (!transform.empty() || node.contains("transform")) node["transform"] = std::move(transform);

  Json components = Json::array();
  for (const auto& c : go->components()) {
    if (dynamic_cast<const engine::Transform*>(c.get())) continue;
    components.push_back(ComponentJson(c.get()));
  }
  // An empty list is written only if the file had the key: removing the last component leaves []
  // rather than the old entries.
  if (!components.empty() || node.contains("components")) node["components"] = std::move(components);

  Json children = Json::array();
  const engine::Transform* t = go->transform();
  for (int i = 0; i < t->childCount(); ++i) children.push_back(ObjectJson(t->GetChild(i)->gameObject()));
  if (!children.empty() || node.contains("children")) node["children"] = std::move(children);
  return node;
}

Json DesignerScene::TransformJson(const engine::Transform* t) const {
  const auto* rt = dynamic_cast<const engine::RectTransform*>(t);
  if (const Origin* origin = Find(objects_, t->gameObject())) {
    const Json* written = origin->node->contains("transform") ? &(*origin->node)["transform"] : nullptr;
    Json node = written ? *written : Json::object();
    // A plain transform read from the file goes back as written; only rectangles have tracked
    // placement.
    if (!rt) return node;
    Json now = PlacementSettings(t);
    // A placement written as anchored stays anchored; any other is written as a local position.
    if (node.contains("anchoredPosition")) {
      if (!node.contains("localPosition")) now.erase("localPosition");
    } else {
      now.erase("anchoredPosition");
    }
    // Positions dropped from now are dropped here too, so both sides are compared on the same
    // keys. For a file with only anchoredPosition, a move changes that key and adds no
    // localPosition.
    Json before = origin->settings;
    for (const char* key : {"anchoredPosition", "localPosition"}) {
      if (!now.contains(key)) before.erase(key);
    }
    WriteChanged(node, before, now);
    // A node that gained placement keys needs its type; one that is still empty stays empty, and
    // ObjectJson may then leave it out.
    if (!node.empty() && !node.contains("type")) node["type"] = "RectTransform";
    return node;
  }
  // An object the tool made: all of its placement.
  Json node = Json::object();
  if (rt) {
    node["type"] = "RectTransform";
    if (!(rt->anchorMin() == engine::Vector2{0.5f, 0.5f})) node["anchorMin"] = Vec2(rt->anchorMin());
    if (!(rt->anchorMax() == engine::Vector2{0.5f, 0.5f})) node["anchorMax"] = Vec2(rt->anchorMax());
    node["pivot"] = Vec2(rt->pivot());
    node["sizeDelta"] = Vec2(rt->sizeDelta());
  }
  // Default values are left out here, so a plain transform at the origin, unscaled and unrotated,
  // gives an empty object and no transform key at all.
  if (!(t->localPosition() == engine::Vector3{})) node["localPosition"] = Vec3(t->localPosition());
  if (!(t->localScale() == engine::Vector3::one())) node["localScale"] = Vec3(t->localScale());
  if (!(t->localRotation() == engine::Quaternion::identity())) node["localEulerAngles"] = Vec3(t->localEulerAngles());
  return node;
}

Json DesignerScene::ComponentJson(const engine::Component* c) const {
  if (const Origin* origin = Find(components_, c)) {
    Json node = *origin->node;
    WriteChanged(node, origin->settings, ToolSettings(c));
    return node;
  }
  // A component the tool added.
  Json node = Json::object();
  if (dynamic_cast<const engine::Shadow*>(c)) {
    node["type"] = "Shadow";
  } else if (dynamic_cast<const LevelLayoutExporter*>(c)) {
    node["type"] = LayoutToolConstants::ExporterTypeName;
  } else if (const auto* image = dynamic_cast<const engine::Image*>(c)) {
    // Throwing here stops the save before the file is touched, because Save builds its whole text
    // first.
    if (image->sprite) throw LayoutToolError("cannot write the sprite of a new image on '" + c->gameObject()->name() + "'");
    node["type"] = "Image";
    node["color"] = ColorJson(image->color);
  } else if (const auto* canvas = dynamic_cast<const engine::Canvas*>(c)) {
    // Indexed by the enum's number, so the names must stay in the order of the render modes; the
    // same holds for the scale modes below.
    constexpr const char* kModes[] = {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"};
    node["type"] = "Canvas";
    node["renderMode"] = kModes[static_cast<int>(canvas->renderMode())];
    node["sortingOrder"] = canvas->sortingOrder();
  } else if (const auto* scaler = dynamic_cast<const engine::CanvasScaler*>(c)) {
    constexpr const char* kModes[] = {"ConstantPixelSize", "ScaleWithScreenSize", "ConstantPhysicalSize"};
    node["type"] = "CanvasScaler";
    node["uiScaleMode"] = kModes[static_cast<int>(scaler->uiScaleMode)];
    node["referenceResolution"] = Vec2(scaler->referenceResolution);
  } else {
    throw LayoutToolError("cannot write a new component on '" + c->gameObject()->name() + "'");
  }
  // Adds the fields of a new shadow or exporter; for the other types above this is empty.
  const Json settings = ToolSettings(c);
  for (const auto& [key, value] : settings.items()) node[key] = value;
  return node;
}

void DesignerScene::Save(const std::string& file) const {
  std::string text;
  // The complete text exists before anything is written, so an error while building it leaves the
  // file as it was.
  Format(ToJson(), 0, text);
  text += "\n";
  std::string error;
  if (!engine::FileIO::ReplaceAtomically(file, text, &error)) {
    throw LayoutToolError("cannot write scene file '" + file + "': " + error);
  }
}

}  // namespace layouttool

#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>

#include "engine/GameObject.h"
#include "tools/LevelLayoutExporter.h"

namespace layouttool {

// A designer's scene file ({"objects": [...]}, the engine's scene format) built
// into the open scene, and written back after a command the way an editor keeps
// a scene: what the file said stays as it was, except what the tool changes
// (rectangle placement, shadows, the exporter's fields) and the objects it
// makes (the slot grid) or destroys.
class DesignerScene {
 public:
  using Json = nlohmann::ordered_json;

  // Reads and builds the scene; throws LayoutToolError naming the file.
  explicit DesignerScene(const std::string& file);

  // The scene's one exporter; throws LayoutToolError when there is none or more.
  LevelLayoutExporter& Exporter() const;

  // The scene as it stands now, as scene-file JSON.
  Json ToJson() const;
  // Replaces the file with ToJson's text (whole or not at all); throws LayoutToolError.
  void Save(const std::string& file) const;

  // What the file said of an object or component, and the settings the tool's
  // commands may change as they were when the scene was loaded.
  struct Origin {
    const Json* node;
    Json settings;
  };

 private:
  void Map(const engine::GameObject* go, const Json& node);
  Json ObjectJson(const engine::GameObject* go) const;
  Json TransformJson(const engine::Transform* t) const;
  Json ComponentJson(const engine::Component* c) const;

  std::string file_;
  Json original_;
  // By instance id of the objects (their transforms) and components read from the file.
  std::unordered_map<std::int64_t, Origin> objects_;
  std::unordered_map<std::int64_t, Origin> components_;
};

}  // namespace layouttool

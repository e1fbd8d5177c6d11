#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/Object.h"

namespace engine {

// A shader of the renderer's fixed set, found by name.
class Shader : public Object {
 public:
  // The shader of that name, or null when the renderer has none.
  static std::shared_ptr<Shader> Find(std::string_view name);
  // Adds a name to the fixed set (the renderer's shaders; the engine's built-ins are there already).
  static void Register(std::string_view name);
  // A process-wide id for a property name; the same name always gives the same id.
  static int PropertyToID(std::string_view name);
  static std::string PropertyName(int id);

  // The float properties the shader declares, by id, at their defaults: a new
  // material starts out holding them, so writing one later never adds an entry.
  const std::map<int, float>& properties() const { return properties_; }

 private:
  friend struct ShaderLibrary;
  std::map<int, float> properties_;
};

// A shader with its values: float properties by id and keywords.
class Material : public Object {
 public:
  explicit Material(std::shared_ptr<Shader> shader);

  std::shared_ptr<Shader> shader;
  int hideFlags = 0;

  void SetFloat(int id, float value) { floats_[id] = value; }
  void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
  float GetFloat(int id) const;
  float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
  bool HasFloat(int id) const { return floats_.count(id) != 0; }

  void EnableKeyword(std::string_view keyword) { keywords_.emplace(keyword); }
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;

 private:
  std::map<int, float> floats_;
  std::set<std::string, std::less<>> keywords_;
};

}  // namespace engine

#include "engine/Material.h"

#include "engine/BuiltinShaders.h"

#include <unordered_map>
#include <vector>

namespace engine {
namespace {
struct Library {
  std::unordered_map<std::string, std::shared_ptr<Shader>> shaders;
  std::unordered_map<std::string, int> ids;
  std::vector<std::string> names;
};
Library& L() {
  static Library lib = [] {
    Library l;
    for (std::string_view builtin : {BuiltinShaders::UIDefault, BuiltinShaders::SpritesDefault,
                                     BuiltinShaders::BlendHardware, BuiltinShaders::BlendStates,
                                     BuiltinShaders::BlendComputed}) {
      auto s = std::make_shared<Shader>();
      s->SetName(std::string(builtin));
      l.shaders.emplace(std::string(builtin), std::move(s));
    }
    return l;
  }();
  return lib;
}
}  // namespace

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
  auto it = L().shaders.find(std::string(name));
  return it == L().shaders.end() ? nullptr : it->second;
}

void Shader::Register(std::string_view name) {
  if (Find(name)) return;
  auto s = std::make_shared<Shader>();
  s->SetName(std::string(name));
  L().shaders.emplace(std::string(name), std::move(s));
}

int Shader::PropertyToID(std::string_view name) {
  auto [it, added] = L().ids.emplace(std::string(name), static_cast<int>(L().names.size()));
  if (added) L().names.emplace_back(name);
  return it->second;
}

std::string Shader::PropertyName(int id) {
  if (id < 0 || id >= static_cast<int>(L().names.size())) return {};
  return L().names[static_cast<std::size_t>(id)];
}

Material::Material(std::shared_ptr<Shader> s) : shader(std::move(s)) {
  if (shader) SetName(shader->name());
}

float Material::GetFloat(int id) const {
  auto it = floats_.find(id);
  return it == floats_.end() ? 0.0f : it->second;
}

void Material::DisableKeyword(std::string_view keyword) {
  auto it = keywords_.find(keyword);
  if (it != keywords_.end()) keywords_.erase(it);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const { return keywords_.find(keyword) != keywords_.end(); }

}  // namespace engine

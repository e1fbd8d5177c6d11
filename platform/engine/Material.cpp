/*
 * Keeps one process-wide library of shaders and property ids, both looked up by name, and gives
 * materials their starting values. The library is built on first use with the built-in shaders in
 * it, and Register adds more. A new material copies its shader's declared floats, so later writes
 * to the material leave the shader's defaults alone.
 */
#include "engine/Material.h"

#include "engine/BuiltinShaders.h"

#include <unordered_map>
#include <vector>

namespace engine {

struct ShaderLibrary {
  std::unordered_map<std::string, std::shared_ptr<Shader>> shaders;
  std::unordered_map<std::string, int> ids;
  std::vector<std::string> names;

  // An id is the name's index in names, so both containers must grow together. With 13 names
  // stored, a new one gets id 13; a known name keeps its old id because emplace does not
  // overwrite.
  int Id(std::string_view name) {
    auto [it, added] = ids.emplace(std::string(name), static_cast<int>(names.size()));
    if (added) names.emplace_back(name);
    return it->second;
  }
  // The name must be new, since emplace keeps an existing entry and the returned reference is to
  // the shader made here. Register asks Find first for this reason.
  Shader& Add(std::string_view name) {
    auto s = std::make_shared<Shader>();
    s->SetName(std::string(name));
    Shader& raw = *s;
    shaders.emplace(std::string(name), std::move(s));
    return raw;
  }
  // What the blend shaders draw with when a material says nothing else: the
  // renderer reads these same values for properties a material lacks.
  void DeclareBlendProperties(Shader& s) {
    namespace P = BlendShaderProperties;
    auto f = [](auto v) { return static_cast<float>(v); };
    const std::pair<std::string_view, float> declared[] = {
        {P::Mode, 1}, {P::Enabled, 1}, {P::Opacity, 1},
        {P::BlendOpA, f(BlendOp::Add)}, {P::SrcBlendA, f(BlendFactor::SrcAlpha)},
        {P::DstBlendA, f(BlendFactor::OneMinusSrcAlpha)}, {P::SrcBlendA2, f(BlendFactor::One)},
        {P::DstBlendA2, f(BlendFactor::OneMinusSrcAlpha)},
        {P::BlendOpB, f(BlendOp::Add)}, {P::SrcBlendB, f(BlendFactor::Zero)}, {P::DstBlendB, f(BlendFactor::One)},
        {P::SrcBlendB2, f(BlendFactor::Zero)}, {P::DstBlendB2, f(BlendFactor::One)}};
    for (const auto& [name, value] : declared) s.properties_[Id(name)] = value;
  }
};

namespace {
ShaderLibrary& L() {
  static ShaderLibrary lib = [] {
    ShaderLibrary l;
    l.Add(BuiltinShaders::UIDefault);
    l.Add(BuiltinShaders::SpritesDefault);
    for (std::string_view blend : {BuiltinShaders::BlendHardware, BuiltinShaders::BlendStates, BuiltinShaders::BlendComputed}) {
      // Ids are taken through the local l: Shader::PropertyToID would enter L() again while its
      // static is still being initialized.
      l.DeclareBlendProperties(l.Add(blend));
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
  if (!Find(name)) L().Add(name);
}

int Shader::PropertyToID(std::string_view name) { return L().Id(name); }

std::string Shader::PropertyName(int id) {
  // An id that was never handed out gives an empty string.
  if (id < 0 || id >= static_cast<int>(L().names.size())) return {};
  return L().names[static_cast<std::size_t>(id)];
}

Material::Material(std::shared_ptr<Shader> s) : shader(std::move(s)) {
  // Without a shader there is nothing to copy, and GetFloat answers 0 for ids not set since.
  if (!shader) return;
  SetName(shader->name());
  floats_ = shader->properties();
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

#pragma once
#include <string_view>

#include "engine/BuiltinShaders.h"

namespace effects {

// The shaders the effects draw with: the renderer's blend shaders and the
// target kinds' own default shaders.
namespace BlendShaders {
inline constexpr std::string_view HardwareBlend = engine::BuiltinShaders::BlendHardware;
inline constexpr std::string_view BlendStates = engine::BuiltinShaders::BlendStates;
inline constexpr std::string_view ShaderComputed = engine::BuiltinShaders::BlendComputed;
inline constexpr std::string_view GraphicDefault = engine::BuiltinShaders::UIDefault;
inline constexpr std::string_view SpriteDefault = engine::BuiltinShaders::SpritesDefault;
}  // namespace BlendShaders

// Keywords every new effect material sets: the first on, the other two off.
namespace BlendShaderKeywords {
inline constexpr std::string_view Keyword1 = "BLEND_EFFECT";
inline constexpr std::string_view Keyword2 = "BLEND_EFFECT_CLIP";
inline constexpr std::string_view Keyword3 = "BLEND_EFFECT_EXTERNAL_ALPHA";
}  // namespace BlendShaderKeywords

// The thirteen material properties, as the renderer reads them.
namespace BlendShaderProperties {
namespace P = engine::BlendShaderProperties;
inline constexpr std::string_view Mode = P::Mode;
inline constexpr std::string_view Enabled = P::Enabled;
inline constexpr std::string_view Opacity = P::Opacity;
inline constexpr std::string_view BlendOpA = P::BlendOpA;
inline constexpr std::string_view SrcBlendA = P::SrcBlendA;
inline constexpr std::string_view DstBlendA = P::DstBlendA;
inline constexpr std::string_view SrcBlendA2 = P::SrcBlendA2;
inline constexpr std::string_view DstBlendA2 = P::DstBlendA2;
inline constexpr std::string_view BlendOpB = P::BlendOpB;
inline constexpr std::string_view SrcBlendB = P::SrcBlendB;
inline constexpr std::string_view DstBlendB = P::DstBlendB;
inline constexpr std::string_view SrcBlendB2 = P::SrcBlendB2;
inline constexpr std::string_view DstBlendB2 = P::DstBlendB2;
}  // namespace BlendShaderProperties

}  // namespace effects

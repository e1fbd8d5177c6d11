#pragma once
#include <string_view>

namespace effects {

// How an effect draws its target.
enum class BlendRenderMode : int {
  // The target kind's own shader; the effect sets only the colour alpha and the enabled state.
  TargetOnly = 0,
  // One or two fixed-function blend states written into a hidden material.
  BlendStates = 1,
  // Blend states for the hardware-blendable modes; the shader computes the rest.
  ShaderComputed = 2
};

namespace BlendRenderModeNames {
inline constexpr std::string_view TargetOnly = "TargetOnly";
inline constexpr std::string_view BlendStates = "BlendStates";
inline constexpr std::string_view ShaderComputed = "ShaderComputed";
}  // namespace BlendRenderModeNames

}  // namespace effects

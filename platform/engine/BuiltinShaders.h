#pragma once
#include <string_view>

namespace engine {

// Blend operations and factors, numbered as the engine's material properties
// carry them (the renderer maps them onto the GPU's blend equation).
enum class BlendOp : int { Add = 0, Subtract = 1, ReverseSubtract = 2, Min = 3, Max = 4 };
enum class BlendFactor : int {
  Zero = 0,
  One = 1,
  DstColor = 2,
  SrcColor = 3,
  OneMinusDstColor = 4,
  SrcAlpha = 5,
  OneMinusSrcColor = 6,
  DstAlpha = 7,
  OneMinusDstAlpha = 8,
  SrcAlphaSaturate = 9,
  OneMinusSrcAlpha = 10
};

// Names of the renderer's fixed set of shaders (Shader::Find knows every one).
namespace BuiltinShaders {
inline constexpr std::string_view UIDefault = "UI/Default";
inline constexpr std::string_view SpritesDefault = "Sprites/Default";
// Draws with the material's blend state A only.
inline constexpr std::string_view BlendHardware = "Blend/Hardware";
// Draws with blend state A, then once more with blend state B unless B leaves
// the destination unchanged (Add, Zero, One).
inline constexpr std::string_view BlendStates = "Blend/States";
// Reads a copy of what lies beneath the graphic and computes the blend mode
// given by BlendShaderProperties::Mode itself (IsComputedBlendMode); the
// others are left to blend state A as in BlendHardware.
inline constexpr std::string_view BlendComputed = "Blend/Computed";
}  // namespace BuiltinShaders

// Float properties the three blend shaders read. Absent properties take the
// defaults given beside them.
namespace BlendShaderProperties {
inline constexpr std::string_view Mode = "_BlendMode";        // blend mode id, default 1
inline constexpr std::string_view Enabled = "_BlendEnabled";  // 1 or 0, default 1
inline constexpr std::string_view Opacity = "_Opacity";       // multiplies alpha, default 1
// Blend state A: operation, colour factors, alpha factors
// (default Add, SrcAlpha, OneMinusSrcAlpha, One, OneMinusSrcAlpha).
inline constexpr std::string_view BlendOpA = "_BlendOp";
inline constexpr std::string_view SrcBlendA = "_SrcBlend";
inline constexpr std::string_view DstBlendA = "_DstBlend";
inline constexpr std::string_view SrcBlendA2 = "_SrcBlendAlpha";
inline constexpr std::string_view DstBlendA2 = "_DstBlendAlpha";
// Blend state B of the second drawing (default Add, Zero, One: no second drawing).
inline constexpr std::string_view BlendOpB = "_BlendOpB";
inline constexpr std::string_view SrcBlendB = "_SrcBlendB";
inline constexpr std::string_view DstBlendB = "_DstBlendB";
inline constexpr std::string_view SrcBlendB2 = "_SrcBlendAlphaB";
inline constexpr std::string_view DstBlendB2 = "_DstBlendAlphaB";
}  // namespace BlendShaderProperties

// Blend mode ids that BlendComputed computes from the copied destination:
// every mode that no blend state renders exactly at every alpha. Separable
// modes follow the W3C compositing and blending formulas where it defines
// them and the usual ones of image editors otherwise; the four last are the
// non-separable ones.
namespace BlendShaderModes {
inline constexpr int Darken = 3;
inline constexpr int ColorBurn = 5;
inline constexpr int LinearBurn = 6;
inline constexpr int DarkerColor = 7;
inline constexpr int Lighten = 8;
inline constexpr int ColorDodge = 10;
inline constexpr int LighterColor = 12;
inline constexpr int Overlay = 13;
inline constexpr int SoftLight = 14;
inline constexpr int HardLight = 15;
inline constexpr int VividLight = 16;
inline constexpr int LinearLight = 17;
inline constexpr int PinLight = 18;
inline constexpr int HardMix = 19;
inline constexpr int Difference = 20;
inline constexpr int Exclusion = 21;
inline constexpr int Divide = 23;
inline constexpr int Hue = 24;
inline constexpr int Saturation = 25;
inline constexpr int Color = 26;
inline constexpr int Luminosity = 27;
}  // namespace BlendShaderModes

// The rest (0, 1 normal, 2 dissolve, 4 multiply, 9 screen, 11 linear dodge,
// 22 subtract) the blend state gives: BlendComputed draws them as BlendHardware.
constexpr bool IsComputedBlendMode(int mode) {
  return mode >= 3 && mode <= 27 && mode != 4 && mode != 9 && mode != 11 && mode != 22;
}

}  // namespace engine

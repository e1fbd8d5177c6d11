#pragma once
#include <cstdint>

namespace engine::glsl {

// The seed of the dissolve pattern: one fixed pattern, the same every frame
// and on every GPU (integer hashing, no floating-point noise).
inline constexpr std::uint32_t kDissolveSeed = 0x5bd1e995u;

// The blend shaders' program. uKind picks 1 the blend-state shaders (the
// source shaped for the blend state in use, so that the fixed blend gives the
// mode) or 2 the computing shader (the mode worked out against the copied
// destination for the modes no blend state renders exactly). Formulas: the W3C
// Compositing and Blending Level 1 for the modes it defines, the usual ones of
// image editors for the others (linear burn and light, vivid and pin light,
// hard mix, divide and the two colour comparisons).
// Put in front of kBlendFragment where the GPU lets a shader read the pixel
// it draws over (EXT_shader_framebuffer_fetch): the computed modes read the
// destination directly, with no copy.
inline constexpr const char* kFetchPrologue = R"(#version 330 core
#extension GL_EXT_shader_framebuffer_fetch : require
#define FETCH 1
)";
inline constexpr const char* kPlainPrologue = "#version 330 core\n";

inline constexpr const char* kBlendFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform sampler2D uDest;
uniform int uKind;
uniform int uMode;
uniform float uOpacity;
uniform float uStraight;
uniform float uIdentity;
uniform uint uSeed;
#ifdef FETCH
inout vec4 fragColor;
#else
out vec4 fragColor;
#endif

float Lum(vec3 c) { return dot(c, vec3(0.3, 0.59, 0.11)); }
vec3 ClipColor(vec3 c) {
  float l = Lum(c);
  float n = min(c.r, min(c.g, c.b));
  float x = max(c.r, max(c.g, c.b));
  if (n < 0.0) c = l + (c - l) * l / (l - n);
  if (x > 1.0) c = l + (c - l) * (1.0 - l) / (x - l);
  return c;
}
vec3 SetLum(vec3 c, float l) { return ClipColor(c + (l - Lum(c))); }
float Sat(vec3 c) { return max(c.r, max(c.g, c.b)) - min(c.r, min(c.g, c.b)); }
vec3 SetSat(vec3 c, float s) {
  float x = max(c.r, max(c.g, c.b));
  float n = min(c.r, min(c.g, c.b));
  return x > n ? (c - n) * s / (x - n) : vec3(0.0);
}
float Dodge(float b, float s) {
  if (b <= 0.0) return 0.0;
  if (s >= 1.0) return 1.0;
  return min(1.0, b / (1.0 - s));
}
float Burn(float b, float s) {
  if (b >= 1.0) return 1.0;
  if (s <= 0.0) return 0.0;
  return 1.0 - min(1.0, (1.0 - b) / s);
}
float HardLight(float b, float s) {
  return s <= 0.5 ? b * 2.0 * s : b + (2.0 * s - 1.0) - b * (2.0 * s - 1.0);
}
float SoftLight(float b, float s) {
  if (s <= 0.5) return b - (1.0 - 2.0 * s) * b * (1.0 - b);
  float d = b <= 0.25 ? ((16.0 * b - 12.0) * b + 4.0) * b : sqrt(b);
  return b + (2.0 * s - 1.0) * (d - b);
}
float Vivid(float b, float s) { return s <= 0.5 ? Burn(b, 2.0 * s) : Dodge(b, 2.0 * s - 1.0); }
float Pin(float b, float s) { return s <= 0.5 ? min(b, 2.0 * s) : max(b, 2.0 * s - 1.0); }

float Divide(float b, float s) { return s <= 0.0 ? 1.0 : min(1.0, b / s); }

// Modes no fixed blend state renders exactly; b is the backdrop, s the source.
vec3 Blend(vec3 b, vec3 s, int mode) {
  vec3 r = s;
  if (mode == 3) r = min(b, s);
  else if (mode == 5) r = vec3(Burn(b.r, s.r), Burn(b.g, s.g), Burn(b.b, s.b));
  else if (mode == 6) r = b + s - 1.0;
  else if (mode == 7) r = Lum(s) < Lum(b) ? s : b;
  else if (mode == 8) r = max(b, s);
  else if (mode == 10) r = vec3(Dodge(b.r, s.r), Dodge(b.g, s.g), Dodge(b.b, s.b));
  else if (mode == 12) r = Lum(s) > Lum(b) ? s : b;
  else if (mode == 13) r = vec3(HardLight(s.r, b.r), HardLight(s.g, b.g), HardLight(s.b, b.b));
  else if (mode == 14) r = vec3(SoftLight(b.r, s.r), SoftLight(b.g, s.g), SoftLight(b.b, s.b));
  else if (mode == 15) r = vec3(HardLight(b.r, s.r), HardLight(b.g, s.g), HardLight(b.b, s.b));
  else if (mode == 16) r = vec3(Vivid(b.r, s.r), Vivid(b.g, s.g), Vivid(b.b, s.b));
  else if (mode == 17) r = b + 2.0 * s - 1.0;
  else if (mode == 18) r = vec3(Pin(b.r, s.r), Pin(b.g, s.g), Pin(b.b, s.b));
  else if (mode == 19) r = step(1.0, b + s);
  else if (mode == 20) r = abs(b - s);
  else if (mode == 21) r = b + s - 2.0 * b * s;
  else if (mode == 23) r = vec3(Divide(b.r, s.r), Divide(b.g, s.g), Divide(b.b, s.b));
  else if (mode == 24) r = SetLum(SetSat(s, Sat(b)), Lum(b));
  else if (mode == 25) r = SetLum(SetSat(b, Sat(s)), Lum(b));
  else if (mode == 26) r = SetLum(s, Lum(b));
  else if (mode == 27) r = SetLum(b, Lum(s));
  return clamp(r, 0.0, 1.0);
}
// IsComputedBlendMode of BuiltinShaders.h.
bool Computed(int mode) { return mode >= 3 && mode <= 27 && mode != 4 && mode != 9 && mode != 11 && mode != 22; }

uint Mix(uint x) {
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return x;
}
// A threshold in [0, 1) per frame pixel.
float DissolveThreshold(ivec2 p) {
  uint h = Mix(uint(p.x) ^ Mix(uint(p.y) ^ uSeed));
  return float(h >> 8) / 16777216.0;
}

void main() {
  vec4 c = texture(uTex, vUv) * vColor;
  c.a *= uOpacity;
  // No blend state keeps every destination under a transparent pixel.
  if (c.a <= 0.0) discard;
  // Dissolve: each pixel shows the source whole or not at all, as often as its alpha says.
  if (uMode == 2) {
    if (DissolveThreshold(ivec2(gl_FragCoord.xy)) >= c.a) discard;
    c.a = 1.0;
  }
  if (uKind == 2 && Computed(uMode)) {
#ifdef FETCH
    vec3 b = fragColor.rgb;
#else
    vec3 b = texelFetch(uDest, ivec2(gl_FragCoord.xy), 0).rgb;
#endif
    fragColor = vec4(Blend(b, c.rgb, uMode), c.a);
    return;
  }
  // Linear light through its additive blend state: b + 2s - 1 where that lightens.
  if (uMode == 17) c.rgb = max(2.0 * c.rgb - 1.0, 0.0);
  fragColor = vec4(uStraight > 0.5 ? c.rgb : mix(vec3(uIdentity), c.rgb, c.a), c.a);
}
)";

}  // namespace engine::glsl

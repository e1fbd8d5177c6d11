/*
 * Works out the colour an opaque source should give over an opaque backdrop, one mode number at a
 * time, as plain arithmetic without state. Formula is the entry point for any mode: it handles the
 * modes with a case of its own and hands the rest to Reference, clamping what comes back. Alpha
 * plays no part here, so a caller that needs it mixes the result with the backdrop itself.
 */
#pragma once
#include <algorithm>
#include <cmath>

// The W3C compositing and blending formulas and the usual ones of image
// editors, for the modes the computing shader works out itself (b: backdrop,
// s: source), written apart from the shader to check it.
namespace blendref {
struct Rgb {
  float r, g, b;
};
inline float Lum(Rgb c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }
// Pulls the channels towards the luminosity until they fit 0 to 1, which keeps the luminosity.
// {1.2, 0.5, 0.5} has 0.71 and becomes about {1, 0.586, 0.586}, still 0.71. The luminosity must
// lie within 0 to 1, or a divisor can be zero.
inline Rgb Clip(Rgb c) {
  const float l = Lum(c), n = std::min({c.r, c.g, c.b}), x = std::max({c.r, c.g, c.b});
  auto f = [&](float v) {
    if (n < 0) v = l + (v - l) * l / (l - n);
    if (x > 1) v = l + (v - l) * (1 - l) / (x - l);
    return v;
  };
  return {f(c.r), f(c.g), f(c.b)};
}
// The weights in Lum add up to 1, so adding d to each channel moves the luminosity by exactly d;
// Clip then repairs channels pushed out of range.
inline Rgb WithLum(Rgb c, float l) {
  const float d = l - Lum(c);
  return Clip({c.r + d, c.g + d, c.b + d});
}
inline float Sat(Rgb c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }
inline Rgb WithSat(Rgb c, float s) {
  const float n = std::min({c.r, c.g, c.b}), x = std::max({c.r, c.g, c.b});
  // A grey has no spread to stretch, and dividing by x - n would divide by zero.
  if (x <= n) return {0, 0, 0};
  return {(c.r - n) * s / (x - n), (c.g - n) * s / (x - n), (c.b - n) * s / (x - n)};
}
inline float Multiply(float b, float s) { return b * s; }
inline float Screen(float b, float s) { return b + s - b * s; }
inline float HardLight(float b, float s) { return s <= 0.5f ? Multiply(b, 2 * s) : Screen(b, 2 * s - 1); }
inline float SoftLight(float b, float s) {
  if (s <= 0.5f) return b - (1 - 2 * s) * b * (1 - b);
  // Both branches give 0.5 at b = 0.25, so the curve has no jump there.
  const float d = b <= 0.25f ? ((16 * b - 12) * b + 4) * b : std::sqrt(b);
  return b + (2 * s - 1) * (d - b);
}
// The order of the tests matters: a black backdrop stays black even under a full source, and s >=
// 1 is caught before the division by 1 - s.
inline float Dodge(float b, float s) { return b == 0 ? 0 : s >= 1 ? 1 : std::min(1.0f, b / (1 - s)); }
inline float Burn(float b, float s) { return b == 1 ? 1 : s <= 0 ? 0 : 1 - std::min(1.0f, (1 - b) / s); }

inline Rgb Reference(int mode, Rgb b, Rgb s) {
  auto each = [&](float (*f)(float, float)) { return Rgb{f(b.r, s.r), f(b.g, s.g), f(b.b, s.b)}; };
  switch (mode) {
    case 7: return Lum(s) < Lum(b) ? s : b;
    case 12: return Lum(s) > Lum(b) ? s : b;
    // Hard light with the arguments swapped, so the backdrop picks the branch: b 0.3 and s 0.8
    // give 0.8 * 0.6 = 0.48.
    case 13: return each([](float bb, float ss) { return HardLight(ss, bb); });
    case 14: return each(SoftLight);
    case 15: return each(HardLight);
    case 16: return each([](float bb, float ss) { return ss <= 0.5f ? Burn(bb, 2 * ss) : Dodge(bb, 2 * ss - 1); });
    case 18: return each([](float bb, float ss) { return ss <= 0.5f ? std::min(bb, 2 * ss) : std::max(bb, 2 * ss - 1); });
    case 19: return each([](float bb, float ss) { return bb + ss >= 1 ? 1.0f : 0.0f; });
    case 20: return each([](float bb, float ss) { return std::fabs(bb - ss); });
    case 21: return each([](float bb, float ss) { return bb + ss - 2 * bb * ss; });
    case 24: return WithLum(WithSat(s, Sat(b)), Lum(b));
    case 25: return WithLum(WithSat(b, Sat(s)), Lum(b));
    case 26: return WithLum(s, Lum(b));
    case 27: return WithLum(b, Lum(s));
    default: return s;
  }
}

// Every mode's own formula, the ones blend states stand in for included.
inline Rgb Formula(int mode, Rgb b, Rgb s) {
  auto each = [&](float (*f)(float, float)) { return Rgb{f(b.r, s.r), f(b.g, s.g), f(b.b, s.b)}; };
  auto clamp01 = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
  switch (mode) {
    case 3: return each([](float bb, float ss) { return std::min(bb, ss); });
    case 4: return each(Multiply);
    case 5: return each(Burn);
    case 6: return each([](float bb, float ss) { return std::max(0.0f, bb + ss - 1); });
    case 8: return each([](float bb, float ss) { return std::max(bb, ss); });
    case 9: return each(Screen);
    case 10: return each(Dodge);
    case 11: return each([](float bb, float ss) { return std::min(1.0f, bb + ss); });
    case 17: return each([](float bb, float ss) { return std::clamp(bb + 2 * ss - 1, 0.0f, 1.0f); });
    case 22: return each([](float bb, float ss) { return std::max(0.0f, bb - ss); });
    case 23: return each([](float bb, float ss) { return ss <= 0 ? 1.0f : std::min(1.0f, bb / ss); });
    default: {
      // A mode with no case in either switch, such as 1, ends up as the source colour.
      const Rgb r = Reference(mode, b, s);
      return {clamp01(r.r), clamp01(r.g), clamp01(r.b)};
    }
  }
}
}  // namespace blendref

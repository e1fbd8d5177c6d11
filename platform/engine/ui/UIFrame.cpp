/*
 * Helpers for UI code: one maps window points back into a rectangle's plane, the others read
 * four-number arrays and text anchors from settings, with a fallback.
 */
#include "engine/ui/UIFrame.h"

#include <cmath>

#include "engine/Prefab.h"
#include "engine/ui/Text.h"

namespace engine::detail {

// Solves the two equations by Cramer's rule, and writes local only on success. With scale 2 and
// translation (10, 20), the point (30, 50) leaves (20, 30) after subtraction; det is 4, giving u =
// 40 / 4 = 10 and v = 60 / 4 = 15.
bool WindowToLocal(const Matrix4x4& m, Vector2 p, Vector2& local) {
  // Solve origin + u * column0 + v * column1 = p in x and y.
  const float ax = m.at(0, 0), ay = m.at(1, 0);
  const float bx = m.at(0, 1), by = m.at(1, 1);
  const float det = ax * by - bx * ay;
  // A determinant near zero means both axes project onto one line, so no unique point exists.
  if (!std::isfinite(det) || !(std::fabs(det) > 1e-12f)) return false;
  const float px = p.x - m.at(0, 3);
  const float py = p.y - m.at(1, 3);
  const Vector2 out{(px * by - bx * py) / det, (ax * py - px * ay) / det};
  if (!std::isfinite(out.x) || !std::isfinite(out.y)) return false;
  local = out;
  return true;
}

std::array<float, 4> ReadFour(SettingsReader& settings, std::string_view key, std::array<float, 4> fallback) {
  const auto* v = settings.Raw(key);
  // Only a missing key yields the fallback; a value of the wrong type or length is reported
  // through Fail.
  if (!v) return fallback;
  if (!v->is_array() || v->size() != 4) settings.Fail(key, "expected four numbers");
  std::array<float, 4> out{};
  for (std::size_t i = 0; i < 4; ++i) {
    if (!(*v)[i].is_number()) settings.Fail(key, "expected four numbers");
    out[i] = (*v)[i].get<float>();
  }
  return out;
}

TextAnchor ReadTextAnchor(SettingsReader& s, std::string_view key, TextAnchor fallback) {
  return s.Enum(key, fallback,
                {{"UpperLeft", TextAnchor::UpperLeft},
                 {"UpperCenter", TextAnchor::UpperCenter},
                 {"UpperRight", TextAnchor::UpperRight},
                 {"MiddleLeft", TextAnchor::MiddleLeft},
                 {"MiddleCenter", TextAnchor::MiddleCenter},
                 {"MiddleRight", TextAnchor::MiddleRight},
                 {"LowerLeft", TextAnchor::LowerLeft},
                 {"LowerCenter", TextAnchor::LowerCenter},
                 {"LowerRight", TextAnchor::LowerRight}});
}

}  // namespace engine::detail

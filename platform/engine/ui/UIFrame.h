#pragma once
#include <array>
#include <string_view>

#include "engine/Math.h"

namespace engine {
class SettingsReader;
enum class TextAnchor;
namespace detail {

// The window point p in the local space whose local-to-window matrix is m, seen
// along the view direction; false when that plane is seen edge-on or degenerate.
bool WindowToLocal(const Matrix4x4& m, Vector2 p, Vector2& local);

// A vector's x (axis 0) or y (axis 1).
inline float& AxisOf(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
inline float AxisOf(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Four numbers from a settings array, e.g. padding [left, bottom, right, top].
std::array<float, 4> ReadFour(SettingsReader& settings, std::string_view key, std::array<float, 4> fallback);

// A TextAnchor by name ("UpperLeft" ... "LowerRight") or number.
TextAnchor ReadTextAnchor(SettingsReader& settings, std::string_view key, TextAnchor fallback);

}  // namespace detail
}  // namespace engine

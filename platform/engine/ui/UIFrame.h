#pragma once
#include <array>
#include <string_view>

namespace engine {
class SettingsReader;
enum class TextAnchor;
namespace detail {

// Installs, once per process, the frame-loop hooks of the UI: canvases and
// layouts are brought up to date before events and before drawing, and the
// event system runs at the events stage.
void EnsureUIFrameHooks();

// Four numbers from a settings array, e.g. padding [left, bottom, right, top].
std::array<float, 4> ReadFour(SettingsReader& settings, std::string_view key, std::array<float, 4> fallback);

// A TextAnchor by name ("UpperLeft" ... "LowerRight") or number.
TextAnchor ReadTextAnchor(SettingsReader& settings, std::string_view key, TextAnchor fallback);

}  // namespace detail
}  // namespace engine

#include "engine/ui/UIFrame.h"

#include "engine/PlayerLoop.h"
#include "engine/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine::detail {

void EnsureUIFrameHooks() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  PlayerLoop::AddHook(FrameStage::Events, [] {
    Canvas::ForceUpdateCanvases();
    if (EventSystem* es = EventSystem::current()) es->Process();
  });
  // The destroy stage is the last before drawing: layouts changed by updates,
  // tweens and animations are settled here.
  PlayerLoop::AddHook(FrameStage::Destroy, [] { Canvas::ForceUpdateCanvases(); });
}

std::array<float, 4> ReadFour(SettingsReader& settings, std::string_view key, std::array<float, 4> fallback) {
  const auto* v = settings.Raw(key);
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

/*
 * Holds the one measurer shared by all texts and answers preferred sizes through it. Each size
 * query passes the text itself to the measurer and takes one component of the result, so nothing
 * is cached here.
 */
#include "engine/ui/Text.h"

#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/ui/UIFrame.h"

namespace engine {
namespace {
// A function-local static is built on first use, so a measurer can be installed even during static
// initialisation elsewhere.
Text::Measurer& InstalledMeasurer() {
  static Text::Measurer m;
  return m;
}
}  // namespace

void Text::SetMeasurer(Measurer measurer) { InstalledMeasurer() = std::move(measurer); }

float Text::preferredWidth() const {
  const auto& m = InstalledMeasurer();
  return m ? m(*this, 0).x : 0.0f;
}

float Text::preferredHeight() const {
  const auto& m = InstalledMeasurer();
  if (!m) return 0.0f;
  const RectTransform* rt = rectTransform();
  // Without a rect transform the width is 0, which measures the text unwrapped.
  return m(*this, rt ? rt->rect().width : 0.0f).y;
}

void Text::Configure(SettingsReader& s) {
  Graphic::Configure(s);
  text = s.String("text", text);
  // Guarded because this read takes no fallback; without the key the current font stays.
  if (s.Has("font")) font = s.Asset<Font>("font");
  fontSize = s.Int("fontSize", fontSize);
  alignment = detail::ReadTextAnchor(s, "alignment", alignment);
  lineSpacing = s.Float("lineSpacing", lineSpacing);
  horizontalOverflow = s.Enum("horizontalOverflow", horizontalOverflow,
                              {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
  verticalOverflow = s.Enum("verticalOverflow", verticalOverflow,
                            {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}});
}

}  // namespace engine

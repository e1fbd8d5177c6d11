#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Font.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Where text sits in its rectangle; upper, middle, lower by left, center, right.
enum class TextAnchor {
  UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
  MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
  LowerLeft = 6, LowerCenter = 7, LowerRight = 8
};
// 0 left, 0.5 center, 1 right.
inline float HorizontalAlignment(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
// 0 bottom, 0.5 middle, 1 top.
inline float VerticalAlignment(TextAnchor a) { return 1.0f - static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

// A text in one font and size. Line breaking and glyph layout belong to the
// renderer; this holds what to draw.
class Text : public Graphic {
 public:
  std::string text;
  std::shared_ptr<Font> font;
  int fontSize = 14;  // canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

  // Measures a text laid out within a width (unbounded when width <= 0), in
  // canvas units. The renderer installs one; without it sizes are zero.
  using Measurer = std::function<Vector2(const Text& text, float width)>;
  static void SetMeasurer(Measurer measurer);
  float preferredWidth() const;
  // Height when wrapped within the current rectangle's width.
  float preferredHeight() const;

  // The renderer's: what it keeps of this text between frames (its last layout).
  mutable std::shared_ptr<void> rendererData;

  void Configure(SettingsReader& settings) override;
};

}  // namespace engine

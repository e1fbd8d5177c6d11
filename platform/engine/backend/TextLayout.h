#pragma once
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GlyphAtlas;

struct TextLayoutOptions {
  float horizontal = 0;  // 0 left, 0.5 centre, 1 right
  float vertical = 1;    // 0 bottom, 0.5 middle, 1 top
  float lineSpacing = 1;
  bool wrap = true;      // break lines at the box's width (at spaces where there are any)
  bool truncate = true;  // drop the lines that do not fit in the box's height
  bool operator==(const TextLayoutOptions&) const = default;
};

struct LaidOutGlyph {
  Rect rect;  // in the box's units, y up
  Rect uv;    // in the atlas
};

struct TextLayout {
  std::vector<LaidOutGlyph> glyphs;
  Vector2 size;  // of the laid-out block, in the box's units
  int lineCount = 0;
};

// Lays text out in a box into out (its glyph list is reused). The atlas's pixels map onto box
// units by unitsPerPixel; a box width <= 0 means no wrapping limit.
void LayoutText(GlyphAtlas& atlas, std::string_view text, Rect box, const TextLayoutOptions& options,
                float unitsPerPixel, TextLayout& out);

}  // namespace engine

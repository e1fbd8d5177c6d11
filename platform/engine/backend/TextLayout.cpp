#include "engine/backend/TextLayout.h"

#include <algorithm>
#include <vector>

#include "engine/backend/GlyphAtlas.h"

namespace engine {
namespace {
// A line: code points [begin, end) of the decoded text.
struct Line {
  std::size_t begin, end;
};

float Width(GlyphAtlas& atlas, const std::vector<char32_t>& cps, Line line) {
  // Trailing spaces do not count for alignment.
  std::size_t end = line.end;
  while (end > line.begin && cps[end - 1] == U' ') --end;
  float w = 0;
  for (std::size_t i = line.begin; i < end; ++i) w += atlas.Get(cps[i]).advance;
  return w;
}

// Decodes the text into cps and breaks it into lines at new lines and, when maxWidth > 0,
// at the last space before the width is passed (or anywhere in a word longer than a line).
void BreakLines(GlyphAtlas& atlas, std::string_view text, float maxWidth, std::vector<char32_t>& cps,
                std::vector<Line>& lines) {
  cps.clear();
  lines.clear();
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t start = 0;
  float width = 0;
  std::size_t lastSpace = kNone;
  std::size_t i = 0;
  while (i < text.size()) {
    const char32_t cp = NextCodepoint(text, i);
    if (cp == U'\r') continue;
    if (cp == U'\n') {
      lines.push_back({start, cps.size()});
      start = cps.size();
      width = 0;
      lastSpace = kNone;
      continue;
    }
    const float advance = atlas.Get(cp).advance;
    if (maxWidth > 0 && cp != U' ' && cps.size() > start && width + advance > maxWidth) {
      // The space where the line breaks belongs to neither line.
      const std::size_t rest = lastSpace != kNone ? lastSpace + 1 : cps.size();
      lines.push_back({start, lastSpace != kNone ? lastSpace : cps.size()});
      start = rest;
      width = 0;
      for (std::size_t k = start; k < cps.size(); ++k) width += atlas.Get(cps[k]).advance;
      lastSpace = kNone;
    }
    if (cp == U' ') lastSpace = cps.size();
    cps.push_back(cp);
    width += advance;
  }
  lines.push_back({start, cps.size()});
}
}  // namespace

void LayoutText(GlyphAtlas& atlas, std::string_view text, Rect box, const TextLayoutOptions& o, float unitsPerPixel,
                TextLayout& out) {
  out.glyphs.clear();
  out.size = {};
  out.lineCount = 0;
  if (unitsPerPixel <= 0) return;
  // Kept between calls: laying a text out again needs no new memory once these have grown.
  static std::vector<char32_t> cps;
  static std::vector<Line> lines;
  const float maxWidth = o.wrap && box.width > 0 ? box.width / unitsPerPixel : 0;
  BreakLines(atlas, text, maxWidth, cps, lines);

  const float advanceY = atlas.lineHeight() * o.lineSpacing;
  const float body = atlas.ascender() - atlas.descender();
  auto blockHeight = [&](std::size_t n) { return n == 0 ? 0.0f : body + advanceY * static_cast<float>(n - 1); };
  if (o.truncate) {
    const float room = box.height / unitsPerPixel + 0.5f;
    std::size_t n = lines.size();
    while (n > 0 && blockHeight(n) > room) --n;
    lines.resize(n);
  }
  out.lineCount = static_cast<int>(lines.size());
  const float total = blockHeight(lines.size());
  const float boxH = box.height / unitsPerPixel;
  // The block's top in pixels from the box's bottom.
  const float top = total + (boxH - total) * o.vertical;
  float widest = 0;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const float lineWidth = Width(atlas, cps, lines[l]);
    widest = std::max(widest, lineWidth);
    const float boxW = box.width > 0 ? box.width / unitsPerPixel : lineWidth;
    float pen = (boxW - lineWidth) * o.horizontal;
    const float baseline = top - atlas.ascender() - advanceY * static_cast<float>(l);
    for (std::size_t c = lines[l].begin; c < lines[l].end; ++c) {
      const GlyphAtlas::Glyph& g = atlas.Get(cps[c]);
      if (g.width > 0 && g.height > 0) {
        const float x = pen + static_cast<float>(g.bearingX);
        const float y = baseline + static_cast<float>(g.bearingY - g.height);
        out.glyphs.push_back({{box.x + x * unitsPerPixel, box.y + y * unitsPerPixel,
                               static_cast<float>(g.width) * unitsPerPixel, static_cast<float>(g.height) * unitsPerPixel},
                              g.uv});
      }
      pen += g.advance;
    }
  }
  out.size = {widest * unitsPerPixel, total * unitsPerPixel};
}

}  // namespace engine

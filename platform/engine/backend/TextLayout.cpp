#include "engine/backend/TextLayout.h"

#include <algorithm>
#include <string>

#include "engine/backend/GlyphAtlas.h"

namespace engine {
namespace {
float Width(GlyphAtlas& atlas, const std::u32string& line) {
  // Trailing spaces do not count for alignment.
  std::size_t end = line.size();
  while (end > 0 && line[end - 1] == U' ') --end;
  float w = 0;
  for (std::size_t i = 0; i < end; ++i) w += atlas.Get(line[i]).advance;
  return w;
}

std::vector<std::u32string> BreakLines(GlyphAtlas& atlas, std::string_view text, float maxWidth) {
  std::vector<std::u32string> lines;
  std::u32string line;
  float width = 0;
  std::size_t lastSpace = std::u32string::npos;
  std::size_t i = 0;
  while (i < text.size()) {
    const char32_t cp = NextCodepoint(text, i);
    if (cp == U'\r') continue;
    if (cp == U'\n') {
      lines.push_back(std::move(line));
      line.clear();
      width = 0;
      lastSpace = std::u32string::npos;
      continue;
    }
    const float advance = atlas.Get(cp).advance;
    if (maxWidth > 0 && cp != U' ' && !line.empty() && width + advance > maxWidth) {
      std::u32string rest;
      if (lastSpace != std::u32string::npos) {
        rest = line.substr(lastSpace + 1);
        line.resize(lastSpace);
      }
      lines.push_back(std::move(line));
      line = std::move(rest);
      width = 0;
      for (char32_t c : line) width += atlas.Get(c).advance;
      lastSpace = std::u32string::npos;
    }
    if (cp == U' ') lastSpace = line.size();
    line.push_back(cp);
    width += advance;
  }
  lines.push_back(std::move(line));
  return lines;
}
}  // namespace

TextLayout LayoutText(GlyphAtlas& atlas, std::string_view text, Rect box, const TextLayoutOptions& o,
                      float unitsPerPixel) {
  TextLayout out;
  if (unitsPerPixel <= 0) return out;
  const float maxWidth = o.wrap && box.width > 0 ? box.width / unitsPerPixel : 0;
  std::vector<std::u32string> lines = BreakLines(atlas, text, maxWidth);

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
    const float lineWidth = Width(atlas, lines[l]);
    widest = std::max(widest, lineWidth);
    const float boxW = box.width > 0 ? box.width / unitsPerPixel : lineWidth;
    float pen = (boxW - lineWidth) * o.horizontal;
    const float baseline = top - atlas.ascender() - advanceY * static_cast<float>(l);
    for (char32_t cp : lines[l]) {
      const GlyphAtlas::Glyph& g = atlas.Get(cp);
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
  return out;
}

}  // namespace engine

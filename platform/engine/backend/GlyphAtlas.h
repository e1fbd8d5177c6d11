#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Font;

// The glyphs of one font at one pixel size, rasterised by FreeType into one
// single-channel atlas on first use. Also the source of line metrics for text
// layout. Atlases live in the font's rendererData slot.
class GlyphAtlas {
 public:
  struct Glyph {
    float advance = 0;         // pixels
    int width = 0, height = 0;  // bitmap pixels
    int bearingX = 0, bearingY = 0;
    Rect uv;  // in the atlas, 0..1: (x, v of the bottom edge, width, minus the height)
  };

  // The atlas of that font and size (sizes are clamped to 1..512); null when the
  // font's bytes are not a font FreeType reads (logged once).
  static GlyphAtlas* For(Font& font, int pixelSize);

  ~GlyphAtlas();
  const Glyph& Get(char32_t codepoint);
  float ascender() const { return ascender_; }
  float descender() const { return descender_; }  // negative: below the baseline
  float lineHeight() const { return lineHeight_; }
  int pixelSize() const { return pixelSize_; }
  // Changes when the atlas grows: the texture coordinates of its glyphs move then.
  int generation() const { return generation_; }

  // Renderer: the atlas pixels (rows from the top down) and whether they
  // changed since the last MarkUploaded.
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  int atlasWidth() const { return width_; }
  int atlasHeight() const { return height_; }
  bool dirty() const { return dirty_; }
  void MarkUploaded() { dirty_ = false; }
  // The renderer's texture of this atlas.
  std::shared_ptr<void> gpu;

 private:
  struct Face;
  GlyphAtlas(std::shared_ptr<Face> face, int pixelSize);
  bool Place(int w, int h, int& x, int& y);

  std::shared_ptr<Face> face_;
  int pixelSize_;
  float ascender_ = 0, descender_ = 0, lineHeight_ = 0;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::vector<std::uint8_t> pixels_;
  int width_ = 512, height_ = 512;
  int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
  bool dirty_ = true;
  bool full_ = false;
  int generation_ = 0;
  friend struct FontCache;
};

// Next code point of UTF-8 text (U+FFFD for a bad sequence); advances i.
char32_t NextCodepoint(std::string_view text, std::size_t& i);

}  // namespace engine

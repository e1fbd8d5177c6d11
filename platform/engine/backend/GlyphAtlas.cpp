/*
 * Rasterises glyphs with FreeType on demand and packs them into a growing single-channel image,
 * one atlas per font and pixel size. For finds or builds the atlas in a cache held by the font;
 * Get returns a glyph, loading it on first use and asking Place for a free spot. The sizes of a
 * font share one FreeType face, so its size must be set again before each load. NextCodepoint
 * stands apart: it splits UTF-8 text into code points.
 */
#include "engine/backend/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/Debug.h"
#include "engine/Font.h"

namespace engine {

struct GlyphAtlas::Face {
  FT_Face face = nullptr;
  std::shared_ptr<const std::vector<std::uint8_t>> bytes;  // FreeType reads from them
  ~Face() {
    if (face) FT_Done_Face(face);
  }
};

namespace {
FT_Library Library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) Debug::LogError("FreeType does not start");
    return l;
  }();
  return lib;
}
}  // namespace

// What Font::rendererData holds: the face and its atlases by size.
struct FontCache {
  std::shared_ptr<GlyphAtlas::Face> face;
  // Remembered so that a bad font is tried and logged once, not at each call.
  bool failed = false;
  std::map<int, std::unique_ptr<GlyphAtlas>> atlases;
};

GlyphAtlas* GlyphAtlas::For(Font& font, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  auto* cache = static_cast<FontCache*>(font.rendererData.get());
  if (!cache) {
    auto fresh = std::make_shared<FontCache>();
    cache = fresh.get();
    font.rendererData = fresh;
    FT_Library lib = Library();
    auto face = std::make_shared<Face>();
    face->bytes = font.data;
    if (!lib || !font.data || font.data->empty() ||
        FT_New_Memory_Face(lib, font.data->data(), static_cast<FT_Long>(font.data->size()), 0, &face->face) != 0) {
      Debug::LogError("The font '" + font.name() + "' cannot be read");
      cache->failed = true;
    } else {
      cache->face = std::move(face);
    }
  }
  if (cache->failed) return nullptr;
  auto& slot = cache->atlases[pixelSize];
  if (!slot) slot.reset(new GlyphAtlas(cache->face, pixelSize));
  return slot.get();
}

GlyphAtlas::GlyphAtlas(std::shared_ptr<Face> face, int pixelSize) : face_(std::move(face)), pixelSize_(pixelSize) {
  FT_Set_Pixel_Sizes(face_->face, 0, static_cast<FT_UInt>(pixelSize));
  // FreeType gives these metrics in 1/64 pixel: an ascender of 1216 is 19 pixels.
  const FT_Size_Metrics& m = face_->face->size->metrics;
  ascender_ = static_cast<float>(m.ascender) / 64.0f;
  descender_ = static_cast<float>(m.descender) / 64.0f;
  lineHeight_ = static_cast<float>(m.height) / 64.0f;
  if (pixelSize > 64) width_ = height_ = 1024;
  pixels_.assign(static_cast<std::size_t>(width_) * height_, 0);
}

GlyphAtlas::~GlyphAtlas() = default;

// Fills shelves from left to right with one pixel between glyphs. In a 512 wide atlas a 510 pixel
// glyph just fits: 1 + 510 + 1.
bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
  if (w + 2 > width_) return false;
  if (shelfX_ + w + 1 > width_) {
    shelfY_ += shelfH_ + 1;
    shelfX_ = 1;
    shelfH_ = 0;
  }
  while (shelfY_ + h + 1 > height_) {
    if (height_ >= 4096) return false;
    // Rows are stored from the top, so a taller atlas keeps every placed glyph
    // where it is; only the texture coordinates shrink.
    height_ *= 2;
    ++generation_;
    pixels_.resize(static_cast<std::size_t>(width_) * height_, 0);
    for (auto& [cp, g] : glyphs_) {
      g.uv.y /= 2;
      g.uv.height /= 2;
    }
  }
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + 1;
  shelfH_ = std::max(shelfH_, h);
  return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(char32_t cp) {
  if (auto it = glyphs_.find(cp); it != glyphs_.end()) return it->second;
  // The entry goes in before loading, so a glyph that fails stays cached as an empty one and is
  // not tried again.
  Glyph& g = glyphs_[cp];
  FT_Face f = face_->face;
  FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixelSize_));
  if (FT_Load_Char(f, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return g;
  const FT_GlyphSlot slot = f->glyph;
  g.advance = static_cast<float>(slot->advance.x) / 64.0f;
  g.width = static_cast<int>(slot->bitmap.width);
  g.height = static_cast<int>(slot->bitmap.rows);
  g.bearingX = slot->bitmap_left;
  g.bearingY = slot->bitmap_top;
  if (g.width == 0 || g.height == 0) return g;
  int x = 0, y = 0;
  if (!Place(g.width, g.height, x, y)) {
    if (!full_) Debug::LogWarning("A glyph atlas is full; some glyphs are not drawn");
    full_ = true;
    // The advance stays, so the text keeps its spacing around the undrawn glyph.
    g.width = g.height = 0;
    return g;
  }
  for (int r = 0; r < g.height; ++r) {
    // Rows are pitch bytes apart, which may be more than the width, so they are copied one at a
    // time.
    const std::uint8_t* src = slot->bitmap.buffer + static_cast<std::ptrdiff_t>(r) * slot->bitmap.pitch;
    std::memcpy(&pixels_[static_cast<std::size_t>(y + r) * width_ + x], src, static_cast<std::size_t>(g.width));
  }
  // Read after Place, which may have doubled the height.
  const float W = static_cast<float>(width_), H = static_cast<float>(height_);
  // The bitmap's top row is texture row y: the bottom edge takes the larger v.
  g.uv = {x / W, static_cast<float>(y + g.height) / H, g.width / W, -static_cast<float>(g.height) / H};
  dirty_ = true;
  return g;
}

char32_t NextCodepoint(std::string_view s, std::size_t& i) {
  const auto c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  // The mask keeps the lead byte's payload bits. E2 82 AC has extra = 2 and mask 0x0F: 2, then
  // 0x82, then 0x20AC.
  char32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The byte that breaks the sequence is not consumed, so the next call starts with it.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

}  // namespace engine

#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Object.h"

namespace engine {

// A TrueType font file's bytes; the renderer rasterises glyphs from them.
class Font : public Object {
 public:
  std::shared_ptr<const std::vector<std::uint8_t>> data;
  // The renderer's glyph cache for this font.
  std::shared_ptr<void> rendererData;
};

}  // namespace engine

#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

// An error the engine raises to its caller (an unreadable texture, ...).
class EngineException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An RGBA8 image. Pixel (0, 0) is the bottom-left corner. The pixels stay in
// memory for the renderer; GetPixel works only on a texture loaded as readable.
class Texture2D : public Object {
 public:
  enum class FilterMode { Point, Bilinear };

  Texture2D(int width, int height);
  // rgba: width * height * 4 bytes, rows from the bottom up.
  Texture2D(int width, int height, std::vector<std::uint8_t> rgba);

  int width() const { return width_; }
  int height() const { return height_; }
  bool isReadable = true;
  FilterMode filterMode = FilterMode::Bilinear;

  // The pixel's colour; coordinates outside are clamped to the edge.
  // Throws EngineException when the texture is not readable.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  // Fills the whole texture (rows from the bottom up).
  void SetPixels32(std::vector<std::uint8_t> rgba);

  const std::vector<std::uint8_t>& rawData() const { return rgba_; }
  // Bumped at every change, so the renderer knows when to upload again.
  std::uint64_t version() const { return version_; }
  // The renderer's per-texture state (a GPU texture), owned here so it goes with the texture.
  std::shared_ptr<void> rendererData;

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> rgba_;
  std::uint64_t version_ = 1;
};

}  // namespace engine

/*
 * Stores an image as four bytes per pixel and converts to and from float colours. Constructors and
 * setters keep the buffer at width * height * 4 bytes, which the index arithmetic relies on, and
 * each write that takes effect raises the version.
 */
#include "engine/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

Texture2D::Texture2D(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      rgba_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0) {}

Texture2D::Texture2D(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  SetPixels32(std::move(rgba));
}

Color Texture2D::GetPixel(int x, int y) const {
  if (!isReadable) {
    throw EngineException("Texture '" + name() + "' is not readable, the texture memory can not be accessed from scripts");
  }
  if (width_ == 0 || height_ == 0) return Color::clear();
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  // Row first, then column: in a texture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
  return {rgba_[i] / 255.0f, rgba_[i + 1] / 255.0f, rgba_[i + 2] / 255.0f, rgba_[i + 3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Clamped first so the result fits a byte; 0.5 becomes 127.5 and rounds to 128.
  auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
  rgba_[i] = byte(c.r);
  rgba_[i + 1] = byte(c.g);
  rgba_[i + 2] = byte(c.b);
  rgba_[i + 3] = byte(c.a);
  ++version_;
}

void Texture2D::SetPixels32(std::vector<std::uint8_t> rgba) {
  // Short data is padded with zero bytes and long data is cut.
  rgba.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
  rgba_ = std::move(rgba);
  ++version_;
}

}  // namespace engine

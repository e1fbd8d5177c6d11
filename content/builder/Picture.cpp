/*
 * Makes cairo image surfaces, fills them from picture files and scales them to a requested size.
 * NewSurface wraps each surface in an owning pointer, so no caller here frees one by hand.
 * LoadPictureCovering keeps the proportions and crops, while PaintScaled gives each axis its own
 * factor and so may stretch; Scaled runs PaintScaled on a new surface.
 */
#include "builder/Picture.h"

#include <stb_image.h>

#include <algorithm>
#include <cstdint>

#include "builder/Jobs.h"

namespace content {

Surface NewSurface(int width, int height, cairo_format_t format) {
  return Surface(cairo_image_surface_create(format, width, height));
}

Surface LoadPictureCovering(const std::string& path, int width, int height, double focusX, double focusY) {
  int w = 0, h = 0, n = 0;
  stbi_uc* rgba = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!rgba) {
    Fail(path + ": cannot read the picture (" + (stbi_failure_reason() ? stbi_failure_reason() : "?") + ")");
    return nullptr;
  }
  Surface source = NewSurface(w, h);
  cairo_surface_flush(source.get());
  unsigned char* data = cairo_image_surface_get_data(source.get());
  const int stride = cairo_image_surface_get_stride(source.get());
  for (int y = 0; y < h; ++y) {
    // The stride counts bytes and may exceed w * 4, so rows are found through it; the decoded rows
    // are packed tight.
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    const stbi_uc* in = rgba + static_cast<std::ptrdiff_t>(y) * w * 4;
    for (int x = 0; x < w; ++x, in += 4) {
      // Pictures are opaque; cairo keeps premultiplied native-endian ARGB.
      row[x] = 0xff000000u | (std::uint32_t{in[0]} << 16) | (std::uint32_t{in[1]} << 8) | in[2];
    }
  }
  stbi_image_free(rgba);
  cairo_surface_mark_dirty(source.get());

  // The larger ratio makes both sides reach: 400x300 into 200x200 gives 0.5 and 0.667, so 0.667
  // wins and about 67 pixels stick out in width, none in height.
  const double scale = std::max(static_cast<double>(width) / w, static_cast<double>(height) / h);
  const double overX = w * scale - width, overY = h * scale - height;
  Surface out = NewSurface(width, height);
  cairo_t* cr = cairo_create(out.get());
  // Comes before the scale so that the shift counts in target pixels; a focus of 0.5 moves those
  // 67 pixels by 33.
  cairo_translate(cr, -overX * std::clamp(focusX, 0.0, 1.0), -overY * std::clamp(focusY, 0.0, 1.0));
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, source.get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(out.get());
  return out;
}

void PaintScaled(cairo_t* cr, cairo_surface_t* source, int width, int height) {
  cairo_scale(cr, static_cast<double>(width) / cairo_image_surface_get_width(source),
              static_cast<double>(height) / cairo_image_surface_get_height(source));
  cairo_set_source_surface(cr, source, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
  cairo_paint(cr);
}

Surface Scaled(cairo_surface_t* source, int width, int height) {
  Surface out = NewSurface(width, height);
  cairo_t* cr = cairo_create(out.get());
  PaintScaled(cr, source, width, height);
  cairo_destroy(cr);
  cairo_surface_flush(out.get());
  return out;
}

}  // namespace content

#pragma once
#include <cairo.h>

#include <memory>
#include <string>

namespace content {

// An owned cairo image surface.
struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

Surface NewSurface(int width, int height, cairo_format_t format = CAIRO_FORMAT_ARGB32);

// Reads a JPEG or PNG picture and scales it to cover width x height exactly,
// cropping what sticks out; focusX and focusY (0..1) say which part of the
// overhang to keep (0.5: the middle). Null, with a message, when it cannot be read.
Surface LoadPictureCovering(const std::string& path, int width, int height, double focusX, double focusY);

// A smaller copy of the whole surface (high-quality filter).
Surface Scaled(cairo_surface_t* source, int width, int height);
// Paints the whole surface scaled to width x height at the origin (high-quality
// filter); it leaves the context scaled and the surface as its source.
void PaintScaled(cairo_t* cr, cairo_surface_t* source, int width, int height);

}  // namespace content

/*
 * Draws shapes on a cairo context and writes finished surfaces out as PNG. The shape functions
 * only add to the current path, the gradient functions only replace the current source, and the
 * stroke and fill functions consume the path using whatever source is set. The context is
 * therefore the shared state: a caller builds a path, chooses a source, then paints. WritePng
 * stands apart and takes the surface once drawing is done.
 */
#include "builder/ArtKit.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace content {
namespace {
// One decorative edge from (x0, y0) to (x1, y1) with a tab to the left of the
// direction of travel (out > 0), a blank (out < 0), or straight (0).
void DecorEdge(cairo_t* cr, double x0, double y0, double x1, double y1, double out) {
  const double dx = x1 - x0, dy = y1 - y0;
  const double nx = dy, ny = -dx;  // left normal, same length as the edge
  // Maps edge coordinates to the canvas: t runs along the edge from 0 to 1 and n is the height as
  // a fraction of its length. On an edge from (0, 0) to (100, 0) with out = 1, t = 0.5 and n =
  // 0.26 give (50, -26), which is above the edge because y grows downward.
  auto at = [&](double t, double n, double& x, double& y) {
    x = x0 + dx * t + nx * n * out;
    y = y0 + dy * t + ny * n * out;
  };
  if (out == 0) {
    cairo_line_to(cr, x1, y1);
    return;
  }
  // Two mirrored curves make the knob. The neck is open from 0.36 to 0.64, while the control
  // points at 0.28 and 0.72 lie wider than that, so the head bulges past it. Both curves run
  // parallel to the edge where they meet at 0.50, which keeps the top smooth.
  double ax, ay, bx, by, cx, cy;
  at(0.36, 0.0, ax, ay);
  cairo_line_to(cr, ax, ay);
  at(0.40, 0.12, ax, ay), at(0.28, 0.26, bx, by), at(0.50, 0.26, cx, cy);
  cairo_curve_to(cr, ax, ay, bx, by, cx, cy);
  at(0.72, 0.26, ax, ay), at(0.60, 0.12, bx, by), at(0.64, 0.0, cx, cy);
  cairo_curve_to(cr, ax, ay, bx, by, cx, cy);
  cairo_line_to(cr, x1, y1);
}
}  // namespace

void Source(cairo_t* cr, Rgba c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// t is not clamped: 0 gives a, 1 gives b, and values outside that range extrapolate.
Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// Each arc is joined to the previous one by a straight line that cairo adds itself, so the corners
// must stay in this clockwise order. The new sub-path prevents such a line from an earlier current
// point. r should be at most half the shorter side.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
}

namespace {
void UseGradient(cairo_t* cr, cairo_pattern_t* g, std::initializer_list<Stop> stops) {
  for (const Stop& s : stops) {
    cairo_pattern_add_color_stop_rgba(g, s.at, s.colour.r, s.colour.g, s.colour.b, s.colour.a);
  }
  cairo_set_source(cr, g);
  cairo_pattern_destroy(g);  // the context keeps its own reference
}
}  // namespace

void LinearGradient(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops) {
  UseGradient(cr, cairo_pattern_create_linear(x0, y0, x1, y1), stops);
}

void RadialGradient(cairo_t* cr, double x0, double y0, double r0, double x1, double y1, double r1,
                    std::initializer_list<Stop> stops) {
  UseGradient(cr, cairo_pattern_create_radial(x0, y0, r0, x1, y1, r1), stops);
}

void DiagonalGradient(cairo_t* cr, int w, int h, Rgb c0, Rgb c1) { LinearGradient(cr, 0, 0, w, h, {{0, c0}, {1, c1}}); }

void VerticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom) {
  LinearGradient(cr, 0, y0, 0, y1, {{0, top}, {1, bottom}});
}

void Stroke(cairo_t* cr, double width, Rgba line) {
  cairo_set_line_width(cr, width);
  Source(cr, line);
  cairo_stroke(cr);
}

// The fill has to preserve the path, or nothing would be left to stroke. The line is centred on
// the outline, so its inner half covers the fill, and its colour remains the source afterwards.
void FillAndStroke(cairo_t* cr, double width, Rgba line) {
  cairo_fill_preserve(cr);
  Stroke(cr, width, line);
}

void FillAndStroke(cairo_t* cr, Rgba fill, double width, Rgba line) {
  Source(cr, fill);
  FillAndStroke(cr, width, line);
}

void WhitePen(cairo_t* cr, double width) {
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_source_rgb(cr, 1, 1, 1);
}

// The edges run clockwise on screen, so the left side of each one faces out of the body and a
// positive tab always sticks out. Reversing the direction would swap tabs and blanks.
void PiecePath(cairo_t* cr, double x, double y, double s, const double tabs[4]) {
  cairo_move_to(cr, x, y);
  DecorEdge(cr, x, y, x + s, y, tabs[0]);
  DecorEdge(cr, x + s, y, x + s, y + s, tabs[1]);
  DecorEdge(cr, x + s, y + s, x, y + s, tabs[2]);
  DecorEdge(cr, x, y + s, x, y, tabs[3]);
  cairo_close_path(cr);
}

bool WritePng(cairo_surface_t* surface, const std::string& path) {
  // libpng with the Sub filter on every row: stb_image, which the game decodes
  // with, undoes it far faster than the Paeth rows cairo's own writer picks
  // for photographs, for a file about a fifth larger.
  cairo_surface_flush(surface);
  // The row loop below reads four-byte pixels with alpha, so other formats go to cairo's own
  // writer.
  if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
    return cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  }
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<png_byte> row(static_cast<std::size_t>(w) * 4);
  bool ok = png && info;
  // libpng reports errors by jumping back here. The row buffer is created before this point so
  // that a jump does not skip its destructor, and the cleanup below still runs.
  if (ok && setjmp(png_jmpbuf(png))) ok = false;
  if (ok) {
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, 0, PNG_FILTER_SUB);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) {
      const auto* in = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
      for (int x = 0; x < w; ++x) {
        // Cairo keeps premultiplied native-endian ARGB; PNG wants straight RGBA.
        const std::uint32_t c = in[x];
        const unsigned a = c >> 24;
        png_byte* out = &row[static_cast<std::size_t>(x) * 4];
        for (int k = 0; k < 3; ++k) {
          const unsigned v = (c >> (16 - 8 * k)) & 0xff;
          // Undoes the premultiplication, rounding to nearest: v = 64 at a = 128 gives (16320 +
          // 64) / 128 = 128. Zero alpha would divide by zero, so it is written as black, and the
          // cap keeps a channel larger than its alpha within a byte.
          out[k] = static_cast<png_byte>(a ? std::min(255u, (v * 255 + a / 2) / a) : 0);
        }
        out[3] = static_cast<png_byte>(a);
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
  }
  png_destroy_write_struct(&png, &info);
  // The file is closed first, whatever ok holds, and a failed close counts as a failed write
  // because buffered data may not have reached the disk.
  return std::fclose(file) == 0 && ok;
}

}  // namespace content

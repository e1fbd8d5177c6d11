#pragma once
#include <cairo.h>

#include <initializer_list>
#include <string>

namespace content {

constexpr double kPi = 3.14159265358979;

struct Rgb {
  double r, g, b;
};
// A colour with its alpha; an Rgb is opaque.
struct Rgba {
  double r, g, b, a;
  constexpr Rgba(double red, double green, double blue, double alpha = 1) : r(red), g(green), b(blue), a(alpha) {}
  constexpr Rgba(Rgb c, double alpha = 1) : r(c.r), g(c.g), b(c.b), a(alpha) {}
};
// A gradient's colour at a point from 0 to 1 along it.
struct Stop {
  double at;
  Rgba colour;
};

// A small repeatable generator, so the drawn noise is the same at every build.
struct ArtNoise {
  unsigned seed;
  double Next() {
    seed = seed * 1103515245u + 12345u;
    return static_cast<double>((seed >> 8) & 0xffff) / 65535.0;
  }
};

// Small drawing helpers shared by the painters.
void Source(cairo_t* cr, Rgba c);
Rgb Mix(Rgb a, Rgb b, double t);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// A whole circle as a new sub-path.
void Circle(cairo_t* cr, double cx, double cy, double r);
// A gradient from (x0, y0) to (x1, y1) through the stops, as the source.
void LinearGradient(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops);
// A gradient from the circle (x0, y0, r0) out to the circle (x1, y1, r1), as the source.
void RadialGradient(cairo_t* cr, double x0, double y0, double r0, double x1, double y1, double r1,
                    std::initializer_list<Stop> stops);
// A gradient from the top-left corner (c0) to the bottom-right one (c1) as the source.
void DiagonalGradient(cairo_t* cr, int w, int h, Rgb c0, Rgb c1);
// A gradient from top (at y0) to bottom (at y1) as the source.
void VerticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom);
// Strokes the current path width wide in the colour.
void Stroke(cairo_t* cr, double width, Rgba line);
// Fills the current path with the current source, then strokes its outline.
void FillAndStroke(cairo_t* cr, double width, Rgba line);
// The same with a plain fill.
void FillAndStroke(cairo_t* cr, Rgba fill, double width, Rgba line);
// A white pen with round ends and joins, for the tinted line icons.
void WhitePen(cairo_t* cr, double width);
// A jigsaw piece for decoration: square body [x, x + s] x [y, y + s]; tabs top,
// right, bottom, left: 1 out, -1 in, 0 straight.
void PiecePath(cairo_t* cr, double x, double y, double s, const double tabs[4]);

// Writes the surface as a PNG file; false on failure.
bool WritePng(cairo_surface_t* surface, const std::string& path);

}  // namespace content

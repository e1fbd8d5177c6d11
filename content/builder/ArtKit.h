#pragma once
#include <cairo.h>

#include <string>

namespace content {

constexpr double kPi = 3.14159265358979;

// Small drawing helpers shared by the painters.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// A gradient from the top-left corner (c0) to the bottom-right one (c1) as the source.
void DiagonalGradient(cairo_t* cr, int w, int h, const double c0[3], const double c1[3]);
// A jigsaw piece for decoration: square body [x, x + s] x [y, y + s]; tabs top,
// right, bottom, left: 1 out, -1 in, 0 straight.
void PiecePath(cairo_t* cr, double x, double y, double s, const double tabs[4]);

// Writes the surface as a PNG file; false on failure.
bool WritePng(cairo_surface_t* surface, const std::string& path);

}  // namespace content

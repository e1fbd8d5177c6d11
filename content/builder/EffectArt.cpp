// The timed effects' pictures: a four-pointed spark, a soft ring and a round
// glow. All are drawn white with soft edges, so each image tints them with its
// colour and fades them with its alpha.
#include <cmath>
#include <initializer_list>
#include <utility>

#include "builder/ArtKit.h"
#include "builder/Registry.h"

namespace content {
namespace {

// A radial fade of white from the centre outwards through (radius fraction, alpha) stops.
void RadialWhite(cairo_t* cr, double cx, double cy, double radius, std::initializer_list<std::pair<double, double>> stops) {
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
  for (const auto& [at, alpha] : stops) cairo_pattern_add_color_stop_rgba(g, at, 1, 1, 1, alpha);
  cairo_set_source(cr, g);
  cairo_pattern_destroy(g);
}

// A soft halo with a four-pointed star over it; its points curve inwards like a glint.
void Spark(cairo_t* cr, int w, int h, const Json&) {
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0;
  RadialWhite(cr, cx, cy, r * 0.55, {{0, 0.55}, {0.4, 0.25}, {1, 0}});
  cairo_paint(cr);
  const double inner = r * 0.16;
  cairo_move_to(cr, cx, cy - r);
  for (int i = 0; i < 4; ++i) {
    const double a = -kPi / 2 + i * kPi / 2;  // this point
    const double b = a + kPi / 2;             // the next point
    const double mid = (a + b) / 2;
    cairo_curve_to(cr, cx + std::cos(a) * r * 0.25, cy + std::sin(a) * r * 0.25, cx + std::cos(mid) * inner,
                   cy + std::sin(mid) * inner, cx + std::cos(mid) * inner * 0.9, cy + std::sin(mid) * inner * 0.9);
    cairo_curve_to(cr, cx + std::cos(mid) * inner, cy + std::sin(mid) * inner, cx + std::cos(b) * r * 0.25,
                   cy + std::sin(b) * r * 0.25, cx + std::cos(b) * r, cy + std::sin(b) * r);
  }
  cairo_close_path(cr);
  RadialWhite(cr, cx, cy, r, {{0, 1}, {0.35, 0.95}, {1, 0.35}});
  cairo_fill(cr);
  // A bright core.
  RadialWhite(cr, cx, cy, r * 0.18, {{0, 1}, {1, 0}});
  cairo_paint(cr);
}

// A thin bright band with soft inner and outer edges and a faint fill inside.
void Ring(cairo_t* cr, int w, int h, const Json&) {
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0;
  RadialWhite(cr, cx, cy, r, {{0, 0}, {0.55, 0.06}, {0.76, 0.25}, {0.86, 1}, {0.9, 0.85}, {0.97, 0.15}, {1, 0}});
  cairo_paint(cr);
}

// A round glow falling off smoothly to nothing at the edge.
void Glow(cairo_t* cr, int w, int h, const Json&) {
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0;
  // Stops along exp(-4 t^2), so the edge is invisible and the centre not a hard disc.
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  for (int i = 0; i <= 16; ++i) {
    const double t = i / 16.0;
    const double alpha = std::exp(-4.0 * t * t) * (1 - t * t);
    cairo_pattern_add_color_stop_rgba(g, t, 1, 1, 1, alpha);
  }
  cairo_set_source(cr, g);
  cairo_pattern_destroy(g);
  cairo_paint(cr);
}

}  // namespace

PUZZLE_ART("effectSpark", Spark);
PUZZLE_ART("effectRing", Ring);
PUZZLE_ART("effectGlow", Glow);

}  // namespace content

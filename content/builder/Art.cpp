// The shared UI pieces: panel, button, the transition's emblem, the menu's background.
#include <cmath>

#include "builder/ArtKit.h"
#include "builder/Registry.h"

namespace content {
namespace {

// White, so images tint it with their colour; a soft inner edge for depth.
void Panel(cairo_t* cr, int w, int h, const Json&) {
  const double r = std::min(w, h) * 0.08;
  RoundedRect(cr, 2, 2, w - 4, h - 4, r);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 4);
  cairo_set_source_rgba(cr, 0.82, 0.84, 0.88, 1);
  cairo_stroke(cr);
}

void Button(cairo_t* cr, int w, int h, const Json&) {
  RoundedRect(cr, 2, 2, w - 4, h - 4, h * 0.45);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.86, 0.86, 0.86, 1);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// A single jigsaw piece, used as the transition's emblem.
void Emblem(cairo_t* cr, int w, int h, const Json&) {
  const double s = std::min(w, h) * 0.62;
  const double x = (w - s) / 2, y = (h - s) / 2;
  const double tabs[4] = {1, -1, 1, -1};
  PiecePath(cr, x, y, s, tabs);
  const double light[3] = {0.98, 0.74, 0.30}, dark[3] = {0.93, 0.42, 0.25};
  DiagonalGradient(cr, w, h, light, dark);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, std::max(2.0, s * 0.025));
  cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
  cairo_stroke(cr);
}

// A calm gradient with a loose scatter of faint pieces.
void MenuBackground(cairo_t* cr, int w, int h, const Json&) {
  const double blue[3] = {0.16, 0.27, 0.45}, plum[3] = {0.35, 0.22, 0.42};
  DiagonalGradient(cr, w, h, blue, plum);
  cairo_paint(cr);
  const double s = h / 7.0;
  unsigned seed = 7;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<double>((seed >> 8) & 0xffff) / 65535.0;
  };
  for (int i = 0; i < 26; ++i) {
    const double px = next() * w, py = next() * h, turn = next() * 2 * kPi, size = s * (0.6 + next() * 0.7);
    const double tabs[4] = {next() < 0.5 ? 1.0 : -1.0, next() < 0.5 ? 1.0 : -1.0, next() < 0.5 ? 1.0 : -1.0,
                            next() < 0.5 ? 1.0 : -1.0};
    cairo_save(cr);
    cairo_translate(cr, px, py);
    cairo_rotate(cr, turn);
    PiecePath(cr, -size / 2, -size / 2, size, tabs);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.05 + next() * 0.06);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}
}  // namespace

PUZZLE_ART("panel", Panel);
PUZZLE_ART("button", Button);
PUZZLE_ART("emblem", Emblem);
PUZZLE_ART("menuBackground", MenuBackground);

}  // namespace content

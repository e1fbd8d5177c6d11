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
  FillAndStroke(cr, {1, 1, 1}, 4, {0.82, 0.84, 0.88});
}

void Button(cairo_t* cr, int w, int h, const Json&) {
  RoundedRect(cr, 2, 2, w - 4, h - 4, h * 0.45);
  LinearGradient(cr, 0, 0, 0, h, {{0, {1, 1, 1}}, {1, {0.86, 0.86, 0.86}}});
  cairo_fill(cr);
}

// A single jigsaw piece, used as the transition's emblem.
void Emblem(cairo_t* cr, int w, int h, const Json&) {
  const double s = std::min(w, h) * 0.62;
  const double x = (w - s) / 2, y = (h - s) / 2;
  const double tabs[4] = {1, -1, 1, -1};
  PiecePath(cr, x, y, s, tabs);
  DiagonalGradient(cr, w, h, {0.98, 0.74, 0.30}, {0.93, 0.42, 0.25});
  FillAndStroke(cr, std::max(2.0, s * 0.025), {1, 1, 1, 0.8});
}

// A calm gradient with a loose scatter of faint pieces.
void MenuBackground(cairo_t* cr, int w, int h, const Json&) {
  DiagonalGradient(cr, w, h, {0.16, 0.27, 0.45}, {0.35, 0.22, 0.42});
  cairo_paint(cr);
  const double s = h / 7.0;
  ArtNoise noise{7};
  auto next = [&noise] { return noise.Next(); };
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

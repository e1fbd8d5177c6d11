#include "builder/Art.h"

#include <cairo.h>

#include <cmath>
#include <functional>
#include <map>

namespace content {
namespace {
constexpr double kPi = 3.14159265358979;

// Sets a gradient from the top-left corner (c0) to the bottom-right one (c1) as the source.
void DiagonalGradient(cairo_t* cr, int w, int h, const double c0[3], const double c1[3]) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, h);
  cairo_pattern_add_color_stop_rgb(g, 0, c0[0], c0[1], c0[2]);
  cairo_pattern_add_color_stop_rgb(g, 1, c1[0], c1[1], c1[2]);
  cairo_set_source(cr, g);
  cairo_pattern_destroy(g);  // the context keeps its own reference
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

// One edge of a jigsaw piece from (x0, y0) to (x1, y1), with a tab bulging to the
// left of the direction of travel (out > 0) or a blank (out < 0), or straight (0).
void PieceEdge(cairo_t* cr, double x0, double y0, double x1, double y1, double out) {
  const double dx = x1 - x0, dy = y1 - y0;
  const double nx = dy, ny = -dx;  // left normal, same length as the edge
  auto at = [&](double t, double n, double& x, double& y) {
    x = x0 + dx * t + nx * n * out;
    y = y0 + dy * t + ny * n * out;
  };
  if (out == 0) {
    cairo_line_to(cr, x1, y1);
    return;
  }
  double ax, ay, bx, by, cx, cy;
  at(0.36, 0.0, ax, ay);
  cairo_line_to(cr, ax, ay);
  at(0.40, 0.12, ax, ay), at(0.28, 0.26, bx, by), at(0.50, 0.26, cx, cy);
  cairo_curve_to(cr, ax, ay, bx, by, cx, cy);
  at(0.72, 0.26, ax, ay), at(0.60, 0.12, bx, by), at(0.64, 0.0, cx, cy);
  cairo_curve_to(cr, ax, ay, bx, by, cx, cy);
  cairo_line_to(cr, x1, y1);
}

// A piece whose square body spans [x, x + s] x [y, y + s]; tabs: top, right, bottom, left.
void PiecePath(cairo_t* cr, double x, double y, double s, const double tabs[4]) {
  cairo_move_to(cr, x, y);
  PieceEdge(cr, x, y, x + s, y, tabs[0]);
  PieceEdge(cr, x + s, y, x + s, y + s, tabs[1]);
  PieceEdge(cr, x + s, y + s, x, y + s, tabs[2]);
  PieceEdge(cr, x, y + s, x, y, tabs[3]);
  cairo_close_path(cr);
}

// White, so images tint it with their colour; a soft inner edge for depth.
void Panel(cairo_t* cr, int w, int h) {
  const double r = std::min(w, h) * 0.08;
  RoundedRect(cr, 2, 2, w - 4, h - 4, r);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 4);
  cairo_set_source_rgba(cr, 0.82, 0.84, 0.88, 1);
  cairo_stroke(cr);
}

void Button(cairo_t* cr, int w, int h) {
  RoundedRect(cr, 2, 2, w - 4, h - 4, h * 0.45);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.86, 0.86, 0.86, 1);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// A single jigsaw piece, used as the transition's emblem.
void Emblem(cairo_t* cr, int w, int h) {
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
void MenuBackground(cairo_t* cr, int w, int h) {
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

bool DrawArt(const std::string& generator, int width, int height, const std::string& path) {
  static const std::map<std::string, std::function<void(cairo_t*, int, int)>> painters = {
      {"panel", Panel},
      {"button", Button},
      {"emblem", Emblem},
      {"menuBackground", MenuBackground},
  };
  auto it = painters.find(generator);
  if (it == painters.end() || width <= 0 || height <= 0) return false;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  it->second(cr, width, height);
  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace content

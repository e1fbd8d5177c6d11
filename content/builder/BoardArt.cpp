// The board's art: the table it stands on, the frame around the picture, the
// designers' picture guide, the top bar's buttons, badges and icons, and the
// information panel. Shapes that images tint (buttons, badges, icons) are white.
#include <algorithm>
#include <cmath>

#include "builder/ArtKit.h"
#include "builder/Registry.h"

namespace content {
namespace {

// Deep blue-green felt, lighter at the middle, with a fine grain.
void BoardBackground(cairo_t* cr, int w, int h, const Json&) {
  RadialGradient(cr, w * 0.5, h * 0.45, 0, w * 0.5, h * 0.5, std::hypot(w, h) * 0.6,
                 {{0, {0.17, 0.31, 0.33}}, {0.6, {0.12, 0.23, 0.26}}, {1, {0.06, 0.12, 0.15}}});
  cairo_paint(cr);
  ArtNoise n{11};
  for (int i = 0; i < w * h / 60; ++i) {
    const double x = n.Next() * w, y = n.Next() * h, light = n.Next();
    Source(cr, {light, light, light, 0.035});
    cairo_rectangle(cr, x, y, 1.5, 1.5);
    cairo_fill(cr);
  }
}

// A wooden frame params.border units wide around the picture area, with a
// dark backing inside that shows where the pieces go.
void BoardFrame(cairo_t* cr, int w, int h, const Json& params) {
  const double b = params.value("border", 80.0);
  const double r = b * 0.5;
  // The drop shadow of the whole frame on the table.
  for (int i = 8; i > 0; --i) {
    RoundedRect(cr, b * 0.1 - i, b * 0.16 - i * 0.4, w - b * 0.2 + 2 * i, h - b * 0.2 + 2 * i, r + i);
    Source(cr, {0, 0, 0, 0.035});
    cairo_fill(cr);
  }
  RoundedRect(cr, b * 0.1, b * 0.1, w - b * 0.2, h - b * 0.2, r);
  LinearGradient(cr, 0, 0, w, h, {{0, {0.80, 0.62, 0.40}}, {0.5, {0.70, 0.51, 0.31}}, {1, {0.55, 0.38, 0.22}}});
  cairo_fill(cr);
  // Grain: long faint strokes along the frame.
  ArtNoise n{5};
  cairo_set_line_width(cr, 2);
  for (int i = 0; i < 260; ++i) {
    const double y = n.Next() * h, x = n.Next() * w, len = 200 + n.Next() * 700, shade = n.Next();
    Source(cr, {0.3 * shade, 0.18 * shade, 0.08 * shade, 0.10});
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + len * 0.3, y + 3, x + len * 0.6, y - 3, x + len, y + 1);
    cairo_stroke(cr);
  }
  // Bevel: light along the top and left edges, dark along the bottom and right.
  cairo_set_line_width(cr, 6);
  RoundedRect(cr, b * 0.1 + 3, b * 0.1 + 3, w - b * 0.2 - 6, h - b * 0.2 - 6, r - 3);
  LinearGradient(cr, 0, 0, 0, h, {{0, {1, 0.95, 0.85, 0.55}}, {1, {0.2, 0.1, 0.05, 0.45}}});
  cairo_stroke(cr);
  // The recess: a dark backing with an inner shadow along its top and left.
  const double ix = b, iy = b, iw = w - 2 * b, ih = h - 2 * b;
  cairo_rectangle(cr, ix - 6, iy - 6, iw + 12, ih + 12);
  Source(cr, {0.30, 0.20, 0.12});
  cairo_fill(cr);
  cairo_rectangle(cr, ix, iy, iw, ih);
  LinearGradient(cr, ix, iy, ix + iw, iy + ih, {{0, {0.20, 0.19, 0.18}}, {1, {0.14, 0.13, 0.13}}});
  cairo_fill(cr);
  for (int i = 0; i < 14; ++i) {
    cairo_rectangle(cr, ix, iy + i, iw, 1);
    cairo_rectangle(cr, ix + i, iy, 1, ih);
    Source(cr, {0, 0, 0, 0.30 * (1 - i / 14.0)});
    cairo_fill(cr);
  }
}

// The picture area's outline and corner marks, for designers looking at the prefab.
void BoardPictureGuide(cairo_t* cr, int w, int h, const Json&) {
  const double dash[2] = {24, 16};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_rectangle(cr, 2, 2, w - 4, h - 4);
  Stroke(cr, 4, {1, 0, 1, 0.8});
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_move_to(cr, w / 2.0 - 40, h / 2.0);
  cairo_line_to(cr, w / 2.0 + 40, h / 2.0);
  cairo_move_to(cr, w / 2.0, h / 2.0 - 40);
  cairo_line_to(cr, w / 2.0, h / 2.0 + 40);
  cairo_stroke(cr);
}

// A round button face, lit from above.
void BoardRoundButton(cairo_t* cr, int w, int h, const Json&) {
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 8;
  Circle(cr, cx, cy + 5, r);
  Source(cr, {0, 0, 0, 0.30});
  cairo_fill(cr);
  Circle(cr, cx, cy, r);
  VerticalGradient(cr, cy - r, cy + r, {1, 1, 1}, {0.80, 0.80, 0.80});
  FillAndStroke(cr, 3, {1, 1, 1, 0.9});
}

// A pill for the counter and the clock.
void BoardBadge(cairo_t* cr, int w, int h, const Json&) {
  RoundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2.0);
  FillAndStroke(cr, {1, 1, 1}, 3, {0.75, 0.75, 0.75});
}

// The information panel: a card with a thin inner rule.
void BoardInfoPanel(cairo_t* cr, int w, int h, const Json&) {
  const double r = std::min(w, h) * 0.22;
  RoundedRect(cr, 3, 3, w - 6, h - 6, r);
  VerticalGradient(cr, 0, h, {1, 1, 1}, {0.93, 0.93, 0.93});
  cairo_fill(cr);
  RoundedRect(cr, 16, 16, w - 32, h - 32, r - 13);
  Stroke(cr, 3, {0.80, 0.76, 0.68});
}

void IconBack(cairo_t* cr, int w, int h, const Json&) {
  const double s = std::min(w, h);
  WhitePen(cr, s * 0.12);
  cairo_move_to(cr, s * 0.78, s * 0.5);
  cairo_line_to(cr, s * 0.24, s * 0.5);
  cairo_move_to(cr, s * 0.48, s * 0.24);
  cairo_line_to(cr, s * 0.22, s * 0.5);
  cairo_line_to(cr, s * 0.48, s * 0.76);
  cairo_stroke(cr);
}

void IconSettings(cairo_t* cr, int w, int h, const Json&) {
  const double s = std::min(w, h), cx = w / 2.0, cy = h / 2.0;
  const int teeth = 8;
  const double outer = s * 0.44, inner = s * 0.33;
  for (int i = 0; i < teeth * 4; ++i) {
    const double a = 2 * kPi * i / (teeth * 4);
    const double r = (i % 4 == 0 || i % 4 == 1) ? outer : inner;
    const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
    if (i == 0) {
      cairo_move_to(cr, x, y);
    } else {
      cairo_line_to(cr, x, y);
    }
  }
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, cx, cy, s * 0.14, 2 * kPi, 0);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  Source(cr, {1, 1, 1});
  cairo_fill(cr);
}

void IconPieces(cairo_t* cr, int w, int h, const Json&) {
  const double s = std::min(w, h) * 0.6;
  const double tabs[4] = {1, -1, 0, 1};
  PiecePath(cr, (w - s) / 2 + s * 0.06, (h - s) / 2 + s * 0.12, s * 0.86, tabs);
  Source(cr, {1, 1, 1});
  cairo_fill(cr);
}

void IconClock(cairo_t* cr, int w, int h, const Json&) {
  const double s = std::min(w, h), cx = w / 2.0, cy = h / 2.0;
  Circle(cr, cx, cy, s * 0.38);
  Stroke(cr, s * 0.09, {1, 1, 1});
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx, cy - s * 0.24);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx + s * 0.17, cy + s * 0.08);
  cairo_stroke(cr);
}

// The top bar's and the panel's pieces in one sheet, so that they are drawn
// together. The rectangles (x, y, width, height from the top-left corner) are
// those that the sheet's entry in package.json lists.
void BoardUi(cairo_t* cr, int, int, const Json& params) {
  const struct {
    void (*paint)(cairo_t*, int, int, const Json&);
    int x, y, w, h;
  } parts[] = {{BoardInfoPanel, 0, 0, 1800, 330},  {BoardBadge, 0, 340, 520, 150},     {BoardRoundButton, 530, 340, 180, 180},
               {IconBack, 720, 340, 96, 96},        {IconSettings, 826, 340, 96, 96}, {IconPieces, 932, 340, 96, 96},
               {IconClock, 1038, 340, 96, 96}};
  for (const auto& p : parts) {
    cairo_save(cr);
    cairo_rectangle(cr, p.x, p.y, p.w, p.h);
    cairo_clip(cr);
    cairo_translate(cr, p.x, p.y);
    p.paint(cr, p.w, p.h, params);
    cairo_restore(cr);
  }
}

}  // namespace

PUZZLE_ART("boardUi", BoardUi);
PUZZLE_ART("boardBackground", BoardBackground);
PUZZLE_ART("boardFrame", BoardFrame);
PUZZLE_ART("boardPictureGuide", BoardPictureGuide);

}  // namespace content

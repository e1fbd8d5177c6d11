// The art of the main menu, the level select and the settings panel: the
// fourteen decorative art items of the menu, the level slot's parts, the icons
// and the slider and toggle pieces.
#include <algorithm>
#include <cmath>
#include <string>

#include "builder/ArtKit.h"
#include "builder/Registry.h"

namespace content {
namespace {

// A light from the upper left: bright inside, the base colour at the rim.
void RadialShade(cairo_t* cr, double cx, double cy, double r, Rgb light, Rgb base) {
  // The gradient starts from a small circle set off to the upper left. For r = 100 around the
  // origin, that is radius 10 at (-35, -40), spreading to radius 105, a little past the body so
  // the rim stays just short of the full base colour.
  RadialGradient(cr, cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r * 1.05, {{0, light}, {1, base}});
}

// Fills the current path with the source, then outlines it in a darker ink.
void FillAndInk(cairo_t* cr, Rgb ink, double width) {
  // Round joins keep the ink from growing long spikes at sharp corners, such as a star's points.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  FillAndStroke(cr, width, ink);
}

// A soft, faint shadow under a shape drawn by path(), offset downwards. It stays
// well below the hit test's alpha, so clicks on it fall through.
template <class Path>
void SoftShadow(cairo_t* cr, double dy, Path path) {
  // Three passes with strokes 21, 14 and 7 wide, each at 6 % and each filled as well. The layers
  // add up inwards, which makes the soft edge; the widest stroke reaches 10.5 pixels past the
  // shape.
  for (int i = 3; i >= 1; --i) {
    cairo_save(cr);
    cairo_translate(cr, 0, dy);
    // Called again in each pass, because the fill uses the path up. It must build the path on this
    // same context, under the shift, and leave nothing the caller still needs. The caller's fill
    // rule applies here too.
    path();
    cairo_set_line_width(cr, i * 7.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Source(cr, {0.03, 0.02, 0.08, 0.06});
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

// Adds the outline only; the caller fills it. The corners alternate between the two radii, and the
// angle starts at turn minus a quarter circle, so with turn 0 the first point is straight up. Five
// points give ten corners, 36 degrees apart.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
  for (int i = 0; i < points * 2; ++i) {
    const double a = turn - kPi / 2 + i * kPi / points;
    const double r = i % 2 == 0 ? outer : inner;
    if (i == 0) {
      cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    } else {
      cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
  }
  cairo_close_path(cr);
}

// A white gleam on the upper left of a round body.
void Gleam(cairo_t* cr, double cx, double cy, double r, double a = 0.55) {
  cairo_save(cr);
  cairo_translate(cr, cx - r * 0.42, cy - r * 0.45);
  // The order matters: the squeeze works along the tilted axes, which gives a slanted oval. For r
  // = 100 it is 22 by 12.1 in half sizes, centred 42 left and 45 above the body's centre.
  cairo_rotate(cr, -0.6);
  cairo_scale(cr, 1, 0.55);
  Circle(cr, 0, 0, r * 0.22);
  // Undone before the fill; the path keeps its shape, as cairo transforms points when they are
  // added.
  cairo_restore(cr);
  Source(cr, {1, 1, 1, a});
  cairo_fill(cr);
}

// ---- The fourteen art items -------------------------------------------------

void Sun(cairo_t* cr, int w, int h) {
  // The disc takes 0.27 of the shorter side as its radius, so the rays, which reach up to 0.48,
  // stay within the picture.
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) * 0.27;
  const Rgb ray{1.0, 0.72, 0.18}, rayTip{1.0, 0.55, 0.12}, ink{0.80, 0.40, 0.08};
  for (int i = 0; i < 12; ++i) {
    // Twelve rays, 30 degrees apart, long and short in turn. All go into one path, so the gradient
    // and the ink below are applied to them once.
    const double a = i * kPi / 6, long_ = i % 2 == 0 ? std::min(w, h) * 0.48 : std::min(w, h) * 0.40;
    cairo_move_to(cr, cx + r * 1.05 * std::cos(a - 0.2), cy + r * 1.05 * std::sin(a - 0.2));
    cairo_line_to(cr, cx + long_ * std::cos(a), cy + long_ * std::sin(a));
    cairo_line_to(cr, cx + r * 1.05 * std::cos(a + 0.2), cy + r * 1.05 * std::sin(a + 0.2));
    cairo_close_path(cr);
  }
  RadialGradient(cr, cx, cy, r, cx, cy, std::min(w, h) * 0.48, {{0, ray}, {1, rayTip}});
  FillAndInk(cr, ink, 4);
  // The disc comes after the rays and covers the inner side of their ink.
  Circle(cr, cx, cy, r);
  RadialShade(cr, cx, cy, r, {1.0, 0.96, 0.62}, {1.0, 0.70, 0.16});
  FillAndInk(cr, ink, 5);
  // A calm smile.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  Source(cr, ink);
  cairo_set_line_width(cr, 7);
  // With y pointing down, the angles from 45 to 135 degrees run through the bottom of the circle,
  // so the arc curves like a smile.
  cairo_arc(cr, cx, cy + r * 0.05, r * 0.5, 0.25 * kPi, 0.75 * kPi);
  cairo_stroke(cr);
  Circle(cr, cx - r * 0.35, cy - r * 0.2, r * 0.08);
  Circle(cr, cx + r * 0.35, cy - r * 0.2, r * 0.08);
  cairo_fill(cr);
  Source(cr, {1.0, 0.45, 0.35, 0.45});
  Circle(cr, cx - r * 0.58, cy + r * 0.18, r * 0.13);
  Circle(cr, cx + r * 0.58, cy + r * 0.18, r * 0.13);
  cairo_fill(cr);
}

// The cloud's puffs as separate circles over a flat base: filled, they make one shape.
void CloudPath(cairo_t* cr, int w, int h) {
  // Sizes are in tenths of the width, so the puffs stay round at any height. The bar at the base
  // runs from 1.05 to 9.25 units, exactly the outer edges of the first and last puff (2.3 - 1.25
  // and 8.0 + 1.25).
  const double u = w / 10.0, base = h * 0.80;
  cairo_new_path(cr);
  Circle(cr, u * 2.3, base - u * 1.0, u * 1.25);
  Circle(cr, u * 4.0, base - u * 1.9, u * 1.6);
  Circle(cr, u * 6.2, base - u * 2.1, u * 1.85);
  Circle(cr, u * 8.0, base - u * 1.05, u * 1.25);
  RoundedRect(cr, u * 1.05, base - u * 1.6, u * 8.2, u * 1.6, u * 0.8);
}

void Cloud(cairo_t* cr, int w, int h) {
  SoftShadow(cr, 10, [&] { CloudPath(cr, w, h); });
  // The outline is the whole shape's stroke under its fill, so no seam shows inside.
  CloudPath(cr, w, h);
  // The fill that follows hides the inner half of this stroke, so about 4 of its 8 pixels show as
  // the outline.
  Stroke(cr, 8, {0.62, 0.72, 0.86});
  CloudPath(cr, w, h);
  VerticalGradient(cr, h * 0.1, h * 0.8, {1, 1, 1}, {0.80, 0.87, 0.96});
  cairo_fill(cr);
}

void Balloon(cairo_t* cr, int w, int h) {
  // The envelope ends at 0.03 + 0.62 + 0.06 = 0.71 of the height and the basket starts at 0.80;
  // the ropes bridge the gap. Moving one part means checking the others.
  const double cx = w / 2.0, top = h * 0.03, rw = w * 0.46, body = h * 0.62;
  // Kept as a function because the outline is needed twice: the clip uses it up, and the ink is
  // stroked later, after the stripes.
  auto envelope = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, top + body + h * 0.06);
    cairo_curve_to(cr, cx - rw * 0.5, top + body * 0.95, cx - rw * 1.05, top + body * 0.72, cx - rw, top + body * 0.42);
    cairo_curve_to(cr, cx - rw * 0.98, top + body * 0.05, cx - rw * 0.3, top, cx, top);
    cairo_curve_to(cr, cx + rw * 0.3, top, cx + rw * 0.98, top + body * 0.05, cx + rw, top + body * 0.42);
    cairo_curve_to(cr, cx + rw * 1.05, top + body * 0.72, cx + rw * 0.5, top + body * 0.95, cx, top + body + h * 0.06);
    cairo_close_path(cr);
  };
  // Stripes clipped to the envelope.
  const Rgb stripes[2] = {{0.92, 0.26, 0.30}, {1.0, 0.82, 0.30}};
  // The clip must end before the outline is drawn, or the outer half of the ink would be cut off.
  cairo_save(cr);
  envelope();
  cairo_clip(cr);
  // Seven stripes, an odd number, so both outer ones are red. They all meet above and below the
  // envelope, beyond the clip, and so still have some width where the envelope ends.
  for (int i = 0; i < 7; ++i) {
    const double x0 = cx - rw + i * 2 * rw / 7;
    cairo_move_to(cr, cx, top - h);
    cairo_curve_to(cr, x0, top, x0, top + body * 0.7, cx, top + body + h * 0.1);
    cairo_curve_to(cr, x0 + 2 * rw / 7, top + body * 0.7, x0 + 2 * rw / 7, top, cx, top - h);
    Source(cr, stripes[i % 2]);
    cairo_fill(cr);
  }
  LinearGradient(cr, cx - rw, 0, cx + rw, 0, {{0, {1, 1, 1, 0.25}}, {0.45, {1, 1, 1, 0}}, {1, {0.2, 0, 0.1, 0.3}}});
  // Paints the whole clipped area: a light tint on the left, none near the middle, a dark one on
  // the right.
  cairo_paint(cr);
  cairo_restore(cr);
  envelope();
  Stroke(cr, 5, {0.55, 0.12, 0.16});
  // Ropes and basket.
  const double bTop = h * 0.80, bw = w * 0.24;
  cairo_set_line_width(cr, 4);
  Source(cr, {0.35, 0.24, 0.16});
  cairo_move_to(cr, cx - w * 0.13, top + body + h * 0.03);
  cairo_line_to(cr, cx - bw / 2 + 4, bTop);
  cairo_move_to(cr, cx + w * 0.13, top + body + h * 0.03);
  cairo_line_to(cr, cx + bw / 2 - 4, bTop);
  cairo_stroke(cr);
  // Drawn after the ropes, so the rim covers their lower ends.
  RoundedRect(cr, cx - bw / 2, bTop, bw, h * 0.16, 10);
  VerticalGradient(cr, bTop, bTop + h * 0.16, {0.78, 0.55, 0.32}, {0.52, 0.34, 0.18});
  FillAndInk(cr, {0.35, 0.22, 0.12}, 4);
  cairo_set_line_width(cr, 2.5);
  Source(cr, {0.40, 0.26, 0.14, 0.8});
  // Three lines at quarters of the basket's height (0.04, 0.08 and 0.12 of 0.16), kept 6 pixels
  // clear of its sides.
  for (int i = 1; i < 4; ++i) {
    cairo_move_to(cr, cx - bw / 2 + 6, bTop + i * h * 0.04);
    cairo_line_to(cr, cx + bw / 2 - 6, bTop + i * h * 0.04);
  }
  cairo_stroke(cr);
}

void Kite(cairo_t* cr, int w, int h) {
  // The sail sits right of the middle, which leaves room for the tail to swing to the lower left.
  const double cx = w * 0.58, top = h * 0.03, midY = h * 0.30, bottom = h * 0.66, half = w * 0.36;
  // The corners go round from the top: top, right, bottom, left. The quarters, the outline and the
  // two spars below all use this order.
  const double px[4] = {cx, cx + half, cx, cx - half}, py[4] = {top, midY, bottom, midY};
  const Rgb quarters[4] = {{0.26, 0.62, 0.93}, {0.98, 0.50, 0.30}, {0.35, 0.78, 0.50}, {0.98, 0.82, 0.28}};
  const double mx = cx, my = midY;
  for (int i = 0; i < 4; ++i) {
    cairo_move_to(cr, mx, my);
    cairo_line_to(cr, px[i], py[i]);
    // The remainder closes the ring: the last quarter joins the left corner to the top one again.
    cairo_line_to(cr, px[(i + 1) % 4], py[(i + 1) % 4]);
    cairo_close_path(cr);
    Source(cr, quarters[i]);
    cairo_fill(cr);
  }
  cairo_move_to(cr, px[0], py[0]);
  for (int i = 1; i < 4; ++i) cairo_line_to(cr, px[i], py[i]);
  cairo_close_path(cr);
  Stroke(cr, 5, {0.18, 0.20, 0.32});
  cairo_set_line_width(cr, 3);
  cairo_move_to(cr, px[0], py[0]);
  cairo_line_to(cr, px[2], py[2]);
  cairo_move_to(cr, px[1], py[1]);
  cairo_line_to(cr, px[3], py[3]);
  cairo_stroke(cr);
  // A tail that waves down to the lower left, with bows.
  cairo_set_line_width(cr, 5);
  Source(cr, {0.95, 0.95, 1.0});
  cairo_move_to(cr, cx, bottom);
  cairo_curve_to(cr, cx + w * 0.2, h * 0.78, cx - w * 0.45, h * 0.80, w * 0.12, h * 0.97);
  cairo_stroke(cr);
  // Placed by hand near the tail's curve and not computed from it, so a change to the curve means
  // moving these as well.
  const double bows[3][2] = {{cx + w * 0.02, h * 0.74}, {cx - w * 0.2, h * 0.83}, {w * 0.2, h * 0.92}};
  for (int i = 0; i < 3; ++i) {
    cairo_save(cr);
    cairo_translate(cr, bows[i][0], bows[i][1]);
    // The three bows are turned by -0.4, 0 and 0.4 radians.
    cairo_rotate(cr, 0.4 * (i - 1));
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, -w * 0.09, -h * 0.035);
    cairo_line_to(cr, -w * 0.09, h * 0.035);
    cairo_close_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w * 0.09, -h * 0.035);
    cairo_line_to(cr, w * 0.09, h * 0.035);
    cairo_close_path(cr);
    // Starts at the second colour: the bows are orange, green and yellow.
    Source(cr, quarters[(i + 1) % 4]);
    FillAndInk(cr, {0.18, 0.20, 0.32}, 3);
    cairo_restore(cr);
  }
}

// Builds the outline and the thumb hole as one path, so that the shadow, the fill and the ink all
// treat the hole alike.
void PalettePath(cairo_t* cr, int w, int h) {
  cairo_new_path(cr);
  cairo_move_to(cr, w * 0.50, h * 0.06);
  cairo_curve_to(cr, w * 0.86, h * 0.04, w * 0.98, h * 0.32, w * 0.95, h * 0.55);
  cairo_curve_to(cr, w * 0.92, h * 0.80, w * 0.70, h * 0.96, w * 0.46, h * 0.94);
  cairo_curve_to(cr, w * 0.30, h * 0.93, w * 0.36, h * 0.74, w * 0.24, h * 0.70);
  cairo_curve_to(cr, w * 0.12, h * 0.66, w * 0.03, h * 0.62, w * 0.05, h * 0.44);
  cairo_curve_to(cr, w * 0.07, h * 0.22, w * 0.26, h * 0.07, w * 0.50, h * 0.06);
  cairo_close_path(cr);
  // The thumb hole: an even-odd hole, so clicks there pass through.
  cairo_new_sub_path(cr);
  cairo_save(cr);
  cairo_translate(cr, w * 0.28, h * 0.46);
  cairo_scale(cr, 1, 0.8);
  // The outline runs clockwise on screen and this arc the other way, so the hole would also stay
  // open under the winding rule.
  cairo_arc_negative(cr, 0, 0, w * 0.06, 2 * kPi, 0);
  cairo_restore(cr);
  cairo_close_path(cr);
}

void Palette(cairo_t* cr, int w, int h) {
  // Set before the shadow, which takes the rule over and so leaves the hole free too. It goes back
  // to winding before the paint blobs are drawn.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  SoftShadow(cr, 10, [&] { PalettePath(cr, w, h); });
  PalettePath(cr, w, h);
  VerticalGradient(cr, 0, h, {0.93, 0.76, 0.52}, {0.76, 0.55, 0.32});
  FillAndInk(cr, {0.50, 0.33, 0.16}, 5);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // Positions are fractions of the width and height, and the radius is a fraction of the width
  // alone.
  const struct {
    double x, y, r;
    Rgb c;
  } blobs[] = {{0.52, 0.22, 0.075, {0.90, 0.20, 0.25}}, {0.72, 0.24, 0.07, {0.98, 0.78, 0.20}},
               {0.84, 0.45, 0.07, {0.25, 0.65, 0.35}}, {0.76, 0.70, 0.075, {0.22, 0.48, 0.90}},
               {0.56, 0.78, 0.065, {0.58, 0.32, 0.78}}, {0.48, 0.50, 0.06, {1.0, 1.0, 1.0}}};
  for (const auto& b : blobs) {
    cairo_save(cr);
    cairo_translate(cr, b.x * w, b.y * h);
    cairo_scale(cr, 1.15, 0.95);
    Circle(cr, 0, 0, b.r * w);
    cairo_restore(cr);
    // Shaded after the restore, so the blob is stretched but its light is not.
    RadialShade(cr, b.x * w, b.y * h, b.r * w, Mix(b.c, {1, 1, 1}, 0.45), b.c);
    FillAndInk(cr, Mix(b.c, {0, 0, 0}, 0.45), 3);
    Gleam(cr, b.x * w, b.y * h, b.r * w, 0.6);
  }
}

void Brush(cairo_t* cr, int w, int h) {
  // Drawn upright along the y axis, then turned across the picture.
  cairo_save(cr);
  cairo_translate(cr, w / 2.0, h / 2.0);
  // About 31 degrees clockwise: the bristles, drawn at the bottom, end up at the lower left and
  // the handle's end at the upper right.
  cairo_rotate(cr, 0.55);
  // The length follows the diagonal, and t, about half the brush's thickness, follows the length.
  // A 300 x 400 picture has a diagonal of 500, so the length is 430 and t about 23.7.
  const double len = std::hypot(w, h) * 0.86, t = len * 0.055;
  const double y0 = -len / 2;
  // Handle.
  cairo_move_to(cr, -t * 0.55, y0 + len * 0.02);
  cairo_curve_to(cr, -t * 0.9, y0 + len * 0.25, -t * 1.1, y0 + len * 0.5, -t * 1.05, y0 + len * 0.62);
  cairo_line_to(cr, t * 1.05, y0 + len * 0.62);
  cairo_curve_to(cr, t * 1.1, y0 + len * 0.5, t * 0.9, y0 + len * 0.25, t * 0.55, y0 + len * 0.02);
  cairo_close_path(cr);
  LinearGradient(cr, -t, 0, t, 0, {{0, {0.62, 0.16, 0.18}}, {0.4, {0.90, 0.32, 0.32}}, {1, {0.55, 0.12, 0.15}}});
  FillAndInk(cr, {0.36, 0.07, 0.09}, 4);
  // Ferrule.
  RoundedRect(cr, -t * 1.15, y0 + len * 0.61, t * 2.3, len * 0.13, 6);
  // The ferrule spans 0.61 to 0.74 of the length. It overlaps the handle, which ends at 0.62, and
  // hides the joint; the bristles start exactly where it stops.
  LinearGradient(cr, -t, 0, t, 0, {{0, {0.55, 0.58, 0.64}}, {0.35, {0.95, 0.96, 0.98}}, {1, {0.50, 0.53, 0.60}}});
  FillAndInk(cr, {0.30, 0.32, 0.38}, 3);
  // Bristles with blue paint at the tip.
  const double b0 = y0 + len * 0.74;
  cairo_move_to(cr, -t * 1.05, b0);
  cairo_curve_to(cr, -t * 1.3, b0 + len * 0.12, -t * 0.5, b0 + len * 0.22, 0, y0 + len);
  cairo_curve_to(cr, t * 0.5, b0 + len * 0.22, t * 1.3, b0 + len * 0.12, t * 1.05, b0);
  cairo_close_path(cr);
  VerticalGradient(cr, b0, y0 + len, {0.86, 0.72, 0.50}, {0.20, 0.45, 0.92});
  FillAndInk(cr, {0.25, 0.22, 0.30}, 3);
  cairo_restore(cr);
}

void LandscapeFrame(cairo_t* cr, int w, int h) {
  // The moulding is 11 % of the shorter side, so it is equally wide on all four sides.
  const double b = std::min(w, h) * 0.11;
  SoftShadow(cr, 12, [&] { RoundedRect(cr, 4, 4, w - 8, h - 8, 10); });
  RoundedRect(cr, 4, 4, w - 8, h - 8, 10);
  LinearGradient(cr, 0, 0, w, h, {{0, {0.98, 0.85, 0.45}}, {0.5, {0.82, 0.60, 0.22}}, {1, {0.62, 0.42, 0.14}}});
  FillAndInk(cr, {0.45, 0.30, 0.10}, 4);
  // The little picture: sky, sun, two hills, a lake.
  const double x0 = b, y0 = b, iw = w - 2 * b, ih = h - 2 * b;
  cairo_save(cr);
  // The hills run 10 pixels past the sides and the lake a little past the bottom; the clip trims
  // them to the opening, so no gap shows at the edges.
  cairo_rectangle(cr, x0, y0, iw, ih);
  cairo_clip(cr);
  VerticalGradient(cr, y0, y0 + ih, {0.50, 0.76, 0.98}, {0.90, 0.95, 1.0});
  cairo_paint(cr);
  Circle(cr, x0 + iw * 0.75, y0 + ih * 0.28, ih * 0.12);
  Source(cr, {1.0, 0.86, 0.35});
  cairo_fill(cr);
  cairo_move_to(cr, x0 - 10, y0 + ih * 0.78);
  cairo_curve_to(cr, x0 + iw * 0.2, y0 + ih * 0.35, x0 + iw * 0.35, y0 + ih * 0.35, x0 + iw * 0.62, y0 + ih * 0.80);
  cairo_line_to(cr, x0 - 10, y0 + ih + 10);
  cairo_close_path(cr);
  Source(cr, {0.30, 0.62, 0.38});
  cairo_fill(cr);
  cairo_move_to(cr, x0 + iw * 0.3, y0 + ih * 0.85);
  cairo_curve_to(cr, x0 + iw * 0.55, y0 + ih * 0.45, x0 + iw * 0.8, y0 + ih * 0.45, x0 + iw + 10, y0 + ih * 0.7);
  cairo_line_to(cr, x0 + iw + 10, y0 + ih + 10);
  cairo_close_path(cr);
  Source(cr, {0.22, 0.50, 0.32});
  cairo_fill(cr);
  // Comes after the hills and covers their feet.
  cairo_rectangle(cr, x0, y0 + ih * 0.82, iw, ih * 0.2);
  VerticalGradient(cr, y0 + ih * 0.82, y0 + ih, {0.40, 0.66, 0.92}, {0.28, 0.50, 0.80});
  cairo_fill(cr);
  cairo_restore(cr);
  // Stroked after the restore, so the full width of the line hides the edge of the clipped
  // picture.
  cairo_rectangle(cr, x0, y0, iw, ih);
  Stroke(cr, 5, {0.45, 0.30, 0.10});
}

void Camera(cairo_t* cr, int w, int h) {
  const double top = h * 0.22;
  SoftShadow(cr, 10, [&] { RoundedRect(cr, w * 0.04, top, w * 0.92, h * 0.72, 26); });
  // The viewfinder hump and the shutter button.
  RoundedRect(cr, w * 0.30, h * 0.06, w * 0.34, h * 0.22, 16);
  VerticalGradient(cr, h * 0.06, h * 0.28, {0.38, 0.40, 0.46}, {0.22, 0.23, 0.27});
  FillAndInk(cr, {0.10, 0.10, 0.13}, 4);
  RoundedRect(cr, w * 0.72, h * 0.12, w * 0.14, h * 0.14, 8);
  Source(cr, {0.90, 0.25, 0.25});
  FillAndInk(cr, {0.45, 0.08, 0.08}, 3);
  // Comes after the hump, which reaches down to 0.28 of the height while the body starts at 0.22,
  // so the body covers the hump's lower edge.
  RoundedRect(cr, w * 0.04, top, w * 0.92, h * 0.72, 26);
  VerticalGradient(cr, top, top + h * 0.72, {0.36, 0.38, 0.44}, {0.18, 0.19, 0.22});
  FillAndInk(cr, {0.08, 0.08, 0.10}, 5);
  // A leather band.
  cairo_rectangle(cr, w * 0.04 + 3, top + h * 0.2, w * 0.92 - 6, h * 0.34);
  Source(cr, {0.55, 0.36, 0.22});
  cairo_fill(cr);
  // The lens.
  const double cx = w * 0.5, cy = top + h * 0.37, r = h * 0.28;
  Circle(cr, cx, cy, r);
  RadialShade(cr, cx, cy, r, {0.85, 0.86, 0.90}, {0.45, 0.47, 0.52});
  FillAndInk(cr, {0.10, 0.10, 0.12}, 5);
  // The glass is 0.72 of the lens; the metal shaded before it stays visible as a ring around it.
  Circle(cr, cx, cy, r * 0.72);
  RadialShade(cr, cx, cy, r * 0.72, {0.30, 0.45, 0.75}, {0.04, 0.06, 0.14});
  cairo_fill(cr);
  Gleam(cr, cx, cy, r * 0.72, 0.7);
  // The flash.
  RoundedRect(cr, w * 0.12, top + h * 0.06, w * 0.14, h * 0.1, 6);
  Source(cr, {0.95, 0.95, 0.85});
  FillAndInk(cr, {0.20, 0.20, 0.22}, 3);
}

void Magnifier(cairo_t* cr, int w, int h) {
  // The height counts for only 0.8, because the handle needs room below the lens. The explicit
  // double is needed, as an int and a double give min no common type.
  const double cx = w * 0.42, cy = h * 0.34, r = std::min<double>(w, h * 0.8) * 0.34;
  // Handle first, so the ring covers its end.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Turns around the lens's centre. The handle is drawn straight down, from 1 to 2.45 radii, and
  // the negative angle swings it to the lower right.
  cairo_rotate(cr, -0.62);
  RoundedRect(cr, -r * 0.2, r * 1.0, r * 0.4, r * 1.45, r * 0.18);
  LinearGradient(cr, -r * 0.2, 0, r * 0.2, 0,
                 {{0, {0.35, 0.20, 0.10}}, {0.45, {0.70, 0.45, 0.24}}, {1, {0.32, 0.18, 0.08}}});
  FillAndInk(cr, {0.20, 0.10, 0.04}, 4);
  cairo_restore(cr);
  // Glass: mostly see-through, so a click on it reaches what lies below.
  Circle(cr, cx, cy, r);
  Source(cr, {0.75, 0.90, 1.0, 0.28});
  cairo_fill(cr);
  Gleam(cr, cx, cy, r, 0.7);
  // Ring.
  cairo_set_line_width(cr, r * 0.2);
  // The stroke is 0.2 r wide and centred on r, so the ring covers 0.9 r to 1.1 r; the two thin
  // lines that follow trace exactly those edges.
  Circle(cr, cx, cy, r);
  LinearGradient(cr, cx - r, cy - r, cx + r, cy + r, {{0, {0.95, 0.82, 0.42}}, {1, {0.62, 0.44, 0.14}}});
  cairo_stroke(cr);
  cairo_set_line_width(cr, 3);
  Source(cr, {0.40, 0.26, 0.06});
  Circle(cr, cx, cy, r * 1.1);
  cairo_stroke(cr);
  Circle(cr, cx, cy, r * 0.9);
  cairo_stroke(cr);
}

void Jigsaw(cairo_t* cr, int w, int h, Rgb colour, const double tabs[4]) {
  // The square body takes 58 % of the shorter side, which leaves a margin all round for the tabs
  // that stick out.
  const double s = std::min(w, h) * 0.58, x = (w - s) / 2, y = (h - s) / 2;
  SoftShadow(cr, 10, [&] { PiecePath(cr, x, y, s, tabs); });
  PiecePath(cr, x, y, s, tabs);
  DiagonalGradient(cr, w, h, Mix(colour, {1, 1, 1}, 0.35), Mix(colour, {0, 0, 0}, 0.25));
  FillAndInk(cr, Mix(colour, {0, 0, 0}, 0.5), 5);
  // A bevel: light on the upper left edge inside.
  cairo_save(cr);
  PiecePath(cr, x, y, s, tabs);
  cairo_clip(cr);
  // Moves the outline 6 pixels right and down while the clip stays put. Its upper and left edges
  // then fall inside the piece and catch the light, while the lower and right ones mostly fall
  // outside and vanish.
  cairo_translate(cr, 6, 6);
  PiecePath(cr, x, y, s, tabs);
  Stroke(cr, 10, {1, 1, 1, 0.35});
  cairo_restore(cr);
}

void Star(cairo_t* cr, int w, int h) {
  // Set slightly below the middle because a five-pointed star is not balanced around its centre:
  // it reaches r upwards but only about 0.81 r down.
  const double cx = w / 2.0, cy = h * 0.53, r = std::min(w, h) * 0.47;
  SoftShadow(cr, 10, [&] { StarPath(cr, cx, cy, r, r * 0.48, 5, 0); });
  StarPath(cr, cx, cy, r, r * 0.48, 5, 0);
  RadialShade(cr, cx, cy, r, {1.0, 0.96, 0.60}, {0.98, 0.66, 0.12});
  FillAndInk(cr, {0.72, 0.42, 0.05}, 6);
  StarPath(cr, cx, cy, r * 0.55, r * 0.27, 5, 0);
  Source(cr, {1, 1, 1, 0.35});
  cairo_fill(cr);
}

// Draws the item that the params name. An unknown or missing name matches none of the tests and
// leaves the picture empty, without a message.
void MenuArtItem(cairo_t* cr, int w, int h, const Json& params) {
  const std::string item = params.value("item", "");
  // One number per side, in the order top, right, bottom, left. The sign says which way the tab
  // points, so the four pieces have different shapes.
  const double tabsA[4] = {1, -1, 1, 1}, tabsB[4] = {-1, 1, 1, -1}, tabsC[4] = {1, 1, -1, 1}, tabsD[4] = {-1, -1, 1, 1};
  if (item == "sun") Sun(cr, w, h);
  if (item == "cloud") Cloud(cr, w, h);
  if (item == "balloon") Balloon(cr, w, h);
  if (item == "kite") Kite(cr, w, h);
  if (item == "palette") Palette(cr, w, h);
  if (item == "brush") Brush(cr, w, h);
  if (item == "frame") LandscapeFrame(cr, w, h);
  if (item == "camera") Camera(cr, w, h);
  if (item == "magnifier") Magnifier(cr, w, h);
  if (item == "pieceRed") Jigsaw(cr, w, h, {0.90, 0.28, 0.30}, tabsA);
  if (item == "pieceGreen") Jigsaw(cr, w, h, {0.30, 0.72, 0.42}, tabsB);
  if (item == "pieceBlue") Jigsaw(cr, w, h, {0.26, 0.52, 0.92}, tabsC);
  if (item == "pieceYellow") Jigsaw(cr, w, h, {0.98, 0.76, 0.22}, tabsD);
  if (item == "star") Star(cr, w, h);
}

// ---- Level slot parts ---------------------------------------------------------

// The card each slot stands on: dark glass with a light rim.
void SlotCard(cairo_t* cr, int w, int h, const Json&) {
  // The inset of 3 pixels leaves room for the outer half of the rim.
  RoundedRect(cr, 3, 3, w - 6, h - 6, 26);
  VerticalGradient(cr, 0, h, {0.20, 0.22, 0.34}, {0.11, 0.12, 0.20});
  FillAndStroke(cr, 3, {1, 1, 1, 0.22});
}

// Laid over the picture of an unfinished level: it darkens it under a faint grid of pieces.
void SlotVeil(cairo_t* cr, int w, int h, const Json&) {
  RoundedRect(cr, 3, 3, w - 6, h - 6, 18);
  Source(cr, {0.05, 0.06, 0.12, 0.62});
  // The path is kept to serve as the clip, so the piece lines end at the veil's rounded corners.
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  // A bit over two rows fit: for a height of 220 the cells are 100 high and start at 0, 100 and
  // 200, the third being cut off by the clip.
  const double s = h / 2.2;
  for (int row = 0; row * s < h; ++row) {
    for (int col = 0; col * s < w; ++col) {
      // The signs alternate like a chessboard so that neighbours fit. A piece with an odd row +
      // col has 1, -1, 1, -1 round its sides, and the even ones next to it have the opposite on
      // the shared sides. A 0 leaves the side flat, along the top row and the left column.
      const double tabs[4] = {row == 0 ? 0.0 : ((row + col) % 2 ? 1.0 : -1.0), (row + col) % 2 ? -1.0 : 1.0,
                              (row + col) % 2 ? 1.0 : -1.0, col == 0 ? 0.0 : ((row + col) % 2 ? -1.0 : 1.0)};
      PiecePath(cr, col * s - s * 0.1, row * s - s * 0.05, s, tabs);
      Stroke(cr, 2, {1, 1, 1, 0.10});
    }
  }
  cairo_restore(cr);
}

void PlayTriangle(cairo_t* cr, double cx, double cy, double r) {
  cairo_move_to(cr, cx - r * 0.35, cy - r * 0.5);
  cairo_line_to(cr, cx + r * 0.55, cy);
  cairo_line_to(cr, cx - r * 0.35, cy + r * 0.5);
  cairo_close_path(cr);
}

// A selectable level: a white play mark; selected, it glows gold.
void SlotOpen(cairo_t* cr, int w, int h, const Json& params) {
  const bool selected = params.value("selected", false);
  // The selected disc is smaller, 0.36 against 0.42 of the shorter side, to leave room for the
  // glow, which fades to nothing at 0.5.
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) * (selected ? 0.36 : 0.42);
  if (selected) {
    RadialGradient(cr, cx, cy, r * 0.8, cx, cy, std::min(w, h) * 0.5,
                   {{0, {1.0, 0.80, 0.30, 0.45}}, {1, {1.0, 0.80, 0.30, 0}}});
    cairo_paint(cr);
  }
  Circle(cr, cx, cy, r);
  if (selected) {
    RadialShade(cr, cx, cy, r, {1.0, 0.92, 0.55}, {0.98, 0.66, 0.18});
  } else {
    Source(cr, {1, 1, 1, 0.92});
  }
  cairo_fill(cr);
  // The triangle's centre of gravity lies 0.05 r left of the point it is given; the shift brings
  // it back to the middle of the disc.
  PlayTriangle(cr, cx + r * 0.05, cy, r);
  if (selected) {
    Source(cr, {0.45, 0.24, 0.04});
  } else {
    Source(cr, {0.16, 0.18, 0.30});
  }
  cairo_fill(cr);
}

// Strokes the shackle at once in the current source, then leaves the body as the current path. The
// caller therefore sets the shackle's colour before the call and the body's after it, and has to
// fill the path itself.
void PadlockPath(cairo_t* cr, double cx, double cy, double s) {
  const double bw = s * 0.74, bh = s * 0.56, top = cy - s * 0.02;
  // Shackle.
  cairo_set_line_width(cr, s * 0.12);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // With y pointing down, the angles from pi to 2 pi go over the top, so this is the shackle's
  // upper half.
  cairo_arc(cr, cx, top, s * 0.24, kPi, 2 * kPi);
  cairo_line_to(cr, cx + s * 0.24, top + s * 0.05);
  cairo_move_to(cr, cx - s * 0.24, top + s * 0.05);
  cairo_line_to(cr, cx - s * 0.24, top);
  cairo_stroke(cr);
  RoundedRect(cr, cx - bw / 2, top, bw, bh, s * 0.08);
}

// A locked level: a padlock.
void SlotLock(cairo_t* cr, int w, int h, const Json&) {
  const double s = std::min(w, h) * 0.92, cx = w / 2.0, cy = h / 2.0;
  Source(cr, {0.78, 0.80, 0.86});
  PadlockPath(cr, cx, cy, s);
  // Replaces the grey already used for the shackle; the gradient covers the body's height of 0.56
  // s.
  VerticalGradient(cr, cy, cy + s * 0.56, {0.98, 0.84, 0.42}, {0.80, 0.58, 0.18});
  FillAndInk(cr, {0.42, 0.28, 0.06}, 3);
  Circle(cr, cx, cy + s * 0.22, s * 0.07);
  // The slot starts at 0.24 s, above the circle's lower end at 0.29 s, so one fill joins them into
  // a keyhole.
  cairo_rectangle(cr, cx - s * 0.025, cy + s * 0.24, s * 0.05, s * 0.16);
  Source(cr, {0.35, 0.22, 0.05});
  cairo_fill(cr);
}

// The art shown where a level's own picture is missing: the locked look on slate.
void SlotMissing(cairo_t* cr, int w, int h, const Json&) {
  RoundedRect(cr, 3, 3, w - 6, h - 6, std::min(w, h) * 0.1);
  VerticalGradient(cr, 0, h, {0.30, 0.32, 0.40}, {0.18, 0.19, 0.25});
  cairo_fill(cr);
  const double s = std::min(w, h) * 0.5;
  // The same faint white colours the shackle, inside the call, and the body, in the fill after it.
  Source(cr, {1, 1, 1, 0.25});
  PadlockPath(cr, w / 2.0, h / 2.0 - s * 0.2, s);
  cairo_fill(cr);
}

// The selected slot's frame: a gold rim with a soft glow outside it.
void SlotFrame(cairo_t* cr, int w, int h, const Json&) {
  const double m = 14;
  // Rings 12, 9, 6 and 3 pixels outside the rim, each stroked 6 wide at 10 %. They overlap, so the
  // glow grows denser towards the rim, and the corner radius grows with the distance to keep the
  // rings parallel.
  for (int i = 4; i >= 1; --i) {
    RoundedRect(cr, m - i * 3, m - i * 3, w - 2 * m + i * 6, h - 2 * m + i * 6, 30 + i * 3);
    Stroke(cr, 6, {1.0, 0.78, 0.28, 0.10});
  }
  // The rim comes last, on top of the glow's inner edge.
  RoundedRect(cr, m, m, w - 2 * m, h - 2 * m, 30);
  Stroke(cr, 9, {1.0, 0.82, 0.34});
}

// ---- Icons and controls ---------------------------------------------------

void Gear(cairo_t* cr, int w, int h, const Json&) {
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) * 0.40;
  const int teeth = 8;
  cairo_new_path(cr);
  for (int i = 0; i < teeth * 4; ++i) {
    const double a = i * 2 * kPi / (teeth * 4);
    // Each tooth takes four corners, 11.25 degrees apart: the middle two on the outer radius and
    // the others at 0.78 of it, which gives the sloped flanks.
    const double rr = (i % 4 == 1 || i % 4 == 2) ? r : r * 0.78;
    // Right after new_path there is no current point, so cairo treats the first of these as a
    // move.
    cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, cx, cy, r * 0.32, 2 * kPi, 0);
  // Needed for the hub to stay open; it acts at the fill, so setting it after the path is built is
  // enough.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  Source(cr, {1, 1, 1});
  cairo_fill(cr);
}

void BackArrow(cairo_t* cr, int w, int h, const Json&) {
  WhitePen(cr, std::min(w, h) * 0.14);
  cairo_move_to(cr, w * 0.52, h * 0.2);
  cairo_line_to(cr, w * 0.22, h * 0.5);
  cairo_line_to(cr, w * 0.52, h * 0.8);
  // The shaft starts just inside the head's tip at 0.22, so the two strokes merge there.
  cairo_move_to(cr, w * 0.24, h * 0.5);
  cairo_line_to(cr, w * 0.82, h * 0.5);
  cairo_stroke(cr);
}

void Note(cairo_t* cr, int w, int h, const Json&) {
  Source(cr, {1, 1, 1});
  const double s = std::min(w, h);
  cairo_save(cr);
  cairo_translate(cr, w * 0.3, h * 0.74);
  // Widens the circle by a quarter into an oval note head; the restore below leaves the rest of
  // the icon unstretched.
  cairo_scale(cr, 1.25, 1);
  Circle(cr, 0, 0, s * 0.13);
  cairo_restore(cr);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, w * 0.72, h * 0.66);
  cairo_scale(cr, 1.25, 1);
  Circle(cr, 0, 0, s * 0.13);
  cairo_restore(cr);
  cairo_fill(cr);
  // One line goes up the left stem, along the beam's top and down the right stem. Both stems start
  // at the height of their heads' centres, so their ends are hidden.
  cairo_move_to(cr, w * 0.4, h * 0.74);
  cairo_line_to(cr, w * 0.4, h * 0.18);
  cairo_line_to(cr, w * 0.82, h * 0.1);
  cairo_line_to(cr, w * 0.82, h * 0.66);
  cairo_set_line_width(cr, s * 0.07);
  cairo_stroke(cr);
  // Thickens the beam to 0.14 of the height, with the same slope as the line above it.
  cairo_move_to(cr, w * 0.4, h * 0.18);
  cairo_line_to(cr, w * 0.82, h * 0.1);
  cairo_line_to(cr, w * 0.82, h * 0.24);
  cairo_line_to(cr, w * 0.4, h * 0.32);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void Speaker(cairo_t* cr, int w, int h, const Json&) {
  const double s = std::min(w, h);
  Source(cr, {1, 1, 1});
  cairo_move_to(cr, w * 0.12, h * 0.38);
  cairo_line_to(cr, w * 0.3, h * 0.38);
  cairo_line_to(cr, w * 0.52, h * 0.18);
  cairo_line_to(cr, w * 0.52, h * 0.82);
  cairo_line_to(cr, w * 0.3, h * 0.62);
  cairo_line_to(cr, w * 0.12, h * 0.62);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_set_line_width(cr, s * 0.06);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 1; i <= 2; ++i) {
    cairo_new_sub_path(cr);
    // Two waves with radii of 0.28 and 0.42 of the shorter side, open about 46 degrees up and down
    // from the cone's front edge.
    cairo_arc(cr, w * 0.52, h * 0.5, s * (0.14 + 0.14 * i), -0.8, 0.8);
    cairo_stroke(cr);
  }
}

void Screen(cairo_t* cr, int w, int h, const Json&) {
  const double s = std::min(w, h);
  Source(cr, {1, 1, 1});
  cairo_set_line_width(cr, s * 0.07);
  RoundedRect(cr, w * 0.1, h * 0.16, w * 0.8, h * 0.54, s * 0.06);
  cairo_stroke(cr);
  // The neck starts at 0.70, the lower edge of the screen (0.16 + 0.54).
  cairo_move_to(cr, w * 0.5, h * 0.7);
  cairo_line_to(cr, w * 0.5, h * 0.82);
  cairo_move_to(cr, w * 0.3, h * 0.84);
  cairo_line_to(cr, w * 0.7, h * 0.84);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  // Arrows out to the corners: the whole screen.
  cairo_set_line_width(cr, s * 0.05);
  // The middle of the screen's outline, 0.16 + 0.54 / 2 = 0.43, and not of the icon, whose lower
  // part is the stand. The sign loops mirror one line into the four corners.
  const double cx = w * 0.5, cy = h * 0.43;
  for (int sx : {-1, 1}) {
    for (int sy : {-1, 1}) {
      cairo_move_to(cr, cx + sx * w * 0.1, cy + sy * h * 0.06);
      cairo_line_to(cr, cx + sx * w * 0.26, cy + sy * h * 0.16);
      cairo_stroke(cr);
    }
  }
}

// A slider's groove; the fill and the knob sit on it.
void SliderTrack(cairo_t* cr, int w, int h, const Json&) {
  // A corner radius of half the height makes the ends full half circles. The fill uses the same
  // shape, so at equal sizes it covers the groove exactly.
  RoundedRect(cr, 1, 1, w - 2, h - 2, (h - 2) / 2.0);
  FillAndStroke(cr, {0.08, 0.09, 0.16, 0.55}, 2, {1, 1, 1, 0.18});
}

// White, so the prefab tints it.
void SliderFill(cairo_t* cr, int w, int h, const Json&) {
  RoundedRect(cr, 1, 1, w - 2, h - 2, (h - 2) / 2.0);
  VerticalGradient(cr, 0, h, {1, 1, 1}, {0.80, 0.80, 0.80});
  cairo_fill(cr);
}

void SliderKnob(cairo_t* cr, int w, int h, const Json&) {
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) * 0.42;
  // The shadow is the same circle, 3 pixels lower; the knob then covers all but a thin crescent.
  Circle(cr, cx, cy + 3, r);
  Source(cr, {0, 0, 0, 0.25});
  cairo_fill(cr);
  Circle(cr, cx, cy, r);
  RadialShade(cr, cx, cy, r, {1, 1, 1}, {0.84, 0.86, 0.90});
  FillAndInk(cr, {0.55, 0.58, 0.66}, 3);
}

void ToggleBox(cairo_t* cr, int w, int h, const Json&) {
  // The 5 pixel rim reaches 2.5 pixels outwards, so the inset of 4 keeps it whole.
  RoundedRect(cr, 4, 4, w - 8, h - 8, std::min(w, h) * 0.22);
  FillAndStroke(cr, {0.08, 0.09, 0.16, 0.55}, 5, {1, 1, 1, 0.7});
}

void ToggleCheck(cairo_t* cr, int w, int h, const Json&) {
  WhitePen(cr, std::min(w, h) * 0.14);
  // Both strokes are one path, so they meet in a proper join at the low corner.
  cairo_move_to(cr, w * 0.24, h * 0.52);
  cairo_line_to(cr, w * 0.43, h * 0.72);
  cairo_line_to(cr, w * 0.78, h * 0.28);
  cairo_stroke(cr);
}

}  // namespace

// Each line ties a name to a drawing function. All of them share one signature; only MenuArtItem
// and SlotOpen read their params, the others leave that argument unnamed.
PUZZLE_ART("menuArtItem", MenuArtItem);
PUZZLE_ART("slotCard", SlotCard);
PUZZLE_ART("slotVeil", SlotVeil);
PUZZLE_ART("slotOpen", SlotOpen);
PUZZLE_ART("slotLock", SlotLock);
PUZZLE_ART("slotMissing", SlotMissing);
PUZZLE_ART("slotFrame", SlotFrame);
PUZZLE_ART("iconGear", Gear);
PUZZLE_ART("iconBack", BackArrow);
PUZZLE_ART("iconMusic", Note);
PUZZLE_ART("iconSound", Speaker);
PUZZLE_ART("iconScreen", Screen);
PUZZLE_ART("sliderTrack", SliderTrack);
PUZZLE_ART("sliderFill", SliderFill);
PUZZLE_ART("sliderKnob", SliderKnob);
PUZZLE_ART("toggleBox", ToggleBox);
PUZZLE_ART("toggleCheck", ToggleCheck);

}  // namespace content

#include "builder/Cutter.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace content {
namespace {

// How far a piece's opaque edge reaches past its cut, in pixels.
constexpr double kOverlap = 1.3;

struct Rng {
  explicit Rng(std::uint32_t seed) : gen(seed) {}
  double Range(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(gen); }
  bool Coin() { return std::uniform_int_distribution<int>(0, 1)(gen) == 1; }
  std::mt19937 gen;
};

// The shape of one tab, in units of the edge's length: u along the edge, n
// across it (towards the side the tab bulges to).
struct TabShape {
  double centre, neck, head, height, skew, wobbleIn, wobbleOut;
};

TabShape RandomTab(Rng& rng) {
  return {rng.Range(0.44, 0.56), rng.Range(0.066, 0.084), rng.Range(0.104, 0.124), rng.Range(0.215, 0.26),
          rng.Range(-0.018, 0.018), rng.Range(-0.022, 0.022), rng.Range(-0.022, 0.022)};
}

// The edge from a to b: straight, or with the tab bulging to the side 'side'
// (+1: the left of the direction of travel in picture pixels, -1 the right).
std::vector<Cubic> Edge(Point a, Point b, const TabShape* tab, int side) {
  if (!tab) {
    return {{a, {a.x + (b.x - a.x) / 3, a.y + (b.y - a.y) / 3}, {a.x + 2 * (b.x - a.x) / 3, a.y + 2 * (b.y - a.y) / 3}, b}};
  }
  const double dx = b.x - a.x, dy = b.y - a.y;
  // Left normal in y-down pixels, as long as the edge.
  const double nx = dy * side, ny = -dx * side;
  auto P = [&](double u, double n) { return Point{a.x + dx * u + nx * n, a.y + dy * u + ny * n}; };
  const double t = tab->centre, nk = tab->neck, hd = tab->head, h = tab->height, th = t + tab->skew;
  const double k = 0.5523;  // a quarter circle as one cubic
  const double base = h - hd;
  std::vector<Cubic> e;
  e.push_back({P(0, 0), P((t - nk) * 0.5, tab->wobbleIn), P(t - nk - 0.022, -0.03), P(t - nk, 0)});
  e.push_back({P(t - nk, 0), P(t - nk + 0.022, 0.03), P(th - hd, base - 0.07), P(th - hd, base)});
  e.push_back({P(th - hd, base), P(th - hd, base + k * hd), P(th - k * hd, h), P(th, h)});
  e.push_back({P(th, h), P(th + k * hd, h), P(th + hd, base + k * hd), P(th + hd, base)});
  e.push_back({P(th + hd, base), P(th + hd, base - 0.07), P(t + nk - 0.022, 0.03), P(t + nk, 0)});
  e.push_back({P(t + nk, 0), P(t + nk + 0.022, -0.03), P(1 - (1 - t - nk) * 0.5, tab->wobbleOut), P(1, 0)});
  return e;
}

std::vector<Cubic> Reversed(const std::vector<Cubic>& edge) {
  std::vector<Cubic> r;
  for (auto it = edge.rbegin(); it != edge.rend(); ++it) r.push_back({it->p1, it->c2, it->c1, it->p0});
  return r;
}

// Box blur of a w x h field, radius r, in place (one pass each way).
void BoxBlur(std::vector<float>& f, int w, int h, int r) {
  std::vector<float> tmp(f.size());
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float s = 0;
      int n = 0;
      for (int k = std::max(0, x - r); k <= std::min(w - 1, x + r); ++k, ++n) s += f[static_cast<std::size_t>(y) * w + k];
      tmp[static_cast<std::size_t>(y) * w + x] = s / static_cast<float>(n);
    }
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float s = 0;
      int n = 0;
      for (int k = std::max(0, y - r); k <= std::min(h - 1, y + r); ++k, ++n) s += tmp[static_cast<std::size_t>(k) * w + x];
      f[static_cast<std::size_t>(y) * w + x] = s / static_cast<float>(n);
    }
  }
}

// Draws the piece's sprite: picture through the widened outline, then the
// bevel and the outline line.
Surface RenderPiece(cairo_surface_t* picture, const std::vector<Cubic>& outline, int x0, int y0, int w, int h,
                    double bevel) {
  Surface sprite = NewSurface(w, h);
  Surface mask = NewSurface(w, h, CAIRO_FORMAT_A8);
  Surface inside = NewSurface(w, h, CAIRO_FORMAT_A8);
  {
    cairo_t* cr = cairo_create(mask.get());
    cairo_translate(cr, -x0, -y0);
    AppendOutline(cr, outline);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2 * kOverlap);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_destroy(cr);
    cr = cairo_create(inside.get());
    cairo_translate(cr, -x0, -y0);
    AppendOutline(cr, outline);
    cairo_fill(cr);
    cairo_destroy(cr);
  }
  cairo_t* cr = cairo_create(sprite.get());
  cairo_set_source_surface(cr, picture, -x0, -y0);
  cairo_mask_surface(cr, mask.get(), 0, 0);
  cairo_destroy(cr);
  cairo_surface_flush(sprite.get());
  cairo_surface_flush(inside.get());

  // Soft bevel: the slope of the blurred inside, lit from the top left.
  std::vector<float> height(static_cast<std::size_t>(w) * h);
  const unsigned char* in = cairo_image_surface_get_data(inside.get());
  const int inStride = cairo_image_surface_get_stride(inside.get());
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) height[static_cast<std::size_t>(y) * w + x] = in[y * inStride + x] / 255.0f;
  }
  const int radius = std::max(1, static_cast<int>(std::lround(bevel)));
  BoxBlur(height, w, h, radius);
  BoxBlur(height, w, h, radius);
  unsigned char* px = cairo_image_surface_get_data(sprite.get());
  const int stride = cairo_image_surface_get_stride(sprite.get());
  const float gain = 2.2f;
  for (int y = 1; y + 1 < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(px + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 1; x + 1 < w; ++x) {
      const std::uint32_t c = row[x];
      const std::uint32_t a = c >> 24;
      if (a == 0) continue;
      const float slope = height[static_cast<std::size_t>(y + 1) * w + x + 1] - height[static_cast<std::size_t>(y - 1) * w + x - 1];
      const float shade = std::clamp(slope * gain, -1.0f, 1.0f) * 0.34f;
      if (std::fabs(shade) < 0.004f) continue;
      std::uint32_t out = c & 0xff000000u;
      for (int shift = 0; shift <= 16; shift += 8) {
        const float v = static_cast<float>((c >> shift) & 0xff);
        const float lit = shade > 0 ? v + (static_cast<float>(a) - v) * shade : v * (1 + shade);
        out |= static_cast<std::uint32_t>(std::clamp(std::lround(lit), 0L, static_cast<long>(a))) << shift;
      }
      row[x] = out;
    }
  }
  cairo_surface_mark_dirty(sprite.get());

  // A thin dark line along the cut, so the pieces read as cardboard.
  cr = cairo_create(sprite.get());
  cairo_translate(cr, -x0, -y0);
  AppendOutline(cr, outline);
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  cairo_set_line_width(cr, 1.1);
  cairo_set_source_rgba(cr, 0.08, 0.06, 0.04, 0.42);
  cairo_stroke(cr);
  cairo_destroy(cr);
  cairo_surface_flush(sprite.get());
  return sprite;
}
}  // namespace

void AppendOutline(cairo_t* cr, const std::vector<Cubic>& outline) {
  if (outline.empty()) return;
  cairo_move_to(cr, outline[0].p0.x, outline[0].p0.y);
  for (const Cubic& c : outline) cairo_curve_to(cr, c.c1.x, c.c1.y, c.c2.x, c.c2.y, c.p1.x, c.p1.y);
  cairo_close_path(cr);
}

JigsawCut CutJigsaw(cairo_surface_t* picture, int columns, int rows, std::uint32_t seed) {
  const int W = cairo_image_surface_get_width(picture), H = cairo_image_surface_get_height(picture);
  const double cw = static_cast<double>(W) / columns, ch = static_cast<double>(H) / rows;
  Rng rng(seed);

  // Corners: inner ones wander, border ones slide along their border only.
  std::vector<Point> corner(static_cast<std::size_t>((columns + 1) * (rows + 1)));
  auto C = [&](int c, int r) -> Point& { return corner[static_cast<std::size_t>(r * (columns + 1) + c)]; };
  for (int r = 0; r <= rows; ++r) {
    for (int c = 0; c <= columns; ++c) {
      Point p{c * cw, r * ch};
      const bool innerX = c > 0 && c < columns, innerY = r > 0 && r < rows;
      if (innerX) p.x += rng.Range(-0.06, 0.06) * cw;
      if (innerY) p.y += rng.Range(-0.06, 0.06) * ch;
      C(c, r) = p;
    }
  }
  // Inner edges: a tab to one side or the other. Horizontal edge (c, r) runs
  // from corner (c, r) to (c + 1, r); vertical edge (c, r) from (c, r) to (c, r + 1).
  struct EdgeCut {
    std::vector<Cubic> path;
  };
  std::vector<EdgeCut> hEdges(static_cast<std::size_t>(columns * (rows + 1)));
  std::vector<EdgeCut> vEdges(static_cast<std::size_t>((columns + 1) * rows));
  for (int r = 0; r <= rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const bool border = r == 0 || r == rows;
      TabShape tab = RandomTab(rng);
      const int side = rng.Coin() ? 1 : -1;
      hEdges[static_cast<std::size_t>(r * columns + c)].path = Edge(C(c, r), C(c + 1, r), border ? nullptr : &tab, side);
    }
  }
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c <= columns; ++c) {
      const bool border = c == 0 || c == columns;
      TabShape tab = RandomTab(rng);
      const int side = rng.Coin() ? 1 : -1;
      vEdges[static_cast<std::size_t>(r * (columns + 1) + c)].path =
          Edge(C(c, r), C(c, r + 1), border ? nullptr : &tab, side);
    }
  }

  JigsawCut cut;
  cut.columns = columns;
  cut.rows = rows;
  const double bevel = std::clamp(std::min(cw, ch) * 0.035, 2.0, 5.0);
  Surface scratch = NewSurface(1, 1);
  cairo_t* measure = cairo_create(scratch.get());
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      CutPiece piece;
      piece.column = c;
      piece.row = r;
      auto add = [&](const std::vector<Cubic>& e) { piece.outline.insert(piece.outline.end(), e.begin(), e.end()); };
      add(hEdges[static_cast<std::size_t>(r * columns + c)].path);                          // top, left to right
      add(vEdges[static_cast<std::size_t>(r * (columns + 1) + c + 1)].path);                // right, downwards
      add(Reversed(hEdges[static_cast<std::size_t>((r + 1) * columns + c)].path));          // bottom, right to left
      add(Reversed(vEdges[static_cast<std::size_t>(r * (columns + 1) + c)].path));          // left, upwards
      cairo_new_path(measure);
      AppendOutline(measure, piece.outline);
      double x1, y1, x2, y2;
      cairo_path_extents(measure, &x1, &y1, &x2, &y2);
      const int left = std::max(0, static_cast<int>(std::floor(x1 - kOverlap - 1)));
      const int top = std::max(0, static_cast<int>(std::floor(y1 - kOverlap - 1)));
      const int right = std::min(W, static_cast<int>(std::ceil(x2 + kOverlap + 1)));
      const int bottom = std::min(H, static_cast<int>(std::ceil(y2 + kOverlap + 1)));
      piece.x = left;
      piece.y = top;
      piece.sprite = RenderPiece(picture, piece.outline, left, top, right - left, bottom - top, bevel);
      cut.pieces.push_back(std::move(piece));
    }
  }
  cairo_destroy(measure);
  return cut;
}

}  // namespace content

#include "builder/Packer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>

namespace content {
namespace {
struct Free {
  int x, y, w, h;
  bool Contains(const Free& o) const { return o.x >= x && o.y >= y && o.x + o.w <= x + w && o.y + o.h <= y + h; }
};

// Maximal-rectangles packing into a sheet of the given width: each rectangle
// goes where its bottom edge is highest (then leftmost) among all free spaces,
// so holes left beside tall sprites are filled later. Answers the height used,
// or INT_MAX when a rectangle does not fit the width.
int PackInto(std::vector<PackRect>& rects, const std::vector<std::size_t>& order, int width, int gap) {
  std::vector<Free> free{{0, 0, width + gap, INT_MAX / 2}};
  int used = 0;
  for (std::size_t i : order) {
    const int w = rects[i].w + gap, h = rects[i].h + gap;
    int bestBottom = INT_MAX, bestX = INT_MAX;
    const Free* best = nullptr;
    for (const Free& f : free) {
      if (f.w < w || f.h < h) continue;
      if (f.y + h < bestBottom || (f.y + h == bestBottom && f.x < bestX)) best = &f, bestBottom = f.y + h, bestX = f.x;
    }
    if (!best) return INT_MAX;
    const Free placed{best->x, best->y, w, h};
    rects[i].x = placed.x;
    rects[i].y = placed.y;
    used = std::max(used, placed.y + rects[i].h);
    // Split every free space the new rectangle overlaps into the parts around it.
    std::vector<Free> next;
    next.reserve(free.size() + 4);
    for (const Free& f : free) {
      if (placed.x >= f.x + f.w || placed.x + placed.w <= f.x || placed.y >= f.y + f.h || placed.y + placed.h <= f.y) {
        next.push_back(f);
        continue;
      }
      if (placed.x > f.x) next.push_back({f.x, f.y, placed.x - f.x, f.h});
      if (placed.x + placed.w < f.x + f.w) next.push_back({placed.x + placed.w, f.y, f.x + f.w - placed.x - placed.w, f.h});
      if (placed.y > f.y) next.push_back({f.x, f.y, f.w, placed.y - f.y});
      if (placed.y + placed.h < f.y + f.h) next.push_back({f.x, placed.y + placed.h, f.w, f.y + f.h - placed.y - placed.h});
    }
    // Drop spaces inside others.
    free.clear();
    for (std::size_t a = 0; a < next.size(); ++a) {
      bool inside = false;
      for (std::size_t b = 0; b < next.size() && !inside; ++b) {
        if (a != b && next[b].Contains(next[a]) && (!next[a].Contains(next[b]) || b < a)) inside = true;
      }
      if (!inside) free.push_back(next[a]);
    }
  }
  return used;
}

int RightEdge(const std::vector<PackRect>& rects) {
  int right = 0;
  for (const PackRect& r : rects) right = std::max(right, r.x + r.w);
  return right;
}
}  // namespace

SheetSize PackRects(std::vector<PackRect>& rects, int gap, int maxWidth) {
  if (rects.empty()) return {};
  std::vector<std::size_t> order(rects.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return rects[a].h != rects[b].h ? rects[a].h > rects[b].h : rects[a].w > rects[b].w;
  });
  double area = 0;
  int widest = 0;
  for (const PackRect& r : rects) {
    area += static_cast<double>(r.w + gap) * (r.h + gap);
    widest = std::max(widest, r.w);
  }
  const int from = std::min(maxWidth, std::max(widest, static_cast<int>(std::sqrt(area) * 0.8)));
  const int to = std::max(from, std::min(maxWidth, static_cast<int>(std::sqrt(area) * 1.6)));
  const int step = std::max(8, (to - from) / 40);
  double best = 1e300;
  int bestWidth = from;
  for (int width = from; width <= to; width += step) {
    const int h = PackInto(rects, order, width, gap);
    if (h == INT_MAX) continue;
    // Squarish sheets are kinder to the GPU; a slight preference among near ties.
    const int w = RightEdge(rects);
    const double cost = static_cast<double>(w) * h * (1 + 0.02 * std::fabs(std::log(static_cast<double>(w) / h)));
    if (cost < best) best = cost, bestWidth = width;
  }
  const int h = PackInto(rects, order, bestWidth, gap);
  return {RightEdge(rects), h};
}

}  // namespace content

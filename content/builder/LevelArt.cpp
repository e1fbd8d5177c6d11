/*
 * Draws a level's pictures with cairo: the tray and moulding of the board, the two detail pictures
 * of the level select and the slot thumbnails. LevelSelectAtlas and SlotAtlasRect say where each
 * picture lies in its atlas; the drawing code must paint at those same places, because the build
 * jobs copy the rectangles into the manifest. DrawLevelSelectAtlas makes its own surface, while
 * the other drawing functions paint on the caller's context.
 */
#include "builder/LevelArt.h"

#include <algorithm>
#include <cmath>

#include "builder/ArtKit.h"
#include "builder/Registry.h"

namespace content {
namespace {
constexpr int kDetailW = 960, kDetailH = 600;

// The piece lines of the cut, scaled onto a picture of w x h.
void StrokeCut(cairo_t* cr, const JigsawCut& cut, double sx, double sy, double width, Rgba line) {
  cairo_save(cr);
  // The scale holds only while the outlines are added. It is undone before the stroke, so the line
  // width counts in target pixels and stays even when sx and sy differ.
  cairo_scale(cr, sx, sy);
  for (const CutPiece& piece : cut.pieces) AppendOutline(cr, piece.outline);
  cairo_restore(cr);
  Stroke(cr, width, line);
}

// Pulls each channel towards the pixel's luminance (keep 0 is grey, 1 full colour), then
// multiplies by bright; alpha stays. With 0.15 and 0.55, pure red has luminance 76.2 and becomes
// (56, 35, 35).
void Desaturate(cairo_surface_t* s, double keep, double bright) {
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < cairo_image_surface_get_height(s); ++y) {
    // The stride counts bytes, so the row is found on the byte pointer before the cast to pixels.
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < cairo_image_surface_get_width(s); ++x) {
      const std::uint32_t c = row[x];
      const double r = (c >> 16) & 0xff, g = (c >> 8) & 0xff, b = c & 0xff;
      const double l = 0.299 * r + 0.587 * g + 0.114 * b;
      auto mix = [&](double v) {
        return static_cast<std::uint32_t>(std::clamp((l + (v - l) * keep) * bright, 0.0, 255.0));
      };
      row[x] = (c & 0xff000000u) | (mix(r) << 16) | (mix(g) << 8) | mix(b);
    }
  }
  cairo_surface_mark_dirty(s);
}

// A rounded picture with a border: the level-select slot.
void SlotPicture(cairo_t* cr, cairo_surface_t* picture, int x, int y, bool selected) {
  cairo_save(cr);
  RoundedRect(cr, x + 3, y + 3, kSlotW - 6, kSlotH - 6, 18);
  cairo_save(cr);
  // The path outlives both the clip and the inner restore, so the border below is stroked along
  // the same outline, unclipped.
  cairo_clip_preserve(cr);
  cairo_translate(cr, x, y);
  PaintScaled(cr, picture, kSlotW, kSlotH);
  cairo_restore(cr);
  if (selected) {
    Stroke(cr, 10, {1.0, 0.80, 0.32});
  } else {
    Stroke(cr, 4, {1, 1, 1, 0.85});
  }
  cairo_restore(cr);
}
}  // namespace

void DrawPlate(cairo_t* cr, int w, int h, int lip) {
  RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, lip * 1.2);
  VerticalGradient(cr, 0, h, {0.16, 0.18, 0.22}, {0.21, 0.23, 0.28});
  cairo_fill_preserve(cr);
  // Recessed: shade inside the top and left, light on the bottom and right lip.
  cairo_save(cr);
  cairo_clip(cr);
  for (int i = 0; i < 3; ++i) {
    // With a lip of 16 the rings lie 5.6, 10.4 and 15.2 pixels in, each 8 wide, so neighbours
    // overlap and their shade adds up.
    const double d = lip * (0.35 + 0.3 * i);
    RoundedRect(cr, d, d, w - 2 * d, h - 2 * d, lip);
    Stroke(cr, lip * 0.5, {0, 0, 0, 0.10});
  }
  cairo_restore(cr);
  RoundedRect(cr, 1.5, 1.5, w - 3, h - 3, lip * 1.2);
  Stroke(cr, 2, {1, 1, 1, 0.10});
}

void DrawFrame(cairo_t* cr, int w, int h, int border, int inset) {
  const double inner = border + inset;
  // Makes the inner rectangle a hole. The rule stays set on the caller's context afterwards.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  RoundedRect(cr, 0, 0, w, h, border * 0.45);
  cairo_rectangle(cr, inner, inner, w - 2 * inner, h - 2 * inner);
  LinearGradient(cr, 0, 0, w * 0.3, h, {{0, {0.47, 0.33, 0.20}}, {0.5, {0.36, 0.24, 0.14}}, {1, {0.28, 0.18, 0.10}}});
  cairo_fill(cr);
  // Moulding: a bright outer lip, a groove, and a dark inner edge where it meets the picture.
  RoundedRect(cr, 1.5, 1.5, w - 3, h - 3, border * 0.45);
  Stroke(cr, 3, {1, 0.93, 0.8, 0.35});
  RoundedRect(cr, border * 0.45, border * 0.45, w - border * 0.9, h - border * 0.9, border * 0.25);
  Stroke(cr, 2.5, {0.1, 0.06, 0.03, 0.45});
  // Lies 1.5 pixels outside the opening, so the 3 pixel stroke ends at its edge.
  cairo_rectangle(cr, inner - 1.5, inner - 1.5, w - 2 * inner + 3, h - 2 * inner + 3);
  Stroke(cr, 3, {0.08, 0.05, 0.02, 0.7});
}

const std::vector<AtlasRect>& LevelSelectAtlas() {
  static const std::vector<AtlasRect> rects = {
      {"/preview", 0, 0, kDetailW, kDetailH},
      {"/completed", 0, kDetailH, kDetailW, kDetailH},
  };
  return rects;
}

AtlasRect SlotAtlasRect(int level, bool selected) {
  // Two cells a level, plain then selected: level 4 selected is cell 9, column 3 of row 1, at
  // (864, 180).
  const int cell = 2 * level + (selected ? 1 : 0);
  return {selected ? "/slotCompletedSelected" : "/slotCompleted", (cell % kSlotColumns) * kSlotW,
          (cell / kSlotColumns) * kSlotH, kSlotW, kSlotH};
}

void DrawSlotPictures(cairo_t* atlas, cairo_surface_t* thumbnail, int level) {
  for (bool selected : {false, true}) {
    const AtlasRect r = SlotAtlasRect(level, selected);
    SlotPicture(atlas, thumbnail, r.x, r.y, selected);
  }
}

Surface DrawLevelSelectAtlas(cairo_surface_t* picture, const JigsawCut& cut) {
  const int pw = cairo_image_surface_get_width(picture), ph = cairo_image_surface_get_height(picture);
  // The cut's outlines are in the picture's own pixels; these factors bring them to the detail
  // size.
  const double sx = static_cast<double>(kDetailW) / pw, sy = static_cast<double>(kDetailH) / ph;
  Surface detail = Scaled(picture, kDetailW, kDetailH);
  Surface grey = Scaled(picture, kDetailW, kDetailH);
  Desaturate(grey.get(), 0.15, 0.55);

  Surface atlas = NewSurface(kDetailW, 2 * kDetailH);
  cairo_t* cr = cairo_create(atlas.get());
  // Not yet done: the picture faded to grey under its piece lines.
  cairo_set_source_surface(cr, grey.get(), 0, 0);
  cairo_paint(cr);
  StrokeCut(cr, cut, sx, sy, 1.6, {1, 1, 1, 0.30});
  // Done: the picture in colour with the faintest seams.
  cairo_save(cr);
  cairo_translate(cr, 0, kDetailH);
  cairo_set_source_surface(cr, detail.get(), 0, 0);
  cairo_paint(cr);
  StrokeCut(cr, cut, sx, sy, 1.0, {0, 0, 0, 0.16});
  cairo_restore(cr);
  cairo_destroy(cr);
  cairo_surface_flush(atlas.get());
  return atlas;
}

}  // namespace content

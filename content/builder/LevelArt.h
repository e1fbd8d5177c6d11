#pragma once
#include <cairo.h>

#include <vector>

#include "builder/Cutter.h"

namespace content {

// The picture area of the board in reference units (one unit a sprite pixel),
// centred on the board's origin; the frame's moulding around it and how far it
// reaches over the picture; the plate's lip around the picture.
struct PictureArea {
  int width = 1920, height = 1200;
  int frameBorder = 40, frameInset = 5;
  int plateLip = 16;
};

// The plate under the picture: a recessed tray the size of the picture and its lip.
void DrawPlate(cairo_t* cr, int width, int height, int lip);
// The frame around the picture: a moulding frameBorder wide outside the picture
// that reaches frameInset pixels over its edge.
void DrawFrame(cairo_t* cr, int width, int height, int border, int inset);

// The level-select detail pictures of one level, in one atlas: the picture
// greyed under its cut as the preview, in colour as the completed picture.
struct AtlasRect {
  const char* suffix;
  int x, y, w, h;
};
const std::vector<AtlasRect>& LevelSelectAtlas();
Surface DrawLevelSelectAtlas(cairo_surface_t* picture, const JigsawCut& cut);

// The slot pictures of every level share one atlas, so the level-select
// screen, which shows them all at once, decodes one small image: per level a
// rounded thumbnail and its selected look (gold border), at SlotAtlasRect.
constexpr int kSlotW = 288, kSlotH = 180, kSlotColumns = 6;
AtlasRect SlotAtlasRect(int level, bool selected);
// Draws one level's two slot pictures into the atlas.
void DrawSlotPictures(cairo_t* atlas, cairo_surface_t* thumbnail, int level);

}  // namespace content

#pragma once
#include <cstdint>
#include <vector>

#include "builder/Picture.h"

namespace content {

struct Point {
  double x = 0, y = 0;
};
// One cubic Bezier segment; a piece's outline is a closed run of them.
struct Cubic {
  Point p0, c1, c2, p1;
};

// One jigsaw piece: its outline on the picture and its sprite, the picture
// inside the outline plus a pixel or so around it.
struct CutPiece {
  int column = 0, row = 0;
  std::vector<Cubic> outline;  // picture pixels, y down
  int x = 0, y = 0;            // the sprite's top-left corner on the picture
  Surface sprite;
};

struct JigsawCut {
  int columns = 0, rows = 0;
  std::vector<CutPiece> pieces;  // row by row, left to right
};

// Cuts the picture into columns x rows classic pieces: curved tabs and blanks
// whose place, size and neck vary at random (from seed), corners that wander
// a little, straight outer edges. Each sprite gets a thin outline and a soft
// bevel, and its opaque edge reaches about a pixel past the cut so that
// neighbours overlap.
JigsawCut CutJigsaw(cairo_surface_t* picture, int columns, int rows, std::uint32_t seed);

// Adds a piece's outline to the cairo path (no move of the current transform).
void AppendOutline(cairo_t* cr, const std::vector<Cubic>& outline);

}  // namespace content

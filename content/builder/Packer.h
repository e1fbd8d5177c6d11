#pragma once
#include <vector>

namespace content {

struct PackRect {
  int w = 0, h = 0;  // in
  int x = 0, y = 0;  // out: top-left corner in the sheet
};

// Packs the rectangles into one sheet as small as it finds (skyline, tallest
// first, over a range of sheet widths), with 'gap' transparent pixels between
// neighbours so that filtering never bleeds one sprite into another. Sets each
// rectangle's place and answers the sheet's size.
struct SheetSize {
  int w = 0, h = 0;
};
SheetSize PackRects(std::vector<PackRect>& rects, int gap, int maxWidth);

}  // namespace content

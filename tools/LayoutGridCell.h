#pragma once
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"

namespace layouttool {

// One candidate scatter slot: a 100 by 100 magenta square of the grid, its
// pivot at its top-left corner.
class LayoutGridCell {
 public:
  // Local top-left corner of cell (0, 0), less the half cell: the centres run
  // from (originX, originY) in steps of the pitch.
  static constexpr float originX = -1620;
  static constexpr float originY = 810;
  static constexpr float pitch = 270;
  static constexpr float halfCell = 50;

  float column = 0;
  float row = 0;
  engine::Ref<engine::Image> image;

  // Makes the cell's object under parent, at its place in the grid.
  void Init(float cellColumn, float cellRow, engine::Transform* parent);
  // Destroys the cell's object at once.
  void Remove();
};

}  // namespace layouttool

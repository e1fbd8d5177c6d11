#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "tests/support/TestPackage.h"

namespace testsupport {

// A level of square pieces on a grid, centred on the board's origin, for tests
// and benchmarks of the board. Piece i (row-major) has index 100 + i, its home at
// the centre of its cell, its four grid neighbours, and onFrame 1 on the grid's
// border. Every sprite has a transparent top-left corner (the cell's pixels with
// x + y below a fifth of the cell, counted from the cell's top-left corner).
struct BoardLevel {
  int levelId = 1;
  std::string levelKey = "test";
  int columns = 3;
  int rows = 2;
  int cell = 200;
  std::vector<int> fixedPieces;  // positions (row-major) of pieces of kind 2
  std::vector<engine::Vector2> slots{{-1500, 600}, {-1500, 0}, {-1500, -600}, {-1200, 300}, {-1200, -300},
                                     {1200, 300},  {1200, -300}, {1500, 600}, {1500, 0},    {1500, -600}};
  // The sheet's size; 0 fits the grid. Sprites are in the grid's cells from its top-left corner.
  int sheetWidth = 0;
  int sheetHeight = 0;
  // No piece is marked as touching the frame.
  bool frameless = false;
  // A piece whose sprite name the sheet lacks (position, or -1 for none).
  int missingSprite = -1;

  int count() const { return columns * rows; }
  // Scatter slots as the layout tool makes them around a picture of 1920 by 1200 at the origin.
  static std::vector<engine::Vector2> SlotsAroundThePicture();
  static int IndexOf(int position) { return 100 + position; }
  engine::Vector2 HomeOf(int position) const;
  std::string layoutLocation() const { return "levels/" + levelKey + "/layout"; }
  std::string sheetLocation() const { return "sheets/" + levelKey; }
  std::string LayoutJson() const;
  // The sheet's colour at a pixel (from the sheet's top-left corner): the picture.
  engine::Color PixelAt(int x, int y) const;
};

// Adds the level's layout and sprite sheet.
void AddBoardLevel(TestPackage& package, const BoardLevel& level);
// Adds the level list naming these levels (prerequisite 0 for each).
void AddLevelList(TestPackage& package, const std::vector<BoardLevel>& levels);
// Copies every asset of a built package into the test package, music left out.
void AddBuiltAssets(TestPackage& package, const std::filesystem::path& builtPackage);

}  // namespace testsupport

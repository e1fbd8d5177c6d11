#pragma once
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/MonoBehaviour.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "json/JsonData.h"
#include "tools/LayoutToolConstants.h"

namespace layouttool {

// A command of the layout tool that cannot be carried out (a scene that does
// not have the expected shape, a refused name, a file that cannot be written).
class LayoutToolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What an export wrote.
struct ExportSummary {
  int pieces = 0;
  int neighbourPairs = 0;
  int framePieces = 0;
  int slots = 0;
  std::string path;
};

// Design-time component on a hand-arranged level: its object is named with the
// location of the level's sprite sheet, its children are the piece images at
// their home positions (one unit per texture pixel) and, last, the frame image.
// Three commands, run in turn: PreparePieces, BuildGrid, ExportLayout. Each
// throws LayoutToolError (or the engine's error for an unreadable texture);
// what a command changed before the failure stays changed.
class LevelLayoutExporter : public engine::MonoBehaviour {
 public:
  std::string levelKey{LayoutToolConstants::ExportDefaultLevelKey};
  engine::Ref<engine::Image> frameImage;
  std::string status;

  // Moves every child's pivot to its top-left corner, sets the level key and the
  // frame, and gives every piece a shadow (none for marked pieces).
  void PreparePieces();
  // Replaces the grid object (a sibling named "slots") with the 13 by 7 grid of
  // scatter-slot cells, less the excluded cells and those over the slot blocker.
  void BuildGrid();
  // Writes <data folder>/layouts/<level key>.json, replacing an older file whole.
  ExportSummary ExportLayout();

  // Whether an opaque pixel of the picture lies under the cell's rectangle.
  static bool OverlapsOpaque(const engine::Image* cell, const engine::Image* picture);
  // Whether the two images have an opaque pixel at one same place.
  static bool OverlapsOpaqueBoth(const engine::Image* a, const engine::Image* b);
  // The grid's cells as slot records, in child order; an empty array without a grid.
  json::JsonData CollectSlotPositions() const;

  // Scene files name the frame by the name of the exporter's child that shows
  // it. Throws LayoutToolError when that name would not find it again.
  std::optional<std::string> FrameReference() const;

  void Configure(engine::SettingsReader& settings) override;
  void Awake() override;

 private:
  void ResolveFrame();
  std::optional<std::string> pendingFrame_;
};

// Registers the tool's component types with the engine's factory.
void RegisterToolComponents();

}  // namespace layouttool

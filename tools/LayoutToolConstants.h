#pragma once
#include <string_view>

namespace layouttool {

// The layout tool's fixed strings. The tool writes the game's level-layout
// format but does not use the game's code, so the format's keys are repeated
// here; the tool's tests check them against the game's reader.
struct LayoutToolConstants {
  // Markers in the names of the exporter's children (case-sensitive, anywhere in the name).
  static constexpr std::string_view SlotBlockerMarker = "SlotBlocker";
  static constexpr std::string_view FixedPieceMarker = "FixedPiece";
  static constexpr std::string_view NoShadowMarker = "NoShadow";

  // Level key and file. The level key is the prefix followed by the last segment
  // of the sheet's location ("sheets/forest" gives "forest", the level list's key).
  static constexpr std::string_view ExportDefaultLevelKey = "unnamed";
  static constexpr std::string_view ExportLevelKeyPrefix = "";
  // Joined to the data folder: <data folder>/layouts/<level key>.json.
  static constexpr std::string_view LayoutExportFolder = "/layouts/";
  static constexpr std::string_view LayoutFileSuffix = ".json";

  // Progress text of the last export.
  static constexpr std::string_view ExportStatusStarted = "Export started.";
  static constexpr std::string_view ExportStatusNoFrame = " No frame image: run prepare first.";
  static constexpr std::string_view ExportStatusDone = " Done.";

  // The passes that turn the records, written as JSON strings, into nested objects.
  static constexpr std::string_view UnescapeText = "\\";
  static constexpr std::string_view ArrayOpenQuoteText = "[\"";
  static constexpr std::string_view ArrayCloseQuoteText = "\"]";
  static constexpr std::string_view ObjectCloseQuoteText = "}\"";
  static constexpr std::string_view ObjectOpenQuoteText = "\"{";

  // Grid cells are named "cell_<column>_<row>".
  static constexpr std::string_view GridCellNamePrefix = "cell_";
  static constexpr std::string_view GridCellNameSeparator = "_";

  // Keys of the level-layout format (the same texts as the game's).
  static constexpr std::string_view LevelKeyKey = "levelKey";
  static constexpr std::string_view SheetNameKey = "sheetName";
  static constexpr std::string_view PieceCountKey = "pieceCount";
  static constexpr std::string_view PiecesKey = "pieces";
  static constexpr std::string_view SlotsKey = "slots";
  static constexpr std::string_view IndexKey = "index";
  static constexpr std::string_view XKey = "x";
  static constexpr std::string_view YKey = "y";
  static constexpr std::string_view SpriteNameKey = "spriteName";
  static constexpr std::string_view OnFrameKey = "onFrame";
  static constexpr std::string_view ShadowXKey = "shadowX";
  static constexpr std::string_view ShadowYKey = "shadowY";
  static constexpr std::string_view ShadowRKey = "shadowR";
  static constexpr std::string_view ShadowGKey = "shadowG";
  static constexpr std::string_view ShadowBKey = "shadowB";
  static constexpr std::string_view ShadowAKey = "shadowA";
  static constexpr std::string_view KindKey = "kind";
  static constexpr std::string_view NeighboursKey = "neighbours";
  // The grid object is named like the slots key.
  static constexpr std::string_view GridObjectName = SlotsKey;

  // The type name of the exporter component in scene files.
  static constexpr std::string_view ExporterTypeName = "LevelLayoutExporter";
};

}  // namespace layouttool

#pragma once
#include <string>
#include <vector>

#include "game/GameConstants.h"
#include "json/JsonData.h"

namespace game {

// One piece of a level layout: home position (centre, board space), sprite,
// drop shadow, kind and the pieces it overlaps.
struct PieceLayoutData {
  int index = 0;
  float x = 0;
  float y = 0;
  std::string spriteName;
  std::string sheetName;  // not in the piece's JSON; copied from the layout
  int onFrame = 0;
  float shadowX = 0;
  float shadowY = 0;
  float shadowR = 0;
  float shadowG = 0;
  float shadowB = 0;
  float shadowA = 0.5f;
  int kind = 1;  // 1: loose, placed by the player; 2: fixed, shown from the start
  std::vector<int> neighbours;

  // Fills the piece from one piece object; all thirteen members are required.
  // Throws json::JsonException; the fields read before the failing member keep
  // their new values.
  void FromJson(const json::JsonData& node);
};

// A scatter slot's centre on the board; z is always 0.
struct SlotPosition {
  float x = 0;
  float y = 0;
  float z = 0;
  bool operator==(const SlotPosition&) const = default;
};

// One level's layout file.
struct LevelLayoutData {
  std::string levelKey;
  std::string sheetName{GameConstants::DefaultSheetName};
  int pieceCount = 1;
  std::vector<PieceLayoutData> pieces;
  std::vector<SlotPosition> slots;

  // Fills the layout from the root object; an absent member leaves its field as
  // it is. Throws json::JsonException; the pieces and slots appended before the
  // failing one stay, and a failing piece stops the reading before the slots.
  void FromJson(const json::JsonData& root);
};

}  // namespace game

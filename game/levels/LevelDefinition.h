#pragma once
#include <string>
#include <vector>

#include "game/GameConstants.h"
#include "json/JsonData.h"

namespace game {

// One entry of the level list.
struct LevelDefinition {
  int levelId = 1;
  int auxValue = 1;
  std::string levelKey;
  std::string spriteName;
  std::string layoutAsset;
  int pieceCount = 1;
  std::string prerequisites{GameConstants::InitialPrerequisites};  // level ids separated by commas

  // Fills the record from one element of the list; every member is required.
  // Throws json::JsonException; the fields read before the failing member keep
  // their new values.
  void FromJson(const json::JsonData& node);
};

// Appends one definition per element of the list root, in order. Throws at the
// first element that does not read; the definitions appended before it stay.
void AppendLevelDefinitions(const json::JsonData& list, std::vector<LevelDefinition>& levels);

}  // namespace game

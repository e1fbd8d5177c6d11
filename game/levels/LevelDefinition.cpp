/*
 * Turns elements of the level list into records, reading each member as text and parsing the
 * integers from that text.
 */
#include "game/levels/LevelDefinition.h"

namespace game {

void LevelDefinition::FromJson(const json::JsonData& node) {
  using K = GameConstants;
  levelId = json::ParseInt32(node[K::LevelIdKey].ToString());
  auxValue = json::ParseInt32(node[K::AuxValueKey].ToString());
  levelKey = node[K::LevelKeyKey].ToString();
  spriteName = node[K::SpriteNameKey].ToString();
  layoutAsset = node[K::LayoutAssetKey].ToString();
  pieceCount = json::ParseInt32(node[K::PieceCountKey].ToString());
  prerequisites = node[K::PrerequisitesKey].ToString();
}

void AppendLevelDefinitions(const json::JsonData& list, std::vector<LevelDefinition>& levels) {
  for (std::size_t i = 0; i < list.Count(); ++i) {
    LevelDefinition definition;
    definition.FromJson(list[i]);
    // Appended only once fully read, so a failing element leaves no half-filled record in the
    // list.
    levels.push_back(std::move(definition));
  }
}

}  // namespace game

/*
 * Asks for the board prefab first, then peeks at the level's layout text and, if it parses to a
 * layout with slots, asks for the sheets its pieces name. A failure on the way is a silent return.
 */
#include "game/board/LevelPrefetch.h"

#include <optional>
#include <string>

#include "assets/YooAssets.h"
#include "game/GameConstants.h"
#include "game/levels/LevelLayoutData.h"
#include "json/JsonData.h"

namespace game {

void LevelPrefetch::Start(const LevelDefinition& level) {
  assets::YooAssets::Prefetch(GameConstants::BoardViewPrefab);
  const std::optional<std::string> text = assets::YooAssets::PeekText(level.layoutAsset);
  if (!text) return;
  LevelLayoutData layout;
  try {
    const std::optional<json::JsonData> root = json::JsonData::Parse(*text);
    if (!root) return;
    layout.FromJson(*root);
  } catch (const json::JsonException&) {
    return;
  }
  // The board builds no piece of a layout it rejects, so it loads no sheet.
  if (layout.slots.empty()) return;
  // Compares with the previous piece only: sheets A, A, B, A give the requests A, B, A.
  const std::string* last = nullptr;
  for (const PieceLayoutData& piece : layout.pieces) {
    if (last && *last == piece.sheetName) continue;
    last = &piece.sheetName;
    assets::YooAssets::Prefetch(piece.sheetName);
  }
}

}  // namespace game

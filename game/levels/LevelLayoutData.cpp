/*
 * Builds a level's layout from its JSON root: the optional header members first, then the pieces,
 * then the slots. Numbers are taken as text and parsed from it. Pieces and slots are appended to
 * what the object already holds, so a second read into the same layout adds to the first.
 */
#include "game/levels/LevelLayoutData.h"

namespace game {
namespace {

using K = GameConstants;

int IntegerOf(const json::JsonData& node, std::string_view key) { return json::ParseInt32(node[key].ToString()); }
float FloatOf(const json::JsonData& node, std::string_view key) { return json::ParseSingle(node[key].ToString()); }

}  // namespace

void PieceLayoutData::FromJson(const json::JsonData& node) {
  index = IntegerOf(node, K::IndexKey);
  x = FloatOf(node, K::XKey);
  y = FloatOf(node, K::YKey);
  spriteName = node[K::SpriteNameKey].ToString();
  onFrame = IntegerOf(node, K::OnFrameKey);
  shadowX = FloatOf(node, K::ShadowXKey);
  shadowY = FloatOf(node, K::ShadowYKey);
  shadowR = FloatOf(node, K::ShadowRKey);
  shadowG = FloatOf(node, K::ShadowGKey);
  shadowB = FloatOf(node, K::ShadowBKey);
  shadowA = FloatOf(node, K::ShadowAKey);
  kind = IntegerOf(node, K::KindKey);
  const json::JsonData& list = node[K::NeighboursKey];
  // Appends without clearing, so the piece should be a fresh one, as it is in the loop below.
  for (std::size_t i = 0; i < list.Count(); ++i) neighbours.push_back(json::ParseInt32(list[i].ToString()));
}

void LevelLayoutData::FromJson(const json::JsonData& root) {
  if (root.Has(K::LevelKeyKey)) levelKey = root[K::LevelKeyKey].ToString();
  if (root.Has(K::SheetNameKey)) sheetName = root[K::SheetNameKey].ToString();
  if (root.Has(K::PieceCountKey)) pieceCount = IntegerOf(root, K::PieceCountKey);
  if (root.Has(K::PiecesKey)) {
    const json::JsonData& list = root[K::PiecesKey];
    for (std::size_t i = 0; i < list.Count(); ++i) {
      PieceLayoutData piece;
      piece.FromJson(list[i]);
      // The sheet name has to be read before the pieces, since each one takes its copy here.
      piece.sheetName = sheetName;
      pieces.push_back(std::move(piece));
    }
  }
  if (root.Has(K::SlotsKey)) {
    const json::JsonData& list = root[K::SlotsKey];
    for (std::size_t i = 0; i < list.Count(); ++i) {
      const json::JsonData& slot = list[i];
      // Both coordinates are read before the slot is appended, so a slot without a valid y adds
      // nothing.
      const float slotX = FloatOf(slot, K::XKey);
      const float slotY = FloatOf(slot, K::YKey);
      slots.push_back({slotX, slotY, 0});
    }
  }
}

}  // namespace game

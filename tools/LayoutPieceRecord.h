#pragma once
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "json/JsonData.h"
#include "tools/LayoutToolConstants.h"

namespace layouttool {

// One piece as the layout file holds it. The record writer names each member
// after its field and writes them in this order, the order the game reads.
struct LayoutPieceRecord {
  std::int32_t index = 0;
  float x = 0;
  float y = 0;
  std::string spriteName;
  std::int32_t onFrame = 0;
  float shadowX = 0;
  float shadowY = 0;
  float shadowR = 1;
  float shadowG = 1;
  float shadowB = 1;
  float shadowA = 0.5f;
  std::int32_t kind = 1;
  std::vector<std::int32_t> neighbours;

  static constexpr auto JsonFields() {
    using K = LayoutToolConstants;
    using R = LayoutPieceRecord;
    return std::tuple{json::Field{K::IndexKey, &R::index},         json::Field{K::XKey, &R::x},
                      json::Field{K::YKey, &R::y},                 json::Field{K::SpriteNameKey, &R::spriteName},
                      json::Field{K::OnFrameKey, &R::onFrame},     json::Field{K::ShadowXKey, &R::shadowX},
                      json::Field{K::ShadowYKey, &R::shadowY},     json::Field{K::ShadowRKey, &R::shadowR},
                      json::Field{K::ShadowGKey, &R::shadowG},     json::Field{K::ShadowBKey, &R::shadowB},
                      json::Field{K::ShadowAKey, &R::shadowA},     json::Field{K::KindKey, &R::kind},
                      json::Field{K::NeighboursKey, &R::neighbours}};
  }
};

}  // namespace layouttool

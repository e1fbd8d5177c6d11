#pragma once
#include <tuple>

#include "json/JsonData.h"
#include "tools/LayoutToolConstants.h"

namespace layouttool {

// One scatter slot as the layout file holds it: the centre of a grid cell.
struct LayoutCellPosition {
  float x = 0;
  float y = 0;

  static constexpr auto JsonFields() {
    using K = LayoutToolConstants;
    return std::tuple{json::Field{K::XKey, &LayoutCellPosition::x}, json::Field{K::YKey, &LayoutCellPosition::y}};
  }
  // A string node holding the record's JSON text.
  json::JsonData ToJsonData() const { return json::JsonData(json::RecordToJson(*this)); }
};

}  // namespace layouttool

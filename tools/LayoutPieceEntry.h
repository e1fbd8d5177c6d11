#pragma once
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "json/JsonData.h"
#include "tools/LayoutPieceRecord.h"

namespace layouttool {

// One exported piece: its record and the image it was read from.
struct LayoutPieceEntry {
  LayoutPieceRecord record;
  engine::Ref<engine::Image> image;

  // A string node holding the record's JSON text.
  json::JsonData ToJsonData() const { return json::JsonData(json::RecordToJson(record)); }
};

}  // namespace layouttool

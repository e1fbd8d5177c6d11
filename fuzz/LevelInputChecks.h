#pragma once
// The checks the fuzz targets and the mutation test run on one input. Each either
// returns or throws json::JsonException; anything else (another exception, a
// crash, a sanitizer report) is a fault.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/LevelDefinition.h"
#include "game/levels/LevelLayoutData.h"
#include "json/JsonData.h"

namespace fuzzing {

// Parse, write, and parse the writer's text again: the writer must always give
// JSON, and its text must be stable from the second round on.
inline void CheckJsonText(std::string_view text) {
  const std::optional<json::JsonData> tree = json::JsonData::Parse(text);
  if (!tree) return;
  const std::string first = tree->ToJson();
  std::string second, third;
  try {
    second = json::JsonData::Parse(first).value().ToJson();
    third = json::JsonData::Parse(second).value().ToJson();
  } catch (const std::exception& e) {
    throw std::logic_error("the writer's text does not parse back: " + std::string(e.what()));
  }
  if (second != third) throw std::logic_error("the writer's text is not stable: " + second);
}

inline void CheckLevelList(std::string_view text) {
  const std::optional<json::JsonData> tree = json::JsonData::Parse(text);
  if (!tree) return;
  std::vector<game::LevelDefinition> levels;
  game::AppendLevelDefinitions(*tree, levels);
}

inline void CheckLevelLayout(std::string_view text) {
  const std::optional<json::JsonData> tree = json::JsonData::Parse(text);
  if (!tree) return;
  game::LevelLayoutData layout;
  layout.FromJson(*tree);
}

}  // namespace fuzzing

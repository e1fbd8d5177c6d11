#pragma once
// Helpers shared by the level reader tests: the corpus files and parsing that
// must succeed.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "json/JsonData.h"

namespace leveltest {

inline const std::filesystem::path kCorpus = std::filesystem::path(PUZZLE_SOURCE_DIR) / "tests/game/levels/corpus";

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// A file of corpus/valid.
inline std::string ReadValid(const std::string& name) { return ReadFile(kCorpus / "valid" / name); }

// The root of a text that is JSON and not null; anything else fails the test's setup.
inline json::JsonData ParseValue(std::string_view text) { return json::JsonData::Parse(text).value(); }

}  // namespace leveltest

// Seeded random mutations of valid level files through the parser, the writer and
// both readers: they may reject an input (json::JsonException) but nothing else.
// The libFuzzer targets in fuzz/ run the same checks; inputs that once broke them
// are kept in corpus/regressions.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <sstream>

#include "fuzz/LevelInputChecks.h"
#include "tests/game/levels/LevelTestFiles.h"

namespace {

namespace fs = std::filesystem;

using leveltest::kCorpus;
using leveltest::ReadFile;

std::vector<std::string> ReadFolder(const fs::path& folder) {
  std::vector<fs::path> paths;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file()) paths.push_back(entry.path());
  }
  std::sort(paths.begin(), paths.end());
  std::vector<std::string> texts;
  for (const auto& path : paths) texts.push_back(ReadFile(path));
  return texts;
}

// The fuzzers' dictionary: one quoted token a line, with \" \\ and \xNN escapes.
std::vector<std::string> ReadDictionary() {
  std::vector<std::string> tokens;
  std::istringstream lines(ReadFile(fs::path(PUZZLE_SOURCE_DIR) / "fuzz/json.dict"));
  for (std::string line; std::getline(lines, line);) {
    const auto open = line.find('"'), close = line.rfind('"');
    if (line.starts_with('#') || open == std::string::npos || close <= open) continue;
    std::string token;
    for (std::size_t i = open + 1; i < close; ++i) {
      if (line[i] == '\\' && line[i + 1] == 'x') {
        token += static_cast<char>(std::stoi(line.substr(i + 2, 2), nullptr, 16));
        i += 3;
      } else {
        token += line[i] == '\\' ? line[++i] : line[i];
      }
    }
    tokens.push_back(token);
  }
  return tokens;
}

std::string Mutate(std::string text, std::mt19937& random, const std::vector<std::string>& tokens) {
  const auto below = [&](std::size_t n) { return n ? std::uniform_int_distribution<std::size_t>(0, n - 1)(random) : 0; };
  const int edits = 1 + static_cast<int>(below(4));
  for (int e = 0; e < edits; ++e) {
    const std::size_t at = below(text.size() + 1);
    switch (below(6)) {
      case 0:
        if (at < text.size()) text[at] = static_cast<char>(text[at] ^ (1 << below(8)));
        break;
      case 1: text.insert(at, 1, static_cast<char>(below(256))); break;
      case 2: text.erase(at, 1 + below(16)); break;
      case 3: text.insert(at, tokens[below(tokens.size())]); break;
      case 4: {  // copy a piece of the text elsewhere
        const std::size_t from = below(text.size() + 1);
        text.insert(at, text.substr(from, 1 + below(64)));
        break;
      }
      default:
        if (at < text.size()) text.replace(at, 1 + below(4), tokens[below(tokens.size())]);
        break;
    }
  }
  return text;
}

const std::pair<const char*, std::function<void(std::string_view)>> kChecks[] = {
    {"json text", fuzzing::CheckJsonText},
    {"level list", fuzzing::CheckLevelList},
    {"level layout", fuzzing::CheckLevelLayout},
};

// Runs every check; answers what went wrong other than a rejection, or nothing.
std::string Fault(std::string_view input) {
  for (const auto& [name, check] : kChecks) {
    try {
      check(input);
    } catch (const json::JsonException&) {
      // rejected: fine
    } catch (const std::exception& e) {
      return std::string(name) + ": " + e.what();
    }
  }
  return {};
}

TEST(LevelInputMutationTest, RegressionInputsAreHandled) {
  for (const std::string& input : ReadFolder(kCorpus / "regressions")) EXPECT_EQ(Fault(input), "") << input;
}

TEST(LevelInputMutationTest, MutatedValidFilesAreReadOrRejected) {
  const std::vector<std::string> seeds = ReadFolder(kCorpus / "valid");
  const std::vector<std::string> tokens = ReadDictionary();
  ASSERT_FALSE(seeds.empty());
  ASSERT_GT(tokens.size(), 10u);
  for (const std::string& seed : seeds) {
    EXPECT_NO_THROW(fuzzing::CheckJsonText(seed));
  }
  std::mt19937 random(1234);
  int read = 0;
  for (const std::string& seed : seeds) {
    for (int i = 0; i < 2000; ++i) {
      const std::string input = Mutate(seed, random, tokens);
      const std::string fault = Fault(input);
      ASSERT_EQ(fault, "") << "input: " << input;
      try {
        fuzzing::CheckLevelLayout(input);
        ++read;
      } catch (const json::JsonException&) {
      }
    }
  }
  EXPECT_GT(read, 0);  // some mutants still read: the mutations do not only break the syntax
}

}  // namespace

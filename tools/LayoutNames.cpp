/*
 * Decides which strings may become level keys, sprite names and sheet locations, with one shared
 * character test followed by the rules of each kind. A returned text means refusal and completes
 * the caller's error message; the first broken rule supplies it.
 */
#include "tools/LayoutNames.h"

#include "tools/LayoutToolConstants.h"

namespace layouttool {

namespace {
std::optional<std::string> RefuseCharacters(std::string_view name, bool slashAllowed) {
  if (name.empty()) return "it is empty";
  // Bytes are read as unsigned, so one of 128 or more lands above 126 and is refused instead of
  // turning negative.
  for (unsigned char c : name) {
    if (c < 32 || c > 126) return "it holds a character outside printable ASCII";
    switch (c) {
      case '"': return "it holds a quote";
      case '\\': return "it holds a backslash";
      case '[': case ']': return "it holds a bracket";
      case '{': case '}': return "it holds a brace";
      case '/':
        if (!slashAllowed) return "it holds a path separator";
        break;
      default: break;
    }
  }
  // Two dots are refused anywhere, also inside a name such as a..b, so the later tests look for a
  // lone dot.
  if (name.find("..") != std::string_view::npos) return "it holds \"..\"";
  return std::nullopt;
}
}  // namespace

std::optional<std::string> RefuseFileName(std::string_view name) {
  if (auto why = RefuseCharacters(name, false)) return why;
  if (name == ".") return "it is \".\"";
  return std::nullopt;
}

std::optional<std::string> RefuseLocation(std::string_view location) {
  if (auto why = RefuseCharacters(location, true)) return why;
  if (location.find('#') != std::string_view::npos) return "it holds '#', which names a sprite of a sheet";
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = location.find('/', start);
    // A slash at the end leaves start at the text's length, where substr gives an empty segment,
    // so "a/" is refused like "/a" and "a//b".
    const std::string_view segment = location.substr(start, slash == std::string_view::npos ? slash : slash - start);
    if (segment.empty()) return "it has an empty segment between '/'";
    if (segment == ".") return "it has a \".\" segment";
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return std::nullopt;
}

std::string LevelKeyFromSheet(std::string_view sheetLocation) {
  const std::size_t slash = sheetLocation.rfind('/');
  const std::string_view last = slash == std::string_view::npos ? sheetLocation : sheetLocation.substr(slash + 1);
  return std::string(LayoutToolConstants::ExportLevelKeyPrefix) + std::string(last);
}

}  // namespace layouttool

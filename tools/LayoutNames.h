#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace layouttool {

// Names the export puts into a file name and into the JSON text. The text
// passes of the export only work on printable ASCII without quotes,
// backslashes, brackets or braces, and a file name must not leave its folder.
// Each check answers why the name is refused, or nothing when it is fine.

// A level key or a sprite name: printable ASCII, none of  / \ " [ ] { },
// no "..", not empty.
std::optional<std::string> RefuseFileName(std::string_view name);
// A sprite sheet's location: as above, but '/' separates its segments; no
// segment is empty, "." or "..", and no '#' (which names a sprite of a sheet).
std::optional<std::string> RefuseLocation(std::string_view location);

// The level key made from a sheet location: the prefix and the last segment.
std::string LevelKeyFromSheet(std::string_view sheetLocation);

}  // namespace layouttool

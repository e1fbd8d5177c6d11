#pragma once
#include <ostream>

namespace layouttool {

// The layout tool's command line: prepare, grid, export and render on a
// designer's scene file. Answers the process exit code: 0 done, 1 the command
// failed, 2 the command line is wrong.
int RunLayoutTool(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace layouttool

// The level-layout tool's command line (see tools/README.md).
#include <iostream>

#include "tools/cli/LayoutToolCli.h"

int main(int argc, char** argv) { return layouttool::RunLayoutTool(argc, argv, std::cout, std::cerr); }

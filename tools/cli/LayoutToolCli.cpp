/*
 * Turns a command line into one run of the layout tool and an exit status. Parse fills the
 * options; RunLayoutTool then registers the component, sets the screen size and data folder,
 * mounts the assets and loads the scene, in that order, before the chosen command runs. Prepare,
 * Grid and Export return a summary that is printed after the scene is saved, while Render draws,
 * prints its own line and skips the save. Failures travel as exceptions: a bad command line as
 * UsageError, later ones as standard exceptions.
 */
#include "tools/cli/LayoutToolCli.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/YooAssets.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/FrameRenderer.h"
#include "engine/GameObject.h"
#include "engine/PlayerLoop.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/backend/SceneRenderer.h"
#include "engine/backend/SdlWindow.h"
#include "engine/ui/Canvas.h"
#include "tools/DesignerScene.h"
#include "tools/LevelLayoutExporter.h"

namespace layouttool {

namespace {

namespace fs = std::filesystem;
using K = LayoutToolConstants;

constexpr std::string_view kUsage = R"(Usage: layouttool <command> <scene file> --package <folder> [options]

Runs one command of the level-layout tool on a designer's scene file (the
engine's JSON scene format) and saves the scene back. Run prepare, grid and
export in turn; render whenever you want to look at the arrangement.

Commands:
  prepare   move every piece's pivot to its top-left corner (keeping it in
            place), set the level key from the exporter's name, take the last
            child as the frame and give every piece its shadow
  grid      build the scatter-slot grid (the object "slots" beside the
            exporter): 13 by 7 cells, less seven fixed ones and those over the
            slot blocker's opaque pixels
  export    write <data folder>/layouts/<level key>.json, the level layout the
            game reads (an older file is replaced whole)
  render    draw the scene with its grid cells to a PNG (the scene is not saved)

Options:
  --package <folder>  the asset package the scene's sprites come from (required)
  --data <folder>     export: the data folder to write into (default: the
                      current folder)
  --out <file.png>    render: the picture to write (required for render)
  --size <W>x<H>      render: the picture's size in pixels (default 1920x1080)
  -h, --help          show this text

Exit status: 0 when the command is done, 1 when it failed (the scene file and
the layout file are then left as they were), 2 for a wrong command line.
)";

struct Options {
  std::string command;
  std::string scene;
  std::string package;
  std::string data;
  std::string out;
  int width = 1920;
  int height = 1080;
  bool help = false;
};

// Not derived from std::exception: it is caught on its own around Parse and gives status 2 instead
// of 1.
struct UsageError {
  std::string message;
};

// Splits at the first x, so "10x20x30" fails on the x left in the second part. The width may
// already be changed when the height is refused, so the caller must drop both on false.
bool ParseSize(std::string_view text, int& width, int& height) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  auto number = [](std::string_view digits, int& value) {
    // At most five digits keep the value within int, 99999 at the highest, until the range test
    // below.
    if (digits.empty() || digits.size() > 5) return false;
    value = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 16384;
  };
  return number(text.substr(0, x), width) && number(text.substr(x + 1), height);
}

// Options and positional arguments may be mixed in any order, and a repeated option overwrites its
// earlier value. An argument with a single dash, other than -h, counts as positional.
Options Parse(int argc, const char* const* argv) {
  Options o;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      o.help = true;
      continue;
    }
    if (!arg.starts_with("--")) {
      positional.push_back(arg);
      continue;
    }
    std::string value;
    bool hasValue = false;
    // Splits at the first '=', so the value may hold more of them: --out=a=b.png gives a=b.png.
    if (const std::size_t eq = arg.find('='); eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      hasValue = true;
    }
    // For --size the target is value itself, just to mark the option as known; its text goes
    // through ParseSize below.
    std::string* target = arg == "--package" ? &o.package
                          : arg == "--data"  ? &o.data
                          : arg == "--out"   ? &o.out
                          : arg == "--size"  ? &value
                                             : nullptr;
    if (!target) throw UsageError{"unknown option '" + arg + "'"};
    if (!hasValue) {
      if (i + 1 >= argc) throw UsageError{"option '" + arg + "' needs a value"};
      // The next argument is taken whatever it looks like, so "--out --data" makes "--data" the
      // picture's name.
      value = argv[++i];
    }
    if (value.empty()) throw UsageError{"option '" + arg + "' needs a value"};
    if (arg == "--size") {
      if (!ParseSize(value, o.width, o.height)) throw UsageError{"'" + value + "' is not a size like 1920x1080"};
    } else {
      *target = value;
    }
  }
  // Help is answered before a command and a scene are demanded, but an unknown option has already
  // thrown in the loop.
  if (o.help) return o;
  if (positional.empty()) throw UsageError{"no command given"};
  o.command = positional[0];
  if (o.command != "prepare" && o.command != "grid" && o.command != "export" && o.command != "render") {
    throw UsageError{"unknown command '" + o.command + "'"};
  }
  if (positional.size() < 2) throw UsageError{"no scene file given"};
  if (positional.size() > 2) throw UsageError{"unexpected argument '" + positional[2] + "'"};
  o.scene = positional[1];
  if (o.package.empty()) throw UsageError{"--package <folder> is required"};
  if (o.command == "render" && o.out.empty()) throw UsageError{"render needs --out <file.png>"};
  return o;
}

// Brings the asset package up as the default package, as the game does.
void MountPackage(const std::string& folder) {
  std::error_code ec;
  // With ec, a path that cannot be examined gives false instead of a filesystem exception, and so
  // ends in this message.
  if (!fs::is_directory(fs::u8path(folder), ec)) throw LayoutToolError("asset package '" + folder + "' is not a folder");
  assets::YooAssets::Initialize();
  assets::ResourcePackage* package = assets::YooAssets::CreatePackage("DesignerPackage");
  assets::OfflinePlayModeParameters parameters;
  parameters.packageRoot = folder;
  package->InitializeAsync(parameters);
  assets::YooAssets::Update();
  // The status is read after a single Update, so a start that has not succeeded by then counts as
  // failed. The package becomes the default only after this test.
  if (package->InitializeStatus() != assets::EOperationStatus::Succeed) {
    throw LayoutToolError("asset package '" + folder + "' cannot be read (its manifest.json is missing or broken)");
  }
  assets::YooAssets::SetDefaultPackage(package);
}

// The overlap tests count one reference unit per texture pixel.
void WarnOfScaledPieces(const LevelLayoutExporter& exporter, std::ostream& err) {
  const engine::Transform* t = exporter.transform();
  for (int i = 0; i < t->childCount(); ++i) {
    const engine::GameObject* child = t->GetChild(i)->gameObject();
    const auto* image = child->GetComponent<engine::Image>();
    const auto* rt = dynamic_cast<const engine::RectTransform*>(child->transform());
    if (!image || !image->sprite || !rt) continue;
    const engine::Vector2 size = rt->sizeDelta();
    const engine::Rect r = image->sprite->textureRect;
    // The comparison is exact, so a difference of a fraction of a unit is reported too. It is a
    // warning only and the command goes on.
    if (size.x == r.width && size.y == r.height) continue;
    err << "layouttool: warning: '" << child->name() << "' is " << size.x << "x" << size.y
        << " units but its sprite is " << r.width << "x" << r.height
        << " pixels; the overlap tests need the sprite's native size\n";
  }
}

std::string Plural(int n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

std::string Prepare(LevelLayoutExporter& exporter, std::ostream& err) {
  // Runs before the command so that the warnings appear even if the command throws.
  WarnOfScaledPieces(exporter, err);
  exporter.PreparePieces();
  const engine::Transform* t = exporter.transform();
  // PreparePieces throws when there are no children, so the index is at least 0 here.
  const std::string last = t->GetChild(t->childCount() - 1)->gameObject()->name();
  if (!exporter.frameImage) err << "layouttool: warning: the last child '" << last << "' has no Image: no frame\n";
  return "prepared '" + exporter.gameObject()->name() + "': level key '" + exporter.levelKey + "', " +
         Plural(t->childCount() - 1, "piece", "pieces") + ", frame '" + (exporter.frameImage ? last : "none") + "'";
}

std::string Grid(LevelLayoutExporter& exporter) {
  exporter.BuildGrid();
  const engine::GameObject* grid = engine::GameObject::Find(K::GridObjectName);
  const int cells = grid ? grid->transform()->childCount() : 0;
  std::string blocker = "no slot blocker";
  const engine::Transform* t = exporter.transform();
  // BuildGrid does not return the blocker it used, so its search is repeated: the first marked
  // child, with the last child left out. The two loops must stay alike, or the summary names a
  // different child.
  for (int i = 0; i + 1 < t->childCount(); ++i) {
    const std::string& name = t->GetChild(i)->gameObject()->name();
    if (name.find(K::SlotBlockerMarker) == std::string::npos) continue;
    blocker = "blocker '" + name + "'";
    break;
  }
  // 84 is 13 times 7 less the seven excluded cells; a change to the grid or to that list must be
  // carried over here.
  return "grid: " + Plural(cells, "slot", "slots") + " of 84 kept (" + blocker + ")";
}

std::string Export(LevelLayoutExporter& exporter, std::ostream& err) {
  WarnOfScaledPieces(exporter, err);
  if (!exporter.frameImage) err << "layouttool: warning: no frame image (run prepare first): no piece is on the frame\n";
  const ExportSummary s = exporter.ExportLayout();
  return "exported '" + exporter.levelKey + "': " + Plural(s.pieces, "piece", "pieces") + ", " +
         Plural(s.neighbourPairs, "neighbour pair", "neighbour pairs") + ", " +
         Plural(s.framePieces, "frame piece", "frame pieces") + ", " + Plural(s.slots, "slot", "slots") + " -> " + s.path;
}

void Render(const Options& o, std::ostream& out) {
  // A real GL context without a display.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::SdlWindow window;
  engine::SdlWindow::Options w;
  w.title = "layouttool";
  w.width = 320;
  w.height = 200;
  w.vsync = false;
  if (!window.Open(w)) throw LayoutToolError("cannot open an OpenGL context to draw with");
  // Closes the window on every way out of the function, exceptions included. It is declared before
  // the renderer and so destroyed after it, which keeps the window open while the renderer is torn
  // down.
  struct Closer {
    engine::SdlWindow& window;
    ~Closer() { window.Close(); }
  } closer{window};
  engine::SceneRenderer renderer;
  if (!renderer.Init()) throw LayoutToolError("the renderer cannot start");
  renderer.SetPresentToWindow(false);
  renderer.clearColor = {0.16f, 0.16f, 0.18f, 1};
  if (engine::Canvas::RootCanvasesInDrawOrder().empty()) {
    throw LayoutToolError("scene file '" + o.scene + "' has no canvas: nothing would be drawn");
  }
  // Replaces the 3840 by 2160 reported in RunLayoutTool. It must come before the canvas update, so
  // that the layout follows the size of the picture.
  engine::Screen::ReportSize(o.width, o.height);
  engine::Canvas::ForceUpdateCanvases();
  renderer.RenderFrame();
  if (!renderer.gl().SavePng(o.out)) throw LayoutToolError("cannot write '" + o.out + "'");
  const engine::GameObject* grid = engine::GameObject::Find(K::GridObjectName);
  const int cells = grid ? grid->transform()->childCount() : 0;
  out << "rendered '" << o.scene << "' at " << o.width << "x" << o.height << " with "
      << Plural(cells, "slot", "slots") << " -> " << o.out << "\n";
}

}  // namespace

int RunLayoutTool(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  Options o;
  try {
    o = Parse(argc, argv);
  } catch (const UsageError& e) {
    err << "layouttool: " << e.message << "\nTry 'layouttool --help'.\n";
    return 2;
  }
  if (o.help) {
    out << kUsage;
    return 0;
  }
  try {
    // The exporter's type is registered before the scene is loaded, because scene files refer to
    // it by its type name.
    RegisterToolComponents();
    // The reference resolution: one canvas unit per pixel, as an editor at 3840 by 2160 shows it.
    engine::Screen::ReportSize(3840, 2160);
    engine::Application::SetDataPath(o.data.empty() ? fs::current_path().string() : o.data);
    // Mounted before the scene is loaded, since the scene's sprites come from this package.
    MountPackage(o.package);
    DesignerScene scene(o.scene);
    LevelLayoutExporter& exporter = scene.Exporter();
    if (o.command == "render") {
      Render(o, out);
      return 0;
    }
    const std::string summary = o.command == "prepare" ? Prepare(exporter, err)
                                : o.command == "grid"  ? Grid(exporter)
                                                       : Export(exporter, err);
    // Reached only when the command did not throw, so a failed command leaves the scene file as it
    // was. The summary is printed after the save, so a failed save prints an error and no summary.
    scene.Save(o.scene);
    out << summary << "\n";
    return 0;
  } catch (const std::exception& e) {
    err << "layouttool: error: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace layouttool

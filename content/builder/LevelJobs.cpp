/*
 * Turns the level and music descriptions into build jobs. AddLevelJobs checks all levels first,
 * then adds a job for each level, one for the shared slot atlas and one for the level list;
 * AddMusicJobs adds one for each track in use. A level's job runs LevelBuild, which cuts the
 * picture, packs the sheet, writes a scratch package and a scene, has the external layout tool
 * arrange and export it through RunProgram, and then places the files in the real package. The
 * jobs keep a reference to the BuildContext, so it must outlive them. They can run in parallel,
 * which is why each level works in a folder named by its key.
 */
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>

#include "builder/ArtKit.h"
#include "builder/Context.h"
#include "builder/Cutter.h"
#include "builder/LevelArt.h"
#include "builder/Packer.h"
#include "builder/Picture.h"

// posix_spawn takes the environment as an argument, and POSIX leaves it to the program to declare
// this variable.
extern char** environ;

namespace content {
namespace {

// One level as ReadSpec takes it from levels.json. The focus goes to the picture loader and steers
// the crop; 0.5, 0.5 stands when the source gives none.
struct LevelSpec {
  std::string key;
  std::string picture;
  double focusX = 0.5, focusY = 0.5;
  int columns = 0, rows = 0;
  std::uint32_t seed = 1;
  // These pieces get the FixedPiece mark in the scene and are left out of the level's piece count.
  // Being a set, it counts a pair listed twice once.
  std::set<std::pair<int, int>> fixed;  // (column, row)
  std::string music;
};

bool WriteText(const fs::path& file, const std::string& text) {
  // An ofstream does not create folders, so the parent must exist before it opens the file.
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

// A file of the scratch package beside the one in the real package: a hard
// link where the file system allows, else a copy.
bool Publish(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::create_directories(to.parent_path(), ec);
  // Creating a link fails when the target exists. Removing it first also breaks an older hard
  // link, so the copy below cannot write into the file at the other end of it.
  fs::remove(to, ec);
  fs::create_hard_link(from, to, ec);
  // The copy resets the error code, so the answer tells whether the last attempt worked, not
  // whether the link did.
  if (ec) fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  return !ec;
}

// The pivot (0, 1) is the upper left corner, so x and y place that corner, with y pointing up,
// while width and height run right and down from it.
Json RectTransform(double x, double y, int w, int h) {
  return {{"type", "RectTransform"}, {"pivot", {0, 1}}, {"sizeDelta", {w, h}}, {"localPosition", {x, y}}};
}

Json PieceObject(const std::string& name, const std::string& sprite, double x, double y, int w, int h) {
  return {{"name", name},
          {"transform", RectTransform(x, y, w, h)},
          {"components",
           {{{"type", "Image"}, {"sprite", sprite}},
            {{"type", "Shadow"}, {"effectColor", {0, 0, 0, 0.25}}}}}};
}

// Builds one level from start to end. The steps in Run depend on each other through the files in
// the work folder, so their order matters.
class LevelBuild {
 public:
  LevelBuild(const BuildContext& ctx, const LevelSpec& spec, const PictureArea& area)
      : ctx_(ctx), spec_(spec), area_(area), work_(ctx.workDir / "levels" / spec.key) {}

  bool Run(JobResult& result) {
    const std::string sheetLocation = "sheets/" + spec_.key;
    const std::string sheetFile = "sheets/" + spec_.key + ".png";
    Surface picture = LoadPictureCovering(spec_.picture, area_.width, area_.height, spec_.focusX, spec_.focusY);
    if (!picture) return false;
    JigsawCut cut = CutJigsaw(picture.get(), spec_.columns, spec_.rows, spec_.seed);

    // The sheet: the plate, then every piece.
    const int plateW = area_.width + 2 * area_.plateLip, plateH = area_.height + 2 * area_.plateLip;
    std::vector<PackRect> rects;
    // The plate is rectangle 0 and piece i is rectangle i + 1. The drawing, the sprite list and
    // the scene all count on this offset after the packing.
    rects.push_back({plateW, plateH});
    for (const CutPiece& p : cut.pieces) {
      rects.push_back({cairo_image_surface_get_width(p.sprite.get()), cairo_image_surface_get_height(p.sprite.get())});
    }
    const SheetSize size = PackRects(rects, 2, 4096);
    Surface sheet = NewSurface(size.w, size.h);
    cairo_t* cr = cairo_create(sheet.get());
    cairo_save(cr);
    cairo_translate(cr, rects[0].x, rects[0].y);
    DrawPlate(cr, plateW, plateH, area_.plateLip);
    cairo_restore(cr);
    for (std::size_t i = 0; i < cut.pieces.size(); ++i) {
      cairo_set_source_surface(cr, cut.pieces[i].sprite.get(), rects[i + 1].x, rects[i + 1].y);
      cairo_paint(cr);
    }
    cairo_destroy(cr);
    const fs::path scratch = work_ / "package";
    std::error_code ec;
    // Clears what an earlier run left. The sheet in the real package may be a hard link to the old
    // scratch sheet; removing the name here leaves the package's file alone, while writing over it
    // in place would change both.
    fs::remove_all(scratch, ec);
    fs::create_directories(scratch / "sheets");
    if (!WritePng(sheet.get(), (scratch / sheetFile).string())) return Fail(spec_.key + ": cannot write the sheet");

    Json sprites = Json::array();
    sprites.push_back({{"name", "plate"}, {"rect", {rects[0].x, rects[0].y, plateW, plateH}}});
    for (std::size_t i = 0; i < cut.pieces.size(); ++i) {
      const PackRect& r = rects[i + 1];
      sprites.push_back({{"name", "piece_" + std::to_string(i)}, {"rect", {r.x, r.y, r.w, r.h}}});
    }
    // The same entry serves the scratch manifest and the real one, because the sheet has the same
    // relative path in both packages.
    const Json sheetEntry = {{"kind", "spriteSheet"}, {"file", sheetFile}, {"readable", true}, {"sprites", sprites}};

    // The frame, for the tool to find the pieces that touch it.
    const int frameW = area_.width + 2 * area_.frameBorder, frameH = area_.height + 2 * area_.frameBorder;
    {
      // The frame is written to the scratch package only and is not among this job's results. The
      // block frees its surface before the tool runs.
      Surface frame = NewSurface(frameW, frameH);
      cairo_t* fc = cairo_create(frame.get());
      DrawFrame(fc, frameW, frameH, area_.frameBorder, area_.frameInset);
      cairo_destroy(fc);
      fs::create_directories(scratch / "levels");
      if (!WritePng(frame.get(), (scratch / "levels/frame.png").string())) return Fail(spec_.key + ": frame");
    }
    const Json scratchManifest = {
        {"version", 1},
        {"assets",
         {{sheetLocation, sheetEntry},
          {"levels/frame", {{"kind", "sprite"}, {"file", "levels/frame.png"}, {"readable", true}}}}}};
    if (!WriteText(scratch / "manifest.json", scratchManifest.dump(1))) return Fail(spec_.key + ": scratch manifest");

    // The designer's scene: the plate first (under everything, blocking the
    // slots), the pieces at their homes, the frame last.
    const double left = -area_.width / 2.0, top = area_.height / 2.0;
    Json children = Json::array();
    // With a 1920 x 1200 picture and a lip of 16, left is -960 and top is 600, so the plate's
    // corner lies at (-976, 616) and its size is 1952 x 1232.
    children.push_back(PieceObject("plate SlotBlocker NoShadow", sheetLocation + "#plate", left - area_.plateLip,
                                   top + area_.plateLip, plateW, plateH));
    for (std::size_t i = 0; i < cut.pieces.size(); ++i) {
      const CutPiece& p = cut.pieces[i];
      std::string name = "piece_" + std::to_string(i);
      if (spec_.fixed.count({p.column, p.row})) name += " FixedPiece";
      // The sprite's name ends at the first space: "piece_5 FixedPiece" shows "piece_5", and a
      // name without a space is taken whole. Picture y runs down and scene y up, so a piece at
      // (300, 200) lands at (-660, 400) on the default board.
      children.push_back(PieceObject(name, sheetLocation + "#" + name.substr(0, name.find(' ')), left + p.x, top - p.y,
                                     rects[i + 1].w, rects[i + 1].h));
    }
    children.push_back({{"name", "frame"},
                        {"transform", RectTransform(left - area_.frameBorder, top + area_.frameBorder, frameW, frameH)},
                        {"components", {{{"type", "Image"}, {"sprite", "levels/frame"}}}}});
    // The canvas is 3840 x 2160 around a central origin; TrimSlots relies on its half sizes, 1920
    // and 1080. A change here must be made there too.
    const Json scene = {
        {"objects",
         {{{"name", "Level " + spec_.key},
           {"transform", {{"type", "RectTransform"}}},
           {"components",
            {{{"type", "Canvas"}, {"renderMode", "ScreenSpaceOverlay"}},
             {{"type", "CanvasScaler"},
              {"uiScaleMode", "ScaleWithScreenSize"},
              {"referenceResolution", {3840, 2160}}}}},
           {"children",
            {{{"name", sheetLocation},
              {"transform", {{"type", "RectTransform"}}},
              {"components", {{{"type", "LevelLayoutExporter"}}}},
              {"children", children}}}}}}}};
    const fs::path sceneFile = work_ / "scene.json";
    if (!WriteText(sceneFile, scene.dump(1))) return Fail(spec_.key + ": cannot write the scene");

    // The tool arranges and exports it, as a designer would.
    const fs::path data = work_ / "data";
    // Emptied so that a layout found after the export is surely from this run and not a leftover.
    fs::remove_all(data, ec);
    fs::create_directories(data);
    int largest = 0;
    // Starts at 1 to leave out the plate. The longer side counts, since a piece turned by a
    // quarter swaps its width and height.
    for (std::size_t i = 1; i < rects.size(); ++i) largest = std::max({largest, rects[i].w, rects[i].h});
    for (const char* command : {"prepare", "grid", "export"}) {
      // The cells must be trimmed after the grid command has put them in the scene and before the
      // export reads it.
      if (std::string(command) == "export" && !TrimSlots(sceneFile, largest)) return false;
      const fs::path log = work_ / (std::string(command) + ".log");
      if (!RunProgram({ctx_.layoutTool.string(), command, sceneFile.string(), "--package", scratch.string(), "--data",
                       data.string()},
                      log)) {
        std::ifstream in(log);
        // The tool's output goes to a log and not to the console, so the failure message carries
        // the whole text.
        std::string text((std::istreambuf_iterator<char>(in)), {});
        return Fail(spec_.key + ": the layout tool's " + command + " failed:\n" + text);
      }
    }
    const fs::path layout = data / "layouts" / (spec_.key + ".json");
    if (!fs::exists(layout)) return Fail(spec_.key + ": the layout tool wrote no " + layout.string());

    // Into the package.
    const std::string layoutFile = "levels/" + spec_.key + "/layout.json";
    const std::string atlasFile = "levelselect/" + spec_.key + ".png";
    // Nothing reaches the real package until the tool has succeeded.
    if (!Publish(scratch / sheetFile, ctx_.packageDir / sheetFile) ||
        !Publish(layout, ctx_.packageDir / layoutFile)) {
      return Fail(spec_.key + ": cannot place the level's files in the package");
    }
    Surface atlas = DrawLevelSelectAtlas(picture.get(), cut);
    fs::create_directories((ctx_.packageDir / atlasFile).parent_path());
    if (!WritePng(atlas.get(), (ctx_.packageDir / atlasFile).string())) return Fail(spec_.key + ": level-select art");

    // Must name every file written to the package: files that no job lists are removed after the
    // build, and a listed one that goes missing makes the job run again.
    result.files = {sheetFile, layoutFile, atlasFile};
    result.borrowed = {spec_.picture};
    result.manifest[sheetLocation] = sheetEntry;
    result.manifest["levels/" + spec_.key + "/layout"] = {{"kind", "textAsset"}, {"file", layoutFile}};
    // Gives the locations "level" + key + "/preview" and "/completed", both cut from the one atlas
    // file.
    for (const AtlasRect& r : LevelSelectAtlas()) {
      result.manifest["level" + spec_.key + r.suffix] = {
          {"kind", "sprite"}, {"file", atlasFile}, {"rect", {r.x, r.y, r.w, r.h}}};
    }
    return true;
  }

 private:
  // As a designer would: deletes the grid cells from which a piece of this
  // level, at any quarter turn, would reach past the reference canvas (big
  // pieces on the easy levels), before the export reads them.
  bool TrimSlots(const fs::path& sceneFile, int largestPiece) {
    Json scene;
    try {
      std::ifstream in(sceneFile);
      scene = Json::parse(in);
      for (Json& object : scene.at("objects")) {
        if (!object.contains("children")) continue;
        for (Json& child : object["children"]) {
          if (child.value("name", "") != "slots") continue;
          Json kept = Json::array();
          for (const Json& cell : child.at("children")) {
            const Json& at = cell.at("transform").at("localPosition");
            // Goes from the cell's upper left corner to its centre, taking a cell as 100 x 100.
            const double cx = at.at(0).get<double>() + 50, cy = at.at(1).get<double>() - 50;
            const double reach = largestPiece / 2.0 + 50;  // half a piece and the scatter's jitter
            // With a largest side of 400 the reach is 250, so a cell stays when its centre is
            // within 1670 of the middle across and 830 up or down.
            if (std::abs(cx) + reach <= 1920 && std::abs(cy) + reach <= 1080) kept.push_back(cell);
          }
          // Fewer than 8 cells left fails the level here, with a message, before the export runs.
          if (kept.size() < 8) return Fail(spec_.key + ": its pieces are too big for the board's slots");
          child["children"] = kept;
        }
      }
    } catch (const std::exception& e) {
      // A missing key, a value of the wrong type and malformed JSON all arrive here as exceptions.
      return Fail(spec_.key + ": the scene after the grid: " + e.what());
    }
    return WriteText(sceneFile, scene.dump(1));
  }

  // Held by reference, whereas the spec and the area are copies.
  const BuildContext& ctx_;
  LevelSpec spec_;
  PictureArea area_;
  fs::path work_;
};

bool ReadSpec(const Json& j, LevelSpec& s) {
  // Key, picture, columns, rows and music are required, as at() throws without them. Focus, seed
  // and fixed may be missing and then keep their defaults. After a failure the spec may be half
  // filled, so the caller drops it.
  try {
    s.key = j.at("key").get<std::string>();
    s.picture = j.at("picture").get<std::string>();
    if (j.contains("focus")) s.focusX = j["focus"].at(0).get<double>(), s.focusY = j["focus"].at(1).get<double>();
    s.columns = j.at("columns").get<int>();
    s.rows = j.at("rows").get<int>();
    s.seed = j.value("seed", 1u);
    s.music = j.at("music").get<std::string>();
    for (const Json& f : j.value("fixed", Json::array())) s.fixed.insert({f.at(0).get<int>(), f.at(1).get<int>()});
  } catch (const std::exception& e) {
    return Fail(std::string("levels.json: a level: ") + e.what());
  }
  // The key becomes part of file names, manifest locations and "sheet#sprite" references, and the
  // scene's names are split at spaces, so a slash, a # or a space in it would break one of these
  // apart.
  if (s.key.empty() || s.key.find_first_of("/\\#\"[]{} ") != std::string::npos) {
    return Fail("levels.json: level key '" + s.key + "' must be a plain word");
  }
  if (s.columns < 2 || s.rows < 2) return Fail("levels.json: level " + s.key + " needs at least 2 x 2 pieces");
  return true;
}
}  // namespace

// Runs a program and waits for it. The first argument is used as a path as it stands, without a
// search through PATH. True only when the program started and ended by itself with code 0; death
// by a signal is a failure.
bool RunProgram(const std::vector<std::string>& argv, const fs::path& log) {
  std::vector<char*> args;
  // The interface wants non-const pointers. They point into argv's strings, which outlive the
  // call, and the list must end with a null pointer.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Sends stderr where stdout goes. It must follow the open, as the actions run in order and
  // descriptor 1 is the log only from then on.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  // The result is the error number itself; errno is not used.
  const int started = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool AddLevelJobs(const BuildContext& ctx, const Json& source, std::vector<Job>& jobs) {
  PictureArea area;
  std::vector<LevelSpec> specs;
  try {
    const Json& a = source.at("pictureArea");
    area.width = a.at("width").get<int>();
    area.height = a.at("height").get<int>();
    area.frameBorder = a.at("frameBorder").get<int>();
    area.frameInset = a.at("frameInset").get<int>();
    area.plateLip = a.at("plateLip").get<int>();
  } catch (const std::exception& e) {
    return Fail(std::string("levels.json: ") + e.what());
  }
  bool ok = true;
  for (const Json& j : source.value("levels", Json::array())) {
    LevelSpec s;
    // Goes on after a bad level, so one run reports every faulty entry. No job has been added yet
    // when the function then answers false.
    if (!ReadSpec(j, s)) {
      ok = false;
      continue;
    }
    specs.push_back(s);
  }
  if (!ok) return false;
  if (ctx.layoutTool.empty() && !specs.empty()) return Fail("the levels need the layout tool (--tool)");

  // A hash of the tool's contents goes into each level's recipe, so a rebuilt tool exports all the
  // levels again.
  const std::string toolStamp = ctx.layoutTool.empty() ? "" : HashFile(ctx.layoutTool);
  // The drawing code counts as part of the recipe. A further source file that affects a level's
  // output has to be added to this list, or a change to it will not rerun the jobs.
  const std::string code = ctx.SourceHash({"LevelJobs.cpp", "Cutter.cpp", "Cutter.h", "Packer.cpp", "Picture.cpp",
                                           "LevelArt.cpp", "LevelArt.h", "ArtKit.cpp", "ArtKit.h"});
  const Json areaJson = source["pictureArea"];
  for (const LevelSpec& s : specs) {
    Job job;
    job.id = "level:" + s.key;
    // The address difference is the level's index. It matches the source array because a skipped
    // entry would have ended the function above.
    Json recipe = source["levels"][&s - specs.data()];
    recipe.erase("music");  // the music is its own job
    job.recipe = recipe.dump() + areaJson.dump() + code + "\ntool " + toolStamp;
    job.inputs = {s.picture};
    // Grows with the number of pieces: a 4 x 3 level costs 22.
    job.cost = 10 + s.columns * s.rows;
    // The spec and area are copied into the job, since the locals are gone by the time it runs.
    job.run = [&ctx, s, area](JobResult& r) { return LevelBuild(ctx, s, area).Run(r); };
    jobs.push_back(std::move(job));
  }

  // The slot pictures of all levels, in one atlas.
  Job slots;
  slots.id = "file:levelselect/slots.png";
  slots.recipe = code;
  for (const LevelSpec& s : specs) {
    slots.inputs.push_back(s.picture);
    // The order of the levels decides their cells, so the recipe lists them in order; adding or
    // moving a level redraws the atlas.
    slots.recipe += "\n" + s.key + " " + s.picture + " " + std::to_string(s.focusX) + " " + std::to_string(s.focusY);
  }
  slots.cost = 10 + 2 * static_cast<double>(specs.size());
  slots.run = [&ctx, specs](JobResult& r) {
    // Rounds up to whole rows: 4 levels need 8 cells, and (8 + 5) / 6 gives 2 rows of 6.
    const int rows = (2 * static_cast<int>(specs.size()) + kSlotColumns - 1) / kSlotColumns;
    Surface atlas = NewSurface(kSlotColumns * kSlotW, rows * kSlotH);
    cairo_t* cr = cairo_create(atlas.get());
    for (std::size_t i = 0; i < specs.size(); ++i) {
      // The level's crop, straight at the thumbnail's size (the same shape as the picture area).
      Surface thumb = LoadPictureCovering(specs[i].picture, kSlotW, kSlotH, specs[i].focusX, specs[i].focusY);
      if (!thumb) {
        // The context is a raw handle, so it has to be released on this way out as well.
        cairo_destroy(cr);
        return false;
      }
      DrawSlotPictures(cr, thumb.get(), static_cast<int>(i));
      for (bool selected : {false, true}) {
        const AtlasRect a = SlotAtlasRect(static_cast<int>(i), selected);
        r.manifest["level" + specs[i].key + a.suffix] = {
            {"kind", "sprite"}, {"file", "levelselect/slots.png"}, {"rect", {a.x, a.y, a.w, a.h}}};
      }
    }
    cairo_destroy(cr);
    fs::create_directories(ctx.packageDir / "levelselect");
    if (!WritePng(atlas.get(), (ctx.packageDir / "levelselect/slots.png").string())) {
      return Fail("cannot write the slot pictures");
    }
    r.files = {"levelselect/slots.png"};
    return true;
  };
  jobs.push_back(std::move(slots));

  // The level list: each level unlocked by the one before.
  Json list = Json::array();
  for (std::size_t i = 0; i < specs.size(); ++i) {
    const LevelSpec& s = specs[i];
    // Only the pieces the player has to place count: 4 x 3 with 2 fixed gives 10.
    const int loose = s.columns * s.rows - static_cast<int>(s.fixed.size());
    // Ids count from 1, and a level's prerequisite is the id before its own: the third level has
    // id 3 and prerequisite "2", the first has "0".
    list.push_back({{"levelId", static_cast<int>(i + 1)},
                    {"level", static_cast<int>(i + 1)},
                    {"levelKey", s.key},
                    {"spriteName", "level" + s.key},
                    {"layoutAsset", "levels/" + s.key + "/layout"},
                    {"pieceCount", loose},
                    {"prerequisites", i == 0 ? "0" : std::to_string(i)}});
  }
  Job listJob;
  listJob.id = "file:levels/list.json";
  // The whole list is the recipe, so the job needs no inputs and runs again when any entry
  // changes.
  listJob.recipe = list.dump();
  listJob.run = [&ctx, list](JobResult& r) {
    if (!WriteText(ctx.packageDir / "levels/list.json", list.dump(1) + "\n")) return Fail("cannot write the level list");
    r.files = {"levels/list.json"};
    r.manifest["levels/list"] = {{"kind", "textAsset"}, {"file", "levels/list.json"}};
    return true;
  };
  jobs.push_back(std::move(listJob));

  return true;
}

// Turns the table round, from places that play a track to the places of each track, so a track
// used in several places is copied once. A track that nothing plays gets no job. Levels may be
// null, which leaves out the level music.
bool AddMusicJobs(const BuildContext& ctx, const Json& music, const Json* levels, std::vector<Job>& jobs) {
  // One copy of each track, under every location that plays it.
  std::map<std::string, std::string> tracks;
  std::map<std::string, std::vector<std::string>> locations;
  try {
    for (const auto& [name, path] : music.at("tracks").items()) tracks[name] = path.get<std::string>();
    locations[music.at("menuMusic").get<std::string>()].push_back("music/menu");
    int n = 0;
    for (const Json& t : music.at("randomMusic")) locations[t.get<std::string>()].push_back("music/random" + std::to_string(++n));
    if (levels) {
      for (const Json& l : levels->at("levels")) {
        locations[l.at("music").get<std::string>()].push_back("music/level_" + l.at("key").get<std::string>());
      }
    }
  } catch (const std::exception& e) {
    return Fail(std::string("music.json: ") + e.what());
  }
  for (const auto& [track, locs] : locations) {
    // Checked before the lookup below, which would otherwise add an empty path for an unknown
    // name.
    if (!tracks.count(track)) return Fail("music.json: no track " + track);
    const fs::path from = tracks[track];
    const std::string file = "music/" + track + ".ogg";
    Job job;
    job.id = "file:" + file;
    job.inputs = {from};
    // The locations decide the manifest entries although the audio file stays the same, so they
    // belong in the recipe.
    job.recipe = Json(locs).dump();
    // The copy under the same name is needed because C++17 does not let a lambda capture a
    // structured binding directly.
    job.run = [&ctx, from, file, locs = locs](JobResult& r) {
      if (!Publish(from, ctx.packageDir / file)) return Fail("cannot copy " + from.string());
      r.files = {file};
      r.borrowed = {from.string()};
      for (const std::string& l : locs) r.manifest[l] = {{"kind", "audioClip"}, {"file", file}, {"streamed", true}};
      return true;
    };
    jobs.push_back(std::move(job));
  }
  return true;
}

}  // namespace content

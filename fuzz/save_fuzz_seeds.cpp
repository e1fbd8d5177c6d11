// Writes a few save files into a folder, as seeds for save_fuzz.
#include <filesystem>
#include <fstream>
#include <string>

#include "game/services/SaveSerializer.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::filesystem::create_directories(argv[1]);
  auto write = [&](const std::string& name, const game::PlayerSaveData& d) {
    std::ofstream(std::filesystem::path(argv[1]) / name, std::ios::binary) << game::SaveSerializer::Serialize(d);
  };
  game::PlayerSaveData d;
  write("defaults.dat", d);
  for (int32_t level = 1; level <= 3; ++level) {
    auto r = std::make_shared<game::LevelProgressRecord>();
    r->levelId = level;
    // Level 1 gets pieces 0 and 1, level 3 gets pieces 0 to 5.
    for (int32_t piece = 0; piece < level * 2; ++piece) r->placedPieces.Set(piece, true);
    d.levels.Add(r);
  }
  write("three-levels.dat", d);
  // The same data carries on, so the last file holds four records: level 1 completed with no
  // pieces, levels 2 and 3 as before, and one record left at its defaults.
  d.levels[0]->placedPieces.Clear();
  d.levels[0]->completed = true;
  d.levels.Add(std::make_shared<game::LevelProgressRecord>());
  write("completed.dat", d);
  return 0;
}

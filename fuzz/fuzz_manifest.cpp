#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "assets/PackageManifest.h"
#include "engine/Debug.h"

namespace fs = std::filesystem;

// Any text either reads as a manifest or is rejected with ManifestError.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fs::path root = [] {
    engine::Debug::SetEcho(false);
    const fs::path p = fs::temp_directory_path() / "puzzle-fuzz-package";
    fs::create_directories(p / "files");
    return fs::canonical(p);
  }();
  try {
    const auto manifest =
        assets::PackageManifest::Parse(std::string_view(reinterpret_cast<const char*>(data), size), root);
    (void)manifest.size();
  } catch (const assets::ManifestError&) {
    // Rejected input: what the reader is meant to do.
  }
  return 0;
}

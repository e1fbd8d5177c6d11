#include <cstddef>
#include <cstdint>

#include "fuzz/LevelInputChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    fuzzing::CheckLevelList(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const json::JsonException&) {
    // Rejected input: what the readers are meant to do.
  }
  return 0;
}

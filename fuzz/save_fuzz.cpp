// Any bytes as a save file: the reader answers or rejects without a fault, and save data it
// accepts writes and reads back to the very same stream.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/services/SaveSerializer.h"
#include "nrbf/Tree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (auto tree = nrbf::Tree::Parse(bytes)) {
    for (const nrbf::Object& o : tree->objects()) {
      if (o.kind == nrbf::Object::Kind::String) continue;
      for (const nrbf::Value& v : tree->Values(o)) {
        if (v.IsReference() && tree->Resolve(v) == nullptr) std::abort();
      }
    }
  }
  auto saved = game::SaveSerializer::Deserialize(bytes);
  if (!saved || !saved->saveData) return 0;
  std::string written = game::SaveSerializer::Serialize(*saved->saveData);
  auto again = game::SaveSerializer::Deserialize(written);
  if (!again || !again->saveData) std::abort();
  if (game::SaveSerializer::Serialize(*again->saveData) != written) std::abort();
  return 0;
}

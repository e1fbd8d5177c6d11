#pragma once
#include <memory>
#include <optional>
#include <string>

#include "game/services/PlayerSaveData.h"

namespace game {

// What a save stream held: the save data when its root is a PlayerSaveData, otherwise only
// the name of what it held.
struct SavedObject {
  std::string typeName;
  std::shared_ptr<PlayerSaveData> saveData;  // empty when the root is of another class
};

// The save data as an MS-NRBF stream, in the form the class library's binary serializer
// gives this graph.
class SaveSerializer {
 public:
  static std::string Serialize(const PlayerSaveData& data);
  // Decodes a stream into a record tree, then maps it onto the save data. None when the
  // stream is not well formed, or its root claims to be a PlayerSaveData and is not of
  // that shape; `error` tells why.
  static std::optional<SavedObject> Deserialize(std::string bytes, std::string* error = nullptr);
};

}  // namespace game

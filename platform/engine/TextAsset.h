#pragma once
#include <string>

#include "engine/Object.h"

namespace engine {

// A text file of the asset package.
class TextAsset : public Object {
 public:
  TextAsset() = default;
  explicit TextAsset(std::string content) : text(std::move(content)) {}
  std::string text;
};

}  // namespace engine

#pragma once
#include <stdexcept>
#include <string>

namespace json {

// Every failure of the JSON layer: text that is not JSON, a lookup that does not
// fit the node, a number text that does not parse. Readers let it through.
class JsonException : public std::runtime_error {
 public:
  explicit JsonException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace json

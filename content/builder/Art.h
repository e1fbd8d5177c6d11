#pragma once
#include <string>

namespace content {

// Draws one of the game's pictures, by generator name, into a PNG file of the
// given size. Answers false for an unknown name or when the file cannot be written.
bool DrawArt(const std::string& generator, int width, int height, const std::string& path);

}  // namespace content

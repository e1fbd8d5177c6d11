#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace content {

// Writes 16-bit PCM mono or stereo samples as a RIFF WAVE file; false on an I/O error.
bool WriteWav(const std::string& path, const std::vector<std::int16_t>& samples, int channels, int rate);

}  // namespace content

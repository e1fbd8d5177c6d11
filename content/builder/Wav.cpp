/*
 * Writes a 44-byte header and then the samples in one forward pass; the sizes are worked out
 * beforehand, so nothing is patched afterwards.
 */
#include "builder/Wav.h"

#include <fstream>

namespace content {
namespace {
// Shifts the bytes out lowest first, as RIFF needs, whatever the machine's own byte order.
void U32(std::ofstream& out, std::uint32_t v) {
  const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                     static_cast<char>(v >> 24)};
  out.write(b, 4);
}
void U16(std::ofstream& out, std::uint16_t v) {
  const char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
  out.write(b, 2);
}
}  // namespace

bool WriteWav(const std::string& path, const std::vector<std::int16_t>& samples, int channels, int rate) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // Counts what follows this field: 4 bytes of WAVE, 24 of format chunk, 8 of data header and the
  // samples, so 100 samples give 236.
  U32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  U32(out, 16);
  U16(out, 1);  // PCM
  U16(out, static_cast<std::uint16_t>(channels));
  U32(out, static_cast<std::uint32_t>(rate));
  U32(out, static_cast<std::uint32_t>(rate * channels * 2));
  U16(out, static_cast<std::uint16_t>(channels * 2));
  U16(out, 16);
  out.write("data", 4);
  U32(out, dataBytes);
  for (std::int16_t s : samples) U16(out, static_cast<std::uint16_t>(s));
  return static_cast<bool>(out);
}

}  // namespace content

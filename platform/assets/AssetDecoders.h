#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Font.h"
#include "engine/Texture2D.h"

namespace assets {

// Decoders for the files of a package. Each answers null after logging one error
// that names what (the asset being loaded) when the bytes do not decode.

// A PNG as an RGBA8 texture, rows flipped so that pixel (0, 0) is the bottom-left corner.
std::shared_ptr<engine::Texture2D> DecodePng(std::span<const std::uint8_t> bytes, const std::string& what);

// The pixels of a decoded image, as a texture holds them: RGBA8, rows from the bottom up.
struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};
// The pixels DecodePng would give, or nullopt with why (when asked) they do not
// decode. Logs nothing and makes no engine object, so any thread may call it.
std::optional<DecodedImage> DecodePngPixels(std::span<const std::uint8_t> bytes, std::string* why);
// The texture DecodePng would give for these pixels.
std::shared_ptr<engine::Texture2D> MakeTexture(DecodedImage image);
// A WAV (any format SDL reads) or an Ogg Vorbis file, as interleaved 16-bit samples.
std::shared_ptr<engine::AudioClip> DecodeAudio(std::span<const std::uint8_t> bytes, const std::string& what);
// An Ogg Vorbis file kept encoded, to be decoded while it plays: only its
// header is read here (rate, channels, length), so opening a long track costs
// no more than reading its bytes.
std::shared_ptr<engine::AudioClip> OpenAudioStream(std::vector<std::uint8_t> bytes, const std::string& what);
// A TrueType or OpenType font file (its bytes, checked by their signature).
std::shared_ptr<engine::Font> DecodeFont(std::span<const std::uint8_t> bytes, const std::string& what);

}  // namespace assets

#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/AudioClip.h"
#include "engine/Font.h"
#include "engine/Texture2D.h"

namespace assets {

// Decoders for the files of a package. Each answers null after logging one error
// that names what (the asset being loaded) when the bytes do not decode.

// A PNG as an RGBA8 texture, rows flipped so that pixel (0, 0) is the bottom-left corner.
std::shared_ptr<engine::Texture2D> DecodePng(std::span<const std::uint8_t> bytes, const std::string& what);
// A WAV (any format SDL reads) or an Ogg Vorbis file, as interleaved 16-bit samples.
std::shared_ptr<engine::AudioClip> DecodeAudio(std::span<const std::uint8_t> bytes, const std::string& what);
// An Ogg Vorbis file kept encoded, to be decoded while it plays: only its
// header is read here (rate, channels, length), so opening a long track costs
// no more than reading its bytes.
std::shared_ptr<engine::AudioClip> OpenAudioStream(std::vector<std::uint8_t> bytes, const std::string& what);
// A TrueType or OpenType font file (its bytes, checked by their signature).
std::shared_ptr<engine::Font> DecodeFont(std::span<const std::uint8_t> bytes, const std::string& what);

}  // namespace assets

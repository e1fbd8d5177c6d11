/*
 * Turns the bytes of image, sound and font files into engine objects. The public functions check a
 * file's signature first and then hand the bytes to SDL or stb. What those libraries allocate is
 * copied into the result and freed here on success and on failure alike. Failures log one error
 * and give null, except in DecodePngPixels, which logs nothing and reports through its why
 * argument so that DecodePng can do the logging. Streamed sounds and fonts keep their file's bytes
 * instead of decoded data.
 */
#include "assets/AssetDecoders.h"

#include <SDL.h>
#include <stb_image.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/Debug.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace assets {
namespace {
using namespace std::string_view_literals;

// The length test must come first, as it keeps memcmp inside the bytes. Looking for a 4-byte magic
// at offset 8 needs at least 12 bytes; a shorter file simply does not match.
bool StartsWith(std::span<const std::uint8_t> bytes, std::size_t offset, std::string_view magic) {
  return bytes.size() >= offset + magic.size() && std::memcmp(bytes.data() + offset, magic.data(), magic.size()) == 0;
}

// SDL and stb take lengths as int, so this must be asked before the size is cast. DecodeWav and
// DecodeVorbis cast without asking and rely on DecodeAudio having done it.
bool TooLarge(std::span<const std::uint8_t> bytes) {
  return bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max());
}

std::shared_ptr<engine::AudioClip> DecodeWav(std::span<const std::uint8_t> bytes, const std::string& what) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // The 1 makes SDL close rw itself, even when loading fails. After success the buffer belongs to
  // this function until SDL_FreeWAV.
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) {
    engine::Debug::LogError(what + ": the WAV file does not decode: " + SDL_GetError());
    return nullptr;
  }
  // Same rate and channels, samples converted to signed 16 bits.
  SDL_AudioCVT cvt;
  // Gives 0 when the samples are already in the wanted format, 1 when a conversion is needed and a
  // negative number when none is possible.
  const int built = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, spec.channels, spec.freq);
  if (built < 0) {
    SDL_FreeWAV(buffer);
    engine::Debug::LogError(what + ": the WAV sample format cannot be converted: " + SDL_GetError());
    return nullptr;
  }
  // SDL converts in place and may need more room than the input takes on the way: 1,000 bytes with
  // a len_mult of 4 need a 4,000-byte buffer.
  std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(built ? cvt.len_mult : 1));
  if (length > 0) std::memcpy(work.data(), buffer, length);
  SDL_FreeWAV(buffer);
  std::size_t outBytes = length;
  if (built == 1) {
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&cvt) < 0) {
      engine::Debug::LogError(what + ": the WAV samples cannot be converted: " + SDL_GetError());
      return nullptr;
    }
    // The converted length can differ from both the input length and the size of work, so only
    // len_cvt tells how many bytes count.
    outBytes = static_cast<std::size_t>(cvt.len_cvt);
  }
  auto clip = std::make_shared<engine::AudioClip>();
  clip->frequency = spec.freq;
  clip->channels = spec.channels;
  const std::size_t frameBytes = sizeof(std::int16_t) * spec.channels;
  // The division drops an incomplete last frame. In stereo a frame is 4 bytes, so 10 bytes give 2
  // frames, 4 samples, and the copy below takes 8 bytes.
  clip->samples.resize(outBytes / frameBytes * spec.channels);
  std::memcpy(clip->samples.data(), work.data(), clip->samples.size() * sizeof(std::int16_t));
  return clip;
}

std::shared_ptr<engine::AudioClip> DecodeVorbis(std::span<const std::uint8_t> bytes, const std::string& what) {
  int channels = 0;
  int rate = 0;
  short* output = nullptr;
  // The result counts frames, that is samples per channel, and is negative on failure. The output
  // comes from malloc, hence std::free; freeing it while still null does nothing.
  const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &output);
  if (frames < 0 || channels <= 0 || rate <= 0) {
    std::free(output);
    engine::Debug::LogError(what + ": the Ogg Vorbis file does not decode");
    return nullptr;
  }
  auto clip = std::make_shared<engine::AudioClip>();
  clip->frequency = rate;
  clip->channels = channels;
  clip->samples.assign(output, output + static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
  std::free(output);
  return clip;
}
}  // namespace

std::optional<DecodedImage> DecodePngPixels(std::span<const std::uint8_t> bytes, std::string* why) {
  // stb reads other image formats too, so without this check a JPEG under a PNG's name would load.
  if (!StartsWith(bytes, 0, "\x89PNG\r\n\x1a\n"sv)) {
    if (why) *why = "the image is not a PNG file";
    return std::nullopt;
  }
  int width = 0;
  int height = 0;
  int channels = 0;
  // The final 4 asks stb for RGBA whatever the file stores, so a pixel is 4 bytes here; channels
  // receives the file's own count.
  stbi_uc* pixels = TooLarge(bytes) ? nullptr
                                    : stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width,
                                                            &height, &channels, 4);
  if (!pixels) {
    // stb keeps its failure reason per thread.
    const char* reason = stbi_failure_reason();
    if (why) {
      *why = "the PNG file does not decode (" + std::string(reason && *reason ? reason : "truncated or corrupt") + ")";
    }
    return std::nullopt;
  }
  // Frees the pixels on every way out, including an exception from the resize below.
  const std::unique_ptr<stbi_uc, void (*)(void*)> owned(pixels, &stbi_image_free);
  // The file lists rows from the top; the texture wants them from the bottom.
  DecodedImage image{width, height, {}};
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  image.rgba.resize(row * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    // With a height of 3, file row 0 lands in row 2, row 1 stays and row 2 lands in row 0.
    std::memcpy(image.rgba.data() + row * static_cast<std::size_t>(height - 1 - y),
                pixels + row * static_cast<std::size_t>(y), row);
  }
  return image;
}

std::shared_ptr<engine::Texture2D> MakeTexture(DecodedImage image) {
  return std::make_shared<engine::Texture2D>(image.width, image.height, std::move(image.rgba));
}

std::shared_ptr<engine::Texture2D> DecodePng(std::span<const std::uint8_t> bytes, const std::string& what) {
  std::string why;
  std::optional<DecodedImage> image = DecodePngPixels(bytes, &why);
  if (!image) {
    engine::Debug::LogError(what + ": " + why);
    return nullptr;
  }
  return MakeTexture(std::move(*image));
}

std::shared_ptr<engine::AudioClip> DecodeAudio(std::span<const std::uint8_t> bytes, const std::string& what) {
  if (TooLarge(bytes)) {
    engine::Debug::LogError(what + ": the sound file is too large");
    return nullptr;
  }
  // RIFF is a container for several kinds of content; the kind stands at byte 8, after the 4-byte
  // size, so a RIFF file that is not WAVE is refused.
  if (StartsWith(bytes, 0, "RIFF"sv) && StartsWith(bytes, 8, "WAVE"sv)) return DecodeWav(bytes, what);
  if (StartsWith(bytes, 0, "OggS"sv)) return DecodeVorbis(bytes, what);
  engine::Debug::LogError(what + ": the sound is neither a WAV nor an Ogg Vorbis file");
  return nullptr;
}

// Takes the bytes by value because the clip keeps them; a caller that moves them in avoids a copy.
std::shared_ptr<engine::AudioClip> OpenAudioStream(std::vector<std::uint8_t> bytes, const std::string& what) {
  if (TooLarge(bytes)) {
    engine::Debug::LogError(what + ": the sound file is too large");
    return nullptr;
  }
  if (!StartsWith(bytes, 0, "OggS"sv)) {
    engine::Debug::LogError(what + ": a streamed sound must be an Ogg Vorbis file");
    return nullptr;
  }
  int error = 0;
  // The decoder reads straight from bytes and is opened just to learn the format, so it is closed
  // before the bytes move into the clip. The info is a copy and outlives it.
  stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
  if (!v) {
    engine::Debug::LogError(what + ": the Ogg Vorbis file does not decode");
    return nullptr;
  }
  const stb_vorbis_info info = stb_vorbis_get_info(v);
  // Counted per channel; 0 means that the length could not be found, which is refused below.
  const unsigned frames = stb_vorbis_stream_length_in_samples(v);
  stb_vorbis_close(v);
  if (info.channels <= 0 || info.sample_rate == 0 || frames == 0) {
    engine::Debug::LogError(what + ": the Ogg Vorbis file holds no sound");
    return nullptr;
  }
  auto clip = std::make_shared<engine::AudioClip>();
  clip->frequency = static_cast<int>(info.sample_rate);
  clip->channels = info.channels;
  clip->streamFrames = static_cast<int>(frames);
  clip->encoded = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
  return clip;
}

std::shared_ptr<engine::Font> DecodeFont(std::span<const std::uint8_t> bytes, const std::string& what) {
  // The sv suffix keeps the NUL bytes in the magic. As a plain C string the first literal would be
  // empty and match every file.
  const bool font = StartsWith(bytes, 0, "\x00\x01\x00\x00"sv) || StartsWith(bytes, 0, "OTTO"sv) ||
                    StartsWith(bytes, 0, "true"sv) || StartsWith(bytes, 0, "ttcf"sv);
  if (!font || bytes.size() < 12) {
    engine::Debug::LogError(what + ": the file is not a TrueType or OpenType font");
    return nullptr;
  }
  auto result = std::make_shared<engine::Font>();
  // The span does not own its bytes, so the font gets its own copy.
  result->data = std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
  return result;
}

}  // namespace assets

#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Object.h"

namespace engine {

// A sound: decoded (interleaved signed 16-bit samples) or streamed (the
// encoded Ogg Vorbis file, decoded by the device while it plays).
class AudioClip : public Object {
 public:
  int frequency = 44100;
  int channels = 1;
  std::vector<std::int16_t> samples;

  std::shared_ptr<const std::vector<std::uint8_t>> encoded;
  int streamFrames = 0;  // a streamed clip's length, from its header
  bool streamed() const { return encoded != nullptr; }

  int frameCount() const {
    if (streamed()) return streamFrames;
    return channels > 0 ? static_cast<int>(samples.size()) / channels : 0;
  }
  // Seconds.
  float length() const { return frequency > 0 ? static_cast<float>(frameCount()) / static_cast<float>(frequency) : 0.0f; }

  // The audio device's per-clip state (a mixer chunk), owned here so it goes with the clip.
  std::shared_ptr<void> deviceData;
};

}  // namespace engine

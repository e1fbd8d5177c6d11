#pragma once
#include <memory>
#include <vector>

#include "engine/AudioDevice.h"

namespace engine {

// Plays clips through SDL2_mixer: one mixer channel per voice (at least 32,
// more are added when all are busy). A clip's converted samples are cached in
// its deviceData slot. A streamed clip plays on the mixer's music stream,
// decoded as it plays; there is one such stream, so a second streamed clip
// ends the first.
class MixerAudioDevice final : public AudioDevice {
 public:
  ~MixerAudioDevice() override;

  // Opens the default audio output; false (with a log line) when there is none.
  bool Open(int frequency = 44100, int channels = 2);
  bool isOpen() const { return open_; }

  int Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) const override;

  int channelCount() const { return static_cast<int>(voices_.size()); }
  // The mixer volume (0..128) of a playing voice, -1 for none.
  int MixerVolume(int voice) const;

 private:
  struct Voice {
    int id = 0;
    std::shared_ptr<AudioClip> clip;  // kept alive while its chunk plays
  };
  int ChannelOf(int voice) const;
  void* ChunkFor(AudioClip& clip);

  int PlayStream(const std::shared_ptr<AudioClip>& clip, bool loop, float volume);
  void StopStream();

  std::vector<Voice> voices_;
  // The streamed clip playing, its mixer music and the voice id it answered.
  std::shared_ptr<AudioClip> streamClip_;
  void* stream_ = nullptr;
  int streamVoice_ = 0;
  int nextId_ = 1;
  int frequency_ = 0;
  int channels_ = 0;
  unsigned short format_ = 0;
  bool open_ = false;
  std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

}  // namespace engine

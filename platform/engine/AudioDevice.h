#pragma once
#include <memory>
#include <vector>

namespace engine {

class AudioClip;

// Plays clips on voices. The SDL mixer backend plays them for real; the null
// device only keeps time, so audio logic runs the same headless.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Starts the clip on a free voice and answers its id (0: nothing plays).
  virtual int Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) = 0;
  virtual void Stop(int voice) = 0;
  // Volume 0..1.
  virtual void SetVolume(int voice, float volume) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  // Called once a frame with the frame time.
  virtual void Advance(float /*deltaTime*/) {}

  // The installed device; a null device until one is installed.
  static AudioDevice& Current();
  // Replaces the installed device (null: back to a null device). Voices of the
  // previous device end with it.
  static void Install(std::unique_ptr<AudioDevice> device);
  // Bumped at every Install, so holders of voice ids know theirs are gone.
  static int generation();
};

// Keeps time only: a voice plays for its clip's length (forever when looping),
// advanced by the frame time once a frame.
class NullAudioDevice final : public AudioDevice {
 public:
  int Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) const override;
  void Advance(float deltaTime) override;

  int playingCount() const;
  // The volumes of the playing voices, oldest first (tests).
  std::vector<float> Volumes() const;

 private:
  struct Voice {
    int id;
    float length;
    float position;
    float volume;
    bool loop;
  };
  const Voice* Find(int voice) const;
  Voice* Find(int voice);

  std::vector<Voice> voices_;
  int nextId_ = 1;
};

}  // namespace engine

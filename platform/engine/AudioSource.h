#pragma once
#include <memory>

#include "engine/MonoBehaviour.h"

namespace engine {

class AudioClip;

// Plays a clip through the installed audio device. Disabling or destroying the
// source stops its sound.
class AudioSource final : public MonoBehaviour {
 public:
  std::shared_ptr<AudioClip> clip;
  // Starts the clip when the source becomes enabled (the engine's default).
  bool playOnAwake = true;

  // Applies from the next Play.
  bool loop() const { return loop_; }
  void SetLoop(bool value);
  // 0..1; values outside are clamped.
  float volume() const { return volume_; }
  void SetVolume(float value);

  // Starts the clip from its beginning (a playing sound is restarted).
  void Play();
  void Stop();
  bool isPlaying() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Configure(SettingsReader& settings) override;

 private:
  int voice_ = 0;
  int deviceGeneration_ = -1;
  bool loop_ = false;
  float volume_ = 1.0f;
};

}  // namespace engine

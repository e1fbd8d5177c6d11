#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"

namespace game {

// One playing clip: the source on the host that plays it (none when the clip
// was not found) and the location it was asked for by.
class SoundInstance {
 public:
  engine::Ref<engine::AudioSource> source;
  std::string clipName;

  static std::shared_ptr<SoundInstance> Create(std::string_view clipName, engine::GameObject* host, bool loop,
                                               float volume);
  // Destroys the source component, if it is still there.
  void Stop();
};

// The game's audio: one looping music track, any number of one-shot sounds, two
// volumes, and a per-frame clean-up of finished sounds.
class AudioManager {
 public:
  static engine::Ref<engine::GameObject> host;
  static float musicVolume;
  static float soundVolume;
  static std::shared_ptr<SoundInstance> music;
  static std::vector<std::shared_ptr<SoundInstance>> activeSounds;
  static std::vector<std::shared_ptr<SoundInstance>> startedThisFrame;

  static void SetHost(engine::GameObject* newHost);
  static void SetMusicVolume(float volume);
  static void SetSoundVolume(float volume);
  static void ReapplyMusicVolume(float unused = 0);
  static void PlayMusic(std::string_view clipName);
  static void StopMusic();
  static void PlaySound(std::string_view clipName);
  static void PlaySoundOncePerFrame(std::string_view clipName);
  static void PlayRandomMusic();
  static void PruneFinished(float dt);

  static void Reset();
};

}  // namespace game

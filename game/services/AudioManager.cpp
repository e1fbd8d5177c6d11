/*
 * Plays audio by adding one AudioSource component per clip to a shared host object and keeping a
 * SoundInstance for each. All state is static, and the play methods do nothing until SetHost has
 * given them a live host. PruneFinished has to run once per frame: it destroys the sources of
 * finished sounds and also ends the period in which PlaySoundOncePerFrame refuses repeats.
 */
#include "game/services/AudioManager.h"

#include <algorithm>

#include "engine/AudioClip.h"
#include "engine/Random.h"
#include "game/GameConstants.h"
#include "game/services/AssetCache.h"

namespace game {

engine::Ref<engine::GameObject> AudioManager::host;
float AudioManager::musicVolume = 1.0f;
float AudioManager::soundVolume = 1.0f;
std::shared_ptr<SoundInstance> AudioManager::music;
std::vector<std::shared_ptr<SoundInstance>> AudioManager::activeSounds;
// Shares its instances with activeSounds; used only to look up names already started since the
// last prune.
std::vector<std::shared_ptr<SoundInstance>> AudioManager::startedThisFrame;

// The result is never null: a missing clip shows as an empty source, which callers test before
// keeping the instance. The host must not be null.
std::shared_ptr<SoundInstance> SoundInstance::Create(std::string_view clipName, engine::GameObject* host, bool loop,
                                                     float volume) {
  auto inst = std::make_shared<SoundInstance>();
  inst->clipName = std::string(clipName);
  std::shared_ptr<engine::AudioClip> clip = AssetCache::GetAudioClip(clipName);
  if (!clip) return inst;  // nothing plays, nothing is logged
  engine::AudioSource* source = host->AddComponent<engine::AudioSource>();
  inst->source = source;
  source->SetLoop(loop);
  source->SetVolume(volume);
  source->clip = std::move(clip);
  source->Play();
  return inst;
}

void SoundInstance::Stop() {
  if (source) engine::Object::Destroy(source.get());
}

void AudioManager::SetHost(engine::GameObject* newHost) { host = newHost; }

void AudioManager::SetMusicVolume(float volume) {
  musicVolume = std::clamp(volume, 0.0f, 1.0f);
  if (music && music->source) music->source->SetVolume(musicVolume);
}

// Takes effect for sounds started from now on; those already playing keep the volume they were
// created with.
void AudioManager::SetSoundVolume(float volume) { soundVolume = std::clamp(volume, 0.0f, 1.0f); }

void AudioManager::ReapplyMusicVolume(float /*unused*/) {
  if (music && music->source) music->source->SetVolume(musicVolume);
}

void AudioManager::PlayMusic(std::string_view clipName) {
  if (!host || clipName.empty()) return;
  if (music) {
    // Asking for the current track again leaves it running instead of restarting it.
    if (music->clipName == clipName) return;
    music->Stop();
  }
  auto inst = SoundInstance::Create(clipName, host.get(), true, musicVolume);
  // A clip that cannot be loaded leaves no current music, so asking for the
  // stopped track again starts it anew.
  music = inst->source ? inst : nullptr;
}

void AudioManager::StopMusic() {
  if (!music) return;
  music->Stop();
  music = nullptr;
}

void AudioManager::PlaySound(std::string_view clipName) {
  if (!host) return;
  auto inst = SoundInstance::Create(clipName, host.get(), false, soundVolume);
  if (inst->source) activeSounds.push_back(std::move(inst));
}

void AudioManager::PlaySoundOncePerFrame(std::string_view clipName) {
  if (!host) return;
  for (const auto& s : startedThisFrame) {
    if (s->clipName == clipName) return;
  }
  auto inst = SoundInstance::Create(clipName, host.get(), false, soundVolume);
  // A clip that was not found is not recorded, so another request in the same frame tries it
  // again.
  if (!inst->source) return;
  activeSounds.push_back(inst);
  startedThisFrame.push_back(std::move(inst));
}

void AudioManager::PlayRandomMusic() {
  PlayMusic(std::string(GameConstants::RandomMusicPrefix) + std::to_string(engine::Random::Range(1, 8)));
}

void AudioManager::PruneFinished(float /*dt*/) {
  startedThisFrame.clear();
  // From the last index down, so removals skip nothing.
  for (std::size_t i = activeSounds.size(); i-- > 0;) {
    const auto& s = activeSounds[i];
    // The source is empty once its component is gone; Stop then does nothing and just the entry is
    // dropped. With three sounds and the middle one finished, erasing index 1 moves the last one
    // down to it, but that one was already checked.
    if (!s->source || !s->source->isPlaying()) {
      // Stop must come before the erase, because s refers to the vector slot that the erase
      // overwrites or removes.
      s->Stop();
      activeSounds.erase(activeSounds.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void AudioManager::Reset() {
  host = nullptr;
  musicVolume = 1.0f;
  soundVolume = 1.0f;
  music = nullptr;
  activeSounds.clear();
  startedThisFrame.clear();
}

}  // namespace game

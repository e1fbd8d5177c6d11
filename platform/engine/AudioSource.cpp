/*
 * Plays one clip at a time through the current audio device and keeps the voice id together with
 * the device generation it came from. The id counts only while that generation is current.
 */
#include "engine/AudioSource.h"

#include "engine/AudioClip.h"
#include "engine/AudioDevice.h"
#include "engine/Math.h"
#include "engine/Prefab.h"

namespace engine {

// The device gets the loop flag in Play, so a change takes effect at the next Play.
void AudioSource::SetLoop(bool value) { loop_ = value; }

void AudioSource::SetVolume(float value) {
  volume_ = Mathf::Clamp01(value);
  if (isPlaying()) AudioDevice::Current().SetVolume(voice_, volume_);
}

void AudioSource::Play() {
  // Ends the voice already playing, whose id would otherwise be lost, even when nothing new can
  // start.
  Stop();
  if (!clip || !isActiveAndEnabled()) return;
  voice_ = AudioDevice::Current().Play(clip, loop_, volume_);
  deviceGeneration_ = AudioDevice::generation();
}

void AudioSource::Stop() {
  // After a device change the id could belong to another source's voice, so it is dropped without
  // a call.
  if (voice_ != 0 && deviceGeneration_ == AudioDevice::generation()) AudioDevice::Current().Stop(voice_);
  voice_ = 0;
}

bool AudioSource::isPlaying() const {
  return voice_ != 0 && deviceGeneration_ == AudioDevice::generation() && AudioDevice::Current().IsPlaying(voice_);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Configure(SettingsReader& settings) {
  MonoBehaviour::Configure(settings);
  clip = settings.Asset<AudioClip>("clip");
  playOnAwake = settings.Bool("playOnAwake", playOnAwake);
  loop_ = settings.Bool("loop", loop_);
  volume_ = Mathf::Clamp01(settings.Float("volume", volume_));
}

}  // namespace engine

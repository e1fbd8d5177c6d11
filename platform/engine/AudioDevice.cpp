/*
 * Holds the one installed audio device, and the null device that stands in for it by counting
 * time. The first use or install registers a frame hook that looks up the current device each time
 * it runs, so replacing the device needs no new hook.
 */
#include "engine/AudioDevice.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/AudioClip.h"
#include "engine/PlayerLoop.h"
#include "engine/Time.h"

namespace engine {
namespace {
struct DeviceState {
  std::unique_ptr<AudioDevice> device;
  int generation = 0;
  bool hooked = false;
};
DeviceState& S() {
  static DeviceState s;
  return s;
}
void EnsureHook() {
  if (S().hooked) return;
  S().hooked = true;
  // First stage of the frame: a voice started during frame n has played
  // frame n+1's time when frame n+1's scripts look at it.
  PlayerLoop::AddHook(FrameStage::Input, [] { AudioDevice::Current().Advance(Time::deltaTime()); }, "audio device");
}
}  // namespace

// Making a null device here does not raise the generation; if an earlier device was taken away,
// Install has already done so.
AudioDevice& AudioDevice::Current() {
  if (!S().device) S().device = std::make_unique<NullAudioDevice>();
  EnsureHook();
  return *S().device;
}

void AudioDevice::Install(std::unique_ptr<AudioDevice> device) {
  S().device = std::move(device);
  // A new device may hand out the same ids again, so holders compare generations before they use
  // one.
  ++S().generation;
  EnsureHook();
}

int AudioDevice::generation() { return S().generation; }

int NullAudioDevice::Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
  if (!clip || clip->frameCount() == 0) return 0;
  // Ids start at 1, which leaves 0 to mean that nothing plays.
  const int id = nextId_++;
  voices_.push_back({id, clip->length(), 0.0f, volume, loop});
  return id;
}

void NullAudioDevice::Stop(int voice) {
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void NullAudioDevice::SetVolume(int voice, float volume) {
  if (Voice* v = Find(voice)) v->volume = volume;
}

bool NullAudioDevice::IsPlaying(int voice) const { return Find(voice) != nullptr; }

void NullAudioDevice::Advance(float deltaTime) {
  for (Voice& v : voices_) {
    v.position += deltaTime;
    // Wraps past the end: with length 2, a position of 1.75 advanced by 0.5 becomes 0.25. Length 0
    // is left out, since fmod by 0 gives NaN.
    if (v.loop && v.length > 0) v.position = std::fmod(v.position, v.length);
  }
  // A voice that does not loop leaves the list on reaching its end, and IsPlaying then answers
  // false for its id.
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= v.length; });
}

int NullAudioDevice::playingCount() const { return static_cast<int>(voices_.size()); }

std::vector<float> NullAudioDevice::Volumes() const {
  std::vector<float> out;
  for (const Voice& v : voices_) out.push_back(v.volume);
  return out;
}

const NullAudioDevice::Voice* NullAudioDevice::Find(int voice) const {
  auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
  return it == voices_.end() ? nullptr : &*it;
}

NullAudioDevice::Voice* NullAudioDevice::Find(int voice) {
  return const_cast<Voice*>(std::as_const(*this).Find(voice));
}

}  // namespace engine

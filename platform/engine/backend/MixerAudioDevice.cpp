/*
 * Plays decoded clips on mixer channels and encoded ones on the single music stream, both behind
 * integer voice ids where 0 means no voice. Play picks the path: ChunkFor converts a clip's
 * samples once to the output format and caches them on the clip, while PlayStream lets the mixer
 * decode from the clip's bytes. Both paths draw ids from one counter, so the other methods check
 * the stream's id first and then look for a channel. Open must succeed before Play does anything.
 */
#include "engine/backend/MixerAudioDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/AudioClip.h"
#include "engine/Debug.h"
#include "engine/Math.h"

namespace engine {
namespace {
constexpr int kMinChannels = 32;

// What AudioClip::deviceData holds: the clip's samples in the mixer's format.
struct MixerChunk {
  std::vector<Uint8> bytes;
  Mix_Chunk* chunk = nullptr;
  std::weak_ptr<int> device;  // the device that made it (and its format)
  // Halts the channels still playing it; safe after the mixer has closed.
  ~MixerChunk() { Mix_FreeChunk(chunk); }
};

// Clamps to 0..1 and scales to the mixer's range: 0.5 becomes 64 of 128.
int MixVolume(float v) { return static_cast<int>(std::lround(Mathf::Clamp01(v) * MIX_MAX_VOLUME)); }
}  // namespace

MixerAudioDevice::~MixerAudioDevice() {
  if (!open_) return;
  // Playback ends before the clips are released, and the mixer closes last, since it reads their
  // memory while they sound.
  StopStream();
  Mix_HaltChannel(-1);
  voices_.clear();
  token_.reset();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioDevice::Open(int frequency, int channels) {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Debug::LogWarning(std::string("No audio: ") + SDL_GetError());
    return false;
  }
  if (Mix_OpenAudio(frequency, AUDIO_S16SYS, channels, 1024) != 0) {
    Debug::LogWarning(std::string("No audio output: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // The output may run in another format than the one asked for; ChunkFor converts to what is read
  // back here.
  Mix_QuerySpec(&frequency_, &format_, &channels_);
  Mix_Init(MIX_INIT_OGG);  // the streamed clips' decoder; without it they fail to load, with a log line
  // The index in voices_ is the mixer channel number, so both must grow together.
  voices_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kMinChannels)), {});
  open_ = true;
  return true;
}

void* MixerAudioDevice::ChunkFor(AudioClip& clip) {
  auto* cached = static_cast<MixerChunk*>(clip.deviceData.get());
  // A chunk made for another device, or for one since destroyed, does not match this token and is
  // converted afresh.
  if (cached && cached->device.lock() == token_) return cached->chunk;
  if (clip.channels <= 0 || clip.frequency <= 0 || clip.samples.empty()) return nullptr;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels), clip.frequency, format_,
                        static_cast<Uint8>(channels_), frequency_) < 0) {
    Debug::LogWarning(std::string("Cannot convert the clip '") + clip.name() + "': " + SDL_GetError());
    return nullptr;
  }
  auto data = std::make_shared<MixerChunk>();
  const int len = static_cast<int>(clip.samples.size() * sizeof(std::int16_t));
  // Conversion works in place, so the buffer needs room for its largest stage: 1000 mono samples
  // take 2000 bytes, and 4000 once they are stereo.
  data->bytes.resize(static_cast<std::size_t>(len) * static_cast<std::size_t>(cvt.len_mult));
  std::memcpy(data->bytes.data(), clip.samples.data(), static_cast<std::size_t>(len));
  cvt.buf = data->bytes.data();
  cvt.len = len;
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
  data->bytes.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : len));
  // The chunk points into bytes without copying them, so the vector must not be resized from here
  // on.
  data->chunk = Mix_QuickLoad_RAW(data->bytes.data(), static_cast<Uint32>(data->bytes.size()));
  if (!data->chunk) return nullptr;
  data->device = token_;
  void* chunk = data->chunk;
  clip.deviceData = std::move(data);
  return chunk;
}

int MixerAudioDevice::PlayStream(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
  StopStream();
  SDL_RWops* rw = SDL_RWFromConstMem(clip->encoded->data(), static_cast<int>(clip->encoded->size()));
  // The last argument hands rw to the mixer, which closes it even when loading fails.
  Mix_Music* music = rw ? Mix_LoadMUSType_RW(rw, MUS_OGG, 1) : nullptr;
  if (!music) {
    Debug::LogWarning(std::string("Cannot stream the clip '") + clip->name() + "': " + Mix_GetError());
    return 0;
  }
  Mix_VolumeMusic(MixVolume(volume));
  // For music 1 means play once; for channels, in Play, the same is written as 0 repeats.
  if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
    Debug::LogWarning(std::string("Cannot play the clip '") + clip->name() + "': " + Mix_GetError());
    Mix_FreeMusic(music);
    return 0;
  }
  stream_ = music;
  streamClip_ = clip;  // its bytes stay alive while the mixer reads them
  streamVoice_ = nextId_++;
  return streamVoice_;
}

void MixerAudioDevice::StopStream() {
  if (!stream_) return;
  // The music is halted and freed before the clip is let go, because it still reads the clip's
  // encoded bytes.
  Mix_HaltMusic();
  Mix_FreeMusic(static_cast<Mix_Music*>(stream_));
  stream_ = nullptr;
  streamClip_.reset();
  streamVoice_ = 0;
}

int MixerAudioDevice::Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
  if (!open_ || !clip) return 0;
  if (clip->streamed()) return PlayStream(clip, loop, volume);
  auto* chunk = static_cast<Mix_Chunk*>(ChunkFor(*clip));
  if (!chunk) return 0;
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0) {
    // Every channel is busy: add as many again.
    const int more = Mix_AllocateChannels(static_cast<int>(voices_.size()) * 2);
    voices_.resize(static_cast<std::size_t>(more));
    channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return 0;
  }
  Mix_Volume(channel, MixVolume(volume));
  // The slot may still hold a voice that ended by itself. Overwriting it releases that clip and
  // makes the old id unknown.
  Voice& v = voices_[static_cast<std::size_t>(channel)];
  v.id = nextId_++;
  v.clip = clip;
  return v.id;
}

int MixerAudioDevice::ChannelOf(int voice) const {
  if (voice == 0) return -1;
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    if (voices_[i].id == voice) return static_cast<int>(i);
  }
  return -1;
}

void MixerAudioDevice::Stop(int voice) {
  if (voice != 0 && voice == streamVoice_) {
    StopStream();
    return;
  }
  const int ch = ChannelOf(voice);
  if (ch < 0) return;
  // Halted first: clearing the slot may drop the last owner of the samples being played.
  Mix_HaltChannel(ch);
  voices_[static_cast<std::size_t>(ch)] = {};
}

void MixerAudioDevice::SetVolume(int voice, float volume) {
  if (voice != 0 && voice == streamVoice_) {
    Mix_VolumeMusic(MixVolume(volume));
    return;
  }
  if (const int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

bool MixerAudioDevice::IsPlaying(int voice) const {
  if (voice != 0 && voice == streamVoice_) return Mix_PlayingMusic() != 0;
  const int ch = ChannelOf(voice);
  // A voice that has run out keeps its slot until the channel is reused, so finding the id is not
  // enough.
  return ch >= 0 && Mix_Playing(ch) != 0;
}


int MixerAudioDevice::MixerVolume(int voice) const {
  // A volume of -1 asks for the current value and changes nothing.
  if (voice != 0 && voice == streamVoice_) return Mix_VolumeMusic(-1);
  const int ch = ChannelOf(voice);
  return ch < 0 ? -1 : Mix_Volume(ch, -1);
}

}  // namespace engine

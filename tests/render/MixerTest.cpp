#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

#include "assets/AssetDecoders.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/PlayerLoop.h"
#include "engine/backend/MixerAudioDevice.h"

using namespace engine;

namespace {
std::shared_ptr<AudioClip> Tone(float seconds, int frequency, int channels) {
  auto clip = std::make_shared<AudioClip>();
  clip->frequency = frequency;
  clip->channels = channels;
  const int frames = static_cast<int>(seconds * static_cast<float>(frequency));
  for (int i = 0; i < frames; ++i) {
    const auto v = static_cast<std::int16_t>(8000 * std::sin(i * 2 * 3.14159f * 440 / static_cast<float>(frequency)));
    for (int c = 0; c < channels; ++c) clip->samples.push_back(v);
  }
  return clip;
}

// A streamed clip of the tests' Ogg fixture (a quarter second of a tone).
std::shared_ptr<AudioClip> StreamedTone() {
  std::ifstream in(std::string(PUZZLE_SOURCE_DIR) + "/tests/render/fixtures/tone-440hz-quarter-second.ogg",
                   std::ios::binary);
  return assets::OpenAudioStream({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}, "tone");
}

// SDL's dummy audio driver consumes the mix in real time.
class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngine();
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto dev = std::make_unique<MixerAudioDevice>();
    ASSERT_TRUE(dev->Open()) << "SDL_AUDIODRIVER=dummy expected";
    mixer_ = dev.get();
    AudioDevice::Install(std::move(dev));
  }
  void TearDown() override {
    ResetEngine();
    AudioDevice::Install(nullptr);
  }
  // Waits until the voice stops, at most two seconds.
  bool EndsWithin2s(int voice) {
    for (int i = 0; i < 200 && mixer_->IsPlaying(voice); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !mixer_->IsPlaying(voice);
  }
  MixerAudioDevice* mixer_ = nullptr;
};
}  // namespace

TEST_F(MixerTest, FortySoundsPlayAtOnce) {
  auto clip = Tone(1.0f, 44100, 2);
  std::vector<int> voices;
  for (int i = 0; i < 40; ++i) voices.push_back(mixer_->Play(clip, false, 0.5f));
  for (int v : voices) EXPECT_TRUE(mixer_->IsPlaying(v));
  EXPECT_GE(mixer_->channelCount(), 40);
}

TEST_F(MixerTest, OneShotEndsLoopKeepsPlayingStopEndsAtOnce) {
  auto shortClip = Tone(0.05f, 22050, 1);  // converted to the device's format
  const int once = mixer_->Play(shortClip, false, 1);
  const int looping = mixer_->Play(shortClip, true, 1);
  ASSERT_NE(once, 0);
  EXPECT_TRUE(shortClip->deviceData);
  EXPECT_TRUE(EndsWithin2s(once));
  EXPECT_TRUE(mixer_->IsPlaying(looping));
  mixer_->Stop(looping);
  EXPECT_FALSE(mixer_->IsPlaying(looping));
}

TEST_F(MixerTest, SourceVolumeMapsOntoTheMixerScale) {
  auto clip = Tone(1.0f, 44100, 1);
  const int v = mixer_->Play(clip, true, 0.5f);
  EXPECT_EQ(mixer_->MixerVolume(v), 64);
  mixer_->SetVolume(v, 1.5f);
  EXPECT_EQ(mixer_->MixerVolume(v), 128);
  mixer_->SetVolume(v, 0.25f);
  EXPECT_EQ(mixer_->MixerVolume(v), 32);
}

TEST_F(MixerTest, DestroyingTheAudioSourceStopsItsChannel) {
  GameObject* host = GameObject::Create("host");
  auto* src = host->AddComponent<AudioSource>();
  src->clip = Tone(2.0f, 44100, 2);
  src->SetLoop(true);
  src->Play();
  ASSERT_TRUE(src->isPlaying());
  Object::Destroy(src);
  PlayerLoop::Step(0.016f);
  // One voice at a time on a fresh channel set: nothing plays after the destroy.
  const int probe = mixer_->Play(Tone(0.5f, 44100, 2), false, 1);
  EXPECT_EQ(mixer_->channelCount(), 32);
  EXPECT_TRUE(mixer_->IsPlaying(probe));
  EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(MixerTest, EmptyClipPlaysNothing) {
  auto empty = std::make_shared<AudioClip>();
  EXPECT_EQ(mixer_->Play(empty, false, 1), 0);
  EXPECT_EQ(mixer_->Play(nullptr, false, 1), 0);
}

TEST_F(MixerTest, StreamedClipPlaysLoopsTakesItsVolumeAndGivesWayToTheNextStream) {
  auto a = StreamedTone();
  auto b = StreamedTone();
  ASSERT_TRUE(a && a->streamed());
  const int first = mixer_->Play(a, true, 0.5f);
  ASSERT_NE(first, 0);
  EXPECT_FALSE(a->deviceData);  // never converted whole
  EXPECT_EQ(mixer_->MixerVolume(first), 64);
  mixer_->SetVolume(first, 0.25f);
  EXPECT_EQ(mixer_->MixerVolume(first), 32);
  // Looping: still playing after more than its length.
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_TRUE(mixer_->IsPlaying(first));
  // Chunks play beside the stream.
  const int chunk = mixer_->Play(Tone(0.5f, 44100, 1), false, 1);
  EXPECT_TRUE(mixer_->IsPlaying(chunk));
  // One stream at a time: the next one ends the first.
  const int second = mixer_->Play(b, false, 1);
  ASSERT_NE(second, 0);
  EXPECT_FALSE(mixer_->IsPlaying(first));
  EXPECT_TRUE(mixer_->IsPlaying(second));
  mixer_->Stop(first);  // an ended voice: nothing happens to the new one
  EXPECT_TRUE(mixer_->IsPlaying(second));
  EXPECT_TRUE(EndsWithin2s(second));  // played once
  const int third = mixer_->Play(a, true, 1);
  mixer_->Stop(third);
  EXPECT_FALSE(mixer_->IsPlaying(third));
  EXPECT_TRUE(mixer_->IsPlaying(chunk));
}

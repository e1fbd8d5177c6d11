/*
 * Checks that clips report the right length and play for that long, whether decoded whole or
 * streamed. A WAV built in memory and an Ogg fixture go through the decoder, and the same Ogg also
 * goes through the stream opener. One AudioSource then plays the clip on two devices in turn: the
 * null device, whose time is the stepped frames, and the SDL mixer, which runs by the wall clock.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "assets/AssetDecoders.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/PlayerLoop.h"
#include "engine/backend/MixerAudioDevice.h"

using namespace engine;

namespace {
// A 16-bit mono WAV of a sine, written by hand.
std::vector<std::uint8_t> Wav(float seconds, int rate) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * static_cast<float>(rate)));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(6000 * std::sin(static_cast<float>(i) * 0.06f));
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> out;
  // Copies raw memory, so numbers come out in the host's byte order; WAV wants little-endian.
  auto put = [&](const void* p, std::size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    out.insert(out.end(), b, b + n);
  };
  auto u32 = [&](std::uint32_t v) { put(&v, 4); };
  auto u16 = [&](std::uint16_t v) { put(&v, 2); };
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
  // the data header make 36. For 0.2 s at 8000 Hz, 1600 samples add 3200 bytes.
  put("RIFF", 4), u32(36 + dataBytes), put("WAVE", 4);
  put("fmt ", 4), u32(16), u16(1), u16(1), u32(static_cast<std::uint32_t>(rate)),
      u32(static_cast<std::uint32_t>(rate) * 2), u16(2), u16(16);
  put("data", 4), u32(dataBytes), put(samples.data(), dataBytes);
  return out;
}

// A file that can't be opened gives an empty vector, not an error.
std::vector<std::uint8_t> Fixture(const char* name) {
  std::ifstream in(std::string(PUZZLE_SOURCE_DIR) + "/tests/render/fixtures/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DecodedClipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ResetEngine();
  }
  void TearDown() override {
    // Engine objects go first, while the device their sources played on is still installed.
    ResetEngine();
    AudioDevice::Install(nullptr);
  }
};
}  // namespace

TEST_F(DecodedClipTest, WavAndOggPlayForTheirLengthOnBothDevices) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    float seconds;
    bool streamed;
  };
  const Case cases[] = {{"wav", Wav(0.2f, 8000), 0.2f, false},
                        {"ogg", Fixture("tone-440hz-quarter-second.ogg"), 0.25f, false},
                        {"streamed ogg", Fixture("tone-440hz-quarter-second.ogg"), 0.25f, true}};
  for (const Case& c : cases) {
    auto clip = c.streamed ? assets::OpenAudioStream(c.bytes, c.name) : assets::DecodeAudio(c.bytes, c.name);
    ASSERT_TRUE(clip) << c.name;
    EXPECT_NEAR(clip->length(), c.seconds, 0.02f) << c.name;

    // The null device: playing while the frames have not covered the clip.
    AudioDevice::Install(nullptr);
    GameObject* host = GameObject::Create("host");
    auto* src = host->AddComponent<AudioSource>();
    src->clip = clip;
    src->Play();
    // The cap of 100 frames, one second, turns a clip that never ends into a failure instead of a
    // hang. The length may be off by about one 0.01 s step.
    int frames = 0;
    while (src->isPlaying() && frames < 100) PlayerLoop::Step(0.01f), ++frames;
    EXPECT_NEAR(frames * 0.01f, clip->length(), 0.011f) << c.name;

    // The mixer: converted to the output format, heard, then over.
    auto mixer = std::make_unique<MixerAudioDevice>();
    ASSERT_TRUE(mixer->Open());
    MixerAudioDevice* m = mixer.get();
    AudioDevice::Install(std::move(mixer));
    src->Play();
    EXPECT_TRUE(src->isPlaying()) << c.name;
    // No frames are stepped here: the mixer plays on by itself, and the loop waits two seconds at
    // most.
    for (int i = 0; i < 200 && src->isPlaying(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(src->isPlaying()) << c.name;
    EXPECT_EQ(m->channelCount(), 32);
    // Destroyed at once, so the source is gone before the next case swaps the device.
    Object::DestroyImmediate(host);
  }
}

/*
 * Tests audio sources against a device that produces no sound but keeps count of its voices and
 * their volumes. The fixture installs that device, and the tests add sources to one shared host
 * object, step frames and compare what a source reports with what the device holds. A source's
 * state and the device's voices have to agree after a clip ends, a stop, a disable or a
 * destruction.
 */
#include <memory>
#include <vector>

#include "EngineTest.h"
#include "engine/AudioClip.h"
#include "engine/AudioDevice.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"

using namespace engine;

namespace {
std::shared_ptr<AudioClip> MakeClip(float seconds, int frequency = 1000, int channels = 1) {
  auto clip = std::make_shared<AudioClip>();
  clip->frequency = frequency;
  clip->channels = channels;
  // The length is cut to whole sample frames before multiplying by the channels, so channels stay
  // complete. 0.1 s at 1000 Hz mono gives 100 zero samples, and zero seconds an empty clip.
  clip->samples.assign(static_cast<std::size_t>(seconds * frequency) * channels, 0);
  return clip;
}

class AudioTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto device = std::make_unique<NullAudioDevice>();
    // Taken before ownership moves to AudioDevice. It is usable only while this device stays
    // installed.
    null_ = device.get();
    AudioDevice::Install(std::move(device));
    host_ = GameObject::Create("host");
  }
  void TearDown() override {
    // Resets the scene first, so that sources ending their sounds still find the device installed.
    EngineTest::TearDown();
    AudioDevice::Install(nullptr);
  }
  AudioSource* AddSource(std::shared_ptr<AudioClip> clip, bool loop = false) {
    auto* src = host_->AddComponent<AudioSource>();
    src->clip = std::move(clip);
    src->SetLoop(loop);
    // The clip is set only after the component was added, so the sound has to be started
    // explicitly.
    src->Play();
    return src;
  }
  NullAudioDevice* null_ = nullptr;
  GameObject* host_ = nullptr;
};
}  // namespace

TEST_F(AudioTest, OneShotPlaysForItsLengthFrameByFrame) {
  // 0.1 s at 0.025 s a frame: playing through three frames, over at the fourth.
  AudioSource* src = AddSource(MakeClip(0.1f));
  EXPECT_TRUE(src->isPlaying());
  for (int frame = 1; frame <= 3; ++frame) {
    PlayerLoop::Step(0.025f);
    EXPECT_TRUE(src->isPlaying()) << "frame " << frame;
  }
  PlayerLoop::Step(0.025f);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(null_->playingCount(), 0);
}

TEST_F(AudioTest, LoopingSourcePlaysUntilStopped) {
  AudioSource* src = AddSource(MakeClip(0.05f), true);
  // Two seconds, or 40 passes of the 0.05 s clip.
  PlayerLoop::Run(100, 0.02f);
  EXPECT_TRUE(src->isPlaying());
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(null_->playingCount(), 0);
}

TEST_F(AudioTest, DestroyingOrDisablingTheSourceStopsItsSound) {
  AudioSource* a = AddSource(MakeClip(5), true);
  AudioSource* b = AddSource(MakeClip(5), true);
  EXPECT_EQ(null_->playingCount(), 2);
  // Destruction waits for the end of the frame, hence the step. Disabling, further down, silences
  // the source at once.
  Object::Destroy(a);
  PlayerLoop::Step(0.01f);
  EXPECT_EQ(null_->playingCount(), 1);
  b->SetEnabled(false);
  EXPECT_EQ(null_->playingCount(), 0);
  EXPECT_FALSE(b->isPlaying());
}

TEST_F(AudioTest, VolumeIsClampedAndReachesThePlayingVoice) {
  AudioSource* src = AddSource(MakeClip(5));
  src->SetVolume(0.25f);
  // Volumes has one entry per playing voice, so this also shows that there is a single voice.
  EXPECT_EQ(null_->Volumes(), std::vector<float>{0.25f});
  src->SetVolume(1.7f);
  EXPECT_FLOAT_EQ(src->volume(), 1.0f);
  src->SetVolume(-0.2f);
  EXPECT_FLOAT_EQ(src->volume(), 0.0f);
  EXPECT_EQ(null_->Volumes(), std::vector<float>{0.0f});
  // A new sound starts at the source's volume.
  src->SetVolume(0.6f);
  src->Play();
  // Still one entry: playing again replaces the source's earlier voice instead of adding a second.
  EXPECT_EQ(null_->Volumes(), std::vector<float>{0.6f});
}

TEST_F(AudioTest, ManySoundsAtOnceAndEmptyOrMissingClipsPlayNothing) {
  for (int i = 0; i < 40; ++i) AddSource(MakeClip(1.0f));
  EXPECT_EQ(null_->playingCount(), 40);
  // Play accepts a missing clip or one without samples, but the source does not count as playing.
  EXPECT_FALSE(AddSource(nullptr)->isPlaying());
  EXPECT_FALSE(AddSource(MakeClip(0))->isPlaying());
}

TEST_F(AudioTest, InstallingAnotherDeviceEndsTheOldVoices) {
  AudioSource* src = AddSource(MakeClip(5));
  // From here on null_ must not be used, since the device it pointed to has been replaced.
  AudioDevice::Install(std::make_unique<NullAudioDevice>());
  EXPECT_FALSE(src->isPlaying());
  src->Stop();  // must not reach the new device with an old id
  src->Play();
  EXPECT_TRUE(src->isPlaying());
}

TEST_F(AudioTest, PrefabSettingsConfigureTheSource) {
  auto prefab = Prefab::Parse(R"({"name": "s", "components": [
      {"type": "AudioSource", "loop": true, "volume": 0.5, "playOnAwake": false}]})",
                              "s");
  ASSERT_TRUE(prefab);
  GameObject* go = prefab->Instantiate();
  auto* src = go->GetComponent<AudioSource>();
  ASSERT_TRUE(src);
  EXPECT_TRUE(src->loop());
  EXPECT_FLOAT_EQ(src->volume(), 0.5f);
  EXPECT_FALSE(src->playOnAwake);
  EXPECT_FALSE(src->isPlaying());
}

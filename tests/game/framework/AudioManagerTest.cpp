/*
 * Checks how AudioManager starts, keeps and drops its audio sources, using small clips generated
 * in memory. Each test calls the manager's static functions and then reads its shared state: the
 * current music, the list of active sounds and the two volumes. The sources are components of one
 * host object, so counting them there shows whether dropped ones are really destroyed. The package
 * must be mounted and the host set before anything can play.
 */
#include <cstdint>
#include <vector>

#include "GameFixture.h"
#include "engine/AudioSource.h"
#include "tests/support/TestPackage.h"

namespace game::testing {
namespace {

class AudioManagerTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // Clips of 0.1 s and 0.5 s, and two tracks.
    package_.Wav("sfx/short", 1000, 1, std::vector<std::int16_t>(100, 100));
    package_.Wav("sfx/long", 1000, 1, std::vector<std::int16_t>(500, 100));
    package_.Wav("music/a", 1000, 1, std::vector<std::int16_t>(300, 100));
    package_.Wav("music/b", 1000, 1, std::vector<std::int16_t>(300, 100));
    testsupport::MountDefault(package_);
    host_ = engine::GameObject::Create("host");
    AudioManager::SetHost(host_);
  }
  // A frame as the framework runs it: the frame loop, then the clean-up.
  void Frame(float dt) {
    // The step comes first so that clips which end in this frame are already stopped when the
    // clean-up looks at them.
    engine::PlayerLoop::Step(dt);
    AudioManager::PruneFinished(dt);
  }
  std::size_t Sources() const { return host_->GetComponents<engine::AudioSource>().size(); }

  testsupport::TestPackage package_;
  engine::GameObject* host_ = nullptr;
};

TEST_F(AudioManagerTest, TheSameMusicKeepsPlayingAndAnotherReplacesIt) {
  AudioManager::PlayMusic("music/a");
  auto first = AudioManager::music;
  ASSERT_TRUE(first && first->source);
  EXPECT_TRUE(first->source->loop());
  // One second is more than three times the track's 0.3 s, so only a looping source can still be
  // playing.
  Frame(1.0f);
  AudioManager::PlayMusic("music/a");
  EXPECT_EQ(AudioManager::music, first);
  EXPECT_TRUE(first->source->isPlaying()) << "a looping track outlives its clip";

  AudioManager::SetMusicVolume(0.4f);
  AudioManager::PlayMusic("music/b");
  ASSERT_NE(AudioManager::music, first);
  EXPECT_FLOAT_EQ(AudioManager::music->source->volume(), 0.4f);
  // The replaced source is destroyed in the course of a frame, not inside PlayMusic, so the checks
  // on it have to wait for this one.
  Frame(0.016f);
  EXPECT_FALSE(first->source) << "the old track's source is destroyed";
  EXPECT_EQ(Sources(), 1u);

  // A track the package lacks stops the old one and leaves no current music.
  AudioManager::PlayMusic("music/missing");
  EXPECT_EQ(AudioManager::music, nullptr);
  AudioManager::PlayMusic("");
  AudioManager::StopMusic();
}

TEST_F(AudioManagerTest, VolumeSettersClampAndReachTheMusicAtOnce) {
  AudioManager::PlayMusic("music/a");
  AudioManager::SetMusicVolume(1.7f);
  EXPECT_EQ(AudioManager::musicVolume, 1.0f);
  AudioManager::SetMusicVolume(-0.2f);
  EXPECT_EQ(AudioManager::musicVolume, 0.0f);
  EXPECT_EQ(AudioManager::music->source->volume(), 0.0f);

  AudioManager::PlaySound("sfx/long");
  AudioManager::SetSoundVolume(0.3f);
  AudioManager::PlaySound("sfx/long");
  ASSERT_EQ(AudioManager::activeSounds.size(), 2u);
  EXPECT_FLOAT_EQ(AudioManager::activeSounds[0]->source->volume(), 1.0f) << "a playing sound keeps its volume";
  EXPECT_FLOAT_EQ(AudioManager::activeSounds[1]->source->volume(), 0.3f);
  AudioManager::SetSoundVolume(7);
  EXPECT_EQ(AudioManager::soundVolume, 1.0f);
}

TEST_F(AudioManagerTest, OncePerFrameSoundsStartOncePerCleanUp) {
  AudioManager::PlaySoundOncePerFrame("sfx/short");
  AudioManager::PlaySoundOncePerFrame("sfx/short");
  AudioManager::PlaySound("sfx/short");  // plain sounds neither count nor hold back
  EXPECT_EQ(AudioManager::activeSounds.size(), 2u);
  // No time passes and no frame is stepped, so both sounds stay active; the clean-up only lets the
  // once-per-frame sound start again, which makes three.
  AudioManager::PruneFinished(0);
  AudioManager::PlaySoundOncePerFrame("sfx/short");
  EXPECT_EQ(AudioManager::activeSounds.size(), 3u);
}

// Two short sounds side by side catch a loop that skips the element after the one it removes; the
// short one behind the long one covers the end of the list.
TEST_F(AudioManagerTest, FinishedSoundsArePrunedEvenWhenAdjacent) {
  AudioManager::PlaySound("sfx/short");
  AudioManager::PlaySound("sfx/short");
  AudioManager::PlaySound("sfx/long");
  AudioManager::PlaySound("sfx/short");
  Frame(0.2f);  // the short ones have ended
  ASSERT_EQ(AudioManager::activeSounds.size(), 1u);
  EXPECT_EQ(AudioManager::activeSounds[0]->clipName, "sfx/long");
  // The clean-up ran after the last step, so the components it gave up are gone only once another
  // frame has run.
  Frame(0.016f);
  EXPECT_EQ(Sources(), 1u) << "their components are destroyed";
}

TEST_F(AudioManagerTest, MissingClipsAndNoHostPlayNothing) {
  AudioManager::PlaySound("sfx/missing");
  EXPECT_TRUE(AudioManager::activeSounds.empty());
  EXPECT_EQ(Sources(), 0u);
  // Without a host there is no object to carry a source, so clips that do exist are not started
  // either.
  AudioManager::SetHost(nullptr);
  AudioManager::PlaySound("sfx/short");
  AudioManager::PlayMusic("music/a");
  EXPECT_TRUE(AudioManager::activeSounds.empty());
  EXPECT_EQ(AudioManager::music, nullptr);
}

}  // namespace
}  // namespace game::testing

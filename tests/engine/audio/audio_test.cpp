#include "engine/audio/audio.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/ogg_vorbis.h"
#include "engine/core/errors.h"
#include "engine/core/process_wide.h"
#include "support/test_support.h"

namespace lw {
namespace {

constexpr const char* Click = "sfx/button_general";

int FramesUntilSilent(const AudioSource& source) {
  int frames = 0;
  for (; source.IsPlaying() && frames < 6000; ++frames) RunFrames();
  return frames;
}

// Runs frames, as the game would, until the clip is on the device: false if it is not within a few seconds.
bool AwaitBuffer(const std::weak_ptr<const AudioClip>& clip) {
  for (int frame = 0; frame < 500; ++frame) {
    if (const auto held = clip.lock(); held && held->Buffer) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    RunFrames();
  }
  return false;
}

void OpenNullDevice() {
  ResetProcessWide();
  setenv("ALSOFT_DRIVERS", "null", 1);
  Audio::OpenDevice();
}

TEST(Audio, BehavesTheSameWithAndWithoutADevice) {
  std::vector<int> lengths;
  for (const bool withDevice : {false, true}) {
    ResetProcessWide();
    if (withDevice) {
      setenv("ALSOFT_DRIVERS", "null", 1);
      Audio::OpenDevice();
    }
    ASSERT_EQ(AudioMixer::Get()->HasDevice(), withDevice);
    AudioSource source("Effects");
    source.SetClip(Click);
    source.SetPitch(0.1f);
    source.Play();
    lengths.push_back(FramesUntilSilent(source));
    source.SetPitch(0.2f);
    source.Play();
    EXPECT_NEAR(FramesUntilSilent(source), lengths.back() / 2.0, 1);

    source.SetLooping(true);
    source.Play();
    EXPECT_EQ(FramesUntilSilent(source), 6000);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
  }
  EXPECT_GT(lengths[0], 5);
  EXPECT_EQ(lengths[0], lengths[1]);
}

TEST(Audio, AGroupsVolumeHoldsForItsOwnSources) {
  CompositeDisposable owner;
  std::vector<float> gains;
  Audio::Listen(owner, [&](const PlayedSound& sound) { gains.push_back(sound.Gain); });
  Audio::SetGroupVolume("Music", Audio::MutedDecibels);
  Audio::SetGroupVolume("Cave", -20);
  for (const char* group : {"Music", "Cave", "Effects"}) {
    AudioSource source(group);
    source.SetClip(Click);
    source.SetVolume(0.5f);
    source.Play();
  }
  EXPECT_EQ(gains, (std::vector{0.0f, 0.05f, 0.5f}));
}

// Music takes megabytes a piece, so a piece is held only while a source has it; an effect stays, as it plays often.
TEST(Audio, KeepsShortClipsAndLongOnesOnlyWhileTheyAreHeld) {
  OpenNullDevice();
  for (const auto& [clip, isKept] : {std::pair{Click, true}, {"music/regular", false}, {"ambience/cave", false}}) {
    std::weak_ptr<const AudioClip> loaded;
    {
      AudioSource source("Effects");
      source.SetClip(clip);
      loaded = AudioMixer::Get()->Clip(clip);
      ASSERT_NE(loaded.lock(), nullptr) << clip;
      // The device opens on a thread of its own, and the first clip waits for it rather than going without a buffer;
      // a long one is decoded beside the frames.
      EXPECT_TRUE(isKept ? loaded.lock()->Buffer != 0 : AwaitBuffer(loaded)) << clip;
      AudioSource another("Music");
      another.SetClip(clip);
      EXPECT_EQ(AudioMixer::Get()->Clip(clip), loaded.lock()) << clip << " is loaded once while it is held";
    }
    EXPECT_EQ(!loaded.expired(), isKept) << clip;
    AudioSource again("Effects");
    again.SetClip(clip);
    EXPECT_TRUE(again.HasClip()) << clip;
  }
}

// The first frames do not wait for the music: its length is known at once, and a source that plays it meanwhile is
// heard from the first frame after it is decoded.
TEST(Audio, MusicIsDecodedBesideTheFramesAndHeardOnceItIsReady) {
  OpenNullDevice();
  AudioSource music("Music");
  music.SetClip("music/regular");
  music.SetLooping(true);
  music.Play();
  const std::weak_ptr<const AudioClip> clip = AudioMixer::Get()->Clip("music/regular");
  EXPECT_NEAR(clip.lock()->Seconds, 40.96, 0.01);
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_FALSE(music.IsHeard());
  ASSERT_TRUE(AwaitBuffer(clip));
  EXPECT_TRUE(music.IsHeard());

  // A source that has stopped meanwhile stays silent.
  AudioSource stopped("Music");
  stopped.SetClip("ambience/birds");
  stopped.Play();
  stopped.Stop();
  ASSERT_TRUE(AwaitBuffer(AudioMixer::Get()->Clip("ambience/birds")));
  EXPECT_FALSE(stopped.IsHeard());
}

TEST(Audio, AClipThatIsNoOggVorbisFileIsAContentError) {
  for (const std::string bytes : {"", "OggS and then nothing that reads", "RIFF"}) {
    try {
      OggVorbisFile("audio/music/broken.ogg", bytes);
      ADD_FAILURE() << bytes;
    } catch (const ContentError& error) {
      EXPECT_TRUE(std::string(error.what()).starts_with("audio/music/broken.ogg")) << error.what();
    }
  }
}

TEST(Audio, AMissingClipIsOneErrorAndPlaysNothing) {
  const EngineErrors errors;
  AudioSource source("Effects");
  source.SetClip("sfx/unheard");
  source.SetClip("sfx/unheard");
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  ASSERT_EQ(errors.Messages.size(), 1u);
  EXPECT_TRUE(errors.Messages[0].starts_with("audio/sfx/unheard.wav"));
}

}  // namespace
}  // namespace lw

#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/disposable.h"

namespace lw {

class AudioMixer;
struct AudioClip;

struct PlayedSound {
  std::string Clip;
  std::string Group;
  float Pitch = 1;
  // The source's volume times its group's; 0 when muted.
  float Gain = 1;
};

// The sound of the game as a whole. Until a device is open, and when there is none, all works the same in silence.
class Audio {
 public:
  // At this volume and below, a group is silent.
  static constexpr float MutedDecibels = -80;

  // Opens the device on a thread of its own; the first use of it waits until it is open.
  static void OpenDevice();
  static void SetPaused(bool paused);

  // Every source plays in a mixer group, which is just a name. Groups start at 0 dB, and changes act at once.
  static float GroupVolume(const std::string& group);
  static void SetGroupVolume(const std::string& group, float decibels);

  // Adds the clip NAME from the bytes of a WAV file (16-bit, mono or stereo), as if it were the content's
  // audio/NAME.wav. A name that is taken keeps its first clip. Throws ContentError when the bytes are no such file.
  static void ProvideClip(const std::string& name, std::string_view wav);

  // Reports every clip that starts to play, heard or not.
  static void Listen(IDisposer& owner, Callback<void(const PlayedSound&)> listener);
};

// Plays one clip at a time, and falls silent when it is destroyed.
class AudioSource {
 public:
  explicit AudioSource(std::string group);
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;
  ~AudioSource();

  // Stops, and takes the content's audio/NAME.ogg or audio/NAME.wav. One that is missing or broken logs an error,
  // once, and leaves the source without a clip; so does "", silently.
  void SetClip(const std::string& name);
  bool HasClip() const { return clip_ != nullptr; }

  // Play starts from the beginning, also while it is playing.
  void Play();
  void Stop();
  bool IsPlaying() const;
  // Whether the device is playing it: never without a device, nor while the clip is still being decoded.
  bool IsHeard() const;

  // Pitch 2 is an octave up and twice as fast. Volume runs from 0 to 1.
  void SetPitch(float pitch);
  void SetVolume(float volume);
  void SetLooping(bool looping);

 private:
  friend class Audio;
  friend class AudioMixer;

  // Plays the clip on the device from where the source has got to, if it is still playing.
  void StartVoice();
  float Gain() const;
  void UpdateVoice() const;
  void MeasureProgress();

  std::shared_ptr<AudioMixer> mixer_;
  std::string group_;
  std::shared_ptr<const AudioClip> clip_;
  unsigned voice_ = 0;
  float pitch_ = 1;
  float volume_ = 1;
  bool looping_ = false;

  // Progress is counted in frame time rather than asked of the device, so the game behaves the same without one.
  bool started_ = false;
  double secondsPlayed_ = 0;
  double measuredAt_ = 0;
};

}  // namespace lw

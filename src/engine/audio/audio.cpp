/*
 * Plays clips and keeps count of how far each source has got, whether or not a device sounds them.
 * The count runs in frame time; a voice on the device is made once the clip has a buffer, and
 * starts from that count. Sources list themselves with the shared mixer, so that a new group
 * volume or a clip that has finished decoding reaches them.
 */
#include "engine/audio/audio.h"

#include "engine/audio/sound_library.h"

#include <cmath>

#include "engine/audio/audio_mixer.h"
#include "engine/core/frame_loop.h"
#include "engine/core/numeric.h"

namespace lw {

void Audio::OpenDevice() {
  AudioMixer::Get()->OpenDevice();
}

void Audio::SetPaused(bool paused) {
  AudioMixer::Get()->SetPaused(paused);
}

float Audio::GroupVolume(const std::string& group) {
  return AudioMixer::Get()->GroupDecibels[group];
}

void Audio::SetGroupVolume(const std::string& group, float decibels) {
  AudioMixer& mixer = *AudioMixer::Get();
  mixer.GroupDecibels[group] = decibels;
  for (const AudioSource* source : mixer.Sources) {
    if (source->group_ == group) source->UpdateVoice();
  }
}

void Audio::ProvideClip(const std::string& name, std::string_view wav) {
  AudioMixer::Get()->Provide(name, wav);
}

void Audio::Listen(IDisposer& owner, Callback<void(const PlayedSound&)> listener) {
  AudioMixer::Get()->Listeners.Add(owner, std::move(listener));
}

// The mixer's list holds a bare pointer, which the destructor takes out again; the shared pointer
// keeps the mixer alive until then.
AudioSource::AudioSource(std::string group) : mixer_(AudioMixer::Get()), group_(std::move(group)) {
  mixer_->Sources.push_back(this);
}

AudioSource::~AudioSource() {
  Stop();
  std::erase(mixer_->Sources, this);
}

// The voice is bound to the old clip's buffer, so it has to go before the clip changes.
void AudioSource::SetClip(const std::string& name) {
  Stop();
  clip_ = name.empty() ? nullptr : mixer_->Clip(name);
}

void AudioSource::Play() {
  if (!clip_) return;
  started_ = true;
  secondsPlayed_ = 0;
  measuredAt_ = FrameLoop::UnscaledTime();
  StartVoice();
  mixer_->Listeners.Call({clip_->Name, group_, pitch_, Gain()});
}

// Joins the clip where it would be by now: if its buffer arrives half a second after Play at pitch
// 2, it starts one second in.
void AudioSource::StartVoice() {
  MeasureProgress();
  if (!started_ || !clip_->Buffer) return;
  if (!voice_) {
    SoundLibrary::Get().GenSources(1, &voice_);
    SoundLibrary::Get().SourceI(voice_, AL_BUFFER, static_cast<ALint>(clip_->Buffer));
  }
  UpdateVoice();
  SoundLibrary::Get().SourceF(voice_, AL_SEC_OFFSET, static_cast<float>(secondsPlayed_));
  SoundLibrary::Get().SourcePlay(voice_);
}

bool AudioSource::IsHeard() const {
  ALint state = AL_STOPPED;
  if (voice_) SoundLibrary::Get().GetSourceI(voice_, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

void AudioSource::Stop() {
  started_ = false;
  if (voice_) SoundLibrary::Get().DeleteSources(1, &voice_);
  voice_ = 0;
}

bool AudioSource::IsPlaying() const {
  if (!started_) return false;
  return looping_ || secondsPlayed_ + (FrameLoop::UnscaledTime() - measuredAt_) * pitch_ < clip_->Seconds;
}

// The time up to now must be counted at the old pitch before the new one applies.
void AudioSource::SetPitch(float pitch) {
  MeasureProgress();
  pitch_ = std::max(pitch, 0.01f);
  UpdateVoice();
}

// Whatever follows the camera sets its volume in every frame, mostly to the same value; telling the device again would
// look up the group and take the device's lock for nothing.
void AudioSource::SetVolume(float volume) {
  const float clamped = Clamp01(volume);
  if (clamped == volume_) return;
  volume_ = clamped;
  UpdateVoice();
}

// Measuring first settles a clip that has run out as ended; otherwise looping would bring it back
// to life.
void AudioSource::SetLooping(bool looping) {
  MeasureProgress();
  looping_ = looping;
  UpdateVoice();
}

// Only a looping clip gets past its end here: 7 seconds into a 3-second clip, it is at 1.
void AudioSource::MeasureProgress() {
  started_ = IsPlaying();
  if (!started_) return;
  const double now = FrameLoop::UnscaledTime();
  secondsPlayed_ = std::fmod(secondsPlayed_ + (now - measuredAt_) * pitch_, clip_->Seconds);
  measuredAt_ = now;
}

// Every 20 dB down divides by ten: volume 0.5 in a group at -20 dB gives 0.05.
float AudioSource::Gain() const {
  const float decibels = mixer_->GroupDecibels[group_];
  return decibels <= Audio::MutedDecibels ? 0 : volume_ * std::pow(10.0f, decibels / 20);
}

void AudioSource::UpdateVoice() const {
  if (!voice_) return;
  SoundLibrary::Get().SourceF(voice_, AL_PITCH, pitch_);
  SoundLibrary::Get().SourceF(voice_, AL_GAIN, Gain());
  SoundLibrary::Get().SourceI(voice_, AL_LOOPING, looping_);
}

}  // namespace lw

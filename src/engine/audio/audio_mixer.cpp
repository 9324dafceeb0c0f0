/*
 * Owns the sound device and the clips that sources play. A clip is loaded when its name is first
 * asked for, and gets a device buffer if there is a device; Ogg files are decoded in the
 * background, and a frame hook then fills the buffer and starts the sources that wait for it. The
 * device is opened in the background too, so its handles may be read only once that opening has
 * been awaited.
 */
#include "engine/audio/audio_mixer.h"

#define AL_ALEXT_PROTOTYPES
#include <SDL.h>

#include "engine/audio/ogg_vorbis.h"
#include "engine/audio/sound_library.h"
#include "engine/core/content_files.h"
#include "engine/core/errors.h"
#include "engine/core/frame_loop.h"
#include "engine/core/process_wide.h"
#include "engine/core/quiet_terminal.h"

namespace lw {
namespace {

// Sources share this pointer, so a mixer dropped from here lives on until its last source is gone.
struct MixerInUse {
  std::shared_ptr<AudioMixer> Mixer = std::make_shared<AudioMixer>();
};

// Each sound system that is tried in vain prints a screenful of complaints, and has no switch for that. Without the
// sound library there is no device either.
ALCdevice* OpenDeviceQuietly() {
  const SoundLibrary* library = SoundLibrary::Open();
  if (!library) return nullptr;
  ALCdevice* device = nullptr;
  WithoutTerminal([&] { device = library->OpenDevice(nullptr); });
  return device;
}

}  // namespace

AudioClip::~AudioClip() {
  if (Buffer) SoundLibrary::Get().DeleteBuffers(1, &Buffer);
}

const std::shared_ptr<AudioMixer>& AudioMixer::Get() {
  return ProcessWide<MixerInUse>().Mixer;
}

AudioMixer::~AudioMixer() {
  // No word of a missing device that nothing asked for: the window may have failed meanwhile, and that is the line.
  if (opening_.Valid()) opening_.Take();
  // Clips delete their buffers as they go, which needs the context; the context in turn must go
  // before its device.
  clips_.clear();
  if (context_) {
    SoundLibrary::Get().MakeContextCurrent(nullptr);
    SoundLibrary::Get().DestroyContext(context_);
  }
  if (device_) SoundLibrary::Get().CloseDevice(device_);
}

// Awaiting an earlier opening keeps two from running at once; after one that found no device, this
// tries again.
void AudioMixer::OpenDevice() {
  AwaitDevice();
  if (device_) return;
  opening_ = BackgroundThreads::Get().Run([this] {
    device_ = OpenDeviceQuietly();
    context_ = device_ ? SoundLibrary::Get().CreateContext(device_, nullptr) : nullptr;
  });
}

// The background job writes device_ and context_, so neither may be read before Take has returned.
void AudioMixer::AwaitDevice() const {
  if (!opening_.Valid()) return;
  opening_.Take();
  if (context_) {
    SoundLibrary::Get().MakeContextCurrent(context_);
  } else {
    EngineLog::Info("There is no sound device; the game is silent");
  }
}

bool AudioMixer::HasDevice() const {
  AwaitDevice();
  return context_ != nullptr;
}

void AudioMixer::SetPaused(bool paused) {
  if (HasDevice()) (paused ? SoundLibrary::Get().PauseDevice : SoundLibrary::Get().ResumeDevice)(device_);
}

// Kept holds short and provided clips for good, Held finds a long one only while something else
// still uses it, and Failed stops a bad name from being loaded and logged again.
std::shared_ptr<const AudioClip> AudioMixer::Clip(const std::string& name) {
  Known& known = clips_[name];
  if (known.Kept || known.Failed) return known.Kept;
  if (auto held = known.Held.lock()) return held;
  try {
    return Remember(known, Load(name));
  } catch (const ContentError& error) {
    EngineLog::Error(error.what());
    known.Failed = true;
    return nullptr;
  }
}

// An effect is a second or two, and played again and again; music and ambience run for a minute and more.
std::shared_ptr<const AudioClip> AudioMixer::Remember(Known& known, std::shared_ptr<const AudioClip> clip) const {
  constexpr double LongestKept = 5;
  if (clip->Seconds <= LongestKept) {
    known.Kept = std::move(clip);
    return known.Kept;
  }
  // The mixer's own hold on a long clip is weak: a 90-second track goes with its last user and is
  // read again next time.
  known.Held = clip;
  return clip;
}

// A provided clip has no file to be read again from, and so is always kept.
void AudioMixer::Provide(const std::string& name, std::string_view wav) {
  // Clip makes an entry too, even for a name that fails to load, so a clip must be provided before
  // its name is first asked for.
  if (clips_.contains(name)) return;
  clips_[name].Kept = Decode(name, name, SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())));
}

// A missing WAV gives Decode a null stream, which it turns into a ContentError.
std::shared_ptr<const AudioClip> AudioMixer::Load(const std::string& name) {
  if (const std::string ogg = "audio/" + name + ".ogg"; ContentExists(ogg)) {
    return StartDecoding(name, std::make_unique<OggVorbisFile>(ogg, ReadContent(ogg)));
  }
  const std::string file = "audio/" + name + ".wav";
  return Decode(name, file, SDL_RWFromFile(ContentPath(file).c_str(), "rb"));
}

// Name and length are known at once, so a source can play and count its progress while Buffer is
// still 0.
std::shared_ptr<const AudioClip> AudioMixer::StartDecoding(const std::string& name,
                                                           std::unique_ptr<OggVorbisFile> ogg) {
  auto clip = std::make_shared<AudioClip>();
  clip->Name = name;
  clip->Seconds = ogg->Seconds();
  // Without a device there is nothing to hand the sound to.
  if (!HasDevice()) return clip;
  decoding_.push_back({clip, BackgroundThreads::Get().Run([ogg = std::move(ogg)] { return ogg->Decode(); })});
  if (!frameHook_.IsRunning()) FrameLoop::Add(frameHook_, FramePhase::Begin, [this] { TakeDecoded(); });
  return clip;
}

void AudioMixer::TakeDecoded() {
  std::erase_if(decoding_, [this](Decoding& decoding) {
    if (!decoding.Sound.IsReady()) return false;
    std::shared_ptr<AudioClip> clip = decoding.Clip.lock();
    try {
      // Taken even if the clip is gone, so that a decoding error is still logged.
      const DecodedSound sound = decoding.Sound.Take();
      if (!clip) return true;
      SoundLibrary::Get().GenBuffers(1, &clip->Buffer);
      SoundLibrary::Get().BufferData(clip->Buffer, sound.Channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                                     sound.Samples.data(),
                                     static_cast<ALsizei>(sound.Samples.size() * sizeof(std::int16_t)), sound.Rate);
    } catch (const ContentError& error) {
      // The clip stays silent, as one without a device does.
      EngineLog::Error(error.what());
      return true;
    }
    // Sources that were told to play meanwhile join at the point they have reached by now.
    for (AudioSource* source : Sources) {
      if (source->clip_ == clip) source->StartVoice();
    }
    return true;
  });
  if (decoding_.empty()) frameHook_.Clear();
}

std::shared_ptr<const AudioClip> AudioMixer::Decode(const std::string& name, const std::string& file,
                                                    SDL_RWops* wav) const {
  SDL_AudioSpec format{};
  Uint8* samples = nullptr;
  Uint32 size = 0;
  // The 1 has SDL close the stream, also when loading fails.
  if (!wav || !SDL_LoadWAV_RW(wav, 1, &format, &samples, &size)) {
    throw ContentError(file, 0, SDL_GetError());
  }
  const std::unique_ptr<Uint8, void (*)(Uint8*)> ownedSamples(samples, SDL_FreeWAV);
  if (format.format != AUDIO_S16LSB || format.channels > 2) throw ContentError(file, 0, "not 16-bit mono or stereo");

  auto clip = std::make_shared<AudioClip>();
  clip->Name = name;
  // A sample has two bytes: 176400 bytes of stereo at 44100 Hz last 176400 / (2 * 2 * 44100) = 1
  // second.
  clip->Seconds = size / (2.0 * format.channels * format.freq);
  // BufferData copies the samples, so they can be freed on return. Without a device Buffer stays 0
  // and the length alone counts.
  if (HasDevice()) {
    SoundLibrary::Get().GenBuffers(1, &clip->Buffer);
    SoundLibrary::Get().BufferData(clip->Buffer, format.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples,
                                   static_cast<ALsizei>(size), format.freq);
  }
  return clip;
}

}  // namespace lw

#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/ogg_vorbis.h"
#include "engine/core/background.h"
#include "engine/core/callback_list.h"
#include "engine/core/disposable.h"

struct ALCcontext_struct;
struct ALCdevice_struct;
struct SDL_RWops;

namespace lw {

struct AudioClip {
  AudioClip() = default;
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;
  ~AudioClip();

  std::string Name;
  double Seconds = 0;
  // 0 without a device, and while the clip is still being decoded.
  unsigned Buffer = 0;
};

// What is behind Audio and its sources: the device, the clips and the groups. Sources share in owning it, so it does
// not matter who is destroyed first.
class AudioMixer {
 public:
  static const std::shared_ptr<AudioMixer>& Get();
  ~AudioMixer();

  // Opening a device takes tens of milliseconds, which the window's opening hides: the device is opened on a thread of
  // its own, and whatever needs it first waits for it.
  void OpenDevice();
  bool HasDevice() const;
  void SetPaused(bool paused);

  // Null when the clip is missing or broken. Short clips stay loaded once they are; a long one, as music, only while
  // something holds it, since each takes megabytes and only one or two play at a time.
  //
  // A clip is audio/NAME.ogg, or else audio/NAME.wav. An Ogg Vorbis one is decoded beside the game, so that the first
  // frames do not wait for the music: its length is known at once, and its sources are heard from the first frame
  // after it is ready, at the point that they have reached by then.
  std::shared_ptr<const AudioClip> Clip(const std::string& name);
  void Provide(const std::string& name, std::string_view wav);

  std::map<std::string, float> GroupDecibels;
  std::vector<AudioSource*> Sources;
  CallbackList<const PlayedSound&> Listeners;

 private:
  std::shared_ptr<const AudioClip> Load(const std::string& name);
  // Takes the stream, and closes it.
  std::shared_ptr<const AudioClip> Decode(const std::string& name, const std::string& file, SDL_RWops* wav) const;
  std::shared_ptr<const AudioClip> StartDecoding(const std::string& name, std::unique_ptr<OggVorbisFile> ogg);
  // In every frame while a clip is being decoded: hands those that are ready to the device and their sources.
  void TakeDecoded();

  // Done with the device's opening, if one is under way.
  void AwaitDevice() const;

  mutable BackgroundResult<void> opening_;
  // Written by the opening alone until AwaitDevice has waited for it.
  ALCdevice_struct* device_ = nullptr;
  ALCcontext_struct* context_ = nullptr;
  struct Known {
    // A clip that is kept, or one that could not be loaded, which is left at that: its error is logged once.
    std::shared_ptr<const AudioClip> Kept;
    std::weak_ptr<const AudioClip> Held;
    bool Failed = false;
  };

  std::shared_ptr<const AudioClip> Remember(Known& known, std::shared_ptr<const AudioClip> clip) const;

  std::map<std::string, Known> clips_;
  struct Decoding {
    // A clip that nothing holds any longer is not handed over.
    std::weak_ptr<AudioClip> Clip;
    BackgroundResult<DecodedSound> Sound;
  };
  std::vector<Decoding> decoding_;
  SerialDisposable frameHook_;
};

}  // namespace lw

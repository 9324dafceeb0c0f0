/*
 * Loads OpenAL while the game runs and fills one shared table with its functions, looked up by
 * name. Open does this once and keeps the outcome; Get hands out the same table unchecked, so its
 * pointers can be called only after Open has given a non-null result.
 */
#include "engine/audio/sound_library.h"

#include <dlfcn.h>

namespace lw {
namespace {

constexpr const char* LibraryFile = "libopenal.so.1";

SoundLibrary Loaded;

template <typename Function>
bool Resolve(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

// Stops at the first name that is missing, which leaves the later fields null; a table filled in
// part is never given out by Open.
bool ResolveAll(void* library, SoundLibrary& to) {
  return Resolve(library, "alcOpenDevice", to.OpenDevice) && Resolve(library, "alcCloseDevice", to.CloseDevice) &&
         Resolve(library, "alcCreateContext", to.CreateContext) &&
         Resolve(library, "alcDestroyContext", to.DestroyContext) &&
         Resolve(library, "alcMakeContextCurrent", to.MakeContextCurrent) &&
         Resolve(library, "alcDevicePauseSOFT", to.PauseDevice) &&
         Resolve(library, "alcDeviceResumeSOFT", to.ResumeDevice) && Resolve(library, "alGenBuffers", to.GenBuffers) &&
         Resolve(library, "alDeleteBuffers", to.DeleteBuffers) && Resolve(library, "alBufferData", to.BufferData) &&
         Resolve(library, "alGenSources", to.GenSources) && Resolve(library, "alDeleteSources", to.DeleteSources) &&
         Resolve(library, "alSourcei", to.SourceI) && Resolve(library, "alSourcef", to.SourceF) &&
         Resolve(library, "alGetSourcei", to.GetSourceI) && Resolve(library, "alSourcePlay", to.SourcePlay);
}

// Kept open for the process: the driver's threads and its cleanup at exit run the library's code.
const SoundLibrary* OpenOnce() {
  void* library = dlopen(LibraryFile, RTLD_NOW | RTLD_LOCAL);
  if (!library) return nullptr;
  if (!ResolveAll(library, Loaded)) return nullptr;
  return &Loaded;
}

}  // namespace

const SoundLibrary* SoundLibrary::Open() {
  // The language runs this initialiser once even when threads race for it, and the others wait. A
  // null is kept too, so a failure is not tried again.
  static const SoundLibrary* const opened = OpenOnce();
  return opened;
}

const SoundLibrary& SoundLibrary::Get() {
  return Loaded;
}

}  // namespace lw

#pragma once

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace lw {

// The sound library is opened when the device is, on a background thread, rather than by the dynamic linker before the
// game starts: with the sound servers' clients and file formats that it brings, it is some twenty libraries.
struct SoundLibrary {
  LPALCOPENDEVICE OpenDevice = nullptr;
  LPALCCLOSEDEVICE CloseDevice = nullptr;
  LPALCCREATECONTEXT CreateContext = nullptr;
  LPALCDESTROYCONTEXT DestroyContext = nullptr;
  LPALCMAKECONTEXTCURRENT MakeContextCurrent = nullptr;
  LPALCDEVICEPAUSESOFT PauseDevice = nullptr;
  LPALCDEVICERESUMESOFT ResumeDevice = nullptr;
  LPALGENBUFFERS GenBuffers = nullptr;
  LPALDELETEBUFFERS DeleteBuffers = nullptr;
  LPALBUFFERDATA BufferData = nullptr;
  LPALGENSOURCES GenSources = nullptr;
  LPALDELETESOURCES DeleteSources = nullptr;
  LPALSOURCEI SourceI = nullptr;
  LPALSOURCEF SourceF = nullptr;
  LPALGETSOURCEI GetSourceI = nullptr;
  LPALSOURCEPLAY SourcePlay = nullptr;

  // Opens the library once, from any thread; null where it or one of its functions is missing, which leaves the game
  // silent as a missing device does.
  static const SoundLibrary* Open();
  // Once a device is open.
  static const SoundLibrary& Get();
};

}  // namespace lw

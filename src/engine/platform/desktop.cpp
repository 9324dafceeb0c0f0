/*
 * Reaches the system's clipboard and opener when the game has a window, and otherwise keeps copied
 * text in process-wide state. An address passes the scheme check, is recorded, and only then goes
 * to a child process, so the record also holds addresses whose opener failed to start.
 */
#include "engine/platform/desktop.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/core/engine_log.h"
#include "engine/core/process_wide.h"
#include "engine/platform/platform.h"

namespace lw {
namespace {

struct DesktopState {
  std::string OwnClipboard;
  std::vector<std::string> Opened;
  std::vector<pid_t> Openers;
};

bool StartOpener(std::string address) {
  std::vector<pid_t>& openers = ProcessWide<DesktopState>().Openers;
  // Reaps openers that have ended, which would otherwise stay zombies. WNOHANG gives 0 for one
  // still running, and that one stays listed.
  std::erase_if(openers, [](pid_t opener) { return waitpid(opener, nullptr, WNOHANG) != 0; });

  std::string program = "xdg-open";
  char* arguments[] = {program.data(), address.data(), nullptr};
  pid_t opener = 0;
  // The error number is the result itself; errno is not used.
  if (const int error = posix_spawnp(&opener, arguments[0], nullptr, nullptr, arguments, environ)) {
    EngineLog::Warning("Cannot open " + address + ": " + program + ": " + std::strerror(error));
    return false;
  }
  openers.push_back(opener);
  return true;
}

}  // namespace

std::string Clipboard::Text() {
  if (!Platform::Get().HasWindow) return ProcessWide<DesktopState>().OwnClipboard;
  // SDL allocated the text, so SDL_free releases it once the returned string has its copy.
  const std::unique_ptr<char, void (*)(void*)> text(SDL_GetClipboardText(), SDL_free);
  return text ? text.get() : "";
}

void Clipboard::SetText(const std::string& text) {
  if (!Platform::Get().HasWindow) {
    ProcessWide<DesktopState>().OwnClipboard = text;
  } else if (SDL_SetClipboardText(text.c_str()) != 0) {
    EngineLog::Warning(std::string("Cannot write to the clipboard: ") + SDL_GetError());
  }
}

bool OpenAddress(const std::string& address) {
  // The opener would as gladly run a local file, or take the address for an option.
  static constexpr const char* Schemes[] = {"http://", "https://", "mailto:", "market://"};
  if (std::ranges::none_of(Schemes, [&](const char* scheme) { return address.starts_with(scheme); })) {
    EngineLog::Warning("Refused to open the address " + address);
    return false;
  }
  ProcessWide<DesktopState>().Opened.push_back(address);
  // Without a window, an accepted address gives true though nothing starts.
  return !Platform::Get().HasWindow || StartOpener(address);
}

const std::vector<std::string>& OpenedAddresses() {
  return ProcessWide<DesktopState>().Opened;
}

}  // namespace lw

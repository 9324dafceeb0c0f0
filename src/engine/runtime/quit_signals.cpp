#include "engine/runtime/quit_signals.h"

#include <csignal>
#include <initializer_list>

namespace lw {
namespace {

// Not ProcessWide: a signal handler may touch nothing more than this.
volatile std::sig_atomic_t quitSignalArrived = 0;

}  // namespace

void CatchQuitSignals() {
  struct sigaction action {};
  action.sa_handler = [](int) { quitSignalArrived = 1; };
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool QuitSignalArrived() {
  return quitSignalArrived != 0;
}

}  // namespace lw

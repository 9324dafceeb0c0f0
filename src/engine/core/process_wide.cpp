#include "engine/core/process_wide.h"

#include <vector>

#include "engine/core/disposable.h"

namespace lw {
namespace {

std::vector<void (*)()>& Destroyers() {
  static std::vector<void (*)()> destroyers;
  return destroyers;
}

}  // namespace

void detail::RegisterProcessWide(void (*destroy)()) {
  Destroyers().push_back(destroy);
}

void ResetProcessWide() {
  // Destroying one object may release or even create others, so the list is read afresh each time.
  for (ReleasePending(); !Destroyers().empty(); ReleasePending()) {
    const auto destroy = Destroyers().back();
    Destroyers().pop_back();
    destroy();
  }
}

}  // namespace lw

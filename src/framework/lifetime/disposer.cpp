/*
 * Adds first and reports after, so the leak helper, if there is one, gets a count taken after the
 * addition.
 */
#include "framework/lifetime/disposer.h"

namespace lw {

Disposer::Disposer(DisposerType type, IDisposerMemoryLeakHelper* leakHelper) : type_(type), leakHelper_(leakHelper) {}

void Disposer::Add(Disposable item) {
  CompositeDisposable::Add(std::move(item));
  if (leakHelper_ && !IsDisposed()) leakHelper_->HandleMemoryLeakWarning(Count(), type_);
}

}  // namespace lw

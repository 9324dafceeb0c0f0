#include "engine/core/disposable.h"

#include <malloc.h>

#include <utility>

#include "engine/core/engine_log.h"
#include "engine/core/process_wide.h"

namespace lw {
namespace {

struct PendingReleases {
  std::vector<std::shared_ptr<void>> Objects;
  bool ReturnsMemory = false;
};

}  // namespace

Disposable::Disposable(Action onDispose) : state_(std::make_shared<Action>(std::move(onDispose))) {}

Disposable Disposable::Of(IDisposable& object) {
  return Disposable([&object] { object.Dispose(); });
}

void Disposable::Dispose() const {
  if (IsDisposed()) return;
  const Action action = std::move(*state_);
  action();
}

bool Disposable::IsDisposed() const {
  return !state_ || !*state_;
}

Disposable Disposable::AddTo(IDisposer& owner) const {
  Disposable copy = *this;
  owner.Add(copy);
  return copy;
}

CompositeDisposable::~CompositeDisposable() {
  CompositeDisposable::Dispose();
}

void CompositeDisposable::Add(Disposable item) {
  if (disposed_) return item.Dispose();
  if (item.IsDisposed()) return;
  if (items_.size() == items_.capacity()) {
    std::erase_if(items_, [](const Disposable& held) { return held.IsDisposed(); });
    // Leaving half the room free keeps the sweeps rare.
    items_.reserve(items_.size() * 2);
  }
  items_.push_back(std::move(item));
}

void CompositeDisposable::Dispose() {
  disposed_ = true;
  Clear();
}

void CompositeDisposable::Clear() {
  // One failing item must not keep the others alive.
  for (const Disposable& item : std::exchange(items_, {})) Guarded([&item] { item.Dispose(); });
}

SerialDisposable::~SerialDisposable() {
  Guarded([this] { SerialDisposable::Dispose(); });
}

void SerialDisposable::Add(Disposable item) {
  if (disposed_) return item.Dispose();
  std::exchange(current_, std::move(item)).Dispose();
}

void SerialDisposable::Dispose() {
  disposed_ = true;
  std::exchange(current_, {}).Dispose();
}

void ReleaseAtFrameEnd(std::shared_ptr<void> object) {
  ProcessWide<PendingReleases>().Objects.push_back(std::move(object));
}

void ReturnFreedMemoryAtFrameEnd() {
  ProcessWide<PendingReleases>().ReturnsMemory = true;
}

// The allocator keeps freed memory for the process, and hands back only what lies at the top of the heap, beyond a
// threshold; trimming gives back every free page wherever it lies.
void ReleasePending() {
  PendingReleases* pending = ExistingProcessWide<PendingReleases>();
  while (pending && !pending->Objects.empty()) {
    const std::shared_ptr<void> last = std::move(pending->Objects.back());
    pending->Objects.pop_back();
  }
  if (pending && std::exchange(pending->ReturnsMemory, false)) malloc_trim(0);
}

void detail::Adopt(IDisposer& owner, std::shared_ptr<void> object, IDisposable* disposable) {
  owner.OnDisposal([object = std::move(object), disposable] {
    ReleaseAtFrameEnd(object);
    if (disposable) disposable->Dispose();
  });
}

}  // namespace lw

#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/engine_log.h"

namespace lw {

// Callbacks that run in the order added, for the layers below the reactive library. One added during a call waits for
// the next call, one removed during a call is skipped, and what escapes one is logged.
template <class... Args>
class CallbackList {
 public:
  Disposable Add(IDisposer& owner, Callback<void(Args...)> callback) {
    if (depth_ == 0) Sweep();
    const Entry& entry = entries_.emplace_back(std::make_shared<Callback<void(Args...)>>(std::move(callback)));
    return Disposable([entry] { *entry = nullptr; }).AddTo(owner);
  }

  void Call(Args... args) {
    ++depth_;
    for (std::size_t i = 0, count = entries_.size(); i < count; ++i) {
      if (*entries_[i]) Guarded([&] { (*entries_[i])(args...); });
    }
    if (--depth_ == 0) Sweep();
  }

  bool IsEmpty() const {
    return std::none_of(entries_.begin(), entries_.end(), [](const Entry& entry) { return bool(*entry); });
  }

 private:
  using Entry = std::shared_ptr<Callback<void(Args...)>>;

  void Sweep() {
    std::erase_if(entries_, [](const Entry& entry) { return !*entry; });
  }

  std::vector<Entry> entries_;
  int depth_ = 0;
};

}  // namespace lw

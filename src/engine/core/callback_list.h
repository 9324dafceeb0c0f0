#pragma once

#include <algorithm>
#include <cstdint>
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
  CallbackList() = default;
  CallbackList(const CallbackList&) = delete;
  CallbackList& operator=(const CallbackList&) = delete;

  Disposable Add(IDisposer& owner, Callback<void(Args...)> callback) {
    if (state_->Depth == 0) state_->Sweep();
    const std::uint64_t id = state_->NextId++;
    state_->Entries.push_back({id, std::move(callback)});
    const Disposable handle([state = std::weak_ptr(state_), id] {
      if (const std::shared_ptr<State> held = state.lock()) held->Remove(id);
    });
    return handle.AddTo(owner);
  }

  void Call(Args... args) {
    State& state = *state_;
    ++state.Depth;
    for (std::size_t i = 0, count = state.Entries.size(); i < count; ++i) {
      // A copy, since a callback that adds another may move the entries.
      if (const Callback<void(Args...)> callback = state.Entries[i].Action) Guarded([&] { callback(args...); });
    }
    if (--state.Depth == 0) state.Sweep();
  }

  bool IsEmpty() const {
    return std::ranges::none_of(state_->Entries, [](const Entry& entry) { return bool(entry.Action); });
  }

 private:
  // The callbacks lie in the list itself, so that a call reads each one's callable and nothing else. They keep the
  // order of their ids, and removing one only empties it, so that a call under way keeps its place.
  struct Entry {
    std::uint64_t Id;
    Callback<void(Args...)> Action;
  };

  struct State {
    void Remove(std::uint64_t id) {
      const auto entry = std::ranges::lower_bound(Entries, id, {}, &Entry::Id);
      if (entry != Entries.end() && entry->Id == id) entry->Action = nullptr;
    }
    void Sweep() {
      std::erase_if(Entries, [](const Entry& entry) { return !entry.Action; });
    }

    std::vector<Entry> Entries;
    std::uint64_t NextId = 0;
    int Depth = 0;
  };

  // Shared with the handles that remove a callback, which may outlive the list.
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace lw

/*
 * Lets handles ask about an object after it is gone, through a small life flag that both share.
 * Watched makes the flag when a handle first asks; MarkEnded sets it to Ended and the destructor
 * to Freed, and WhileOwned uses the same kind of flag, set by its owner's disposal.
 */
#include "engine/core/handle.h"

#include "engine/core/disposable.h"
#include "engine/core/errors.h"

namespace lw {

namespace {

// Never watched by a handle, so never freed: a handle made later gets a life of its own.
const std::shared_ptr<detail::Life>& EndedUnwatched() {
  static const auto ended = std::make_shared<detail::Life>(detail::Life::Ended);
  return ended;
}

}  // namespace

Tracked::~Tracked() {
  if (life_ && life_ != EndedUnwatched()) *life_ = detail::Life::Freed;
}

void Tracked::MarkEnded() {
  if (life_ && life_ != EndedUnwatched()) {
    *life_ = detail::Life::Ended;
  } else {
    life_ = EndedUnwatched();
  }
}

const std::shared_ptr<detail::Life>& Tracked::Watched() const {
  if (!life_) {
    life_ = std::make_shared<detail::Life>(detail::Life::Alive);
  } else if (life_ == EndedUnwatched()) {
    // The destructor will mark this flag Freed, which must not happen to the one that all
    // unwatched objects share.
    life_ = std::make_shared<detail::Life>(detail::Life::Ended);
  }
  return life_;
}

detail::LifeToken detail::LifeOf(IDisposer& owner) {
  auto life = std::make_shared<Life>(Life::Alive);
  owner.OnDisposal([life] { *life = Life::Freed; });
  return life;
}

Action WhileOwned(IDisposer& owner, Action action) {
  return [life = detail::LifeOf(owner), action = std::move(action)] {
    if (*life == detail::Life::Alive) action();
  };
}

void detail::ThrowHandleGone() {
  throw NullReferenceError("The object behind a handle no longer exists");
}

}  // namespace lw

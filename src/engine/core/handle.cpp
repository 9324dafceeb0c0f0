#include "engine/core/handle.h"

#include "engine/core/disposable.h"
#include "engine/core/errors.h"

namespace lw {

Tracked::~Tracked() {
  if (life_) *life_ = detail::Life::Freed;
}

const std::shared_ptr<detail::Life>& Tracked::Watched() const {
  if (!life_) life_ = std::make_shared<detail::Life>(detail::Life::Alive);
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

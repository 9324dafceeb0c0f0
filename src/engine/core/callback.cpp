/*
 * Copies share one heap body through a plain, non-atomic count, and the last owner frees it
 * through the body's own table.
 */
#include "engine/core/callback.h"

#include "engine/core/errors.h"

namespace lw::detail {

CallbackCore::CallbackCore(const CallbackCore& other) noexcept : body_(other.body_) {
  if (body_) ++body_->References;
}

CallbackCore::CallbackCore(CallbackCore&& other) noexcept : body_(other.body_) {
  other.body_ = nullptr;
}

CallbackCore& CallbackCore::operator=(const CallbackCore& other) noexcept {
  // The temporary raises the count first, so self-assignment cannot free the body.
  return *this = CallbackCore(other);
}

CallbackCore& CallbackCore::operator=(CallbackCore&& other) noexcept {
  // The old callable goes last, because its captures may reach back to this object.
  CallbackCore previous(std::move(other));
  // On a self-move body_ is null by now and previous holds the body, so the swap puts it back.
  std::swap(body_, previous.body_);
  return *this;
}

CallbackCore::~CallbackCore() {
  if (body_ && --body_->References == 0) body_->Does->Destroy(body_);
}

CallbackCore::Body* CallbackCore::RequireBody() const {
  if (!body_) throw NullReferenceError("An empty callback was called");
  return body_;
}

}  // namespace lw::detail

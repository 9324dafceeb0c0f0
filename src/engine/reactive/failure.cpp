/*
 * Captures exceptions and rethrows them on demand. Message gets its text by calling Throw and
 * catching the result, so an empty Failure reads "Unknown error", as does a non-standard
 * exception.
 */
#include "engine/reactive/failure.h"

#include <stdexcept>

namespace lw {
namespace {
constexpr const char* UnknownFailure = "Unknown error";
}

Failure Failure::Current() {
  Failure failure;
  failure.error_ = std::current_exception();
  return failure;
}

std::string Failure::Message() const {
  try {
    Throw();
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return UnknownFailure;
  }
}

void Failure::Throw() const {
  if (!error_) throw std::runtime_error(UnknownFailure);
  std::rethrow_exception(error_);
}

}  // namespace lw

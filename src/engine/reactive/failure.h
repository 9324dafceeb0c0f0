#pragma once

#include <concepts>
#include <exception>
#include <string>
#include <utility>

namespace lw {

// An exception as a value: what ends a stream, or what a promise is rejected with. Copies are the same failure.
class Failure {
 public:
  Failure() = default;
  template <std::derived_from<std::exception> E>
  Failure(E error) : error_(std::make_exception_ptr(std::move(error))) {}

  // The exception that the enclosing catch block is handling.
  static Failure Current();

  std::string Message() const;
  [[noreturn]] void Throw() const;

  // Whether the exception is an E, or derives from it.
  template <class E>
  bool Is() const {
    try {
      Throw();
    } catch (const E&) {
      return true;
    } catch (...) {
      return false;
    }
  }

  bool operator==(const Failure&) const = default;

 private:
  std::exception_ptr error_;
};

}  // namespace lw

#pragma once

#include <stdexcept>
#include <string>

namespace lw {

// The base of every error that the game throws.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

#define LW_ERROR(Name, Base) \
  class Name : public Base { \
   public:                   \
    using Base::Base;        \
  }

LW_ERROR(ArgumentError, Error);
LW_ERROR(ArgumentOutOfRangeError, ArgumentError);
LW_ERROR(InvalidOperationError, Error);
LW_ERROR(KeyNotFoundError, Error);
LW_ERROR(NullReferenceError, Error);
LW_ERROR(NotSupportedError, Error);
LW_ERROR(FormatError, Error);
LW_ERROR(TimeoutError, Error);
LW_ERROR(IoError, Error);

// A content file is missing or wrong. Reads "file:line: problem"; line 0 means the file as a whole.
class ContentError : public Error {
 public:
  ContentError(const std::string& file, int line, const std::string& problem);
};

}  // namespace lw

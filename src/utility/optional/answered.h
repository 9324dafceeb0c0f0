#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/json/mapping.h"
#include "utility/logging/logger.h"

namespace lw {

// A value that a server's answer sets in what the game holds (a count of keys, a daily cap). Only a value that the
// answer gave whole replaces the game's: one that it left out, or gave in a form that does not read, leaves what the
// game holds, with one line. It never reads as a default, so a wrong answer cannot zero what the player has; and one
// that does not read costs that value alone, not the answer around it.
//
//   keys.Set(state.BronzeKeys.Or(keys.Value(), "the key forge's BronzeKeys", logger));
template <class T>
class Answered {
 public:
  // What a parse of an answer builds of it is what reading a T looks at (json_shape.h): a list where a count belongs
  // costs nothing but its mark.
  using ReadsAs = T;

  Answered() = default;
  Answered(T value) : value_(std::move(value)) {}  // NOLINT: an answer that gives the value

  // The value, when the answer gave it whole.
  const std::optional<T>& Given() const { return value_; }

  // The value given, or else `held`, with one line that says what the answer lacked.
  T Or(T held, std::string_view what, ILogger& logger) const {
    const std::optional<T> given = OrNone(what, logger);
    return given ? *given : held;
  }
  // The value given, or else none, with the same line: for a value that the caller holds and keeps.
  std::optional<T> OrNone(std::string_view what, ILogger& logger) const {
    if (value_) return value_;
    if (unreadable_.empty()) {
      logger.Warning("The server's answer does not give {0}; the game keeps what it holds", what);
    } else {
      logger.Warning("The server's answer gives {0} that does not read, and the game keeps what it holds: {1}", what,
                     unreadable_);
    }
    return std::nullopt;
  }

  bool operator==(const Answered&) const = default;

  friend void ReadJson(const Json& json, Answered& answered) {
    answered = Answered();
    T read{};
    try {
      ReadJson(json, read);
      answered.value_ = std::move(read);
    } catch (const JsonError& error) {
      answered.unreadable_ = error.what();
    }
  }
  friend void WriteJson(JsonWriter& writer, const Answered& answered) {
    answered.value_ ? WriteJson(writer, *answered.value_) : writer.Null();
  }

 private:
  std::optional<T> value_;
  std::string unreadable_;  // why a value that the answer gave did not read
};

}  // namespace lw

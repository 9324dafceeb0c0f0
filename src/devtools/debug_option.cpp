/*
 * Implements the chained setup of a debug option and its single entry point, Use. Use checks an
 * edited text, brings it into range, writes it and reads the value back. The ParseOptionValue
 * specialisations turn text into typed values and throw ArgumentError on text that does not fit.
 */
#include "devtools/debug_option.h"

#include <algorithm>
#include <cmath>

#include "engine/core/strings.h"

namespace lw {

DebugOption& DebugOption::Sorted(int priority) {
  Sort = priority;
  return *this;
}

DebugOption& DebugOption::ShownAs(std::string displayName) {
  DisplayName = std::move(displayName);
  return *this;
}

DebugOption& DebugOption::Within(double min, double max) {
  Range = {min, max};
  return *this;
}

DebugOption& DebugOption::ClosingTheConsole() {
  ClosesConsole = true;
  return *this;
}

std::string DebugOption::Use(const std::optional<std::string>& value) const {
  // An action has no Write either, so giving it a value ends here and Run is not called.
  if (value && !Write) throw ArgumentError(Format("The option {0} takes no value.", Name));
  if (Type == Kind::Action) {
    Run();
    return {};
  }
  // Within(0, 10) turns "25" into 10 before Write; without a range the text goes on unparsed.
  if (value) Write(Range ? ToText(std::clamp(ParseOptionValue<double>(*value), Range->first, Range->second)) : *value);
  return Read();
}

template <>
bool ParseOptionValue(const std::string& text) {
  const std::string word = ToLower(text);
  if (word != "true" && word != "false") throw ArgumentError(Format("\"{0}\" is neither true nor false.", text));
  return word == "true";
}

template <>
int ParseOptionValue(const std::string& text) {
  if (const std::optional<int> value = ParseInt(text)) return *value;
  throw ArgumentError(Format("\"{0}\" is not a whole number.", text));
}

template <>
double ParseOptionValue(const std::string& text) {
  // Infinity and NaN are refused; NaN would otherwise pass through std::clamp unchanged.
  if (const std::optional<double> value = ParseDouble(text); value && std::isfinite(*value)) return *value;
  throw ArgumentError(Format("\"{0}\" is not a number.", text));
}

template <>
std::string ParseOptionValue(const std::string& text) {
  return text;
}

}  // namespace lw

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/enum.h"
#include "engine/core/errors.h"
#include "utility/text/format.h"

namespace lw {

// One line of the debug console: an action, or a value that is shown and perhaps edited. Values travel as texts. The
// console reads them anew in every frame, so an option never has to announce a change.
struct DebugOption {
  enum class Kind { Action, Switch, Number, Text, Choice };

  // Each gives the option back, so that they can be chained. Options without a sort value keep their order.
  DebugOption& Sorted(int priority);
  DebugOption& ShownAs(std::string displayName);
  DebugOption& Within(double min, double max);
  DebugOption& ClosingTheConsole();

  // Runs an action, or sets a value if one is given, and answers with the value. Throws ArgumentError for a value that
  // the option cannot take; a number beyond its range becomes the nearest one within.
  std::string Use(const std::optional<std::string>& value = {}) const;

  std::string Category;
  std::string Name;
  std::string DisplayName;
  int Sort = 0;
  bool ClosesConsole = false;
  Kind Type = Kind::Action;
  std::vector<std::string> Choices;
  std::optional<std::pair<double, double>> Range;

  // An action has Run; a value has Read, and Write unless it is read-only.
  lw::Action Run;
  Callback<std::string()> Read;
  Callback<void(const std::string&)> Write;
};

// A text as the value of an option: bool, int, double, std::string or an enumeration. Throws ArgumentError.
template <class T>
T ParseOptionValue(const std::string& text) {
  if (const std::optional<T> value = ParseEnum<T>(text)) return *value;
  throw ArgumentError(Format("\"{0}\" is not among the choices.", text));
}
template <>
bool ParseOptionValue(const std::string& text);
template <>
int ParseOptionValue(const std::string& text);
template <>
double ParseOptionValue(const std::string& text);
template <>
std::string ParseOptionValue(const std::string& text);

}  // namespace lw

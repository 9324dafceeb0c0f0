/*
 * Splits a pattern at commas into items and each item at a hyphen into a lower and an upper bound;
 * a version fits when one item admits it. FitsVersionPatterns checks both strings first, because
 * the helpers parse the parts without testing them.
 */
#include "utility/collections/version_comparer.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/core/strings.h"
#include "utility/text/format.h"

namespace lw {
namespace {

// Positive when the bound lies above the version. An empty bound is an open end.
int CompareMostSignificantVersionPart(std::string_view version, std::string_view bound) {
  if (bound.empty()) return 0;
  const auto versionParts = Split(version, '.');
  const auto boundParts = Split(bound, '.');
  // A part that the version lacks counts as 0: version 1.2 against bound 1.2.3 gives 3 - 0 = 3, so
  // the bound lies above.
  for (std::size_t i = 0; i < boundParts.size(); ++i) {
    const int difference = *ParseInt(boundParts[i]) - (i < versionParts.size() ? *ParseInt(versionParts[i]) : 0);
    if (difference != 0) return difference;
  }
  return 0;
}

bool FitsVersionPattern(std::string_view version, std::string_view item) {
  // Without a hyphen, front and back are the same bound, so both tests together demand equality in
  // its parts.
  const auto bounds = Split(item, '-');
  return CompareMostSignificantVersionPart(version, bounds.front()) <= 0 &&
         CompareMostSignificantVersionPart(version, bounds.back()) >= 0;
}

}  // namespace

bool VersionComparer::IsValidVersion(std::string_view version) const {
  return std::ranges::all_of(Split(version, '.'), [](std::string_view part) {
    // Nine digits at most keep each part, and the difference of two, within int.
    return !part.empty() && part.size() <= 9 && part.find_first_not_of("0123456789") == std::string_view::npos;
  });
}

bool VersionComparer::IsValidPattern(std::string_view pattern) const {
  const auto isValidBound = [this](std::string_view bound) { return bound.empty() || IsValidVersion(bound); };
  // The empty pattern is admitted before the split, because an empty item in a list, as in
  // "1.2,,1.3", is rejected.
  return pattern.empty() || std::ranges::all_of(Split(pattern, ','), [&](std::string_view item) {
           const auto bounds = Split(item, '-');
           return !item.empty() && bounds.size() <= 2 && std::ranges::all_of(bounds, isValidBound);
         });
}

bool VersionComparer::FitsVersionPatterns(std::string_view version, std::string_view pattern) const {
  if (!IsValidPattern(pattern)) throw ArgumentError(Format("'{0}' is not a valid Pattern", pattern));
  return IsValidVersion(version) && std::ranges::any_of(Split(pattern, ','), [version](std::string_view item) {
           return FitsVersionPattern(version, item);
         });
}

}  // namespace lw

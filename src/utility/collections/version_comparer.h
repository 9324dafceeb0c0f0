#pragma once

#include <string_view>

#include "engine/container/inject.h"

namespace lw {

// Matches a version such as 1.24.3 against a pattern such as "1.20-1.23.9,1.25,2-". A bound only looks at as many
// parts as it has, so 1.2 admits 1.2.7, and the empty pattern admits everything.
class IVersionComparer {
 public:
  virtual ~IVersionComparer() = default;
  virtual bool IsValidVersion(std::string_view version) const = 0;
  virtual bool IsValidPattern(std::string_view pattern) const = 0;
  // An invalid version fits nothing; an invalid pattern throws ArgumentError.
  virtual bool FitsVersionPatterns(std::string_view version, std::string_view pattern) const = 0;
};

class VersionComparer final : public Implements<IVersionComparer> {
 public:
  bool IsValidVersion(std::string_view version) const override;
  bool IsValidPattern(std::string_view pattern) const override;
  bool FitsVersionPatterns(std::string_view version, std::string_view pattern) const override;
};

}  // namespace lw

/*
 * Looks up avatars in the catalogue, brings their ids to one normal form and reads season numbers
 * out of their names. Lookups return the first match in catalogue order, and the id lookup
 * compares normal forms, so spelling differences do not matter.
 */
#include "features/social/avatars/social_hub_config.h"

#include <algorithm>
#include <cctype>

namespace lw {
namespace {

// The result points into the vector itself, so it holds only while the vector is neither changed
// nor destroyed.
template <class Matches>
const AvatarData* FirstWhere(const std::vector<AvatarData>& avatars, Matches matches) {
  const auto found = std::ranges::find_if(avatars, matches);
  return found == avatars.end() ? nullptr : &*found;
}

bool IsHexDigit(char c) {
  return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

// Accepts 32 bare digits, the 36-character form with hyphens, or that form in braces (38).
std::optional<std::string> ParseAvatarGuid(const std::string& location) {
  std::string text = location;
  if (text.size() == 38 && text.front() == '{' && text.back() == '}') text = text.substr(1, 36);
  std::string digits;
  if (text.size() == 36) {
    for (const std::size_t hyphen : {8u, 13u, 18u, 23u}) {
      if (text[hyphen] != '-') return std::nullopt;
    }
    // A hyphen in any other place is dropped too, which leaves fewer than 32 digits and fails the
    // length check below.
    std::ranges::copy_if(text, std::back_inserter(digits), [](char c) { return c != '-'; });
  } else {
    digits = text;
  }
  if (digits.size() != 32 || !std::ranges::all_of(digits, IsHexDigit)) return std::nullopt;
  std::ranges::transform(digits, digits.begin(), [](char c) { return static_cast<char>(std::tolower(c)); });
  return digits.substr(0, 8) + "-" + digits.substr(8, 4) + "-" + digits.substr(12, 4) + "-" + digits.substr(16, 4) +
         "-" + digits.substr(20);
}

const AvatarData* SocialHubConfig::FindByGuid(const std::string& guid) const {
  const std::optional<std::string> wanted = ParseAvatarGuid(guid);
  // Without this return, an id that does not parse would equal every entry whose own id does not
  // parse.
  if (!wanted) return nullptr;
  return FirstWhere(Avatars, [&](const AvatarData& avatar) { return ParseAvatarGuid(avatar.Id) == wanted; });
}

// Entries without an item hold 0, so looking for 0 finds the first of those.
const AvatarData* SocialHubConfig::FindByConsumableId(int itemId) const {
  return FirstWhere(Avatars, [&](const AvatarData& avatar) { return avatar.ConsumableId == itemId; });
}

const AvatarData* SocialHubConfig::FindByName(const std::string& name) const {
  return FirstWhere(Avatars, [&](const AvatarData& avatar) { return avatar.Name == name; });
}

// Reads the first run of digits in each name that starts with the prefix: "EventSeason12" counts
// as 12, and "EventSeason" alone as 1. The result is at least 1, even for an empty catalogue.
int HighestSeasonOfAvatars(const ISocialHubConfig& config) {
  int highest = 1;
  for (const AvatarData& avatar : config.GetAvatarData()) {
    static constexpr std::string_view K_prefix = "EventSeason";
    if (!avatar.Name.starts_with(K_prefix)) continue;
    const auto first = std::ranges::find_if(avatar.Name, [](char c) { return std::isdigit(c) != 0; });
    const auto last = std::find_if(first, avatar.Name.end(), [](char c) { return std::isdigit(c) == 0; });
    // More than nine digits would be no season; they read as none.
    const std::string number(first, last);
    // Nine digits fit in an int, so std::stoi cannot throw for being out of range.
    const int season = number.empty() || number.size() > 9 ? 1 : std::stoi(number);
    highest = std::max(highest, season);
  }
  return highest;
}

}  // namespace lw

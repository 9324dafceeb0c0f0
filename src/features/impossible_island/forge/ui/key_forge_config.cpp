/*
 * Answers how a key kind looks and is named by searching the configured packages through one
 * shared lookup, with an empty text, default sprite or clear colour when the kind has no entry.
 */
#include "features/impossible_island/forge/ui/key_forge_config.h"

#include <algorithm>

namespace lw {
namespace {

// Text that is no colour gives the same zero colour as a missing entry, so a typo in the config
// shows as an invisible element and not as an error.
Color ParsedColor(const std::string& text) {
  return Color::Parse(text).value_or(Color{0, 0, 0, 0});
}

}  // namespace

// The pointer leads into KeyPackages, so it must not be kept across a change of that list. Null
// means no entry, which each getter checks.
const KeyForgeConfig::KeyPackageConfig* KeyForgeConfig::Find(KeyResourceType type) const {
  const auto found = std::ranges::find(KeyPackages, type, &KeyPackageConfig::KeyType);
  return found == KeyPackages.end() ? nullptr : &*found;
}

std::string KeyForgeConfig::GetNameLocaKey(KeyResourceType type) const {
  const KeyPackageConfig* entry = Find(type);
  return entry ? entry->Name : std::string();
}

std::string KeyForgeConfig::GetReceivedLocaKey(KeyResourceType type) const {
  const KeyPackageConfig* entry = Find(type);
  return entry ? entry->ReceivedLocaKey : std::string();
}

Sprite KeyForgeConfig::GetSprite(KeyResourceType type) const {
  const KeyPackageConfig* entry = Find(type);
  return entry ? Sprite::Named(entry->KeyImage) : Sprite{};
}

Color KeyForgeConfig::GetBorderColor(KeyResourceType type) const {
  const KeyPackageConfig* entry = Find(type);
  return entry ? ParsedColor(entry->BorderColor) : Color{0, 0, 0, 0};
}

Color KeyForgeConfig::GetActiveProgressColor(KeyResourceType type) const {
  const KeyPackageConfig* entry = Find(type);
  return entry ? ParsedColor(entry->ProgressBarActiveProgressColor) : Color{0, 0, 0, 0};
}

Color KeyForgeConfig::GetProjectedProgressColor(KeyResourceType type) const {
  const KeyPackageConfig* entry = Find(type);
  return entry ? ParsedColor(entry->ProgressBarProjectedProgressColor) : Color{0, 0, 0, 0};
}

}  // namespace lw

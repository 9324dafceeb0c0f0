/*
 * Answers which build is running and composes the line that identifies it to support. The
 * configured version can be overridden by a stored cheat version, which BuildInfoProvider looks up
 * afresh on each request, so a change shows at once.
 */
#include "framework/platform/build_info.h"

#include "engine/core/strings.h"
#include "engine/platform/platform.h"
#include "engine/platform/preferences_store.h"

namespace lw {
namespace {

constexpr std::string_view CheatVersionKey = "PersistentCheatVersion";

}  // namespace

std::string SystemToken::Token() {
  return Platform::Get().IsDevelopmentBuild() ? "ad" : "ar";
}

bool CurrentVersion::IsProductionBackend() const {
  return ToLower(BackendConfiguration) == "production";
}

bool BuildInfoProvider::IsDebugBuild() const {
  return Platform::Get().IsDevelopmentBuild();
}

std::optional<std::string> BuildInfoProvider::CheatVersion() const {
  const PreferencesStore& preferences = PreferencesStore::Get();
  // A release build ignores an override even if one is stored, and so reports its configured
  // version.
  if (!IsDebugBuild() || !preferences.HasKey(CheatVersionKey)) return std::nullopt;
  return preferences.GetString(CheatVersionKey);
}

void BuildInfoProvider::SetCheatVersion(const std::string& version) {
  // The key is removed rather than set to empty text, because CheatVersion goes by its presence.
  if (version.empty()) return PreferencesStore::Get().DeleteKey(CheatVersionKey);
  PreferencesStore::Get().SetString(CheatVersionKey, version);
}

std::string ComposeSaveGameIDString(const IBuildInfoProvider& build, const std::string& savegameId,
                                    const std::optional<std::string>& backendId) {
  std::string line = Format("{0} {1}{2}", build.Version(), build.BuildNumber(), build.Token());
  // Skipping empty parts avoids doubled spaces: version 1.4.0, build 27, token "ar", savegame "s1"
  // and no backend id give "1.4.0 27ar s1".
  for (const std::string& part : {savegameId, backendId.value_or("")}) {
    if (!part.empty()) line += " " + part;
  }
  return line;
}

}  // namespace lw

/*
 * Registers labelled callbacks with the console, which build their text when they are called. They
 * hold references to version and prefs, so both must outlive them.
 */
#include "devtools/diagnostics/system_info.h"

#include "devtools/debug_console.h"
#include "framework/platform/build_info.h"
#include "ui/services/sq_hq_manager.h"
#include "utility/preferences/player_prefs.h"
#include "utility/text/format.h"

namespace lw {

SystemInfoService::SystemInfoService(DebugConsole& console, const CurrentVersion& version, IPlayerPrefs& prefs) {
  const auto add = [&console](std::string name, Callback<std::string()> value) {
    console.AddSystemInfo("Game Information", std::move(name), std::move(value));
  };
  add("Version", [&version] { return Format("{0} ({1})", version.Version, version.BuildNumber); });
  // The preference says disabled and the label means enabled, so the value is negated: a disabled
  // cloud save shows as false.
  add("Cloud Save", [&prefs] { return ToText(!prefs.CloudSaveDisabled().Value()); });
  add("Manual Language", [&prefs] { return ToText(prefs.PlayerHasSetLanguageManually.Get()); });
  add("Sprite Quality", [] { return ToText(SqHqManager::ShouldUseHdAssets() ? "HD" : "SD"); });
  add("Installation Id", [&prefs] { return prefs.InstallationId(); });
}

}  // namespace lw

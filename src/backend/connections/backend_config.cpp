/*
 * Chooses the server-script revision for a call: production takes the fixed release number,
 * anything else a process-wide development number that the setter can replace.
 */
#include "backend/connections/backend_config.h"

#include "engine/core/process_wide.h"
#include "framework/platform/build_info.h"
#include "utility/preferences/player_prefs.h"

namespace lw {
namespace {

struct DebugRevision {
  // Begins at 497 and is held in memory; nothing here stores it.
  int Value = BackendConfig::DefaultCloudScriptDebugVersion;
};

Preference<bool> CountRequestsPreference() {
  return Preference<bool>("backend.countRequests");
}

}  // namespace

int BackendConfig::CurrentCloudScriptDebugVersion() {
  return ProcessWide<DebugRevision>().Value;
}

void BackendConfig::SetCurrentCloudScriptDebugVersion(int revision) {
  ProcessWide<DebugRevision>().Value = revision;
}

bool BackendConfig::CountBackendRequests() {
  return CountRequestsPreference().Get();
}

// After a set to 500, a production backend still gets 829.
int CloudScriptRevisionProvider::CloudScriptRevisionToUse() const {
  return version_.IsProductionBackend() ? BackendConfig::CurrentCloudScriptReleaseVersion
                                        : BackendConfig::CurrentCloudScriptDebugVersion();
}

}  // namespace lw

/*
 * Writes the state of the local Facebook login to the log as one entry of several lines. It
 * combines what the SDK reports now with the user id kept in the preferences, and changes neither.
 */
#include "devtools/options/social_options.h"

#include <fmt/core.h>

#include "engine/core/engine_log.h"
#include "player_services/social_network/social_network_interfaces.h"
#include "utility/preferences/player_prefs.h"

namespace lw {
namespace {

std::string Sortable(DateTime time) {
  return time.ToIso() + "Z";
}

}  // namespace

DebugOptionsFacebookContainer::DebugOptionsFacebookContainer(IFacebookSdk& sdk, IPlayerPrefs& prefs)
    : AbstractDebugOptionsContainer("Facebook"), sdk_(sdk), prefs_(prefs) {
  AddAction("LogLocalFacebookInfo", [this] { LogLocalFacebookInfo(); });
}

// The token's own text is never written: the entry may be pasted into a report.
void DebugOptionsFacebookContainer::LogLocalFacebookInfo() {
  // Fetched once, so that the lines below describe the same token. Without one, its values stay
  // blank but their labels remain.
  const std::optional<SocialNetworkAccessToken> token = sdk_.CurrentAccessToken();
  std::string entry = "[Cheat] Current local Facebook info:";
  entry += fmt::format("\nExpiration time: {}", token ? Sortable(token->ExpirationTime) : "");
  entry += "\nLast refresh: ";
  // Fixed text that depends on a token being present, not a list read from it.
  entry += fmt::format("\nPermissions: {}", token ? "public_profile, user_friends" : "");
  entry += fmt::format("\nUser id: {}", token ? token->UserId : "");
  entry += fmt::format("\nInitialized: {}", sdk_.IsInitialized() ? "True" : "False");
  entry += fmt::format("\nLogged in: {}", sdk_.IsLoggedIn().Value() ? "True" : "False");
  // Comes from the preferences, so it may differ from the token's user id.
  entry += fmt::format("\nStored user id: {}", prefs_.FacebookUserId.Get());
  EngineLog::Info(entry);
}

}  // namespace lw

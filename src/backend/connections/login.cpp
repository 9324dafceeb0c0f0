/*
 * Holds the login state that waiting calls depend on. SetBackendId feeds the id and the login
 * flag, and a subscription made in the constructor joins that flag with the network's state.
 */
#include "backend/connections/login.h"

#include <algorithm>

#include "backend/connections/connectivity.h"
#include "utility/preferences/player_prefs.h"
#include "utility/reactive/reactive_extensions.h"

namespace lw {
namespace {

Preference<std::string> LastIdPreference() {
  return Preference<std::string>("backend.lastId");
}

std::optional<std::string> Present(const std::optional<std::string>& id) {
  if (!id || id->empty()) return std::nullopt;
  return id;
}

}  // namespace

bool IsBackendPlayerId(std::string_view id) {
  constexpr std::size_t MaxLength = 64;
  const auto plain = [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '_';
  };
  return !id.empty() && id.size() <= MaxLength && std::ranges::all_of(id, plain);
}

LoginService::LoginService(IConnectionService& connection, IDisposer& disposer) {
  latestId_.Set(Present(LastIdPreference().Get()));
  CombineUsingAnd(connection.IsConnected(), isLoggedIn_).Subscribe(disposer, [this](bool both) {
    isConnectedAndLoggedIn_.Set(both);
  });
}

void LoginService::SetBackendId(const std::optional<std::string>& id) {
  const std::optional<std::string> present = Present(id);
  if (present) LastIdPreference().Set(*present);
  // The id goes in before the flag, so whoever reacts to the flag already finds the new id.
  currentId_.Set(present);
  isLoggedIn_.Set(present.has_value());
  // Logging out keeps the latest id: after "A1" and then an empty id, the current one is none and
  // this one is still "A1".
  latestId_.Set(present ? present : Present(LastIdPreference().Get()));
}

}  // namespace lw

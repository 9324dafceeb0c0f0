/*
 * Carries the player's profile data and a few tooling calls between game and server. The
 * connection classes name the server function and wrap its argument, while the backend classes in
 * front of them hold each call back until the player is logged in and online. A profile is fetched
 * when a login id arrives, trimmed, published, and then copied to the device's preferences by the
 * cache.
 */
#include "backend/connections/player_data.h"

#include "utility/text/text_helpers.h"

#include "backend/connections/login.h"
#include "engine/core/strings.h"
#include "framework/events/event_bus.h"
#include "utility/preferences/player_prefs.h"

namespace lw {
namespace {

struct AvatarArgument {
  std::string AvatarUrl;
  LW_FIELDS(AvatarUrl)
};

struct DisplayNameArgument {
  std::string DisplayName;
  LW_FIELDS(DisplayName)
};

struct AdIdArgument {
  std::string AdId;
  LW_FIELDS(AdId)
};

struct FacebookIdArgument {
  std::string FacebookId;
  LW_FIELDS(FacebookId)
};

struct ServerTimeResult {
  std::string Time;
  LW_FIELDS(Time)
};

Preference<std::string> CachedName() {
  return Preference<std::string>("backend.profile.name");
}

Preference<std::string> CachedAvatar() {
  return Preference<std::string>("backend.profile.avatar");
}

}  // namespace

Promise<std::string> UserDataConnection::UpdateAvatarUrl(IDisposer& owner, const std::string& avatarUrl) {
  return GetRequest<std::string>(owner, "updateAvatarUrl", AvatarArgument{avatarUrl});
}

Promise<std::string> UserDataConnection::UpdateDisplayName(IDisposer& owner, const std::string& newName) {
  return GetRequest<std::string>(owner, "updateDisplayName",
                                 DisplayNameArgument{AssureDisplayNameRestrictions(newName)});
}

// Gives a name of exactly K_nameLength characters: a longer one is cut, and one that is two short
// gets two spaces. The cut has to come first, since otherwise the difference could be negative and
// turn into a huge size_t.
std::string UserDataConnection::AssureDisplayNameRestrictions(const std::string& name) {
  std::string restricted(FirstCharacters(name, K_nameLength));
  restricted.append(static_cast<std::size_t>(K_nameLength - CharacterCount(restricted)), ' ');
  return restricted;
}

Promise<std::string> UserDataBackend::UpdateAvatarUrl(IDisposer& owner, const std::string& avatarUrl) {
  // The text is captured by copy because the call may run long after this method returned; the
  // owner is captured by reference and must still exist then.
  return login_.DoOnNextLogin(owner,
                              [this, &owner, avatarUrl] { return connection_.UpdateAvatarUrl(owner, avatarUrl); });
}

Promise<std::string> UserDataBackend::UpdateDisplayName(IDisposer& owner, const std::string& name) {
  return login_.DoOnNextLogin(owner, [this, &owner, name] { return connection_.UpdateDisplayName(owner, name); });
}

Observable<GotServerTimeEvent> ToolingConnection::GetServerTime() {
  return SendRequest<ServerTimeResult>("getServerTime")
      .Where([this](const ServerTimeResult& result) {
        // Select below dereferences the parsed date unchecked, so it relies on this filter having
        // dropped each text that does not parse.
        if (DateTime::ParseIso(result.Time)) return true;
        Logger().Warning("The server time '{0}' is no date of the years 1 to 9999; it is dropped", result.Time);
        return false;
      })
      .Select([](const ServerTimeResult& result) { return GotServerTimeEvent{*DateTime::ParseIso(result.Time)}; });
}

Observable<Unit> ToolingConnection::SetFacebookId(const std::string& facebookId) {
  return SendRequest<Unit>("setFacebookId", FacebookIdArgument{facebookId});
}

Observable<Unit> ToolingConnection::SetAdId(const std::string& adId) {
  return SendRequest<Unit>("setAdId", AdIdArgument{adId});
}

Observable<GotServerTimeEvent> ToolingBackend::GetServerTime() {
  // Unlike the promise calls above, this passes a ready observable, which is subscribed to only
  // after the login.
  return login_.DoOnNextLogin(connection_.GetServerTime());
}

Observable<Unit> ToolingBackend::SetAdId(const std::string& adId) {
  return login_.DoOnNextLogin(connection_.SetAdId(adId));
}

Observable<Unit> ToolingBackend::SetFacebookId(const std::string& facebookId) {
  return login_.DoOnNextLogin(connection_.SetFacebookId(facebookId));
}

Observable<PlayerProfile> PlayerProfileConnection::GetPlayerProfile() {
  return SendRequest<PlayerProfile>("getPlayerProfile");
}

PlayerProfileBackend::PlayerProfileBackend(ILoginService& login, IProfileConnection& connection, IEventBus& bus,
                                           IDisposer& disposer)
    : login_(login), connection_(connection), bus_(bus) {
  disposer.Add(Disposable::Of(update_));
  // An id already set at construction triggers no fetch, and neither does a logout; only an id
  // that arrives later does.
  login.CurrentBackendId()
      .SkipLatestValueOnSubscribe()
      .Where([](const std::optional<std::string>& id) { return id.has_value(); })
      .Subscribe(disposer, [this] { UpdatePlayerProfile(); });
}

// A newer request replaces one still under way. A failed one leaves the profile as it was.
void PlayerProfileBackend::UpdatePlayerProfile() {
  // LoginService sets the id before its login flag, so a fetch started by a new id can still find
  // the flag down and wait here for it.
  login_.DoOnNextLogin(connection_.GetPlayerProfile()).Subscribe(update_, [this](const PlayerProfile& sent) {
    PlayerProfile profile{PlainText(sent.DisplayName, MaxNameCharacters), sent.AvatarUrl};
    // An address over the limit is dropped whole, as a shortened one would no longer lead to the
    // picture.
    if (profile.AvatarUrl.size() > MaxAvatarUrlBytes) profile.AvatarUrl.clear();
    // Set before the event goes out, because the event carries no data and its handlers have to
    // find the new profile here.
    profile_.Set(profile);
    bus_.Publish(GotAccountInfoEvent{});
  });
}

void PlayerProfileCache::Initialize() {
  profiles_.Profile().Subscribe(disposer_, [this](const std::optional<PlayerProfile>& profile) {
    // Without a profile nothing is written, so the copy from an earlier run survives until a new
    // one arrives.
    if (!profile) return;
    CachedName().Set(profile->DisplayName);
    CachedAvatar().Set(profile->AvatarUrl);
    logger_.Debug("Cached the profile of {0}", profile->DisplayName);
  });
}

std::optional<PlayerProfile> PlayerProfileCache::Cached() {
  // The name alone tells whether a profile was ever cached, since Initialize stores both values
  // together.
  const std::optional<std::string> name = CachedName().Find();
  if (!name) return std::nullopt;
  return PlayerProfile{*name, CachedAvatar().Get()};
}

}  // namespace lw

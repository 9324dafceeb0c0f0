#include "standins/backend/player_data.h"

#include <map>

#include "engine/clock/clock.h"
#include "standins/backend/standin_backend.h"

namespace lw {
namespace {

struct StoredProfile {
  std::string DisplayName;
  std::string AvatarUrl;
  std::string AdId;
  std::string FacebookId;
  LW_FIELDS(DisplayName, AvatarUrl, AdId, FacebookId)
};

using Profiles = std::map<std::string, StoredProfile>;

// A text member of the argument; anything else is a bad request.
std::string TextArgument(const StandInRequest& call, std::string_view member) {
  const Json* value = call.Argument.Find(member);
  if (!value || !value->IsString()) throw StandInRefusal(400, "The argument needs the text " + std::string(member));
  return value->AsString();
}

// Changes the caller's profile and answers with the text now stored.
StandInHandler Store(StandInBackend& backend, std::string member, std::string StoredProfile::*field) {
  return [&backend, member, field](const StandInRequest& call) {
    auto profiles = backend.ReadState<Profiles>("Profiles");
    StoredProfile& profile = profiles[call.Player];
    profile.*field = TextArgument(call, member);
    backend.WriteState("Profiles", profiles);
    return StandInReply{profile.*field};
  };
}

}  // namespace

void HandlePlayerDataCalls(StandInBackend& backend) {
  backend.KeepsPerPlayer("Profiles");
  backend.Handle("updateDisplayName", Store(backend, "DisplayName", &StoredProfile::DisplayName));
  backend.Handle("updateAvatarUrl", Store(backend, "AvatarUrl", &StoredProfile::AvatarUrl));
  backend.Handle("setAdId", Store(backend, "AdId", &StoredProfile::AdId));
  backend.Handle("setFacebookId", Store(backend, "FacebookId", &StoredProfile::FacebookId));
  backend.Handle("getPlayerProfile", [&backend](const StandInRequest& call) {
    const auto profiles = backend.ReadState<Profiles>("Profiles");
    const auto found = profiles.find(call.Player);
    const StoredProfile profile = found == profiles.end() ? StoredProfile{} : found->second;
    return StandInReply{Json::Object({{"DisplayName", profile.DisplayName}, {"AvatarUrl", profile.AvatarUrl}})};
  });
  backend.Handle("getServerTime", [](const StandInRequest&) {
    return StandInReply{Json::Object({{"Time", Clock::UtcNow().ToIso()}})};
  });
}

}  // namespace lw

#include "standins/backend/social.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "backend/connections/backend_client.h"
#include "backend/connections/backend_config.h"
#include "standins/backend/server_state.h"
#include "standins/backend/standin_backend.h"
#include "standins/social_network.h"

namespace lw {
namespace {

Json ObjectOr(const Json& json) {
  return json.IsObject() ? json : Json::Object();
}

Json PlayerState(const StandInBackend& backend, const std::string& player) {
  return backend.PlayerEntry("Social", player);
}

void WritePlayerState(StandInBackend& backend, const std::string& player, Json state) {
  Json players = backend.PlayersOf("Social");
  players.Set(player, std::move(state));
  backend.SetState("Social", std::move(players));
}

std::string DisplayNameOf(const StandInBackend& backend, const std::string& player) {
  const Json profiles = ObjectOr(backend.State("Profiles"));
  if (const Json* profile = profiles.Find(player); profile && profile->IsObject()) {
    if (const Json* name = profile->Find("DisplayName"); name && name->IsString()) return name->AsString();
  }
  return "";
}

// A test stages a server that answers more than it was asked for with the schedule's "Hostile": {"AllFriends": true,
// "ExtraBoards": n}: every friend, however few were asked for, and each answer's first board n times more.
const Json* HostileSetting(const StandInBackend& backend, std::string_view name) {
  const Json* hostile = backend.ScheduleMember("Social", "Hostile");
  return hostile && hostile->IsObject() ? hostile->Find(name) : nullptr;
}

// The world's friends, then those added by id, as the server sends them: records are passed on as they are staged.
// Only the first `most` are read: a crowd of staged friends would otherwise cost each call, or each start, all of it.
Json FriendsOf(const StandInBackend& backend, const std::string& player, std::size_t most) {
  Json friends = backend.ScheduleEntries("Social", "Friends", most);
  if (friends.Size() >= most) return friends;
  const Json state = PlayerState(backend, player);
  if (const Json* added = state.Find("Added"); added && added->IsArray()) {
    for (const Json& id : added->Elements()) {
      if (friends.Size() >= most) return friends;
      if (!id.IsString()) continue;
      friends.Append(Json::Object({{"PlayFabId", id.AsString()}, {"Name", DisplayNameOf(backend, id.AsString())}}));
    }
  }
  return friends;
}

bool SendsAllFriends(const StandInBackend& backend) {
  const Json* all = HostileSetting(backend, "AllFriends");
  return all && all->IsBool() && all->AsBool();
}

// How many friends an answer may list when `count` are asked for: all of them for a hostile server.
std::size_t ListedFriends(const StandInBackend& backend, int count) {
  if (SendsAllFriends(backend)) return std::numeric_limits<std::size_t>::max();
  return static_cast<std::size_t>(std::max(count, 0));
}

// Every friend for a hostile server, but only until the answer passes the bound of an answer, which `spent` counts
// across its lists: the transport gives such an answer up as it arrives, so building the rest would be for nothing.
Json FirstOf(const StandInBackend& backend, const Json& list, int count, std::size_t& spent) {
  if (SendsAllFriends(backend)) {
    Json first = Json::Array();
    for (const Json& entry : list.Elements()) {
      if (spent > BackendConfig::MaxAnswerBytes) break;
      spent += entry.ToString().size() + 1;
      first.Append(entry);
    }
    return first;
  }
  Json first = Json::Array();
  for (const Json& entry : list.Elements()) {
    if (static_cast<int>(first.Size()) >= count) break;
    first.Append(entry);
  }
  return first;
}

std::string HashOf(const Json& value) {
  return std::to_string(std::hash<std::string>{}(value.ToString()));
}

int CountArgument(const Json& argument, std::string_view member) {
  const Json* count = argument.Find(member);
  if (!count || !count->IsNumber()) throw StandInRefusal(400, "The argument needs the number " + std::string(member));
  return count->AsInt();
}

StandInReply FriendsList(StandInBackend& backend, const StandInRequest& call) {
  if (!call.Argument.IsObject()) throw StandInRefusal(400, "getFriendsList takes {Hash, MaxResultsCount}");
  std::size_t spent = 0;
  const int count = CountArgument(call.Argument, "MaxResultsCount");
  const Json friends = FirstOf(backend, FriendsOf(backend, call.Player, ListedFriends(backend, count)), count, spent);
  const std::string hash = HashOf(friends);
  const Json* asked = call.Argument.Find("Hash");
  const bool changed = !asked || !asked->IsString() || asked->AsString() != hash;
  return StandInReply{
      Json::Object({{"Hash", hash}, {"Entries", changed ? friends : Json::Array()}, {"Changed", changed}})};
}

StandInReply AddFriend(StandInBackend& backend, const StandInRequest& call) {
  if (!call.Argument.IsString()) throw StandInRefusal(400, "addFriend takes the friend's id as text");
  const std::string& id = call.Argument.AsString();
  Json state = PlayerState(backend, call.Player);
  Json added = state.Has("Added") && state.At("Added").IsArray() ? state.At("Added") : Json::Array();
  bool known = false;
  for (const Json& entry : added.Elements()) known = known || entry == Json(id);
  if (id.empty() || id == call.Player || known) {
    return StandInReply{Json::Object({{"Success", false}}), {"addFriend: nobody new"}};
  }
  added.Append(id);
  state.Set("Added", std::move(added));
  WritePlayerState(backend, call.Player, std::move(state));
  return StandInReply{Json::Object({{"Success", true}}), {"addFriend: " + id}};
}

StandInReply Leaderboards(StandInBackend& backend, const StandInRequest& call) {
  if (!call.Argument.IsArray()) throw StandInRefusal(400, "getLeaderboards takes a list of requests");
  // As many friends as the longest board asks for; a request without its count is refused below.
  int longest = 0;
  for (const Json& request : call.Argument.Elements()) {
    const Json* count = request.IsObject() ? request.Find("MaxResultsCount") : nullptr;
    if (count && count->IsNumber()) longest = std::max(longest, count->AsInt());
  }
  const Json friends = FriendsOf(backend, call.Player, ListedFriends(backend, longest));
  Json boards = Json::Array();
  std::size_t spent = 0;
  for (const Json& request : call.Argument.Elements()) {
    const Json* kind = request.Find("StatisticsKey");
    if (!kind || kind->IsNull()) throw StandInRefusal(400, "A leaderboard request needs its StatisticsKey");
    const Json entries = FirstOf(backend, friends, CountArgument(request, "MaxResultsCount"), spent);
    boards.Append(Json::Object({{"Hash", HashOf(entries)}, {"Entries", entries}, {"StatisticsKey", *kind}}));
  }
  const Json* extra = HostileSetting(backend, "ExtraBoards");
  for (int i = 0; extra && extra->IsNumber() && boards.Size() > 0 && i < extra->AsInt(); ++i)
    boards.Append(boards.At(0));
  return StandInReply{boards};
}

StandInReply SetReferrer(StandInBackend& backend, const StandInRequest& call) {
  const Json* referrer = call.Argument.Find("Referrer");
  if (!referrer || !referrer->IsString()) throw StandInRefusal(400, "setReferrer takes {Referrer}");
  Json state = PlayerState(backend, call.Player);
  if (state.Has("Referrer")) return StandInReply{Json::Object(), {"setReferrer: told before"}};
  state.Set("Referrer", referrer->AsString());
  WritePlayerState(backend, call.Player, std::move(state));
  return StandInReply{Json::Object(), {"setReferrer: " + referrer->AsString()}};
}

// The world's count, and everyone who named the player as referrer.
int ReferredFriendsOf(const StandInBackend& backend, const std::string& player) {
  int referred = 0;
  const Json* world = backend.ScheduleMember("Social", "ReferredFriends");
  if (world && world->IsNumber()) referred = world->AsInt();
  const Json players = backend.PlayersOf("Social");
  for (const JsonMember& other : players.Members()) {
    const Json* named = other.Value.Find("Referrer");
    if (!player.empty() && other.Key != player && named && *named == Json(player)) ++referred;
  }
  return referred;
}

StandInReply LinkSocialNetwork(StandInBackend& backend, const StandInSocialNetwork& network,
                               const StandInRequest& call) {
  const Json* token = call.Argument.Find("AccessToken");
  if (!token || !token->IsString()) throw StandInRefusal(400, "linkSocialNetwork takes {AccessToken, UserId}");
  if (network.HasExpired(token->AsString())) throw StandInRefusal(401, BackendError::ExpiredSocialTokenMessage);
  if (!network.Accepts(token->AsString())) throw StandInRefusal(400, "The social network does not know this token");
  Json state = PlayerState(backend, call.Player);
  state.Set("SocialToken", token->AsString());
  WritePlayerState(backend, call.Player, std::move(state));
  return StandInReply{Json::Object({{"Linked", true}}), {"linkSocialNetwork: linked"}};
}

// A friends' call made while the linked sign-in has run out is refused; the rest are answered.
StandInHandler CheckingTheToken(StandInBackend& backend, const StandInSocialNetwork& network,
                                StandInReply (*answer)(StandInBackend&, const StandInRequest&)) {
  return [&backend, &network, answer](const StandInRequest& call) {
    const Json state = PlayerState(backend, call.Player);
    const Json* token = state.Find("SocialToken");
    if (token && token->IsString() && network.HasExpired(token->AsString())) {
      throw StandInRefusal(401, BackendError::ExpiredSocialTokenMessage);
    }
    return answer(backend, call);
  };
}

}  // namespace

void HandleSocialCalls(StandInBackend& backend, StandInServerState& serverState, const StandInSocialNetwork& network) {
  backend.Handle("getFriendsList", CheckingTheToken(backend, network, &FriendsList));
  backend.Handle("addFriend", CheckingTheToken(backend, network, &AddFriend));
  backend.Handle("getLeaderboards", CheckingTheToken(backend, network, &Leaderboards));
  backend.Handle("linkSocialNetwork", [&backend, &network](const StandInRequest& call) {
    return LinkSocialNetwork(backend, network, call);
  });
  backend.Handle("setReferrer", [&backend](const StandInRequest& call) { return SetReferrer(backend, call); });
  serverState.AddInitialStateField("FriendReferrals", [&backend](const StandInRequest& call) {
    return Json::Object({{"ReferredFriendsAmount", ReferredFriendsOf(backend, call.Player)}});
  });
}

}  // namespace lw

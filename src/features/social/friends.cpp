/*
 * Turns the server's friend records into records the game can show and sort, and carries the calls
 * that fetch the list and add a friend. A fetch goes from the backend, which ties it to the login,
 * to the connection, which passes on changed lists only; each list then runs through the
 * sanitizer. The sanitizer first drops whole records and then bounds the fields of those left. The
 * connection keeps the hash of the last changed list between calls.
 */
#include "features/social/friends.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

#include "backend/connections/login.h"
#include "domain/mine_identifier.h"
#include "engine/core/strings.h"
#include "mine/economy/area_data.h"
#include "utility/text/text_helpers.h"

namespace lw {

// The number must fill the whole text: "1e5" gives 100000, while "12abc", " 12" and an empty text
// give 0. from_chars reads "inf" and "nan" without an error, so isfinite has to turn them away.
double ParseIdleCash(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || !std::isfinite(value) || value < 0) return 0;
  return value;
}

std::vector<FriendDto> PlayWithFriendsSanitizer::Sanitize(std::vector<FriendDto> friends) const {
  const std::optional<std::string> self = login_.CurrentBackendId().Value();
  std::set<std::string> seen;
  int unnamed = 0;
  int twice = 0;
  int own = 0;
  // The checks run in this order, so a record counts under one reason only. While no id is known,
  // self is empty and equals no record. Of several records with one id the first stays.
  std::erase_if(friends, [&](const FriendDto& entry) {
    if (!IsBackendPlayerId(entry.PlayFabId)) return ++unnamed, true;
    if (entry.PlayFabId == self) return ++own, true;
    if (!seen.insert(entry.PlayFabId).second) return ++twice, true;
    return false;
  });
  if (unnamed > 0) logger_.Warning("Left out {0} friends without a player id of the server's form", unnamed);
  if (twice > 0) logger_.Warning("Left out {0} friends listed before", twice);
  if (own > 0) logger_.Warning("Left out the player, whom the server listed among the friends");
  for (FriendDto& entry : friends) Bound(entry);
  return friends;
}

void PlayWithFriendsSanitizer::Bound(FriendDto& entry) const {
  const std::vector<int> mineIds = mines_.NormalMineIds();
  const auto [lowest, highest] = std::minmax_element(mineIds.begin(), mineIds.end());
  const int maxTiers = tiers_.MaxCountTiers();
  // The server keeps every name padded with spaces to its full length; a name is shown without them. A longer one is
  // cut with a mark that says so, within the same bound.
  entry.Name = std::string(Trim(PlainText(entry.Name, MaxNameCharacters + 1)));
  // The limit of 26 above leaves one character past the bound, by which a longer name is known
  // here. It keeps at most 24 characters, and the mark makes 25.
  if (CharacterCount(entry.Name) > MaxNameCharacters)
    entry.Name = std::string(Trim(FirstCharacters(entry.Name, MaxNameCharacters - 1))) + "\u2026";
  if (entry.AvatarUrl.size() > MaxAvatarUrlBytes) {
    logger_.Warning("Left out the avatar of the friend {0}, whose address is {1} bytes long", entry.PlayFabId,
                    entry.AvatarUrl.size());
    entry.AvatarUrl.clear();
  }
  // Without normal mines both iterators are the end and must not be read, so the mine then stays
  // as received. With ids from 1 to 5, a 9 becomes 5.
  if (!mineIds.empty()) entry.HighestUnlockedMine = std::clamp(entry.HighestUnlockedMine, *lowest, *highest);
  entry.HighestUnlockedMineShaft = std::clamp(entry.HighestUnlockedMineShaft, 0, maxTiers);
  entry.HighestEventMineShaft = std::clamp(entry.HighestEventMineShaft, 0, maxTiers);
  for (int* count : {&entry.MainlandStars, &entry.FastestEventTime, &entry.ParticipationBadges, &entry.BronzeBadges,
                     &entry.SilverBadges, &entry.GoldBadges, &entry.EliteBadges, &entry.ImpossibleIslandMedals}) {
    *count = std::max(*count, 0);
  }
  // Text that parses to 0, such as "0.00", is rewritten too; any other keeps the server's own
  // spelling.
  for (std::string* cash : {&entry.RegularIdleCash, &entry.IceIdleCash, &entry.FireIdleCash, &entry.DawnIdleCash,
                            &entry.DuskIdleCash, &entry.AncientIdleCash}) {
    if (ParseIdleCash(*cash) == 0) *cash = "0";
  }
}

Observable<std::vector<FriendDto>> PlayWithFriendsConnection::GetFriendsList(int maxResultsCount) {
  // The request takes the hash as it stands at this call; an empty one asks for the whole list.
  RequestOptions<FriendsListDto> options{
      .CallOnNextManually = [this](const Observer<FriendsListDto>& observer, const FriendsListDto& answer) {
        // An unchanged answer emits nothing and keeps the old hash, so subscribers must not wait
        // for a value.
        if (!answer.Changed) return;
        hash_ = answer.Hash;
        observer.OnNext(answer);
      }};
  return SendRequest<FriendsListDto>("getFriendsList", FriendsListRequestDto{hash_, maxResultsCount},
                                     std::move(options))
      .Select([](const FriendsListDto& answer) { return answer.Entries; });
}

Observable<AddFriendResultDto> PlayWithFriendsConnection::AddFriend(const std::string& friendPlayFabId) {
  return SendRequest<AddFriendResultDto>("addFriend", Json(friendPlayFabId));
}

Observable<std::vector<FriendDto>> PlayWithFriendsBackend::GetFriendsList() {
  const PlayWithFriendsSanitizer& sanitizer = sanitizer_;
  return login_.DoOnNextLogin(connection_.GetFriendsList(K_maxFriendsCount))
      .Select([&sanitizer](const std::vector<FriendDto>& friends) { return sanitizer.Sanitize(friends); });
}

Observable<AddFriendResultDto> PlayWithFriendsBackend::AddFriend(const std::string& friendPlayFabId) {
  return login_.DoOnNextLogin(connection_.AddFriend(friendPlayFabId));
}

}  // namespace lw

/*
 * Fetches leaderboards by kind, turns their records into entries that can be ranked, and makes up
 * random records for a fake board. A fetch waits for the login, sends one request per kind in a
 * single call and sanitizes each board of the answer. The hash of each board is kept for the next
 * fetch. Conversion and ranking are plain functions: LeaderboardEntryOf computes the values, then
 * RankEntries sorts by one kind and numbers the entries.
 */
#include "features/social/leaderboards.h"

#include <algorithm>

#include "backend/connections/login.h"
#include "domain/mine_identifier.h"
#include "engine/core/random.h"
#include "managers/model/manager_data.h"

namespace lw {

const std::vector<LeaderboardType>& AllLeaderboardTypes() {
  static const std::vector<LeaderboardType> all{LeaderboardType::RegularIdleCash,     LeaderboardType::IceIdleCash,
                                                LeaderboardType::FireIdleCash,        LeaderboardType::DawnIdleCash,
                                                LeaderboardType::DuskIdleCash,        LeaderboardType::AncientIdleCash,
                                                LeaderboardType::CombinedBadgesValue, LeaderboardType::MainlandStars};
  return all;
}

// The idle cash kinds must stand in one unbroken run, in the same order as the continents. A kind
// two places after RegularIdleCash gives the continent two places after Regular; one outside the
// run has no continent.
std::optional<ContinentType> ContinentOf(LeaderboardType kind) {
  const int first = static_cast<int>(LeaderboardType::RegularIdleCash);
  const int offset = static_cast<int>(kind) - first;
  if (offset < 0 || offset > static_cast<int>(LeaderboardType::AncientIdleCash) - first) return std::nullopt;
  return static_cast<ContinentType>(static_cast<int>(ContinentType::Regular) + offset);
}

Promise<std::vector<LeaderboardDto>> LeaderboardConnection::GetLeaderboards(
    IDisposer& owner, const std::vector<LeaderboardRequestDto>& requests) {
  Json argument = Json::Array();
  for (const LeaderboardRequestDto& request : requests) argument.Append(ToJson(request));
  return GetRequest<std::vector<LeaderboardDto>>(owner, "getLeaderboards", argument);
}

Promise<Leaderboards> LeaderboardBackend::GetLeaderboards(IDisposer& owner, const std::vector<LeaderboardType>& kinds) {
  // The hashes are read when this runs, not when the caller asks. The kinds are copied for that
  // reason, while the owner is held by reference and must still exist then.
  return login_.DoOnNextLogin(owner, [this, &owner, kinds] {
    std::vector<LeaderboardRequestDto> requests;
    for (const LeaderboardType kind : kinds) {
      const auto hash = hashes_.find(kind);
      // A kind that has had no answer yet goes out without a hash.
      requests.push_back({.StatisticsKey = kind,
                          .Hash = hash == hashes_.end() ? std::nullopt : std::optional(hash->second),
                          .MaxResultsCount = K_maxResultsCount});
    }
    return connection_.GetLeaderboards(owner, requests)
        .ThenSelect(owner, [this](const std::vector<LeaderboardDto>& answer) {
          Leaderboards boards;
          // The result holds just the kinds the server answered, so a caller must not count on
          // finding each one it asked for. Sanitizing also removes the player's own record from
          // every board.
          for (const LeaderboardDto& board : answer) {
            hashes_[board.StatisticsKey] = board.Hash;
            boards[board.StatisticsKey] = sanitizer_.Sanitize(board.Entries);
          }
          return boards;
        });
  });
}

double LeaderboardEntry::Value(LeaderboardType kind) const {
  switch (kind) {
    case LeaderboardType::MainlandStars: return MainlandStars;
    case LeaderboardType::CombinedBadgesValue: return CombinedBadgeValue;
    default:
      // The index is the distance from RegularIdleCash, so it relies on IdleCash being filled in
      // the order of the kinds.
      return IdleCash.at(
          static_cast<std::size_t>(static_cast<int>(kind) - static_cast<int>(LeaderboardType::RegularIdleCash)));
  }
}

// Each higher badge weighs one more than the one below it: 3 participation, 2 bronze and 1 gold
// badge give 3 + 4 + 4 = 11.
int CombinedBadgeValue(int participation, int bronze, int silver, int gold, int elite) {
  return participation + 2 * bronze + 3 * silver + 4 * gold + 5 * elite;
}

// The order of the six idle cashes is the one Value indexes by; swapping two would rank players by
// the wrong continent. The rank is left for RankEntries to fill.
LeaderboardEntry LeaderboardEntryOf(const FriendDto& record) {
  return {.PlayFabId = record.PlayFabId,
          .Name = record.Name,
          .AvatarUrl = record.AvatarUrl,
          .MainlandStars = record.MainlandStars,
          .CombinedBadgeValue = CombinedBadgeValue(record.ParticipationBadges, record.BronzeBadges, record.SilverBadges,
                                                   record.GoldBadges, record.EliteBadges),
          .IdleCash = {ParseIdleCash(record.RegularIdleCash), ParseIdleCash(record.IceIdleCash),
                       ParseIdleCash(record.FireIdleCash), ParseIdleCash(record.DawnIdleCash),
                       ParseIdleCash(record.DuskIdleCash), ParseIdleCash(record.AncientIdleCash)},
          .LastPurchasedEventSeasonPass = record.LastPurchasedEventSeasonPass};
}

// Highest value first. Equal values keep their incoming order and still get different ranks: 50,
// 80, 50 becomes 80 at rank 1, then the two 50s at ranks 2 and 3. The comparison needs values that
// are not NaN, which ParseIdleCash ensures for the idle cashes.
std::vector<LeaderboardEntry> RankEntries(std::vector<LeaderboardEntry> entries, LeaderboardType kind) {
  std::stable_sort(entries.begin(), entries.end(), [kind](const LeaderboardEntry& a, const LeaderboardEntry& b) {
    return a.Value(kind) > b.Value(kind);
  });
  for (std::size_t i = 0; i < entries.size(); ++i) entries[i].Rank = static_cast<int>(i) + 1;
  return entries;
}

namespace {

template <class T>
const T& AnyOf(const std::vector<T>& values) {
  // The list must not be empty, since at throws when there is no element to pick.
  return values.at(static_cast<std::size_t>(Random::Range(0, static_cast<int>(values.size()))));
}

std::string WholeNumber(int min, int max) {
  return std::to_string(Random::Range(min, max));
}

FriendDto CreateFakeFriend(bool avatarLoadingError, const FakeFriendAvatars& avatars, const IManagerData& managers,
                           const IMineIdentifierData& mines) {
  FriendDto friendRecord{.PlayFabId = Random::NewGuid(),
                         .Name = managers.Name(AnyOf(managers.GetManagerIDs())),
                         .AvatarUrl = avatarLoadingError ? avatars.BrokenUrl : avatars.PictureUrl,
                         .HighestUnlockedMine = AnyOf(mines.NormalMineIds()),
                         .HighestUnlockedMineShaft = Random::Range(1, 31)};
  // The product stays within a million and so fits an int; a first factor of 0 gives the time 0.
  friendRecord.FastestEventTime = Random::Range(0, 10) * Random::Range(100, 100'000);
  friendRecord.MainlandStars = Random::Range(0, 90);
  for (int* badges : {&friendRecord.ParticipationBadges, &friendRecord.BronzeBadges, &friendRecord.SilverBadges,
                      &friendRecord.GoldBadges, &friendRecord.EliteBadges}) {
    *badges = Random::Range(0, 20);
  }
  // This range goes past what a 32-bit int holds, so it is drawn as a floating-point number. The
  // cast drops the fraction, which to_string would otherwise write out.
  friendRecord.RegularIdleCash = std::to_string(static_cast<long long>(Random::Range(1e8, 1e11)));
  friendRecord.IceIdleCash = WholeNumber(100'000, 100'000'000);
  friendRecord.FireIdleCash = WholeNumber(100, 100'000);
  friendRecord.DawnIdleCash = WholeNumber(0, 100);
  friendRecord.DuskIdleCash = WholeNumber(100, 1000);
  friendRecord.AncientIdleCash = WholeNumber(100, 1000);
  return friendRecord;
}

}  // namespace

// The avatar flag holds for the whole board: either every record gets the broken address or none
// does. An amount of 0 or less gives an empty board.
std::vector<FriendDto> CreateFakeFriendLeaderboard(int amount, bool avatarLoadingError,
                                                   const FakeFriendAvatars& avatars, const IManagerData& managers,
                                                   const IMineIdentifierData& mines) {
  std::vector<FriendDto> friends;
  for (int i = 0; i < amount; ++i) friends.push_back(CreateFakeFriend(avatarLoadingError, avatars, managers, mines));
  return friends;
}

// Appends without looking for duplicates. The signal comes after the insertion, so listeners find
// the new records, and it is sent for an empty list too.
void FakeFriendLeaderboard::Add(const std::vector<FriendDto>& friends) {
  friends_.insert(friends_.end(), friends.begin(), friends.end());
  changed_.OnNext();
}

}  // namespace lw

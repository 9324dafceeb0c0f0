/*
 * Fetches leaderboards after a login, and turns player records into ranked entries. A request
 * carries the hash last stored for its kind, and each board of an answer replaces that hash before
 * its entries go through the sanitizer. Friend records are converted to an entry type that holds
 * every figure at once, so the same entries can be ranked by one kind after another.
 */
#include "social/leaderboards.h"

#include <algorithm>

#include "backend/connections/login.h"

namespace lw {

const std::vector<LeaderboardType>& AllLeaderboardTypes() {
  static const std::vector<LeaderboardType> all{LeaderboardType::RegularIdleCash,     LeaderboardType::IceIdleCash,
                                                LeaderboardType::FireIdleCash,        LeaderboardType::DawnIdleCash,
                                                LeaderboardType::DuskIdleCash,        LeaderboardType::AncientIdleCash,
                                                LeaderboardType::CombinedBadgesValue, LeaderboardType::MainlandStars};
  return all;
}

Promise<std::vector<LeaderboardDto>> LeaderboardConnection::GetLeaderboards(
    IDisposer& owner, const std::vector<LeaderboardRequestDto>& requests) {
  Json argument = Json::Array();
  for (const LeaderboardRequestDto& request : requests) argument.Append(ToJson(request));
  return GetRequest<std::vector<LeaderboardDto>>(owner, "getLeaderboards", argument);
}

Promise<Leaderboards> LeaderboardBackend::GetLeaderboards(IDisposer& owner, const std::vector<LeaderboardType>& kinds) {
  // The requests are built when the login lets this run, not at the call, so they carry the hashes
  // stored by then. The kinds are copied into the lambda, but the owner is held by reference and
  // must still exist.
  return login_.DoOnNextLogin(owner, [this, &owner, kinds] {
    std::vector<LeaderboardRequestDto> requests;
    for (const LeaderboardType kind : kinds) {
      const auto hash = hashes_.find(kind);
      requests.push_back({.StatisticsKey = kind,
                          .Hash = hash == hashes_.end() ? std::nullopt : std::optional(hash->second),
                          .MaxResultsCount = K_maxResultsCount});
    }
    return connection_.GetLeaderboards(owner, requests)
        .ThenSelect(owner, [this](const std::vector<LeaderboardDto>& answer) {
          Leaderboards boards;
          // Only kinds that are in the answer get a key in the result; if one came twice, the
          // later board and hash would stay.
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
    // The other kinds are read by their distance from RegularIdleCash, so the enum must keep the
    // order in which LeaderboardEntryOf fills IdleCash: Regular, Ice, Fire, Dawn, Dusk, Ancient.
    default:
      return IdleCash.at(
          static_cast<std::size_t>(static_cast<int>(kind) - static_cast<int>(LeaderboardType::RegularIdleCash)));
  }
}

// Three participation badges, one bronze and two gold ones give 3 + 2 + 8 = 13.
int CombinedBadgeValue(int participation, int bronze, int silver, int gold, int elite) {
  return participation + 2 * bronze + 3 * silver + 4 * gold + 5 * elite;
}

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

std::vector<LeaderboardEntry> RankEntries(std::vector<LeaderboardEntry> entries, LeaderboardType kind) {
  // Highest value first; the stable sort leaves equal entries in the order in which they came.
  std::stable_sort(entries.begin(), entries.end(), [kind](const LeaderboardEntry& a, const LeaderboardEntry& b) {
    return a.Value(kind) > b.Value(kind);
  });
  // Ranks follow the position, so ties do not share one: 500, 500 and 300 get 1, 2 and 3.
  for (std::size_t i = 0; i < entries.size(); ++i) entries[i].Rank = static_cast<int>(i) + 1;
  return entries;
}

}  // namespace lw

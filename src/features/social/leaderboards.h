#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "backend/connections/backend_connection.h"
#include "domain/mine_types.h"
#include "engine/container/inject.h"
#include "engine/core/enum.h"
#include "engine/reactive/subject.h"
#include "features/social/friends.h"
#include "utility/promises/promise.h"

// The friends' leaderboards: the eight kinds, the call "getLeaderboards" that asks for all of them at once, with the
// hash of each kind's last answer, the rows that compare the player with the friends, and their order.
namespace lw {

LW_ENUM(LeaderboardType, RegularIdleCash = 100, IceIdleCash = 101, FireIdleCash = 102, DawnIdleCash = 103,
        DuskIdleCash = 104, AncientIdleCash = 105, MainlandStars = 200, CombinedBadgesValue = 300);

// Every kind, in the order of the selector: the continents, then the badges and the stars.
const std::vector<LeaderboardType>& AllLeaderboardTypes();
// The continent whose idle cash a kind compares; none for the badges and the stars.
std::optional<ContinentType> ContinentOf(LeaderboardType kind);

struct LeaderboardRequestDto {
  LeaderboardType StatisticsKey = LeaderboardType::RegularIdleCash;
  std::optional<std::string> Hash;
  int MaxResultsCount = 30;
  LW_FIELDS(StatisticsKey, Hash, MaxResultsCount)
};

// Read apart, as the friends' list is. The answer is one board a kind, and a board's rows are the friends' list's.
struct LeaderboardDto {
  static constexpr size_t MaxEntriesApart = 8;  // LeaderboardType's kinds
  static constexpr ListBound ListBounds[] = {{"Entries", FriendsListDto::MaxEntriesApart}};
  std::string Hash;
  std::vector<FriendDto> Entries;
  LeaderboardType StatisticsKey = LeaderboardType::RegularIdleCash;
  LW_FIELDS(Hash, Entries, StatisticsKey)
};

class IManagerData;
class IMineIdentifierData;

class ILeaderboardConnection {
 public:
  virtual ~ILeaderboardConnection() = default;
  virtual Promise<std::vector<LeaderboardDto>> GetLeaderboards(IDisposer& owner,
                                                               const std::vector<LeaderboardRequestDto>& requests) = 0;
};

class LeaderboardConnection final : public AbstractBackendConnection, public Implements<ILeaderboardConnection> {
 public:
  LW_INJECT(LeaderboardConnection(IBackendClient& client, IAnalyticsBus& analytics, ILogger& logger))
      : AbstractBackendConnection(client, analytics, logger) {}

  Promise<std::vector<LeaderboardDto>> GetLeaderboards(IDisposer& owner,
                                                       const std::vector<LeaderboardRequestDto>& requests) override;
};

using Leaderboards = std::map<LeaderboardType, std::vector<FriendDto>>;

class ILeaderboardBackend {
 public:
  virtual ~ILeaderboardBackend() = default;
  // At the next login, one call for all kinds; each kind's rows sanitized.
  virtual Promise<Leaderboards> GetLeaderboards(IDisposer& owner, const std::vector<LeaderboardType>& kinds) = 0;
  // Every kind is asked for again without a hash.
  virtual void ClearCache() = 0;
};

// Remembers each kind's hash for the run (project level).
class LeaderboardBackend final : public Implements<ILeaderboardBackend> {
 public:
  static constexpr int K_maxResultsCount = 30;

  LW_INJECT(LeaderboardBackend(ILeaderboardConnection& connection, const PlayWithFriendsSanitizer& sanitizer,
                               ILoginService& login))
      : connection_(connection), sanitizer_(sanitizer), login_(login) {}

  Promise<Leaderboards> GetLeaderboards(IDisposer& owner, const std::vector<LeaderboardType>& kinds) override;
  void ClearCache() override { hashes_.clear(); }

 private:
  ILeaderboardConnection& connection_;
  const PlayWithFriendsSanitizer& sanitizer_;
  ILoginService& login_;
  std::map<LeaderboardType, std::string> hashes_;
};

// One row of a leaderboard: the player's own, or a friend's.
struct LeaderboardEntry {
  std::string PlayFabId;
  std::string Name;
  std::string AvatarUrl;
  bool IsPlayer = false;
  int Rank = 0;
  int MainlandStars = 0;
  int CombinedBadgeValue = 0;
  // By continent, Regular to Ancient.
  std::array<double, 6> IdleCash{};
  int LastPurchasedEventSeasonPass = 0;

  // What the kind ranks.
  double Value(LeaderboardType kind) const;
};

// The badges weigh 1 for taking part up to 5 for the elite.
int CombinedBadgeValue(int participation, int bronze, int silver, int gold, int elite);
LeaderboardEntry LeaderboardEntryOf(const FriendDto& friendRecord);

// Highest first; equal values keep the order in which they came. Ranks count from 1.
std::vector<LeaderboardEntry> RankEntries(std::vector<LeaderboardEntry> entries, LeaderboardType kind);

// Where made-up friends take their pictures from: one that loads, and one that never does.
struct FakeFriendAvatars {
  std::string PictureUrl = "https://pictures.lodeworks.test/portraits/miner.png";
  std::string BrokenUrl = "https://pictures.lodeworks.test/missing.png";
};

// `amount` made-up friends with figures in the ranges of real players, for the debug console: a manager's name, a
// normal mine, and random shafts, stars, badges and idle cashes; none for an amount of 0 or less.
std::vector<FriendDto> CreateFakeFriendLeaderboard(int amount, bool avatarLoadingError,
                                                   const FakeFriendAvatars& avatars, const IManagerData& managers,
                                                   const IMineIdentifierData& mines);

// The made-up friends that join every kind of leaderboard beside the server's, for the rest of the game level.
class FakeFriendLeaderboard final {
 public:
  void Add(const std::vector<FriendDto>& friends);
  const std::vector<FriendDto>& Friends() const { return friends_; }
  Observable<Unit> Changed() const { return changed_; }

 private:
  std::vector<FriendDto> friends_;
  Subject<Unit> changed_;
};

}  // namespace lw

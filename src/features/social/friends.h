#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backend/connections/backend_connection.h"
#include "engine/container/inject.h"
#include "engine/json/fields.h"
#include "utility/promises/promise.h"

// The player's friends as the game's server knows them: the record of a friend (also a leaderboard's row), the calls
// "getFriendsList" and "addFriend", and the sanitizer that brings every received record into the game's ranges.
namespace lw {

class ILoginProvider;
class ILoginService;
class IMineIdentifierData;
class ITierData;

// One friend, or one row of a leaderboard. The idle cashes are decimal numbers written as text.
struct FriendDto {
  std::string PlayFabId;
  std::string Name;
  std::string AvatarUrl;
  int HighestUnlockedMine = 0;
  int HighestUnlockedMineShaft = 0;
  int MainlandStars = 0;
  int FastestEventTime = 0;
  int ParticipationBadges = 0;
  int BronzeBadges = 0;
  int SilverBadges = 0;
  int GoldBadges = 0;
  int EliteBadges = 0;
  std::string RegularIdleCash = "0";
  std::string IceIdleCash = "0";
  std::string FireIdleCash = "0";
  std::string DawnIdleCash = "0";
  std::string DuskIdleCash = "0";
  std::string AncientIdleCash = "0";
  bool IsExpeditionParticipant = false;
  int CurrentEventMine = 0;
  int HighestEventMineShaft = 0;
  int ExpeditionsCompletedDaily = 0;
  int LastPurchasedEventSeasonPass = 0;
  int ImpossibleIslandMedals = 0;
  LW_FIELDS(PlayFabId, Name, AvatarUrl, HighestUnlockedMine, HighestUnlockedMineShaft, MainlandStars, FastestEventTime,
            ParticipationBadges, BronzeBadges, SilverBadges, GoldBadges, EliteBadges, RegularIdleCash, IceIdleCash,
            FireIdleCash, DawnIdleCash, DuskIdleCash, AncientIdleCash, IsExpeditionParticipant, CurrentEventMine,
            HighestEventMineShaft, ExpeditionsCompletedDaily, LastPurchasedEventSeasonPass, ImpossibleIslandMedals)
};

struct FriendsListRequestDto {
  std::optional<std::string> Hash;
  int MaxResultsCount = 0;
  LW_FIELDS(Hash, MaxResultsCount)
};

// Read entry by entry: a friend whose record does not read is left out with a line, and so is every friend past the
// first MaxEntriesApart: the game asks for K_maxFriendsCount (30), and a hundred takes a server's few more whole.
struct FriendsListDto {
  static constexpr size_t MaxEntriesApart = 100;
  std::string Hash;
  std::vector<FriendDto> Entries;
  bool Changed = false;
  LW_FIELDS(Hash, Entries, Changed)
};

struct AddFriendResultDto {
  bool Success = false;
  LW_FIELDS(Success)
};

// An idle cash as the game reads it: anything but a finite number of at least 0 is 0.
double ParseIdleCash(const std::string& text);

// Drops the records without a player id of the server's form, those of an id listed before and the player's own, with a
// line for what it dropped, and brings the others into the game's ranges: the mine into the normal mines, the shafts
// into the tiers, counts to at least 0, an idle cash that is no finite number of at least 0 to "0" (so "nan" and
// "inf" never reach a sort), the name to a plain text of a display name's length, and an avatar address longer than
// any picture's to none.
class PlayWithFriendsSanitizer final {
 public:
  static constexpr int MaxNameCharacters = 25;
  static constexpr size_t MaxAvatarUrlBytes = 2048;

  LW_INJECT(PlayWithFriendsSanitizer(const IMineIdentifierData& mines, const ITierData& tiers,
                                     const ILoginProvider& login, ILogger& logger))
      : mines_(mines), tiers_(tiers), login_(login), logger_(logger) {}

  std::vector<FriendDto> Sanitize(std::vector<FriendDto> friends) const;

 private:
  void Bound(FriendDto& entry) const;

  const IMineIdentifierData& mines_;
  const ITierData& tiers_;
  const ILoginProvider& login_;
  ILogger& logger_;
};

class IPlayWithFriendsConnection {
 public:
  virtual ~IPlayWithFriendsConnection() = default;
  // The next call asks for the whole list.
  virtual void ClearStateHash() = 0;
  // Emits only a list that changed since the last one.
  virtual Observable<std::vector<FriendDto>> GetFriendsList(int maxResultsCount) = 0;
  virtual Observable<AddFriendResultDto> AddFriend(const std::string& friendPlayFabId) = 0;
};

class PlayWithFriendsConnection final : public AbstractBackendConnection,
                                        public Implements<IPlayWithFriendsConnection> {
 public:
  LW_INJECT(PlayWithFriendsConnection(IBackendClient& client, IAnalyticsBus& analytics, ILogger& logger))
      : AbstractBackendConnection(client, analytics, logger) {}

  void ClearStateHash() override { hash_.reset(); }
  Observable<std::vector<FriendDto>> GetFriendsList(int maxResultsCount) override;
  Observable<AddFriendResultDto> AddFriend(const std::string& friendPlayFabId) override;

 private:
  std::optional<std::string> hash_;
};

class IPlayWithFriendsBackend {
 public:
  virtual ~IPlayWithFriendsBackend() = default;
  virtual void ClearStateHash() = 0;
  // At the next login; each list sanitized.
  virtual Observable<std::vector<FriendDto>> GetFriendsList() = 0;
  virtual Observable<AddFriendResultDto> AddFriend(const std::string& friendPlayFabId) = 0;
};

class PlayWithFriendsBackend final : public Implements<IPlayWithFriendsBackend> {
 public:
  static constexpr int K_maxFriendsCount = 30;

  LW_INJECT(PlayWithFriendsBackend(IPlayWithFriendsConnection& connection, const PlayWithFriendsSanitizer& sanitizer,
                                   ILoginService& login))
      : connection_(connection), sanitizer_(sanitizer), login_(login) {}

  void ClearStateHash() override { connection_.ClearStateHash(); }
  Observable<std::vector<FriendDto>> GetFriendsList() override;
  Observable<AddFriendResultDto> AddFriend(const std::string& friendPlayFabId) override;

 private:
  IPlayWithFriendsConnection& connection_;
  const PlayWithFriendsSanitizer& sanitizer_;
  ILoginService& login_;
};

}  // namespace lw

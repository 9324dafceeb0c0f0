#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/container/inject.h"
#include "engine/core/callback.h"
#include "features/social/leaderboards.h"
#include "features/social/ui/social_views.h"
#include "savegame/model/record.h"

// The parts that the social hub's tabs share or hand their jobs to.
namespace lw {

struct ContinentConfig;
class FriendsListModel;
class IAllMinesIdleCashProvider;
class IConnectionProvider;
class IConsumableItemModelPool;
class IEventBadgesMapModel;
class IEventBus;
class IGenericFeedbackFactory;
class IHighestContinentTypeProvider;
class IImpossibleIslandMedalsModel;
class IImpossibleIslandUnlockModel;
class IMainlandSystemStateModel;
class IMainlandUnlockTutorialModel;
class IMineIdentifierData;
class IStatisticsPersistence;
class SocialConnectBonus;
class SocialNetworkLoginService;
struct MineSavegame;

// The player's own figures, as the profile shows them and the leaderboards rank them.
class PlayerStanding {
 public:
  LW_INJECT(PlayerStanding(const IAllMinesIdleCashProvider& idleCash, const IMineIdentifierData& mines,
                           const IMainlandSystemStateModel& mainland,
                           const IMainlandUnlockTutorialModel& mainlandUnlock,
                           const IImpossibleIslandUnlockModel* island, const IImpossibleIslandMedalsModel* islandMedals,
                           IEventBadgesMapModel& badges, IStatisticsPersistence& statistics));

  bool MainlandUnlocked() const;
  int MainlandStars() const;
  bool IslandUnlocked() const;
  // None while the island is locked.
  std::optional<int> Medals() const;
  int BadgeCount(EventBadgeType type) const;
  // The quickest completion of any event mine, in whole seconds; none before the first.
  std::optional<std::int64_t> FastestEventMineSeconds() const;
  // Each continent's idle cash, summed over its unlocked mines; a continent without a mine is missing.
  std::map<ContinentType, double> IdleCashPerContinent() const;
  // The player's row of the rankings, under the given name.
  LeaderboardEntry Entry(std::string name) const;

 private:
  const IAllMinesIdleCashProvider& idleCash_;
  const IMineIdentifierData& mines_;
  const IMainlandSystemStateModel& mainland_;
  const IMainlandUnlockTutorialModel& mainlandUnlock_;
  const IImpossibleIslandUnlockModel* island_;
  const IImpossibleIslandMedalsModel* islandMedals_;
  IEventBadgesMapModel& badges_;
  IStatisticsPersistence& statistics_;
};

// The profile's figures: the highest mine and shaft, stars, medals, badges, the fastest event mine and the idle cash.
// A figure that is still locked says, at a tap on its lock, what opens it.
class ProfileFigures {
 public:
  LW_INJECT(ProfileFigures(const PlayerStanding& standing, const IHighestContinentTypeProvider& map,
                           const IMineIdentifierData& mines, RecordList<MineSavegame>& mineRecords,
                           const ContinentConfig& continents, IEventBus& bus));

  void AttachLocks(ProfileFiguresView& figures, IDisposer& owner);
  void Show(SocialHubView& view) const;

 private:
  void ShowHighestMine(SocialHubView& view) const;
  void ShowLockedFigures(ProfileFiguresView& figures) const;
  void ShowBadges(ProfileFiguresView& figures) const;
  void ShowIdleCash(ProfileFiguresView& figures) const;

  const PlayerStanding& standing_;
  const IHighestContinentTypeProvider& map_;
  const IMineIdentifierData& mines_;
  RecordList<MineSavegame>& mineRecords_;
  const ContinentConfig& continents_;
  IEventBus& bus_;
};

// The friends' rankings of every kind, as the server last sent them, and the made-up friends beside them.
class LeaderboardBoards {
 public:
  LW_INJECT(LeaderboardBoards(ILeaderboardBackend& backend, const IConnectionProvider& connection,
                              FakeFriendLeaderboard& fakeFriends, IDisposer& disposer));

  // Whether a call can go out now.
  bool Online() const;
  // Asks for all kinds in one call, dropping the call before; `settled` comes with its answer, failure or timeout.
  void Request(Callback<void()> settled);
  void Cancel();
  // Whether any answer has come since the start.
  bool HasBoards() const { return hasBoards_; }
  // Whether there is anyone to rank against: the server's friends or the made-up ones.
  bool AnyFriends() const;
  // The friends of a kind, the server's before the made-up ones.
  std::vector<LeaderboardEntry> Entries(LeaderboardType kind) const;
  // A friend of the rankings last sent; none for an id that they lack.
  const FriendDto* FindFriend(const std::string& playFabId) const;
  Observable<Unit> FakeFriendsChanged() const;

 private:
  void Settle(std::shared_ptr<Callback<void()>> settled);

  ILeaderboardBackend& backend_;
  const IConnectionProvider& connection_;
  FakeFriendLeaderboard& fakeFriends_;
  CompositeDisposable request_;
  Leaderboards boards_;
  bool hasBoards_ = false;
};

// The friends tab's offer to sign in to the social network: shown until the player has, or once that sign-in has run
// out. The first sign-in pays the connect bonus.
class SocialConnectBox {
 public:
  LW_INJECT(SocialConnectBox(SocialNetworkLoginService& socialNetwork, SocialConnectBonus& connectBonus,
                             const IConnectionProvider& connection, FriendsListModel& friends,
                             const IConsumableItemModelPool& items, IGenericFeedbackFactory& feedback, IEventBus& bus,
                             IDisposer& disposer));

  void Attach(SocialHubView& view, IDisposer& owner);
  void Show(SocialHubView& view);

 private:
  void Connect(SocialHubView& view, IDisposer& owner);
  // The words for a connect that failed.
  const char* FailureTerm() const;
  // The ribbon on the connect button promises the first sign-in's super cash while it is still to be had.
  static void ShowFreeBonus(SocialHubView& view, int amount);
  // The hub shows no super cash counter, so the bonus is said in a popup of its own.
  void ShowBonusReceived(int amount);

  SocialNetworkLoginService& socialNetwork_;
  SocialConnectBonus& connectBonus_;
  const IConnectionProvider& connection_;
  FriendsListModel& friends_;
  const IConsumableItemModelPool& items_;
  IGenericFeedbackFactory& feedback_;
  IEventBus& bus_;
};

}  // namespace lw

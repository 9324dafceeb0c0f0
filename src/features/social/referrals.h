#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backend/connections/backend_connection.h"
#include "engine/container/inject.h"
#include "engine/reactive/property.h"
#include "engine/reactive/subject.h"
#include "framework/lifetime/base_classes.h"
#include "utility/promises/promise.h"

// Referrals: the friends who joined through the player's invitations, counted by the server, the reward tiers of the
// table "RewardTiers" that they unlock, and the other way round, the referrer that a new game brings along from the
// link that installed it, which is told to the server once.
namespace lw {

class IConsumable;
class IConsumableItemModelPool;
class IGenericFeedbackFactory;
class IInitialServerState;
class ILoginService;
class IPlayWithFriendsBackend;
class ISavegameSaving;
class ITransactionHandlerService;
class ItemTransactionLines;
struct PlayWithFriendsSavegame;

// The count of referred friends that each server state brings.
class FriendReferralBackend final {
 public:
  LW_INJECT(FriendReferralBackend(const IInitialServerState& serverState, ILogger& logger))
      : serverState_(serverState), logger_(logger) {}

  // Each count that an answer gives; one that it leaves out, or that does not read, passes nothing.
  Observable<int> ReferredFriends() const;
  // A debug switch: while blocked, no count passes.
  bool IsBlocked = false;

 private:
  const IInitialServerState& serverState_;
  ILogger& logger_;
};

struct FriendReferralTier {
  int TierId = 0;
  int RequiredInvites = 0;
  int ItemId = 0;
  int Amount = 0;
};

// The table "RewardTiers", in its order.
class FriendReferralRewardImporter final {
 public:
  LW_INJECT(FriendReferralRewardImporter());

  const std::vector<FriendReferralTier>& Tiers() const { return tiers_; }
  // The first row of that id; none is a content error.
  const FriendReferralTier& Tier(int tierId) const;

 private:
  std::vector<FriendReferralTier> tiers_;
};

// Which tiers are collectable and which collected, over the savegame's record (game level): the referred count is the
// last one known, and a collected tier stays collected.
class FriendReferralCollectionModel final {
 public:
  LW_INJECT(FriendReferralCollectionModel(PlayWithFriendsSavegame& record, const FriendReferralRewardImporter& tiers,
                                          const FriendReferralBackend& backend, IDisposer& disposer));

  ReadOnlyProperty<int> ReferredFriends() const { return referred_; }
  bool HasCollected(int tierId) const;
  bool CanCollect(int tierId) const;
  // How many tiers wait to be collected.
  ReadOnlyProperty<int> CollectableRewards() const { return collectable_; }
  // Any change of a tier's state.
  Observable<Unit> Changed() const { return changed_; }

  // Records the tier as collected; false when it was already, or is not collectable.
  bool MarkCollected(int tierId);

 private:
  void Update();

  PlayWithFriendsSavegame& record_;
  const FriendReferralRewardImporter& tiers_;
  ReactiveProperty<int> referred_;
  ReactiveProperty<int> collectable_{0};
  Subject<Unit> changed_;
};

// Pays a tier: its items, once, shown in a "Reward" popup, and told to the analytics after the save that holds them.
class FriendReferralRewardsModel final {
 public:
  LW_INJECT(FriendReferralRewardsModel(FriendReferralCollectionModel& collection,
                                       const FriendReferralRewardImporter& tiers, IConsumableItemModelPool& items,
                                       IGenericFeedbackFactory& feedback, ISavegameSaving& saving,
                                       ITransactionHandlerService& reports, ItemTransactionLines& lines));

  // False when the tier is collected already, not yet collectable, or names no item.
  bool CollectReward(int tierId);

 private:
  FriendReferralCollectionModel& collection_;
  const FriendReferralRewardImporter& tiers_;
  IConsumableItemModelPool& items_;
  IGenericFeedbackFactory& feedback_;
  ISavegameSaving& saving_;
  ITransactionHandlerService& reports_;
  ItemTransactionLines& lines_;
  std::vector<const IConsumable*> unreported_;
};

struct EmptyResponseDto {
  LW_FIELDS()
};

struct ReferrerDto {
  std::string Referrer;
  LW_FIELDS(Referrer)
};

// Server function "setReferrer" {Referrer}, answered by nothing.
class IReferrerConnection {
 public:
  virtual ~IReferrerConnection() = default;
  virtual Promise<EmptyResponseDto> SetReferrer(IDisposer& owner, const std::string& id) = 0;
};

class ReferrerConnection final : public AbstractBackendConnection, public Implements<IReferrerConnection> {
 public:
  LW_INJECT(ReferrerConnection(IBackendClient& client, IAnalyticsBus& analytics, ILogger& logger))
      : AbstractBackendConnection(client, analytics, logger) {}

  Promise<EmptyResponseDto> SetReferrer(IDisposer& owner, const std::string& id) override;
};

class IReferrerBackend {
 public:
  virtual ~IReferrerBackend() = default;
  virtual Promise<> SetReferrerId(IDisposer& owner, const std::string& id) = 0;
};

class ReferrerBackend final : public Implements<IReferrerBackend> {
 public:
  LW_INJECT(ReferrerBackend(IReferrerConnection& connection, ILoginService& login))
      : connection_(connection), login_(login) {}

  Promise<> SetReferrerId(IDisposer& owner, const std::string& id) override;

 private:
  IReferrerConnection& connection_;
  ILoginService& login_;
};

// The custom data that came with the link that installed the game.
struct ReferralData {
  std::vector<std::pair<std::string, std::string>> CustomData;
  bool IsFirstInstall = false;

  // The value of a key, none without it.
  std::optional<std::string> Find(const std::string& key) const;
};

// Where the referral data of an install comes from: the invite-link service of the platform.
class IReferralDataSource {
 public:
  virtual ~IReferralDataSource() = default;
  // Answers on a later frame, with nothing when the game was not installed through a link.
  virtual Promise<std::optional<ReferralData>> TryToGetReferralData(IDisposer& owner) = 0;
};

// The referrer of this install until the server has heard of it, in the device's preferences ("ReferrerId", the
// empty text standing for none, and "CachedReferrerBefore").
class ReferredIdCache final {
 public:
  // Outer: whether anything is cached; inner: the referrer, none when the data named none.
  std::optional<std::optional<std::string>> CachedReferrer() const;
  bool HasNeverCachedReferrerBefore() const;
  void StoreReferrer(const std::optional<std::string>& referrerId);
  void Clear();
};

// Takes the referrer from the data of a first install, while nothing is cached yet, and reports it at each login
// until a report succeeds; the friend that the link names ("PlayFabId") is added once the same way (project level).
class AddReferrerService final : public Implements<IInitializable> {
 public:
  LW_INJECT(AddReferrerService(IReferralDataSource& source, IReferrerBackend& backend, IPlayWithFriendsBackend& friends,
                               ILoginService& login, ILogger& logger, IDisposer& disposer))
      : source_(source), backend_(backend), friends_(friends), login_(login), logger_(logger), disposer_(disposer) {}

  void Initialize() override;
  void CacheNextReferralData();
  // Only the data of a first install names a referrer.
  static std::optional<std::string> ExtractReferrer(const std::optional<ReferralData>& data);
  void SetReferrer();
  void AddFriendFromLink();
  // The debug console's referrer, told to the server as an install's would be.
  void CheatSetReferrer(const std::string& referrerId);

 private:
  ReferredIdCache cache_;
  IReferralDataSource& source_;
  IReferrerBackend& backend_;
  IPlayWithFriendsBackend& friends_;
  ILoginService& login_;
  ILogger& logger_;
  IDisposer& disposer_;
  bool reporting_ = false;
  bool addingFriend_ = false;
};

}  // namespace lw

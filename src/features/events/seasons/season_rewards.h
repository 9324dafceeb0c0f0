#pragma once

#include <vector>

#include "engine/container/inject.h"
#include "features/events/seasons/season_interfaces.h"
#include "framework/lifetime/disposer.h"

namespace lw {

class IConsumable;
class IConsumableItemModelPool;
class IEventBus;
class IGenericFeedbackFactory;
class IPurchaseInteractionTrackingService;
class ISavegameSaving;
class ITransactionHandlerService;
class ItemTransactionLines;
struct GeneralTutorialPersistence;
class IStatisticsPersistence;

// Grants the rows of the season rewards, and tells of them: a claimed row's popup (or its fly to the counter, without
// the pass) and the tutorial's note, the notice of an automatic collection, and, after the save that holds the grants,
// one analytics report per track (game level). While saving is refused (during the game scene's build) the reports
// wait for the next save that succeeds.
class EventSeasonRewardGrants {
 public:
  LW_INJECT(EventSeasonRewardGrants(IConsumableItemModelPool& items, const IEventSeasonRewardsImporter& rewards,
                                    IGenericFeedbackFactory& feedback, GeneralTutorialPersistence& tutorials,
                                    ISavegameSaving& saving, ITransactionHandlerService& reports,
                                    ItemTransactionLines& lines, IEventBus& bus, IDisposer& disposer));

  // Grants one row and records it; false for a row already collected, or one of an unknown item. A manual claim shows
  // it, as the pass's popup while `premiumActive`.
  bool Claim(IEventSeasonPersistence& season, const EventSeasonReward& reward, EventSeasonRewardClaimType type,
             bool premiumActive);
  // Closes a claim or a collection of that level: its grants are reported once they are saved.
  void Report(const IEventSeasonPersistence& season, int level);
  void TellAutoCollected(const std::vector<EventSeasonReward>& collected);

 private:
  struct Granted {
    IConsumable* Consumable = nullptr;
    int Amount = 0;
    bool Premium = false;
  };
  // Grants of one claim or collection that the analytics have not heard of yet.
  struct Closed {
    int SeasonId = 0;
    int Level = 0;
    std::vector<Granted> Grants;
  };

  void Show(const Granted& granted, const EventSeasonReward& reward, bool premiumActive);
  void SendReports();

  IConsumableItemModelPool& items_;
  const IEventSeasonRewardsImporter& rewards_;
  IGenericFeedbackFactory& feedback_;
  GeneralTutorialPersistence& tutorials_;
  ISavegameSaving& saving_;
  ITransactionHandlerService& reports_;
  ItemTransactionLines& lines_;
  IEventBus& bus_;
  std::vector<Granted> pending_;
  std::vector<Closed> unsaved_;
};

// The two reward tracks of the latest season, their claims, and the collection of what a season left unclaimed once
// it is over: at once when it stops being the latest while the game runs, else at the next game-scene build (game
// level). Every row is granted once: a claim grants only rows not yet collected, recording each as it is granted
// (EventSeasonRewardGrants).
class EventSeasonRewardsModel final : public Implements<IEventSeasonRewardsModel> {
 public:
  LW_INJECT(EventSeasonRewardsModel(IEventSeasonModel& seasons, IEventSeasonPersistencePool& pool,
                                    IEventSeasonSystemStatePersistence& systemState,
                                    const IEventSeasonRewardsImporter& rewards, const IEventSeasonLevelImporter& levels,
                                    EventSeasonRewardGrants& grants, ISeasonPassOfferDoor& passOffer,
                                    IPurchaseInteractionTrackingService& funnel, IDisposer& disposer));

  ReadOnlyProperty<bool> IsPremiumActive() const override { return isPremiumActive_; }
  const std::vector<EventSeasonReward>& GetRewards(int seasonId, bool isPremium) const override {
    return rewards_.GetRewardsForSeason(seasonId, isPremium);
  }
  int GetLevel(const IEventSeasonPersistence& season) const override;
  std::vector<EventSeasonReward> GetAvailableRewards(const IEventSeasonPersistence& season, int level,
                                                     bool isPremium) const override;
  std::vector<EventSeasonReward> GetAllAvailableRewards(const IEventSeasonPersistence& season) const override;
  std::vector<EventSeasonReward> GetAllAvailablePremiumRewards(const IEventSeasonPersistence& season) const override;

  void ClaimRewards(int level, bool isPremium) override;
  void OpenSeasonPassOfferPanel() override;

 private:
  void SetupEventSeason(IEventSeasonPersistence* season);
  void CheckForUncollectedEventSeasons();
  std::vector<EventSeasonReward> CollectAllRemainingRewards(IEventSeasonPersistence& season);

  IEventSeasonModel& seasons_;
  IEventSeasonPersistencePool& pool_;
  IEventSeasonSystemStatePersistence& systemState_;
  const IEventSeasonRewardsImporter& rewards_;
  const IEventSeasonLevelImporter& levels_;
  EventSeasonRewardGrants& grants_;
  ISeasonPassOfferDoor& passOffer_;
  IPurchaseInteractionTrackingService& funnel_;
  ICustomLifecycle& seasonLifecycle_;
  ReactiveProperty<bool> isPremiumActive_{false};
};

// Notes in the statistics which season's pass was bought last.
class EventSeasonPassBoughtModel {
 public:
  LW_INJECT(EventSeasonPassBoughtModel(IEventSeasonModel& seasons, IStatisticsPersistence& statistics, IEventBus& bus,
                                       IDisposer& disposer));
};

}  // namespace lw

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
struct StatisticsSavegame;

// What the rewards model grants with, and whom it tells.
struct EventSeasonRewardServices {
  LW_INJECT(EventSeasonRewardServices(IConsumableItemModelPool& items, ITransactionHandlerService& reports,
                                      ItemTransactionLines& lines, ISavegameSaving& saving,
                                      IGenericFeedbackFactory& feedback, GeneralTutorialPersistence& tutorials,
                                      IPurchaseInteractionTrackingService& funnel, ISeasonPassOfferDoor& passOffer,
                                      IEventBus& bus))
      : Items(items),
        Reports(reports),
        Lines(lines),
        Saving(saving),
        Feedback(feedback),
        Tutorials(tutorials),
        Funnel(funnel),
        PassOffer(passOffer),
        Bus(bus) {}

  IConsumableItemModelPool& Items;
  ITransactionHandlerService& Reports;
  ItemTransactionLines& Lines;
  ISavegameSaving& Saving;
  IGenericFeedbackFactory& Feedback;
  GeneralTutorialPersistence& Tutorials;
  IPurchaseInteractionTrackingService& Funnel;
  ISeasonPassOfferDoor& PassOffer;
  IEventBus& Bus;
};

// The two reward tracks of the latest season, their claims, and the collection of what a season left unclaimed once
// it is over: at once when it stops being the latest while the game runs, else at the next game-scene build (game
// level). Every row is granted once: a claim grants only rows not yet collected, recording each as it is granted.
class EventSeasonRewardsModel final : public Implements<IEventSeasonRewardsModel> {
 public:
  LW_INJECT(EventSeasonRewardsModel(IEventSeasonModel& seasons, IEventSeasonPersistencePool& pool,
                                    IEventSeasonSystemStatePersistence& systemState,
                                    const IEventSeasonRewardsImporter& rewards, const IEventSeasonLevelImporter& levels,
                                    const EventSeasonRewardServices& services, IDisposer& disposer));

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
  struct Granted {
    IConsumable* Consumable = nullptr;
    int Amount = 0;
    bool Premium = false;
  };
  // Grants of one claim or collection that the analytics have not heard of yet.
  struct Report {
    int SeasonId = 0;
    int Level = 0;
    std::vector<Granted> Grants;
  };

  void SetupEventSeason(IEventSeasonPersistence* season);
  void CheckForUncollectedEventSeasons();
  std::vector<EventSeasonReward> CollectAllRemainingRewards(IEventSeasonPersistence& season);
  void TryPublishAutoCollectEvent(const std::vector<EventSeasonReward>& collected);
  // Grants one row and records it; false for a row already collected.
  bool ClaimReward(IEventSeasonPersistence& season, const EventSeasonReward& reward, EventSeasonRewardClaimType type);
  void ShowClaimed(const Granted& granted, const EventSeasonReward& reward);
  // After the save that holds the grants: one report per track. While saving is refused (during the game scene's
  // build) the reports wait for the next save that succeeds.
  void SendCollectedRewardTransaction(const IEventSeasonPersistence& season, int level);
  void SendReports();

  IEventSeasonModel& seasons_;
  IEventSeasonPersistencePool& pool_;
  IEventSeasonSystemStatePersistence& systemState_;
  const IEventSeasonRewardsImporter& rewards_;
  const IEventSeasonLevelImporter& levels_;
  EventSeasonRewardServices services_;
  ICustomLifecycle& seasonLifecycle_;
  ReactiveProperty<bool> isPremiumActive_{false};
  std::vector<Granted> pending_;
  std::vector<Report> unsaved_;
};

// Notes in the statistics which season's pass was bought last.
class EventSeasonPassBoughtModel {
 public:
  LW_INJECT(EventSeasonPassBoughtModel(IEventSeasonModel& seasons, StatisticsSavegame& statistics, IEventBus& bus,
                                       IDisposer& disposer));
};

}  // namespace lw

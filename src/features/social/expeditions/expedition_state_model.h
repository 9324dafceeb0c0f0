#pragma once

#include <cstdint>
#include <memory>

#include "engine/clock/date_time.h"
#include "engine/container/inject.h"
#include "engine/reactive/collection.h"
#include "features/social/expeditions/expedition_models.h"
#include "savegame/model/serializable_timestamp.h"

namespace lw {

class ExpeditionCollecting;
class ExpeditionParser;
class ExpeditionSystemStatePersistence;
class ICustomLifecycle;
class IExpeditionBackend;
class IExpeditionCapModel;
class ITutorialModel;
class ITransactionHandlerService;
class SyncedCountdownTimer;
class IDispatcher;
struct GeneralTutorialPersistence;

// The expeditions while a game scene is loaded: the active expedition, the tickets, the friends' expeditions to join
// and the reroll countdown, merged from every server answer into the same models, so that the views stay bound, and
// written to the savegame as they change.
//
// A collect goes through ExpeditionCollecting, which pays the rewards with the server's answer. A stored expedition
// marked collected without a collect under way was paid by an earlier version before the server confirmed it: every
// start-up and every answer that still names it sends the collect again instead of paying twice.
class ExpeditionSystemStateModel final {
 public:
  static constexpr int KMaximumAttendingPlayers = ExpeditionMaximumAttendingPlayers;

  LW_INJECT(ExpeditionSystemStateModel(ExpeditionSystemStatePersistence& persistence, const ExpeditionParser& parser,
                                       IExpeditionBackend& backend, IExpeditionCapModel& cap,
                                       ExpeditionCollecting& collecting, LastMineQuit lastQuit,
                                       ITutorialModel& tutorial, GeneralTutorialPersistence& tutorialPersistence,
                                       ITransactionHandlerService& transactions, IDispatcher& dispatcher,
                                       IDisposer& disposer, ILogger& logger));
  ~ExpeditionSystemStateModel();

  ReactiveProperty<bool> HasPressedHudButton() const;
  ReadOnlyProperty<ExpeditionPtr> ActiveExpedition() const { return active_; }
  ReadOnlyCollection<ExpeditionPtr> ExpeditionsToJoin() const { return toJoin_; }
  ReadOnlyCollection<ExpeditionTicketPtr> ExpeditionTickets() const { return tickets_; }
  ReadOnlyProperty<std::int64_t> SecondsRemainingToReroll() const;
  Observable<bool> ShouldShowExpeditionNotification() const;
  ReadOnlyProperty<bool> OnlineMode() const;
  ReadOnlyProperty<bool> UpdatingExpeditionState() const;
  bool RewardsCollected() const;

  // Each is sent when subscribed. A start whose answer holds no expedition fails.
  Observable<Unit> StartExpedition(const IExpeditionTicketModel& ticket);
  Observable<Unit> JoinExpedition(const ExpeditionModel& expedition);
  // Collects the ended expedition; its rewards come with the server's answer.
  Observable<Unit> CollectRewards();
  Observable<Unit> RerollExpeditions();
  void VisitedExpedition();

 private:
  void TakeTimeAway(DateTime lastQuit);
  void Restore();
  void FollowBackend();
  void FollowIntoRecord();
  void ResendCollect();
  void UpdateActiveExpedition(const std::shared_ptr<ExpeditionDto>& dto);
  void MergeTickets(const std::vector<ExpeditionTicketDto>& dtos);
  void MergeExpeditionsToJoin(const std::vector<ExpeditionDto>& dtos);
  void RestartRerollCountdown(std::int64_t seconds);
  void WriteActiveRecord(const ExpeditionModel* model);

  ExpeditionSystemStatePersistence& persistence_;
  const ExpeditionParser& parser_;
  IExpeditionBackend& backend_;
  IExpeditionCapModel& cap_;
  ExpeditionCollecting& collecting_;
  ITutorialModel& tutorial_;
  GeneralTutorialPersistence& tutorialPersistence_;
  ITransactionHandlerService& transactions_;
  IDisposer& disposer_;
  ILogger& logger_;
  ICustomLifecycle& activeExpeditionLifecycle_;
  ReactiveProperty<ExpeditionPtr> active_;
  ReactiveCollection<ExpeditionPtr> toJoin_;
  ReactiveCollection<ExpeditionTicketPtr> tickets_;
  std::unique_ptr<SyncedCountdownTimer> rerollCountdown_;
};

}  // namespace lw

/*
 * Keeps the active expedition, the tickets and the joinable expeditions as long-lived models fed
 * from two sources: the savegame at construction, then the values that the backend publishes.
 * Answers pass through the parser and are merged into the models already held, and the active
 * expedition, the tickets and the reroll countdown flow on into the record. Player actions go out
 * through the backend or, for a collect, through ExpeditionCollecting; starts and rerolls also
 * report their tickets as transactions. The steps of construction depend on their order, because
 * they both read and write the same record.
 */
#include "features/social/expeditions/expedition_state_model.h"

#include <algorithm>

#include "analytics/transactions.h"
#include "engine/clock/clock.h"
#include "features/social/expeditions/expedition_backend.h"
#include "features/social/expeditions/expedition_cap_model.h"
#include "features/social/expeditions/expedition_collecting.h"
#include "features/social/expeditions/expedition_parser.h"
#include "features/social/expeditions/expedition_persistence.h"
#include "framework/events/dispatcher.h"
#include "framework/lifetime/disposer.h"
#include "savegame/model/social_records.h"
#include "tutorial_flags/tutorial_flags.h"
#include "tutorial_flags/tutorial_persistence.h"
#include "utility/reactive/collection_extensions.h"
#include "utility/timers/synced_timers.h"

namespace lw {
namespace {

TransactionData TicketLine(const std::string& id, ExpeditionRarity rarity, std::int64_t seconds) {
  return {.Amount = 1,
          .Type = EnumName(AnalyticsContextTypes::ExpeditionTicket),
          .Context = AnalyticsContextGenerator::Expedition(id, static_cast<int>(rarity), seconds)};
}

TransactionLines TicketLines(const std::vector<ExpeditionTicketDto>& tickets) {
  TransactionLines lines;
  // The lines come from the answer as received, not from tickets_, so they do not depend on
  // whether the merge has run yet.
  for (const ExpeditionTicketDto& ticket : tickets) {
    lines.push_back(TicketLine(ticket.TicketID, static_cast<ExpeditionRarity>(ticket.Rarity), ticket.Duration));
  }
  return lines;
}

// Joinable expeditions: those with room first, then the rarer, the sooner ending and the emptier.
bool JoinsBefore(const ExpeditionPtr& a, const ExpeditionPtr& b) {
  const auto key = [](const ExpeditionPtr& e) {
    // Tuples compare from left to right and false sorts before true, so a full expedition goes
    // behind all that have room. Negating the rarity puts the higher value first: with room in
    // both, rarity 2 with 900 seconds left (-2) precedes rarity 1 with 60 seconds left (-1).
    return std::tuple(e->Attendance().Value() >= ExpeditionSystemStateModel::KMaximumAttendingPlayers,
                      -static_cast<int>(e->Rarity().Value()), e->SecondsRemaining().Value(), e->Attendance().Value());
  };
  return key(a) < key(b);
}

}  // namespace

ExpeditionSystemStateModel::ExpeditionSystemStateModel(ExpeditionSystemStatePersistence& persistence,
                                                       const ExpeditionParser& parser, IExpeditionBackend& backend,
                                                       IExpeditionCapModel& cap, ExpeditionCollecting& collecting,
                                                       LastMineQuit lastQuit, ITutorialModel& tutorial,
                                                       GeneralTutorialPersistence& tutorialPersistence,
                                                       ITransactionHandlerService& transactions,
                                                       IDispatcher& dispatcher, IDisposer& disposer, ILogger& logger)
    : persistence_(persistence),
      parser_(parser),
      backend_(backend),
      cap_(cap),
      collecting_(collecting),
      tutorial_(tutorial),
      tutorialPersistence_(tutorialPersistence),
      transactions_(transactions),
      disposer_(disposer),
      logger_(logger),
      activeExpeditionLifecycle_(CustomLifecycle::Create(disposer)),
      rerollCountdown_(std::make_unique<SyncedCountdownTimer>(disposer, dispatcher.OnApplicationPauseLeave())) {
  for (const auto& stored : persistence.ExpeditionTickets()) {
    if (ExpeditionTicketPtr ticket = parser.DeserializeExpeditionTicket(*stored)) tickets_.Add(ticket);
  }
  // Must precede Restore, which builds the model from the stored seconds and would otherwise miss
  // the time spent away.
  TakeTimeAway(lastQuit.Time());
  Restore();
  FollowBackend();
  if (persistence_.RewardsCollected()) ResendCollect();
  // Must follow Restore: writing a still empty active_ into the record could wipe the stored
  // expedition before it was read.
  FollowIntoRecord();
}

// Defined here because the header only declares SyncedCountdownTimer, and the unique_ptr needs the
// complete type to delete it.
ExpeditionSystemStateModel::~ExpeditionSystemStateModel() = default;

void ExpeditionSystemStateModel::TakeTimeAway(DateTime lastQuit) {
  ExpeditionSystemStateSavegame& record = persistence_.Record();
  if (lastQuit == DateTime() || !record.HasActiveExpedition || !record.ActiveExpedition) return;
  // There is no floor: 600 stored seconds after 900 seconds away become -300. A default lastQuit
  // means that no quit time is known, and then nothing is taken off.
  record.ActiveExpedition->SecondsRemaining -= (Clock::UtcNow() - lastQuit).WholeSeconds();
}

void ExpeditionSystemStateModel::Restore() {
  const ExpeditionSystemStateSavegame& record = persistence_.Record();
  if (record.HasActiveExpedition && record.ActiveExpedition) {
    active_.Set(parser_.DeserializeExpedition(*record.ActiveExpedition));
  }
}

void ExpeditionSystemStateModel::FollowBackend() {
  // These callbacks hold this, so disposer_ must end the subscriptions before the model is gone.
  backend_.ExpeditionTickets().Subscribe(disposer_, [this](const auto& dtos) { MergeTickets(dtos); });
  backend_.ExpeditionsToJoin().Subscribe(disposer_, [this](const auto& dtos) { MergeExpeditionsToJoin(dtos); });
  backend_.ActiveExpedition().Subscribe(disposer_, [this](const auto& dto) { UpdateActiveExpedition(dto); });
  backend_.SecondsRemainingToReroll().Subscribe(disposer_, [this](std::int64_t s) { RestartRerollCountdown(s); });
}

void ExpeditionSystemStateModel::FollowIntoRecord() {
  active_.Subscribe(disposer_, [this](const ExpeditionPtr& model) {
    // Ends the subscriptions to the previous model first; its countdown would otherwise go on
    // writing its seconds into the new expedition's record.
    activeExpeditionLifecycle_.Reset();
    WriteActiveRecord(model.get());
    if (!model) return;
    model->InvitedFriendPlayFabIds().Subscribe(activeExpeditionLifecycle_, [this](const auto& ids) {
      // The record is looked up at each change, since WriteActiveRecord replaces the object and a
      // kept pointer would go stale.
      if (persistence_.Record().ActiveExpedition) persistence_.Record().ActiveExpedition->InvitedFriendPlayFabIds = ids;
    });
    model->SecondsRemaining().Subscribe(activeExpeditionLifecycle_, [this](std::int64_t seconds) {
      if (persistence_.Record().ActiveExpedition) persistence_.Record().ActiveExpedition->SecondsRemaining = seconds;
    });
  });
  // The stored seconds start the countdown before its value is written back; in the reverse order
  // the idle countdown could overwrite them.
  RestartRerollCountdown(persistence_.SecondsRemainingToReroll());
  rerollCountdown_->SecondsLeft().Subscribe(disposer_,
                                            [this](std::int64_t s) { persistence_.SetSecondsRemainingToReroll(s); });
}

void ExpeditionSystemStateModel::WriteActiveRecord(const ExpeditionModel* model) {
  // The mark is read from the old record before the assignment replaces it, so a rewrite keeps
  // what was collected.
  persistence_.Record().ActiveExpedition = parser_.SerializeExpedition(model, persistence_.RewardsCollected());
}

void ExpeditionSystemStateModel::ResendCollect() {
  // A collect under way settles by itself, with its own id.
  if (collecting_.IsPending()) return;
  // Pays nothing here, and a failure is only logged: the mark stays set, so the next start-up or
  // matching answer tries again.
  backend_.CollectExpeditionRewards(cap_.ExpeditionsStartedToday().Value())
      .Subscribe(
          disposer_, [](Unit) {},
          [this](const Failure& failure) {
            logger_.Warning("The collected expedition is not confirmed yet: {0}", failure.Message());
          });
}

void ExpeditionSystemStateModel::UpdateActiveExpedition(const std::shared_ptr<ExpeditionDto>& dto) {
  const ExpeditionSavegame* stored = persistence_.ActiveExpeditionSavegame();
  // The answer still names the ended expedition that is marked collected, for example the same
  // group with 0 seconds left. The model and the record stay untouched while the collect is sent
  // again; with 1 second or more left, the answer is an ordinary update.
  if (persistence_.HasActiveExpedition() && persistence_.RewardsCollected() && dto && stored &&
      dto->SharedGroupId == stored->SharedGroupID && dto->SecondsRemaining < 1) {
    ResendCollect();
    return;
  }
  persistence_.SetHasActiveExpedition(dto != nullptr);
  // Another expedition is a new one: whatever was collected of the old one says nothing of it.
  if (dto && stored && dto->SharedGroupId != stored->SharedGroupID) persistence_.SetRewardsCollected(false);
  // The record may be rewritten only from here on: stored points into it, and the rewrite carries
  // the collected mark over, so the mark had to be cleared first.
  const ExpeditionPtr model = parser_.ParseExpedition(dto.get());
  // With a model on both sides the held one takes the new values, even those of another
  // expedition, and active_ reports no change, so the record is written by hand. When an
  // expedition appears or goes away, active_.Set does it through the subscription in
  // FollowIntoRecord.
  if (model && active_.Value()) {
    active_.Value()->UpdateWithValuesFrom(*model);
    WriteActiveRecord(active_.Value().get());
  } else {
    active_.Set(model);
  }
}

void ExpeditionSystemStateModel::MergeTickets(const std::vector<ExpeditionTicketDto>& dtos) {
  std::vector<ExpeditionTicketPtr> models;
  // The stored list is rebuilt from each answer and holds just the tickets that the parser
  // accepted; an empty answer leaves it empty.
  auto& stored = persistence_.Record().ExpeditionTickets;
  stored.clear();
  for (const ExpeditionTicketDto& dto : dtos) {
    if (ExpeditionTicketPtr model = parser_.ParseExpeditionTicket(dto)) {
      stored.push_back(parser_.SerializeExpeditionTicket(*model));
      models.push_back(model);
    }
  }
  // Tickets are matched by id: if A and B are held and the answer lists B and C, B remains the
  // same object and takes the fresh values.
  UpdateWithNewValues(
      tickets_, models,
      [](const ExpeditionTicketPtr& a, const ExpeditionTicketPtr& b) {
        return a->TicketID().Value() == b->TicketID().Value();
      },
      [](const ExpeditionTicketPtr& old, const ExpeditionTicketPtr& fresh) { old->UpdateWithValuesFrom(*fresh); });
}

void ExpeditionSystemStateModel::MergeExpeditionsToJoin(const std::vector<ExpeditionDto>& dtos) {
  std::vector<ExpeditionPtr> models;
  for (const ExpeditionDto& dto : dtos) models.push_back(parser_.ParseExpedition(&dto));
  // Sorted before the merge, which receives the wanted order; expeditions with equal keys stay in
  // the order of the answer.
  std::ranges::stable_sort(models, JoinsBefore);
  UpdateStableWithNewValues(
      toJoin_, models,
      [](const ExpeditionPtr& a, const ExpeditionPtr& b) {
        return a->SharedGroupId().Value() == b->SharedGroupId().Value();
      },
      [](const ExpeditionPtr& old, const ExpeditionPtr& fresh) { old->UpdateWithValuesFrom(*fresh); });
}

void ExpeditionSystemStateModel::RestartRerollCountdown(std::int64_t seconds) {
  const DateTime now = Clock::UtcNow();
  // Both ends use the same reading of the clock, so 3600 gives exactly an hour. A negative value
  // counts as 0 and ends the countdown at its start.
  rerollCountdown_->Start(now, now + TimeSpan::FromSeconds(static_cast<double>(std::max<std::int64_t>(0, seconds))));
}

ReactiveProperty<bool> ExpeditionSystemStateModel::HasPressedHudButton() const {
  return persistence_.HasPressedHudButton();
}

ReadOnlyProperty<std::int64_t> ExpeditionSystemStateModel::SecondsRemainingToReroll() const {
  return rerollCountdown_->SecondsLeft();
}

Observable<bool> ExpeditionSystemStateModel::ShouldShowExpeditionNotification() const {
  return tutorialPersistence_.HasVisitedExpeditionAtLeastOnce.Negate();
}

ReadOnlyProperty<bool> ExpeditionSystemStateModel::OnlineMode() const {
  return backend_.OnlineMode();
}

ReadOnlyProperty<bool> ExpeditionSystemStateModel::UpdatingExpeditionState() const {
  return backend_.UpdatingState();
}

bool ExpeditionSystemStateModel::RewardsCollected() const {
  return active_.Value() != nullptr && persistence_.RewardsCollected();
}

Observable<Unit> ExpeditionSystemStateModel::StartExpedition(const IExpeditionTicketModel& ticket) {
  // The spent ticket is reported only once the answer holds an expedition, under the shared
  // group's id. An answer without one turns into a failure before anything is reported.
  return backend_.StartExpedition(ticket).SelectMany([this](const ExpeditionSystemStateDto& answer) {
    if (!answer.ActiveExpedition) {
      return Observable<Unit>::Throw(Error("The server started no expedition"));
    }
    const ExpeditionDto& started = *answer.ActiveExpedition;
    transactions_.OnTransactionBatch(
        TransactionSource::StartExpedition,
        {TicketLine(started.SharedGroupId, static_cast<ExpeditionRarity>(started.Rarity), started.TotalDuration)}, {},
        std::nullopt);
    return Observable<Unit>::Return(Unit{});
  });
}

Observable<Unit> ExpeditionSystemStateModel::JoinExpedition(const ExpeditionModel& expedition) {
  return backend_.JoinExpedition(expedition);
}

Observable<Unit> ExpeditionSystemStateModel::CollectRewards() {
  const ExpeditionPtr expedition = active_.Value();
  if (!expedition) {
    return Observable<Unit>::Throw(Error("Collecting rewards should only be called with an active expedition!"));
  }
  // Refuses a second collect of an expedition already marked, which ResendCollect handles without
  // paying.
  if (persistence_.RewardsCollected()) return Observable<Unit>::Throw(Error("The expedition is collected already"));
  return collecting_.Collect(*expedition).ToObservable();
}

Observable<Unit> ExpeditionSystemStateModel::RerollExpeditions() {
  if (tutorial_.ExpeditionTutorialIsActive().Value()) {
    return Observable<Unit>::Throw(Error("Reroll Expeditions should not be called during tutorial!"));
  }
  // The spent tickets are noted before the request, because its answer may already have changed
  // tickets_ by the time the batch is reported.
  TransactionLines spent;
  for (const ExpeditionTicketPtr& ticket : tickets_) {
    spent.push_back(
        TicketLine(ticket->TicketID().Value(), ticket->Rarity().Value(), ticket->Duration().Value().WholeSeconds()));
  }
  return backend_.RerollAllExpeditionTickets().Select([this, spent](const ExpeditionSystemStateDto& answer) {
    transactions_.OnTransactionBatch(TransactionSource::RerollExpeditions, spent, TicketLines(answer.ExpeditionTickets),
                                     std::nullopt);
    return Unit{};
  });
}

void ExpeditionSystemStateModel::VisitedExpedition() {
  // Also turns ShouldShowExpeditionNotification false, as that is the negation of this flag.
  tutorialPersistence_.HasVisitedExpeditionAtLeastOnce.Set(true);
}

}  // namespace lw

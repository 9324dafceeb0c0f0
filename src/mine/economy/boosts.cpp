/*
 * Keeps the boost records of each mine in step with the clock and publishes the factors and times
 * left that follow from them. The pool makes a manager for a mine when it is first asked for, and
 * drives them all once a second and when the application leaves its pause. Whatever changes a
 * record or a doubler ends in Synchronize, which advances the records, lays out a fresh timeline,
 * sets the properties from it and only then announces what expired. The records in the savegame
 * are the lasting state; the properties are derived from them and from the doublers.
 */
#include "mine/economy/boosts.h"

#include <algorithm>
#include <cmath>

#include "domain/mine_identifier.h"
#include "engine/clock/clock.h"
#include "engine/reactive/timers.h"
#include "framework/events/dispatcher.h"
#include "framework/events/event_bus.h"
#include "savegame/model/savegame.h"
#include "shop/shop_interfaces.h"

namespace lw {
namespace {

constexpr double DoublerFactor = 2;

// Without a type, value_or compares the group's type with itself, so every group counts. 0 can
// stand for "none yet" because UpdateTimesLeft stores no time below 1.
std::int64_t LeastOf(const OrderedMap<BoostGroup, std::int64_t>& timesLeft, std::optional<BuffType> type) {
  std::int64_t least = 0;
  for (const auto& [group, seconds] : timesLeft) {
    if (type.value_or(group.BuffType) == group.BuffType && (least == 0 || seconds < least)) least = seconds;
  }
  return least;
}

}  // namespace

std::shared_ptr<BuffSavegame> BoostFactory::CreateAdBuffSavegame(std::int64_t activeSeconds, double factor) {
  return std::make_shared<BuffSavegame>(BuffSavegame{{}, activeSeconds, factor, BuffType::Multiplicative});
}

std::shared_ptr<BuffSavegame> BoostFactory::CreateItemBuffSavegame(std::int64_t activeSeconds, double factor) {
  return std::make_shared<BuffSavegame>(BuffSavegame{{}, activeSeconds, factor, BuffType::Additive});
}

// The first Synchronize already reads the doublers, so the subscription skips their present
// values. It captures `this`, so the manager has to stay at its address for as long as `owner`
// keeps the subscription.
ProductionIncreaseBoostManager::ProductionIncreaseBoostManager(std::shared_ptr<MineSavegame> mine,
                                                               const IIapSavegamePersistence& doublers, IEventBus& bus,
                                                               IDisposer& owner)
    : mine_(std::move(mine)), doublers_(doublers), bus_(bus) {
  Synchronize();
  MergeAsUnit(doublers.IsDoubleCashOfferBought().SkipLatestValueOnSubscribe(),
              doublers.IsDoubleIdleOfferBought().SkipLatestValueOnSubscribe())
      .Subscribe(owner, [this] { Synchronize(); });
}

void ProductionIncreaseBoostManager::AddBoost(std::shared_ptr<BuffSavegame> boost) {
  RecordList<BuffSavegame>& boosts = mine_->BuffCollection.Buffs;
  if (boost->State != BuffState::Passiv) throw ArgumentError("Can only add passive boosts");
  // This compares pointers, not contents: two separate records with the same factor and duration
  // may both be added.
  if (std::ranges::count(boosts, boost) > 0) throw ArgumentError("Can't add boost with same reference more than once");

  // First, so that the new boost does not queue behind one that has already ended.
  Synchronize();
  // The second Synchronize starts the boost if nothing of its group is ahead, and refreshes the
  // factors before the event goes out.
  boosts.push_back(boost);
  Synchronize();
  bus_.Publish(ProductionIncreaseBoostAddedEvent{{boost->Factor, boost->Type}});
}

std::vector<BoostGroup> ProductionIncreaseBoostManager::ActiveGroups() const {
  std::vector<BoostGroup> groups;
  for (const auto& [group, seconds] : timesLeft_.Value()) groups.push_back(group);
  return groups;
}

Observable<std::int64_t> ProductionIncreaseBoostManager::GetActiveTimerWithGroup(BoostGroup group) const {
  const auto timeLeft = [group](const TimesLeft& times) { return times.Contains(group) ? times.At(group) : 0; };
  return timesLeft_.Select(timeLeft).DistinctUntilChanged();
}

// Passing `to` as the present makes a waiting boost with nothing ahead start at the end of the
// span, where it adds nothing. Boosts that expired within the span still count, as AdvanceRecords
// keeps their records until the mine is paid. The doublers owned at the last Synchronize apply to
// the whole span.
double ProductionIncreaseBoostManager::BoostedIdleSeconds(DateTime from, DateTime to) const {
  return BoostTimeline(mine_->BuffCollection.Buffs, to)
      .BoostedSeconds(from, to, permanentFactor_.Value() + permanentIdleFactor_.Value());
}

void ProductionIncreaseBoostManager::Synchronize() {
  const DateTime now = Clock::UtcNow();
  const std::vector<BoostGroup> expired = AdvanceRecords(now);
  // A second timeline is needed, as AdvanceRecords has just changed states and start times and
  // built its own from the old ones.
  const BoostTimeline timeline(mine_->BuffCollection.Buffs, now);
  UpdateFactors(timeline.FactorsAt(now));
  UpdateTimesLeft(timeline, now);
  // Published last, so that a listener who reads the properties finds the values without the ended
  // boosts.
  for (const BoostGroup& group : expired) bus_.Publish(ProductionIncreaseBoostExpiredEvent{group});
}

// Expired boosts that are still unpaid change too, and so does the idle cash they yield. Boosts
// that already run keep their start, even if they now share a group with another running one.
void ProductionIncreaseBoostManager::ChangeGroup(BoostGroup from, BoostGroup to) {
  for (const auto& boost : mine_->BuffCollection.Buffs) {
    if (BoostGroup{boost->Factor, boost->Type} != from) continue;
    boost->Factor = to.Factor;
    boost->Type = to.BuffType;
  }
  Synchronize();
}

std::vector<BoostGroup> ProductionIncreaseBoostManager::AdvanceRecords(DateTime now) {
  RecordList<BuffSavegame>& boosts = mine_->BuffCollection.Buffs;
  const auto endOf = [](const BuffSavegame& boost) {
    return boost.StartTimestamp.Time.AddSeconds(static_cast<double>(boost.ActiveTime));
  };

  // An expired boost stays until the mine has been paid for its seconds, but a clock set back must not revive it.
  std::erase_if(boosts, [&](const std::shared_ptr<BuffSavegame>& boost) {
    return boost->State == BuffState::Expired &&
           (endOf(*boost) <= mine_->LastDollarCollectTimestamp.Time || endOf(*boost) > now);
  });
  // After the clock is set back, a start in the future would leave the boost idle until then. With
  // a start at 12:00 and the clock at 11:00, it now runs from 11:00 for its full time. Expired
  // boosts are not moved, because those ending after `now` were erased above.
  for (const auto& boost : boosts) boost->StartTimestamp.Time = std::min(boost->StartTimestamp.Time, now);

  std::vector<BoostGroup> expired;
  const BoostTimeline timeline(boosts, now);
  // One pass catches up on any absence, as the runs were laid out before the states change. If a
  // 60 s boost started 90 s ago with another 60 s one of its group waiting, the first expires and
  // the second becomes active with a start 30 s ago and 30 s left. A group is listed once for each
  // boost that ended.
  for (const BoostTimeline::Run& run : timeline.Runs()) {
    if (run.Start > now || run.Boost->State == BuffState::Expired) continue;
    run.Boost->StartTimestamp.Time = run.Start;
    run.Boost->State = run.End > now ? BuffState::Active : BuffState::Expired;
    if (run.End <= now) expired.push_back(run.Group);
  }
  return expired;
}

// Doublers join the sum instead of multiplying. With the cash doubler, an additive 3 and a
// multiplicative 2, deliveries get (3 + 2) * 2 = 10; the idle doubler makes that (3 + 2 + 2) * 2 =
// 14 for idle cash alone.
void ProductionIncreaseBoostManager::UpdateFactors(const BoostFactors& factors) {
  const double permanent = doublers_.IsDoubleCashOfferBought().Value() ? DoublerFactor : 0;
  const double permanentIdle = doublers_.IsDoubleIdleOfferBought().Value() ? DoublerFactor : 0;
  const double sum = factors.Sum + permanent;

  permanentFactor_.Set(permanent);
  permanentIdleFactor_.Set(permanentIdle);
  consumableTotal_.Set(factors.Sum);
  normalizedSum_.Set(sum <= 0 && factors.Product > 1 ? 1 : sum);
  increaseFactor_.Set(factors.Total(permanent));
  idleIncreaseFactor_.Set(factors.Total(permanent + permanentIdle));
  isActive_.Set(factors.Total(permanent) > 1);
}

void ProductionIncreaseBoostManager::UpdateTimesLeft(const BoostTimeline& timeline, DateTime now) {
  TimesLeft times;
  for (const BoostTimeline::Run& run : timeline.Runs()) {
    if (run.End <= now) continue;
    // A new group begins at 0, and max then keeps the latest end among its runs, waiting ones
    // included. Rounding up keeps a boost with 0.2 s left at 1, since 0 means none.
    std::int64_t& seconds = times[run.Group];
    seconds = std::max(seconds, Saturate<std::int64_t>(std::ceil((run.End - now).TotalSeconds())));
  }
  timesLeft_.Set(times);
  leastTimeLeft_.Set(LeastOf(times, std::nullopt));
  consumableTimeLeft_.Set(LeastOf(times, BuffType::Additive));
  adTimeLeft_.Set(LeastOf(times, BuffType::Multiplicative));
}

ProductionIncreaseBoostManagerPool::ProductionIncreaseBoostManagerPool(Savegame& savegame, MineSavegame& selectedMine,
                                                                       IMineIdentifierData& mines,
                                                                       IIapSavegamePersistence& doublers,
                                                                       IEventBus& bus, IDispatcher& dispatcher,
                                                                       IDisposer& disposer)
    : savegame_(savegame),
      selectedMineId_(selectedMine.MineNumber),
      mines_(mines),
      doublers_(doublers),
      bus_(bus),
      disposer_(disposer) {
  // The interval is unscaled, so game speed does not affect it. Leaving a pause synchronizes at
  // once instead of up to a second later.
  MergeAsUnit(Interval(1, TimeBase::Unscaled), dispatcher.OnApplicationPauseLeave()).Subscribe(disposer, [this] {
    for (ProductionIncreaseBoostManager* manager : GetAllBoostManagers()) manager->Synchronize();
  });
  bus.OnEvent<ProductionIncreaseBoostChangingEvent>().Subscribe(
      disposer, [this](const ProductionIncreaseBoostChangingEvent& change) {
        for (ProductionIncreaseBoostManager* manager : GetAllBoostManagers())
          manager->ChangeGroup(change.OldValue, change.NewValue);
      });
}

ProductionIncreaseBoostManager& ProductionIncreaseBoostManagerPool::GetBoostManager(int mineId) {
  if (const auto* known = managers_.Find(mineId)) return **known;
  auto mine = FindRecord(savegame_.Mines, &MineSavegame::MineNumber, mineId);
  if (!mine) throw KeyNotFoundError("The player has no mine " + std::to_string(mineId));
  // The map holds pointers, so a manager keeps its address when others are added, which the
  // returned references and the managers' own subscriptions rely on.
  return *managers_.Set(mineId,
                        std::make_unique<ProductionIncreaseBoostManager>(std::move(mine), doublers_, bus_, disposer_));
}

std::vector<ProductionIncreaseBoostManager*> ProductionIncreaseBoostManagerPool::GetAllBoostManagers() {
  std::vector<ProductionIncreaseBoostManager*> managers;
  // GetBoostManager creates what is missing, so a mine added to the savegame gets its manager at
  // the next tick.
  for (const auto& mine : savegame_.Mines) managers.push_back(&GetBoostManager(mine->MineNumber));
  return managers;
}

std::vector<ProductionIncreaseBoostManager*> ProductionIncreaseBoostManagerPool::GetBoostManagersForContinent(
    ContinentType continent) {
  std::vector<ProductionIncreaseBoostManager*> managers;
  for (const auto& mine : savegame_.Mines) {
    // A mine without identity data belongs to no continent here and is left out.
    const MineIdentity* identity = mines_.Find(mine->MineNumber);
    if (identity && identity->Continent == continent) managers.push_back(&GetBoostManager(mine->MineNumber));
  }
  return managers;
}

}  // namespace lw

/*
 * Works out what mines earn while nobody plays them, and pays it. Throughput is derived from a
 * mine's record, then turned into rates that are kept both in the record and in observable
 * properties. The open mine stores the earnings of an absence and either collects them at once or
 * offers them in a panel, while a closed mine lets them pile up in its record. Both depend on the
 * timestamp in the record, which tells until when time has been paid and has to move whenever
 * earnings are added.
 */
#include "mine/economy/idle_cash.h"

#include <algorithm>

#include "currency/super_cash.h"
#include "domain/mine_identifier.h"
#include "engine/clock/clock.h"
#include "engine/reactive/timers.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "mine/bonus/bonus_tree.h"
#include "mine/economy/boosts.h"
#include "mine/economy/economy_data.h"
#include "mine/economy/economy_events.h"
#include "mine/economy/economy_interfaces.h"
#include "mine/economy/economy_ledger.h"
#include "mine/economy/economy_services.h"
#include "mine/economy/offline_timer.h"
#include "utility/timers/time_utility.h"

namespace lw {
namespace {

// A shorter absence is paid without a panel, and so is one that earned less than the mine's cheapest upgrade: the
// welcome is for coming back to something worth spending.
constexpr std::int64_t LeastSecondsForPanel = 5 * 60;

}  // namespace

// Computes two sets of rates from one record: Possible counts every area, Automated only those
// with a manager. Without superManagers no place counts as managed by one, and the passive factor
// is 1.
IdleThroughput IdleThroughput::Of(const MineSavegame& mine, const MineData& data, const IBonusTree& bonuses,
                                  const ISuperManagerPlaces* superManagers) {
  using enum BonusNodeType;
  // Capacity and loading factors are asked for this mine, the root's without a mine.
  const auto factors = [&](BonusNodeType capacity, BonusNodeType loading) {
    return AreaFactors{bonuses.CompleteFactor(capacity, mine.MineNumber),
                       bonuses.CompleteFactor(loading, mine.MineNumber), bonuses.CompleteFactor(Root)};
  };
  const ManagerPoolSavegame& managers = mine.ManagerPool;
  const AreaFactors shaftFactors = factors(CorridorCapacity, CorridorGainPerSecond);
  const auto shaftCount = static_cast<int>(mine.Tier.Corridors.size());

  // The elevator's and the warehouse's super managers are stored at the tier 1.
  const auto superManagerAt = [&](ManagerArea area, int tier) {
    return superManagers && superManagers->IsAnyManagerAssignedToArea(area, tier, mine.MineNumber);
  };
  const auto passiveFactor = [&](ManagerArea area, int tier) {
    return superManagers ? superManagers->SuperManagerPassiveEffectFactor(mine.MineNumber, area, tier) : 1.0;
  };

  IdleThroughput result;
  for (const auto& shaft : mine.Tier.Corridors) {
    const double perSecond = CorridorThroughput(data, shaft->Level, shaft->Tier, shaftFactors) *
                             passiveFactor(ManagerArea::Corridor, shaft->Tier);
    // With shafts of 10 and 6 per second, of which only the first has a manager, Possible gets 16
    // and Automated 10.
    result.Possible.Corridors += perSecond;
    // A manager at this very tier or a super manager there is enough; one at another shaft does
    // not count.
    if (FindRecord(managers.Corridor.Assignments, &ManagerAssignmentSavegame::Tier, shaft->Tier) ||
        superManagerAt(ManagerArea::Corridor, shaft->Tier))
      result.Automated.Corridors += perSecond;
  }
  result.Possible.Elevator =
      ElevatorThroughput(data, mine.Elevator.Level, shaftCount, factors(ElevatorCapacity, ElevatorLoadingSpeed)) *
      passiveFactor(ManagerArea::Elevator, 1);
  result.Possible.Ground =
      GroundThroughput(data, mine.Ground.Level, factors(WarehouseCapacity, WarehouseLoadingSpeed)) *
      passiveFactor(ManagerArea::Ground, 1);
  // The elevator and the warehouse exist once, so a single assignment automates the whole area.
  // The passive factor is already contained in the value that is copied.
  if (!managers.Elevator.Assignments.empty() || superManagerAt(ManagerArea::Elevator, 1))
    result.Automated.Elevator = result.Possible.Elevator;
  if (!managers.Ground.Assignments.empty() || superManagerAt(ManagerArea::Ground, 1))
    result.Automated.Ground = result.Possible.Ground;
  return result;
}

IdleCashAdRewardModel::IdleCashAdRewardModel(IIdleData& data) : factor_(data.IdleRewardAdsFactor()) {}

// The initializers read mine_ and not the parameter, which has been moved from, so mine_ has to be
// declared ahead of the members that use it.
AbstractIdleCashModel::AbstractIdleCashModel(std::shared_ptr<MineSavegame> mine, EconomyServices& services,
                                             IIdleData& idleData, IIdleCashAdRewardModel& adReward,
                                             IProductionIncreaseBoostManagerPool& boosts,
                                             ISuperManagerPlaces* superManagers, IDisposer& disposer)
    : mine_(std::move(mine)),
      services_(services),
      idleData_(idleData),
      cash_(services.Cash.GetCash(services.Mines.GetCashType(mine_->MineNumber))),
      adReward_(adReward),
      boosts_(boosts.GetBoostManager(mine_->MineNumber)),
      superManagers_(superManagers) {
  // Runs before the combination below, so that the boosted rate starts from a real rate.
  Recalculate();
  boostedRate_ = CombineLatest(plainRate_, boosts_.CurrentIdleIncreaseFactor(), [](double rate, double factor) {
                   return rate * factor;
                 }).ToReadOnlyProperty(disposer);
  services.Bus.OnEvent<BonusTreeChangedUpdateIdleCashEvent, MineSwitchedEvent, SuperManagerPlacesChangedEvent>()
      .Subscribe(disposer, [this] { Recalculate(); });
}

CashType AbstractIdleCashModel::CashType() const {
  return services_.Mines.GetCashType(mine_->MineNumber);
}

IdleThroughput AbstractIdleCashModel::Throughput() const {
  return IdleThroughput::Of(*mine_, services_.Data[mine_->MineNumber], services_.Bonuses, superManagers_);
}

// Refreshes the record and the observable rates from the present levels, managers and bonuses. It
// pays nothing and leaves the timestamp alone, so it can be called as often as needed.
void AbstractIdleCashModel::Recalculate() {
  const IdleThroughput throughput = Throughput();
  // The bonus is added to 1: an idle factor of 0.1 with a bonus of 0.5 gives a share of 0.15, so a
  // throughput of 200 earns 30 per second.
  const double share =
      idleData_.IdleFactor() * (1 + services_.Bonuses.CompleteFactor(BonusNodeType::MineIdleCash, mine_->MineNumber));
  IdleSavegame& record = mine_->IdleSavegame;
  record.IdleDollarWithouBuffsPerSec = MoneyCap::Cap(throughput.Automated.Rate() * share);
  record.PossibleIdleDollarWithoutBuffsPerSec = MoneyCap::Cap(throughput.Possible.Rate() * share);

  // Published after the record is written, so that a subscriber who reads the record finds the new
  // figures.
  plainRate_.Set(record.IdleDollarWithouBuffsPerSec);
  possibleRate_.Set(record.PossibleIdleDollarWithoutBuffsPerSec);
  isAutomated_.Set(throughput.Automated.Rate() > 0);
}

// Applies the present plain rate to the whole span, with the boosts expressed as additional
// seconds: at 2 per second, 100 seconds that the boosts stretch to 150 earn 300. Recalculate first
// if the rate may be outdated.
double AbstractIdleCashModel::Earnings(std::int64_t seconds, DateTime end) const {
  return plainRate_.Value() * boosts_.BoostedIdleSeconds(end.AddSeconds(-static_cast<double>(seconds)), end);
}

IdleCashModel::IdleCashModel(std::shared_ptr<MineSavegame> mine, EconomyServices& services, IIdleData& idleData,
                             IIdleCashAdRewardModel& adReward, IProductionIncreaseBoostManagerPool& boosts,
                             ISuperManagerPlaces* superManagers, const ICheapestUpgradePrice* upgrades,
                             IDisposer& disposer)
    : Implements(std::move(mine), services, idleData, adReward, boosts, superManagers, disposer), upgrades_(upgrades) {
  hasIdleDoubler_ = BoostManager()
                        .PermanentIdleFactor()
                        .Select([](double factor) { return factor > 0; })
                        .ToReadOnlyProperty(disposer);
  IEventBus& bus = services.Bus;
  Every(
      disposer, 1,
      [this] {
        // Polling picks up new levels and managers in the record within a second, whatever event
        // they cause.
        Recalculate();
        // The open mine earns by working: seconds played are no idle time, even while a clock set back is behind.
        if (isStarted_) TimeUtility::MarkPaidUntilNow(mine_->LastDollarCollectTimestamp.Time, 1);
      },
      TimeBase::Unscaled);
  // Start puts the earnings since the last payment into the store and the first Offer then pays or
  // shows them, so the switch has to come before the scene's initialization. Both happen once per
  // scene.
  bus.OnEvent<MineSwitchedEvent>().First().Subscribe(disposer, [this] { Start(); });
  bus.OnEvent<GameSceneInitializedEvent>().First().Subscribe(disposer, [this] { Offer(true); });
  bus.OnEvent<OfflineTimerEvent>().Subscribe(disposer, [this](const OfflineTimerEvent& absence) { OnReturn(absence); });
  bus.OnEvent<ReloadGameSceneEvent>().Subscribe(disposer, [this] {
    // Clearing the flag also stops the timer from moving the timestamp and makes OnReturn ignore
    // later absences. A second reload event finds it cleared and does nothing.
    if (!std::exchange(isStarted_, false)) return;
    Collect();
    // The mine has really worked until now, so the next scene must not pay the time since the last save.
    TimeUtility::MarkPaidUntilNow(mine_->LastDollarCollectTimestamp.Time);
  });
}

std::int64_t IdleCashModel::OfflineSeconds() const {
  return mine_->IdleSavegame.OfflineSeconds;
}

double IdleCashModel::CalculateIdleCashWithoutBoosts() const {
  // The rate may have risen since the cash was stored, so the product is limited to the store: 6
  // per second for 100 seconds shows 500 if only 500 are there.
  return std::min(stored_.Value(), DollarPerSecondWithoutBoosts().Value() * static_cast<double>(OfflineSeconds()));
}

// Returns only what the permanent boosts add to the plain part. With 1000 stored, 400 plain and
// factors that sum to 2, it is 800 - 400 = 400, and CalculateTempBoostValue gets the remaining
// 200. The three parts thus add up to the store.
double IdleCashModel::CalculatePermIdleBoostValue() const {
  const double plain = CalculateIdleCashWithoutBoosts();
  // The two permanent factors are added, not multiplied; a sum below 1 counts as 1.
  const double doublers = BoostManager().PermanentFactor().Value() + BoostManager().PermanentIdleFactor().Value();
  return std::min(stored_.Value(), plain * std::max(1.0, doublers)) - plain;
}

double IdleCashModel::CalculateTempBoostValue() const {
  return std::max(0.0, stored_.Value() - CalculateIdleCashWithoutBoosts() - CalculatePermIdleBoostValue());
}

void IdleCashModel::Collect() {
  IdleSavegame& record = mine_->IdleSavegame;
  // Emptied before the cash is added, so a nested or repeated call finds nothing to pay twice.
  const double cash = std::exchange(record.IdleDollarStored, 0);
  record.OfflineSeconds = 0;
  if (cash > 0) {
    record.HighestIdleCash = std::max(record.HighestIdleCash, cash);
    cash_.Add(cash);
    services_.Ledger.Report(TransactionSource::CollectIdleCash, CashType(), {}, {.Cash = cash});
  }
  stored_.Set(0);
}

// A player for whom no ad was available gets the same bonus; only the reported source differs.
double IdleCashModel::CollectWithVideo(RewardedVideoResult result) {
  const bool wasShown = result != RewardedVideoResult::NoAdsRewarded;
  return Multiply(RewardVideoBonusFactor().Value(),
                  wasShown ? TransactionSource::WatchAd : TransactionSource::NoAdReward);
}

// The purchase is reported with the bonus that it buys.
double IdleCashModel::CollectWithSuperCash() {
  const double factor = idleData_.IdleSuperCashFactor();
  // Only the bonus is listed as received, since Collect reports the plain cash itself: an offer of
  // 100 at the factor 3 lists 200.
  const SpendReason reason{
      .Source = TransactionSource::CollectTripleIdleCash,
      .Received = services_.Ledger.Lines(TransactionSource::CollectTripleIdleCash, CashType(),
                                         {.Cash = multipliable_ * (factor - 1)}),
  };
  // The offer is tested first, so no super cash is spent when there is nothing to multiply. A
  // refused payment returns 0 and keeps the offer.
  if (multipliable_ <= 0 || !services_.SuperCash.SuperCash().TrySpend(idleData_.IdleSuperCashCost(), reason)) return 0;
  // Without a source Multiply reports nothing, because the spend above already carries the bonus.
  return Multiply(factor, std::nullopt);
}

// Not before the scene is complete, since only then are all bonuses in the tree.
void IdleCashModel::Start() {
  isStarted_ = true;
  // Read before Store, which moves the timestamp to now.
  const std::int64_t seconds = TimeUtility::SecondsUntilNow(mine_->LastDollarCollectTimestamp.Time);
  // What the mine gathered while it was closed moves from DollarStored into the open mine's store,
  // and is zeroed so that it cannot be paid again.
  Store(std::exchange(mine_->DollarStored, 0) + Earnings(seconds, Clock::UtcNow()), seconds);
}

void IdleCashModel::OnReturn(const OfflineTimerEvent& absence) {
  // Before Start the absence is left to Start, which pays everything since the timestamp.
  if (!isStarted_ || absence.SavegameWasLoaded) return;
  // Decided before Store adds the new earnings: an absence that began during a video opens the
  // panel only if cash was already waiting.
  const bool isPanelDue = !absence.VideoWasStarted || stored_.Value() > 0;
  // A clock that was set back can make the absence negative; it then counts as none.
  const std::int64_t seconds = std::max<std::int64_t>(0, absence.OfflineTimeInSeconds);
  Recalculate();
  Store(Earnings(seconds, Clock::UtcNow()), seconds);
  Offer(isPanelDue);
}

// Adds to what is waiting instead of replacing it: 200 from 600 seconds and 300 from 400 more
// become 500 from 1000. The timestamp moves in the same step, so the span cannot be paid again.
void IdleCashModel::Store(double cash, std::int64_t seconds) {
  IdleSavegame& record = mine_->IdleSavegame;
  record.IdleDollarStored = MoneyCap::Cap(std::max(0.0, record.IdleDollarStored + cash));
  record.OfflineSeconds = SaturatingAdd(record.OfflineSeconds, seconds);
  TimeUtility::MarkPaidUntilNow(mine_->LastDollarCollectTimestamp.Time);
  stored_.Set(record.IdleDollarStored);
}

bool IdleCashModel::IsWorthWelcoming() const {
  // An absence of 299 seconds is collected silently, one of 300 can open the panel.
  if (stored_.Value() <= 0 || OfflineSeconds() < LeastSecondsForPanel) return false;
  const std::optional<double> cheapest = upgrades_ ? upgrades_->CheapestUpgradePrice() : std::nullopt;
  // With no price to compare, because nobody supplies one or no upgrade is left, any stored cash
  // is enough.
  return !cheapest || stored_.Value() >= *cheapest;
}

void IdleCashModel::Offer(bool mayOpenPanel) {
  if (!mayOpenPanel || !IsWorthWelcoming()) return Collect();
  // Remembered apart from the store, since Collect empties that before the bonus is worked out.
  multipliable_ = stored_.Value();
  services_.Bus.Publish(OpenIdleCashPanelCommand{stored_.Value(), OfflineSeconds()});
}

// Pays the plain cash through Collect and then only the part above it. An offer of 100 at the
// factor 2 adds 100 twice and returns 200. The offer is used up, so a second call returns 0 and
// adds no bonus.
double IdleCashModel::Multiply(double factor, std::optional<TransactionSource> source) {
  Collect();
  const double offer = std::exchange(multipliable_, 0);
  if (offer <= 0) return 0;
  const double bonus = offer * (factor - 1);
  cash_.Add(bonus);
  if (source) {
    services_.Ledger.Report(*source, CashType(), {}, {.Cash = bonus},
                            AnalyticsContextGenerator::AdWatched(RewardedVideoType::IdleDollar));
  }
  return offer + bonus;
}

ClosedIdleCashModel::ClosedIdleCashModel(std::shared_ptr<MineSavegame> mine, EconomyServices& services,
                                         IIdleData& idleData, IIdleCashAdRewardModel& adReward,
                                         IProductionIncreaseBoostManagerPool& boosts,
                                         ISuperManagerPlaces* superManagers, IDisposer& disposer)
    : AbstractIdleCashModel(std::move(mine), services, idleData, adReward, boosts, superManagers, disposer) {
  // The counterpart of IdleCashModel::Start: cash left uncollected when the mine was open goes
  // back into DollarStored, and is zeroed at its source so that it exists once.
  SetStored(mine_->DollarStored + std::exchange(mine_->IdleSavegame.IdleDollarStored, 0));
  services.Bus.OnEvent<MineSwitchedEvent>()
      .SwitchMap([] {
        // Starts with 0, so the time before the switch is paid at once and not a second later;
        // afterwards each tick passes one played second. SwitchMap ends the former timer at
        // another switch, so two never run together.
        return Interval(1, TimeBase::Unscaled).Select([](std::int64_t) { return std::int64_t{1}; }).StartWith(0);
      })
      .Subscribe(disposer, [this](std::int64_t playedSeconds) { RestartIdleCashTimer(playedSeconds); });
  // Once it is the open mine, the next save stamps it as paid.
  services.Bus.OnEvent<OfflineTimerEvent, ReloadGameSceneEvent>().Subscribe(disposer,
                                                                            [this] { RestartIdleCashTimer(); });

  collectBonus_.Subscribe(disposer, [this] {
    // Read before the store is emptied. Here the whole product is added in one step: 100 stored at
    // the factor 2 add 200.
    const double cash = mine_->DollarStored * RewardVideoBonusFactor().Value();
    mine_->IdleSavegame.OfflineSeconds = 0;
    SetStored(0);
    cash_.Add(cash);
  });
}

void ClosedIdleCashModel::RestartIdleCashTimer(std::int64_t playedSeconds) {
  DateTime& paidUntil = mine_->LastDollarCollectTimestamp.Time;
  // The reference leads to the timestamp in the record, so the span given to Earnings ends at the
  // value that PayUntilNow leaves there and not at another reading of the clock.
  const std::int64_t seconds = TimeUtility::PayUntilNow(paidUntil, playedSeconds);
  mine_->IdleSavegame.OfflineSeconds = SaturatingAdd(mine_->IdleSavegame.OfflineSeconds, seconds);
  SetStored(mine_->DollarStored + Earnings(seconds, paidUntil));
}

// Writes the record and the observable value together, so that they agree, and keeps the amount
// between 0 and the money cap.
void ClosedIdleCashModel::SetStored(double cash) {
  mine_->DollarStored = MoneyCap::Cap(std::max(0.0, cash));
  stored_.Set(mine_->DollarStored);
}

}  // namespace lw

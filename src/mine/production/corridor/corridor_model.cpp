/*
 * Holds a shaft's state and keeps its savegame record in step with it. The level drives
 * everything: stats for length, miners, capacity and speed are derived from it and the tier's
 * bonuses, and those combine into the time of a turn and the gain per second. An upgrade changes
 * the level, and a higher miner count then adds miners. Gold goes to the record and to a property
 * that others watch, while managers' effects change what the miners do with their load.
 */
#include "mine/production/corridor/corridor_model.h"

#include <algorithm>
#include <cmath>

#include "currency/super_cash.h"
#include "domain/mine_progression.h"
#include "engine/clock/clock.h"
#include "managers/area/manager_events.h"
#include "mine/bonus/bonus_tree.h"
#include "mine/economy/cash_model.h"
#include "mine/economy/economy_ledger.h"
#include "mine/economy/throughput.h"
#include "mine/production/miner/corridor_worker_model.h"
#include "savegame/model/mine_records.h"
#include "utility/collections/comparers.h"

namespace lw {

CorridorModel::CorridorModel(std::shared_ptr<CorridorSavegame> record, const AreaServices& services,
                             const ICorridorData& data, const ICorridorWorkerData& workerData)
    : record_(std::move(record)),
      services_(services),
      data_(data),
      level_(std::clamp(record_->Level, 1, data.MaxLevel())),
      gold_(record_->Gold),
      upgradeable_(services, level_, data, Tier()),
      length_(
          Disposer(), level_, {},
          [&data](int level) { return CorridorLength(data.StartLength(), data.MaxLength(), level, data.MaxLevel()); }),
      numberOfWorkers_(Disposer(), level_, {},
                       [this](int level) -> double { return data_.NumberOfWorkers(level, Tier()); }),
      capacity_(Disposer(), level_, services.Bonuses.At(BonusNodeType::CompleteCorridorCapacityBonus, Tier()),
                [this, &workerData](int level) { return workerData.Capacity(level, Tier()); }),
      gainPerSecond_(Disposer(), level_, services.Bonuses.At(BonusNodeType::CompleteCorridorGainPerSecondBonus, Tier()),
                     [this, &workerData](int level) { return workerData.GainPerSecond(level, Tier()); }),
      walkingSpeed_(
          Disposer(), level_, services.Bonuses.At(BonusNodeType::CompleteCorridorSpeedBonus, Tier()),
          [this, &workerData](int level) -> double { return workerData.WalkingSpeedPerSecond(level, Tier()); }),
      secondsOneWay_(Disposer(), level_, {&walkingSpeed_, &length_},
                     [this](int level) { return length_.ValueAtLevel(level) / walkingSpeed_.ValueAtLevel(level); }),
      secondsTillCapacityReached_(
          Disposer(), level_, {&capacity_, &gainPerSecond_},
          [this](int level) { return capacity_.ValueAtLevel(level) / gainPerSecond_.ValueAtLevel(level); }),
      secondsOneTurn_(Disposer(), level_, {&secondsOneWay_, &secondsTillCapacityReached_},
                      [this](int level) { return SecondsOneTurnAt(level); }),
      completeGainPerSecond_(Disposer(), level_, {&numberOfWorkers_, &capacity_, &secondsOneTurn_},
                             [this](int level) { return GainPerSecondAt(level); }) {
  // The level was clamped to the table's range, so a record with 0 now says 1.
  record_->Level = Level();
  // CreateWorkers adds a fresh record for each miner it makes; old ones left here would be counted
  // on top.
  record_->CorridorWorkers.clear();
  // The default way to store gold. SetGold goes through this member, so replacing it redirects
  // what is set there.
  GoldStorageMethod = [this](double total) { StoreGold(total); };

  // Only the first shaft, still at level 1 and with an upgrade within reach, shows the arrow.
  const auto awaitsFirstUpgrade = [this](int level, int affordable) {
    return Tier() == 1 && level == 1 && affordable > 0;
  };
  shouldShowTutorial_ = CombineLatest(level_, upgradeable_.MaxLvlPossibleToUpgradeRx(), awaitsFirstUpgrade)
                            .ToReadOnlyProperty(Disposer());

  upgradeable_.UpgradeCommand().Subscribe(Disposer(), [this] { Upgrade(); });
  // A shaft opens with the miners of its record, whatever its level's row gives; only a new count from an upgrade
  // brings that row's count.
  CreateWorkers(std::clamp(record_->NumberOfWorkers, 1, MaxNumberOfWorkers()));
  numberOfWorkers_.CurrentValue().Skip(1).Subscribe(Disposer(),
                                                    [this](double count) { CreateWorkers(static_cast<int>(count)); });
}

// Defined here, where the miners' model is a complete type, as destroying the owned miners
// requires.
CorridorModel::~CorridorModel() = default;

int CorridorModel::Tier() const {
  return record_->Tier;
}

int CorridorModel::MineId() const {
  return services_.Mine.MineNumber;
}

void CorridorModel::SetGold(double total) {
  if (!DoubleComparer::AlmostEqual(total, Gold())) GoldStorageMethod(total);
}

// The record is written first and the capped total is published from it, so watchers never see
// more than is saved.
void CorridorModel::StoreGold(double total) {
  record_->Gold = MoneyCap::Cap(total);
  gold_.Set(record_->Gold);
}

// Goes past GoldStorageMethod straight to the store, so stashed gold arrives even while that
// method is replaced.
void CorridorModel::AddStashedGold(double amount) {
  if (!DoubleComparer::AlmostEqual(amount, 0)) StoreGold(Gold() + amount);
}

double CorridorModel::GoldMined() const {
  return record_->GoldMined;
}

void CorridorModel::SetGoldMined(double total) {
  // Small changes are left out: from 50, a total of 50.05 is ignored and 50.2 is saved. The
  // difference is taken from the saved total, so small steps still add up.
  if (std::abs(total - record_->GoldMined) > 0.1) record_->GoldMined = MoneyCap::Cap(total);
}

// Gives a subscriber the miners already there, then each one added later, so it need not care
// whether it came before or after them.
Observable<CorridorWorkerModel*> CorridorModel::EachWorker() const {
  const auto present = Observable<CorridorWorkerModel*>::Create([this](const Observer<CorridorWorkerModel*>& observer) {
    for (const auto& worker : workers_) observer.OnNext(worker.get());
    // Concat moves on to the added miners only once this part completes.
    observer.OnCompleted();
  });
  return present.Concat(workerAdded_);
}

// Null when no miner is idle.
CorridorWorkerModel* CorridorModel::FirstWaitingCorridorWorker() const {
  const auto waiting = std::ranges::find_if(workers_, &CorridorWorkerModel::IsIdle);
  return waiting == workers_.end() ? nullptr : waiting->get();
}

// One click sends off one miner at most; with all of them busy it does nothing.
void CorridorModel::PerformClick() {
  if (CorridorWorkerModel* waiting = FirstWaitingCorridorWorker()) waiting->StartWalking();
}

void CorridorModel::SetSuperManagerMiningFinishedHandler() {
  for (const auto& worker : workers_) {
    // The outcome is set before the miner is sent off, so that it holds for the trip about to
    // start.
    worker->SetMiningOutcome(MiningOutcome::Stash);
    worker->StartWalking();
  }
}

void CorridorModel::SetDrillMiningFinishedHandler() {
  drillEffectActive_.Set(true);
  for (const auto& worker : workers_) {
    worker->SetMiningOutcome(MiningOutcome::Discard);
    worker->StartWalking();
  }
}

// Sends nobody off: miners only go back to carrying their load home.
void CorridorModel::ResetMiningFinishedHandler() {
  drillEffectActive_.Set(false);
  for (const auto& worker : workers_) worker->SetMiningOutcome(MiningOutcome::CarryHome);
}

void CorridorModel::OnDispose() {
  upgradeable_.Dispose();
  for (const auto& worker : workers_) worker->Dispose();
}

void CorridorModel::Upgrade() {
  // All three are read before the level changes, because they describe the upgrade from the
  // present level and would afterwards speak of the next one.
  const int newLevel = upgradeable_.LevelAfterSelectedUpgrade().Value();
  const double cost = upgradeable_.CurrentUpgradeCost().Value();
  const double superCash = upgradeable_.SuperCashGainAfterUpgrade().Value();

  services_.Progression.UpdateCorridorProgressionSavegame(Tier(), newLevel);
  services_.SuperCash.AddSuperCash(superCash);
  SetLevel(newLevel);
  // Levels that give no super cash are neither announced nor reported as milestones.
  if (superCash > 0) {
    Publish(CorridorSuperCashGainedEvent{Tier(), superCash});
    services_.Ledger.ReportMilestone(superCash, UpgradeMilestoneType::Mineshaft, newLevel, services_.Mine, Tier());
  }
  // The price is taken last, so listeners to the level change still find the old cash.
  services_.Cash.ActiveCash().Subtract(cost);
}

void CorridorModel::SetLevel(int level) {
  // An unchanged level publishes nothing. Otherwise record and property are set before the event,
  // so its listeners read the new level from either.
  if (level == Level()) return;
  record_->Level = level;
  level_.Set(level);
  Publish(CorridorLevelChangedEvent{this, Tier(), level});
}

// Tops up to the count and never removes: with two miners, a count of 4 adds two and a count of 1
// adds none.
void CorridorModel::CreateWorkers(int count) {
  while (std::ssize(workers_) < count) {
    const auto record = std::make_shared<CorridorWorkerSavegame>();
    record->StateLastChanged.Time = Clock::UtcNow();
    record_->AddWorker(record);
    workers_.push_back(std::make_unique<CorridorWorkerModel>(record, *this));
    // Announced only when the miner is in the list and its record is saved with the shaft's.
    workerAdded_.OnNext(workers_.back().get());
  }
}

// Takes any level, not just the present one, because it asks each stat for its value at that
// level.
double CorridorModel::SecondsOneTurnAt(int level) const {
  return MinerSecondsOneTurn(secondsOneWay_.ValueAtLevel(level), secondsTillCapacityReached_.ValueAtLevel(level));
}

double CorridorModel::GainPerSecondAt(int level) const {
  // A capacity of 100, a turn of 20 seconds and 3 miners give 15 per second.
  return capacity_.ValueAtLevel(level) / SecondsOneTurnAt(level) * numberOfWorkers_.ValueAtLevel(level);
}

}  // namespace lw

/*
 * Holds the ground's level, stock and workers, and derives its stats from the level and the
 * bonuses. An upgrade command leads through BuySelectedUpgrade to Upgrade, which sets level_; the
 * stats follow, and a higher number of workers makes CreateWorkers add the missing ones. Stock
 * changes go through SetGoldStored, which keeps record and property equal.
 */
#include "mine/production/ground/ground_model.h"

#include <algorithm>

#include "currency/super_cash.h"
#include "domain/mine_progression.h"
#include "managers/area/manager_events.h"
#include "mine/bonus/bonus_tree.h"
#include "mine/economy/cash_model.h"
#include "mine/economy/economy_ledger.h"
#include "mine/economy/throughput.h"
#include "mine/production/ground/ground_events.h"
#include "mine/production/ground/ground_worker_model.h"
#include "mine/production/stored_level.h"
#include "savegame/model/mine_records.h"
#include "utility/collections/comparers.h"

namespace lw {

GroundModel::GroundModel(const AreaServices& services, const IGroundData& data, const IGroundWorkerData& workerData,
                         GroundWarehouseModel& warehouse)
    : services_(services),
      record_(services.Mine.Ground),
      warehouse_(warehouse),
      level_(StoredLevel(Disposer(), record_.Level, data.MaxLevel())),
      goldStored_(record_.GoldStored),
      upgradeable_(services, level_, data),
      capacity_(Disposer(), level_, services.Bonuses.At(BonusNodeType::CompleteWarehouseCapacityBonus),
                [&workerData](int level) { return workerData.Capacity(level); }),
      loadingPerSecond_(Disposer(), level_, services.Bonuses.At(BonusNodeType::CompleteWarehouseLoadingSpeedBonus),
                        [&workerData](int level) { return workerData.LoadingPerSecond(level); }),
      walkingSpeed_(Disposer(), level_, services.Bonuses.At(BonusNodeType::CompleteWarehouseWalkingSpeedBonus),
                    [&workerData](int level) -> double { return workerData.WalkingSpeedPerSecond(level); }),
      secondsOneWay_(Disposer(), level_, {&walkingSpeed_},
                     [this, &data](int level) { return data.GroundLength() / walkingSpeed_.ValueAtLevel(level); }),
      numberOfWorkers_(Disposer(), level_, {}, [&data](int level) -> double { return data.NumberOfWorkers(level); }),
      totalTransportation_(Disposer(), level_, {&capacity_, &loadingPerSecond_, &secondsOneWay_}, [this](int level) {
        // Total throughput is that of one worker times their number: 3 workers moving 20 per
        // second each give 60. The stats read here have to be declared before this one.
        return numberOfWorkers_.ValueAtLevel(level) *
               GroundWorkerTransportPerSecond(capacity_.ValueAtLevel(level), loadingPerSecond_.ValueAtLevel(level),
                                              secondsOneWay_.ValueAtLevel(level));
      }) {
  // Workers are built anew with fresh records on each start. Keeping the stored ones would make
  // the list grow with every load.
  record_.GroundWorkers.clear();
  numberOfWorkers_.CurrentValue().Subscribe(Disposer(),
                                            [this](double count) { CreateWorkers(static_cast<int>(count)); });
  upgradeable_.UpgradeCommand().Subscribe(Disposer(), [this] { BuySelectedUpgrade(); });
  // Published last, when the first workers exist and upgrade commands are being listened to.
  Publish(GroundModelCreatedEvent{this});
}

int GroundModel::Id() const {
  return record_.Id;
}

// Number of levels and cost are read first, because Upgrade changes the level that the selection
// is based on. The price charged is thus the one that was valid when the command came.
void GroundModel::BuySelectedUpgrade() {
  const int levels = upgradeable_.NumOfLevelsToUpgrade().Value();
  const double cost = upgradeable_.CurrentUpgradeCost().Value();
  services_.Progression.UpdateWarehouse(Level() + levels);
  Upgrade(levels);
  services_.Cash.ActiveCash().Subtract(cost);
}

void GroundModel::Upgrade(int levels) {
  // From level 98 with a maximum of 100, a request for 5 levels ends at 100. At the maximum, or
  // for a request of 0, nothing happens.
  const int target = std::min(Level() + levels, MaxLevel());
  if (target <= Level()) return;
  // Has to be read before the level changes, since it describes the upgrade that is still ahead.
  const double gain = upgradeable_.SuperCashGainAfterUpgrade().Value();
  services_.SuperCash.AddSuperCash(gain);

  // Setting the level updates the number of workers, whose subscription creates them at once. That
  // is why the event below can report the size of workers_ as the new count.
  level_.Set(target);
  Publish(GroundLevelChangedEvent{this, services_.Mine.MineNumber, target, static_cast<int>(workers_.size())});

  // Most of the bookkeeping is for a gain only: without one, neither the event nor the milestone
  // report follows.
  if (gain <= 0) return;
  Publish(GroundSuperCashGainedEvent{gain});
  services_.Ledger.ReportMilestone(gain, UpgradeMilestoneType::Warehouse, target, services_.Mine);
}

// The property takes its value back from the record, so that observers see the capped amount and
// not the one passed in. A change too small to matter is dropped without an event.
void GroundModel::SetGoldStored(double total) {
  if (Mathd::Approximately(GoldStored(), total)) return;
  record_.GoldStored = MoneyCap::Cap(total);
  goldStored_.Set(record_.GoldStored);
  Publish(GroundGoldChangedEvent{});
}

// Only adds: going from 2 to 4 creates two workers, and a lower count leaves the existing ones
// alone. The record is shared between the save and the worker. The worker is listed before it is
// announced, so observers already find it in workers_.
void GroundModel::CreateWorkers(int count) {
  while (std::ssize(workers_) < count) {
    const auto record = std::make_shared<GroundWorkerSavegame>();
    record_.AddWorker(record);
    GroundWorkerModel* worker = &Make<GroundWorkerModel>(Disposer(), record, *this, services_.Bonuses);
    workers_.push_back(worker);
    workerAdded_.OnNext(worker);
  }
}

// A subscriber that comes late, after the constructor has made the first workers, gets those first
// and then each new one.
Observable<GroundWorkerModel*> GroundModel::EachWorker() const {
  return Observable<GroundWorkerModel*>::From(workers_).Concat(workerAdded_);
}

GroundWorkerModel* GroundModel::FirstWaitingGroundWorker() const {
  const auto waiting = std::ranges::find(workers_, GroundWorkerState::Waiting, &GroundWorkerModel::State);
  return waiting == workers_.end() ? nullptr : *waiting;
}

// Does nothing while all the workers are busy or hidden.
void GroundModel::PerformClick() {
  GroundWorkerModel* worker = FirstWaitingGroundWorker();
  if (worker && workersVisible_.Value()) Publish(GroundManagerClickedEvent{worker});
}

}  // namespace lw

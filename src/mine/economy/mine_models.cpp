/*
 * Wraps mine records from the savegame in models for the map and the panels. The base class keeps
 * a shared pointer to the record and reads it live, so shaft and prestige counts follow the
 * savegame, while the identity, the prestige model and the shaft limit are fetched once on
 * construction. MineModelContainer sorts the records into the open mine, the closed ones and the
 * next one to buy, and InstantCashModel adds up rates over its list.
 */
#include "mine/economy/mine_models.h"

#include <algorithm>

#include "engine/clock/clock.h"
#include "framework/events/event_bus.h"
#include "mine/economy/boosts.h"
#include "mine/economy/economy_data.h"
#include "mine/economy/economy_services.h"
#include "savegame/model/savegame.h"
#include "utility/timers/time_utility.h"

namespace lw {
namespace {

// The record is not put into the savegame here; it gives the base class something to read, so its
// getters need no null check.
std::shared_ptr<MineSavegame> UntouchedMine(int mineId) {
  return std::make_shared<MineSavegame>(MineSavegame{.MineNumber = mineId});
}

}  // namespace

// The initialisers read mine_ and then identity_, which works because the header declares those
// two members ahead of the ones that depend on them. Keep that order there.
AbstractMineModel::AbstractMineModel(std::shared_ptr<MineSavegame> mine, EconomyServices& services,
                                     IPrestigeModelsWrapper& prestige, ITierData& tiers)
    : mine_(std::move(mine)),
      services_(services),
      identity_(services.Mines.Get(mine_->MineNumber)),
      prestige_(prestige.GetPrestigeModel(identity_.Id)),
      maxShaftCount_(tiers.MaxCountTiers()) {}

std::string AbstractMineModel::MineName() const {
  return services_.Mines.GetMineName(MineNumber());
}

bool AbstractMineModel::IsSelected() const {
  return mine_->Selected;
}

// The number of corridor records doubles as the number of the deepest shaft, so shafts are taken
// to be built from 1 down without gaps.
int AbstractMineModel::HighestUnlockedShaft() const {
  return static_cast<int>(mine_->Tier.Corridors.size());
}

int AbstractMineModel::PrestigeCount() const {
  return mine_->PrestigeCount;
}

// With 4 shafts built and a limit of 30 this prices tier 5; with 30 built it gives -1, which a
// caller must test for before using it as a price.
double AbstractMineModel::GetNextCorridorCost() const {
  const int built = HighestUnlockedShaft();
  return built >= maxShaftCount_ ? -1 : services_.Data[MineNumber()].CorridorData.Cost(1, built + 1);
}

UnlockedMineModel::UnlockedMineModel(std::shared_ptr<MineSavegame> mine, EconomyServices& services,
                                     IPrestigeModelsWrapper& prestige, ITierData& tiers,
                                     AbstractIdleCashModel& idleCash, IMineRegionModel& region)
    : AbstractMineModel(std::move(mine), services, prestige, tiers), idleCash_(idleCash), region_(region) {}

ReadOnlyProperty<double> UnlockedMineModel::BoostFactor() const {
  return BoostManager().CurrentIncreaseFactor();
}

SelectedMineModel::SelectedMineModel(std::shared_ptr<MineSavegame> mine, EconomyServices& services,
                                     IPrestigeModelsWrapper& prestige, ITierData& tiers, lw::IdleCashModel& idleCash,
                                     IMineRegionModel& region)
    : UnlockedMineModel(std::move(mine), services, prestige, tiers, idleCash, region) {
  // A prestige can take the last coin, and a mine without shafts earns nothing to build its first one with.
  const CashBalance cash = services.Cash.GetCash(CashType());
  // The balance is raised to StartingCash, not by it, so building this model again adds nothing
  // more.
  if (HighestUnlockedShaft() == 0 && cash.Value() < StartingCash) cash.Set(StartingCash);
}

// The recalculation comes first, because the rate is saved into the record at the end.
void SelectedMineModel::Close() {
  idleCash_.Recalculate();
  mine_->Selected = false;
  TimeUtility::MarkPaidUntilNow(mine_->LastDollarCollectTimestamp.Time);
  mine_->DollarPerSecondWhenClosed = IdleCashPerSecond().Value();
}

// With 7 shafts this stores 7, and shaft 8 makes the numbers differ.
// MineRegionModel::StartUnlocking writes 0 to the same field.
void SelectedMineModel::DismissNotification() {
  mine_->NotificationDismissedForMineShaftNumber = HighestUnlockedShaft();
}

// The pointer is copied, not moved: three arguments use it and C++ does not fix their order, so a
// move could leave the factories with null.
ClosedMineModel::ClosedMineModel(std::shared_ptr<MineSavegame> mine, EconomyServices& services,
                                 IPrestigeModelsWrapper& prestige, ITierData& tiers,
                                 Factory<lw::ClosedIdleCashModel(std::shared_ptr<MineSavegame>)> idleCash,
                                 Factory<lw::MineRegionModel(std::shared_ptr<MineSavegame>)> region)
    : UnlockedMineModel(mine, services, prestige, tiers, idleCash.Create(mine), region.Create(mine)) {}

NextMineModel::NextMineModel(int mineId, EconomyServices& services, IPrestigeModelsWrapper& prestige, ITierData& tiers,
                             IMineLevelData& levels)
    : AbstractMineModel(UntouchedMine(mineId), services, prestige, tiers),
      cashToUnlock_(levels.DollarToUnlock(mineId)) {}

std::vector<UnlockedMineModel*> IMineModelContainer::AllUnlockedMineModels() const {
  // Both calls must return a reference to the same vector, or begin and end would not belong
  // together.
  std::vector<UnlockedMineModel*> mines(ClosedMineModels().begin(), ClosedMineModels().end());
  mines.push_back(&SelectedMineModel());
  return mines;
}

std::vector<AbstractMineModel*> IMineModelContainer::AllNormalMineModels() const {
  std::vector<AbstractMineModel*> mines;
  for (UnlockedMineModel* mine : AllUnlockedMineModels()) {
    if (mine->IsNormalMine()) mines.push_back(mine);
  }
  if (NextMineModel()) mines.push_back(NextMineModel());
  return mines;
}

MineModelContainer::MineModelContainer(Savegame& savegame, EconomyServices& services, lw::SelectedMineModel& selected,
                                       Factory<ClosedMineModel(std::shared_ptr<MineSavegame>)> closed,
                                       Factory<lw::NextMineModel(int)> next)
    : selected_(selected) {
  int highestNormalId = 0;
  for (const auto& mine : savegame.Mines) {
    const int id = mine->MineNumber;
    // The open mine's record and one without mine data count here too, although neither gets a
    // closed model below.
    if (services.Mines.IsNormalMine(id)) highestNormalId = std::max(highestNormalId, id);
    if (id != selected.MineNumber() && services.Data.MineDataExistsForMineId(id))
      closed_.push_back(&closed.Create(mine));
  }
  // Owning normal mines 1 and 3 offers 4, as a gap is not filled; owning none offers 1.
  if (services.Mines.IsNormalMine(highestNormalId + 1)) next_ = &next.Create(highestNormalId + 1);
}

// Mines with another currency are left out, since their coins cannot be added to these. Rates of
// 100 and 50 over 60 seconds give 9000, before the cap.
double InstantCashModel::CalcMoneyToGetByInstantCash(std::int64_t seconds) const {
  double perSecond = 0;
  for (const UnlockedMineModel* mine : mines_.AllUnlockedMineModels()) {
    if (mine->CashType() == mines_.SelectedMineModel().CashType())
      perSecond += mine->IdleCash().Throughput().Possible.Rate();
  }
  return MoneyCap::Cap(perSecond * static_cast<double>(seconds));
}

// The promise is resolved before the event goes out, so a handler of the event that asks for
// Bound() finds it resolved.
void MineModelStates::BindMineData() const {
  bound_.Resolve();
  bus_.Publish<ModelMineDataBoundEvent>();
}

}  // namespace lw

/*
 * Walks the mine ids up to the highest unlocked and fills one row for each normal mine, joining
 * the idle cash providers, the bonus tree, the savegame records and the manager totals by mine id.
 * Rates and boost flags go in as properties that keep changing, while workers, managers, shafts
 * and levels are plain numbers copied during Read. The SumOf methods add up those copied numbers,
 * so they too stay as they were when Read ran.
 */
#include "features/platform/statistics_panel_model.h"

#include "domain/mine_identifier.h"
#include "features/platform/scores.h"
#include "managers/model/manager_persistence.h"
#include "map/model/map_model.h"
#include "mine/bonus/bonus_tree.h"
#include "mine/economy/idle_cash.h"
#include "savegame/model/mine_records.h"

namespace lw {
namespace {

// A bonus tree without such a node yields a constant false, so callers can subscribe or combine
// without a null check.
ReadOnlyProperty<bool> Boosted(const IBonusTree& bonuses, BonusNodeType type, int id) {
  const IBonusNode* node = bonuses.GetNode(type, id);
  return node ? node->IsBoosted() : ReadOnlyProperty<bool>::Constant(false);
}

}  // namespace

StatisticsPanelModel::StatisticsPanelModel(const IHighestContinentTypeProvider& highest,
                                           const IAllMinesIdleCashProvider& idleCash,
                                           const RecordList<MineSavegame>& mines,
                                           const IManagerMineTotalsProvider& managers, const IBonusTree& bonuses,
                                           const IScoreCalculator& levels, const IMineIdentifierData& mineData)
    : highest_(highest),
      idleCash_(idleCash),
      mines_(mines),
      managers_(managers),
      bonuses_(bonuses),
      levels_(levels),
      mineData_(mineData) {}

StatisticsPanelFigures StatisticsPanelModel::Read(IDisposer& owner) const {
  StatisticsPanelFigures figures{.Levels = levels_.CalculateScore()};
  const OrderedMap<int, IIdleCashPerSecondProvider*> idle = idleCash_.AllMinesIdleCash();
  // The ids start at 1 and the highest one is included. With 3 as the highest and mine 2 not of
  // the normal type, the rows are 1 and 3.
  for (int mineId = 1; mineId <= highest_.HighestUnlockedMineNumber(); ++mineId) {
    const MineIdentity* identity = mineData_.Find(mineId);
    if (!identity || identity->Type != MineType::Normal) continue;
    MineStatisticsData data;
    // Find gives a pointer to the stored pointer, so both a missing entry and a null provider have
    // to be ruled out before the rate is read.
    IIdleCashPerSecondProvider* const* provider = idle.Find(mineId);
    data.IdleCash = provider && *provider ? (*provider)->IdleCashPerSec() : ReadOnlyProperty<double>::Constant(0);
    const IBonusNode* mineNode = bonuses_.GetNode(BonusNodeType::Mine, mineId);
    // Without a node the factor is 1, which leaves an income unchanged, where the idle cash above
    // falls back to 0.
    data.IncomeFactor = mineNode ? mineNode->CompleteBonusFactor() : ReadOnlyProperty<double>::Constant(1);
    data.IdleCashBoosted = Boosted(bonuses_, BonusNodeType::MineIdleCash, mineId);
    // Either boost is enough: the mine's own or that of its continent. The combined property is
    // tied to the owner, so it must not be used after the owner is disposed.
    data.IncomeFactorBoosted =
        CombineLatest(Observable<bool>(Boosted(bonuses_, BonusNodeType::MineIncomePassive, mineId)),
                      Observable<bool>(
                          Boosted(bonuses_, BonusNodeType::ContinentIncomePassive, mineData_.GetContinentId(mineId))),
                      [](bool mine, bool continent) { return mine || continent; })
            .ToReadOnlyProperty(owner);
    // The first record with this number is taken and the search ends. A mine without a record
    // keeps its row, with zero workers and shafts.
    for (const auto& record : mines_) {
      if (!record || record->MineNumber != mineId) continue;
      data.WorkerTotal = CountWorkers(*record);
      data.ShaftTotal = static_cast<int>(record->Tier.Corridors.size());
      break;
    }
    data.ManagerTotal = managers_.AmountOfManagersInMine(mineId);
    figures.Mines.Set(mineId, std::move(data));
  }
  return figures;
}

// Shafts with 2 and 3 workers give 5; the corridor flag adds a single worker, making 6; the ground
// flag then adds all of the ground's workers, so 4 there make 10. Null shafts add nothing.
int StatisticsPanelModel::CountWorkers(const MineSavegame& mine) {
  int workers = 0;
  for (const auto& shaft : mine.Tier.Corridors) {
    if (shaft) workers += shaft->NumberOfWorkers;
  }
  if (mine.Tutorial.CorridorGoldChangedAtLeastOnce) workers += 1;
  if (mine.Tutorial.GroundGoldChangedAtLeastOnce) workers += mine.Ground.NumberOfWorkers;
  return workers;
}

int StatisticsPanelFigures::SumOfWorkerTotals() const {
  int sum = 0;
  for (const auto& [id, mine] : Mines) sum += mine.WorkerTotal;
  return sum;
}

int StatisticsPanelFigures::SumOfManagerTotals() const {
  int sum = 0;
  for (const auto& [id, mine] : Mines) sum += mine.ManagerTotal;
  return sum;
}

int StatisticsPanelFigures::SumOfShaftTotals() const {
  int sum = 0;
  for (const auto& [id, mine] : Mines) sum += mine.ShaftTotal;
  return sum;
}

}  // namespace lw

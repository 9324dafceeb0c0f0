#pragma once

#include "engine/container/inject.h"
#include "engine/core/ordered_map.h"
#include "engine/reactive/property.h"
#include "savegame/model/record.h"

namespace lw {

class IAllMinesIdleCashProvider;
class IDisposer;
class IBonusTree;
class IHighestContinentTypeProvider;
class IManagerMineTotalsProvider;
class IMineIdentifierData;
class IScoreCalculator;
struct MineSavegame;

// One normal mine's row of the statistics panel. The counts are those at the panel's opening; the rest follows.
struct MineStatisticsData {
  ReadOnlyProperty<double> IdleCash;
  ReadOnlyProperty<double> IncomeFactor;
  ReadOnlyProperty<bool> IdleCashBoosted;
  ReadOnlyProperty<bool> IncomeFactorBoosted;
  int WorkerTotal = 0;
  int ManagerTotal = 0;
  int ShaftTotal = 0;
};

// The numbers of the statistics panel, made at each opening: a row for every normal mine from the first to the
// highest unlocked, and the totals over them.
class StatisticsPanelModel {
 public:
  StatisticsPanelModel(const IHighestContinentTypeProvider& highest, const IAllMinesIdleCashProvider& idleCash,
                       const RecordList<MineSavegame>& mines, const IManagerMineTotalsProvider& managers,
                       const IBonusTree& bonuses, const IScoreCalculator& levels, const IMineIdentifierData& mineData,
                       IDisposer& owner);

  // By mine id, ascending.
  const OrderedMap<int, MineStatisticsData>& AllMinesStatisticsData() const { return mines_; }
  int SumOfWorkerTotals() const;
  int SumOfManagerTotals() const;
  int SumOfShaftTotals() const;
  int Levels() const;

  // The shafts' workers, and those of the warehouse and of the elevator once each has earned.
  static int CountWorkers(const MineSavegame& mine);

 private:
  const IScoreCalculator& levels_;
  OrderedMap<int, MineStatisticsData> mines_;
};

}  // namespace lw

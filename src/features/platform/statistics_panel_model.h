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

// The numbers of the statistics panel as they are at its opening: a row for every normal mine from the first to the
// highest unlocked, and the totals over them.
struct StatisticsPanelFigures {
  // By mine id, ascending.
  OrderedMap<int, MineStatisticsData> Mines;
  int Levels = 0;

  int SumOfWorkerTotals() const;
  int SumOfManagerTotals() const;
  int SumOfShaftTotals() const;
};

// Reads the statistics panel's figures from the mines, their managers and their bonuses.
class StatisticsPanelModel {
 public:
  LW_INJECT(StatisticsPanelModel(const IHighestContinentTypeProvider& highest,
                                 const IAllMinesIdleCashProvider& idleCash, const RecordList<MineSavegame>& mines,
                                 const IManagerMineTotalsProvider& managers, const IBonusTree& bonuses,
                                 const IScoreCalculator& levels, const IMineIdentifierData& mineData));

  // The rows' rates and boosts follow their mines for as long as the owner lives.
  StatisticsPanelFigures Read(IDisposer& owner) const;

  // The shafts' workers, and those of the warehouse and of the elevator once each has earned.
  static int CountWorkers(const MineSavegame& mine);

 private:
  const IHighestContinentTypeProvider& highest_;
  const IAllMinesIdleCashProvider& idleCash_;
  const RecordList<MineSavegame>& mines_;
  const IManagerMineTotalsProvider& managers_;
  const IBonusTree& bonuses_;
  const IScoreCalculator& levels_;
  const IMineIdentifierData& mineData_;
};

}  // namespace lw

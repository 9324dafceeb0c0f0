/*
 * Implements the economy's data interfaces on top of the game's tables. Three importers copy a
 * table into members when they are constructed and do not change it afterwards, while the one for
 * idle cash keeps nothing and asks for its parameter on each call.
 */
#pragma once

#include <map>
#include <vector>

#include "domain/mine_identifier.h"
#include "framework/tables/abstract_importer.h"
#include "mine/economy/economy_data.h"

namespace lw {

class IMineDataProvider;

// The table "MineIdentifier".
class MineIdentifierImporter final : public Implements<IMineIdentifierData> {
 public:
  MineIdentifierImporter();

  const std::vector<MineIdentity>& Mines() const override { return mines_; }
  std::string GetMineName(int mineId) const override;
  std::string GetLocalizedResourceName(MineResource resource) const override;
  std::string GetLocalizedContinentName(ContinentType continent) const override;
  std::string GetMineTypeLocalizedString(MineType type) const override;

 private:
  // Kept in table order, on which GetLocalizedResourceName depends when it takes the first match.
  std::vector<MineIdentity> mines_;
};

// The table "MineFactors".
class MineLevelImporter final : public Implements<IMineLevelData> {
 public:
  MineLevelImporter();

  // The price of opening a mine is the cost in its row for the prestige count 0, so a mine without
  // that row has no price.
  double DollarToUnlock(int mineId) const override { return At(mineId, 0).Cost; }
  int MaxPrestigeCount(int mineId) const override;
  double PrestigeIncreaseFactor(int mineId, int prestigeCount) const override {
    return At(mineId, prestigeCount).Factor;
  }
  double PrestigeCost(int mineId, int prestigeCount) const override { return At(mineId, prestigeCount).Cost; }
  double PrestigeSuperCashGain(int mineId, int prestigeCount) const override {
    return At(mineId, prestigeCount).SuperCash;
  }

 private:
  // One table row without its keys. Cost is read by DollarToUnlock at the count 0 and by
  // PrestigeCost at the count asked for.
  struct Row {
    double Factor;
    double Cost;
    double SuperCash;
  };

  // The reference points into mines_, which is filled only by the constructor, so it stays valid
  // as long as the importer.
  const Row& At(int mineId, int prestigeCount) const;

  // By mine id, then by prestige count; MaxPrestigeCount relies on the order of the inner map.
  std::map<int, std::map<int, Row>> mines_;
};

class IdleImporter final : public Implements<IIdleData> {
 public:
  double IdleFactor() const override { return AbstractImporter::MiscDoubleParam("IdleFactor"); }
  double IdleRewardAdsFactor() const override { return AbstractImporter::MiscDoubleParam("IdleRewardAdsFactor"); }
  double IdleSuperCashFactor() const override { return AbstractImporter::MiscDoubleParam("IdleSuperCashFactor"); }
  double IdleSuperCashCost() const override { return AbstractImporter::MiscParam("IdleSuperCashCost"); }
};

// The table "ManagerCost", times the mine's difficulty.
class ManagerCostImporter final : public Implements<IManagerCostData> {
 public:
  LW_INJECT(ManagerCostImporter(IMineDataProvider& mineData));

  int MaxManagerCount(ManagerArea area) const override;
  double HireCost(int mineId, ManagerArea area, int buyOrder) const override;
  double ManagerSellReturn() const override { return AbstractImporter::MiscDoubleParam("ManagerSellReturn"); }

 private:
  // Asked for the difficulty on each HireCost and not in the constructor, so a price follows what
  // the provider says at that moment.
  const IMineDataProvider& mineData_;
  // By area, then by buy order counted from 1. The prices do not contain the difficulty yet.
  std::map<ManagerArea, std::map<int, double>> costs_;
};

}  // namespace lw

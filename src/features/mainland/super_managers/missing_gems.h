#pragma once

#include "currency/super_cash.h"
#include "features/mainland/super_managers/super_managers_interfaces.h"
#include "features/mainland/super_mines/super_mines_interfaces.h"
#include "framework/lifetime/base_classes.h"
#include "mine/economy/gems.h"

namespace lw {

class IBonusTree;
class ILogger;
struct SuperMineSystemStateSavegame;

// What gems cost in super cash: the amount against what the best super mine reached so far pays of them, raised to the
// gem's exponent, within the table's limits.
class MissingGemsPrice {
 public:
  LW_INJECT(MissingGemsPrice(IMainlandData& mainland, IBuyMissingGemsData& prices,
                             SuperMineSystemStateSavegame& superMines, IBonusTree& bonuses, ILogger& logger))
      : mainland_(mainland), prices_(prices), superMines_(superMines), bonuses_(bonuses), logger_(logger) {}

  // Above the limit where the best super mine pays none of them; 0, logged, for a negative amount.
  int Cost(GemType gemType, double amount) const;
  // Whether the amount can be sold at all: the best super mine pays such gems, and the cost is within the limit.
  bool Sells(GemType gemType, double amount) const;

 private:
  // The gems of that kind that the best super mine reached so far pays.
  double GetMaxGemsForHighestSuperMine(GemType gemType) const;

  const IMainlandData& mainland_;
  const IBuyMissingGemsData& prices_;
  const SuperMineSystemStateSavegame& superMines_;
  const IBonusTree& bonuses_;
  ILogger& logger_;
};

class SuperCashToGemsModel final : public Implements<ISuperCashToGemsModel> {
 public:
  LW_INJECT(SuperCashToGemsModel(ISuperManagerProvider& superManagers, IGemCurrencyModel& gems,
                                 IPremiumCurrencyProvider& superCash, const MissingGemsPrice& price,
                                 ITransactionDataGenerator& lines, IEventBus& bus))
      : superManagers_(superManagers), gems_(gems), superCash_(superCash), price_(price), lines_(lines), bus_(bus) {}

  double GetMissingGemsForSuperManagerProgress(GemType gemType, int superManagerId) const override;
  int GetGemCost(GemType gemType, double amount) const override;
  bool CanBuyGems(GemType gemType, int superManagerId) const override;
  bool BuyMissingGems(GemType gemType, int superManagerId) override;

 private:
  const ISuperManagerProvider& superManagers_;
  const IGemCurrencyModel& gems_;
  IPremiumCurrencyProvider& superCash_;
  const MissingGemsPrice& price_;
  ITransactionDataGenerator& lines_;
  IEventBus& bus_;
};

}  // namespace lw

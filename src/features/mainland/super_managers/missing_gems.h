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

class SuperCashToGemsModel final : public Implements<ISuperCashToGemsModel> {
 public:
  LW_INJECT(SuperCashToGemsModel(ISuperManagerProvider& superManagers, IGemCurrencyModel& gems,
                                 IPremiumCurrencyProvider& superCash, IMainlandData& mainland,
                                 IBuyMissingGemsData& prices, SuperMineSystemStateSavegame& superMines,
                                 IBonusTree& bonuses, ITransactionDataGenerator& lines, IEventBus& bus,
                                 ILogger& logger))
      : superManagers_(superManagers),
        gems_(gems),
        superCash_(superCash),
        mainland_(mainland),
        prices_(prices),
        superMines_(superMines),
        bonuses_(bonuses),
        lines_(lines),
        bus_(bus),
        logger_(logger) {}

  double GetMissingGemsForSuperManagerProgress(GemType gemType, int superManagerId) const override;
  int GetGemCost(GemType gemType, double amount) const override;
  bool CanBuyGems(GemType gemType, int superManagerId) const override;
  bool BuyMissingGems(GemType gemType, int superManagerId) override;

 private:
  // The gems of that kind that the best super mine reached so far pays.
  double GetMaxGemsForHighestSuperMine(GemType gemType) const;

  const ISuperManagerProvider& superManagers_;
  const IGemCurrencyModel& gems_;
  IPremiumCurrencyProvider& superCash_;
  const IMainlandData& mainland_;
  const IBuyMissingGemsData& prices_;
  const SuperMineSystemStateSavegame& superMines_;
  const IBonusTree& bonuses_;
  ITransactionDataGenerator& lines_;
  IEventBus& bus_;
  ILogger& logger_;
};

}  // namespace lw

#pragma once

#include "engine/reactive/property.h"
#include "framework/lifetime/base_classes.h"

namespace lw {

class IGameStateProvider;
class IIdleData;
class ILogger;
class IMineModelContainer;
class MineModelStates;
class IPurchaseConfirmPopupService;
class TierModel;
struct EconomyServices;
struct MineSavegame;

// What a shaft costs in super cash when nothing earns; the offer is not shown at this price or above.
inline constexpr int ProhibitiveSuperCashForUnlock = 10000;

// The price grows with the seconds of income that the cash price, `cost`, comes to after its reduction by `costFactor`.
int SuperCashCostsForTierUnlock(double cost, double costFactor, double incomePerSecond);

// Building the next shaft for super cash.
class TierSuperCashModel final : public AbstractModel {
 public:
  LW_INJECT(TierSuperCashModel(TierModel& tiers, MineSavegame& mine, EconomyServices& services,
                               Lazy<IMineModelContainer> mines, const MineModelStates& states, IIdleData& idle,
                               IGameStateProvider& gameState, IPurchaseConfirmPopupService& confirmation,
                               ILogger& logger));

  // It follows the income of the open mine's continent, from the moment that the mines' models are bound.
  ReadOnlyProperty<int> RequiredSuperCashForUnlock() const { return price_; }
  // A coal mine's first two shafts must be earned.
  bool IsSuperCashUnlockAllowed() const;

  // Asks the player, and builds the shaft if they agree and can pay.
  void BuyWithSuperCashConfirmation();
  // Builds it for the present price or the agreed one, whichever is lower. Too small a balance is logged.
  void BuyWithSuperCash(int agreedPrice);

 private:
  void FollowPrice(IGameStateProvider& gameState);
  double ContinentIncomePerSecond() const;

  TierModel& tiers_;
  const MineSavegame& mine_;
  const EconomyServices& services_;
  Lazy<IMineModelContainer> mines_;
  const IIdleData& idle_;
  IPurchaseConfirmPopupService& confirmation_;
  ILogger& logger_;
  ReactiveProperty<int> price_{ProhibitiveSuperCashForUnlock};
};

}  // namespace lw

/*
 * Prices the next shaft in super cash and sells it. Once the mine models are bound, FollowPrice
 * recomputes price_ from the cash cost, the bonus factor and the income of the continent. A
 * purchase runs from the confirmation popup to BuyWithSuperCash, which checks room and balance,
 * has the TierModel build the shaft through its event, and then spends the super cash.
 */
#include "mine/production/tier/tier_super_cash_model.h"

#include <algorithm>
#include <cmath>

#include "currency/super_cash.h"
#include "engine/core/numeric.h"
#include "framework/scenes/game_state.h"
#include "mine/bonus/bonus_tree.h"
#include "mine/economy/economy_data.h"
#include "mine/economy/economy_services.h"
#include "mine/economy/mine_models.h"
#include "mine/production/tier/tier_model.h"
#include "savegame/model/mine_records.h"
#include "ui/feedback/purchase_confirmation.h"
#include "utility/collections/comparers.h"
#include "utility/logging/logger.h"

namespace lw {

int SuperCashCostsForTierUnlock(double cost, double costFactor, double incomePerSecond) {
  constexpr double Steepness = 0.65;
  constexpr double LeastPrice = 10;
  // Also keeps the division below from meeting a zero income.
  if (incomePerSecond <= 0) return ProhibitiveSuperCashForUnlock;
  // A bonus that came and went can leave the factor a hair below 1, which would be rounded down to a lower price.
  const double factor = DoubleComparer::AlmostEqual(costFactor, 1) ? 1 : costFactor;
  // `cost` is already reduced, so dividing by the factor restores the full price. Cost 800, factor
  // 0.8 and income 0.1 give 10000 seconds, 0.65 * 10000^0.65 = 258.77, and after the factor and
  // rounding down 207.
  const double fullPrice = std::max(Steepness * std::pow(cost / incomePerSecond / factor, Steepness), LeastPrice);
  // The factor is applied after the minimum, so a factor of 0.5 can bring the least price of 10
  // down to 5.
  return Saturate<int>(std::floor(factor * fullPrice));
}

TierSuperCashModel::TierSuperCashModel(TierModel& tiers, MineSavegame& mine, EconomyServices& services,
                                       Lazy<IMineModelContainer> mines, const MineModelStates& states, IIdleData& idle,
                                       IGameStateProvider& gameState, IPurchaseConfirmPopupService& confirmation,
                                       ILogger& logger)
    : tiers_(tiers),
      mine_(mine),
      services_(services),
      mines_(std::move(mines)),
      idle_(idle),
      confirmation_(confirmation),
      logger_(logger) {
  // Until the models are bound, price_ keeps its prohibitive starting value, which hides the
  // offer.
  states.Bound().Then(Disposer(), [this, &gameState] { FollowPrice(gameState); });
}

bool TierSuperCashModel::IsSuperCashUnlockAllowed() const {
  // The count is of shafts already built: in a coal mine, one shaft refuses the second, two allow
  // the third.
  return services_.Mines.GetMineResource(mine_.MineNumber) != MineResource::Coal ||
         tiers_.CurrentNumberOfCorridors() > 1;
}

void TierSuperCashModel::BuyWithSuperCashConfirmation() {
  // Kept as the price the player saw, since price_ may move while the popup is open.
  const int price = price_.Value();
  confirmation_.ConfirmUnlockMineshaftWithSuperCash(price).Then(Disposer(),
                                                                [this, price](ConfirmationPopupResult answer) {
                                                                  if (answer == ConfirmationPopupResult::Confirmed)
                                                                    BuyWithSuperCash(price);
                                                                });
}

void TierSuperCashModel::BuyWithSuperCash(int agreedPrice) {
  // Checked again because the popup leaves time for changes, and RequestUnlock itself checks
  // nothing.
  if (!tiers_.HasRoomForNextCorridor()) return;
  // Agreed on 120, the player pays 120 if the price has risen to 150, and 90 if it has dropped to
  // 90.
  const double price = std::min(agreedPrice, price_.Value());
  const double balance = services_.SuperCash.SuperCash().Value();
  if (balance < price)
    return logger_.Error("Not enough supercash to unlock shaft! Was {0}, required {1}", balance, price);

  // Comes before the reason is put together, which relies on the count already including the new
  // shaft. The price was fixed above because the new count also makes price_ move on to the
  // following shaft.
  tiers_.RequestUnlock(true);
  const SpendReason reason{TransactionSource::UnlockFloor,
                           AnalyticsContextGenerator::UnlockMineShaft(tiers_.CurrentNumberOfCorridors(),
                                                                      mine_.MineNumber, mine_.PrestigeCount)};
  services_.SuperCash.SuperCash().TrySpend(price, reason);
}

void TierSuperCashModel::FollowPrice(IGameStateProvider& gameState) {
  const ReadOnlyProperty<double> costFactor = tiers_.UnlockCostBonus().CompleteBonusFactor();
  MergeAsUnit(mines_->SelectedMineModel().IdleCashPerSecond(), tiers_.CorridorCount(), costFactor,
              gameState.OnInitialize())
      .Subscribe(Disposer(), [this, costFactor] {
        // Leaves the last price in place. The cost would be -1 here, and a negative base with a
        // fractional exponent makes std::pow return NaN.
        if (tiers_.AllCorridorsBuilt()) return;
        price_.Set(
            SuperCashCostsForTierUnlock(tiers_.CostNewCorridor(), costFactor.Value(), ContinentIncomePerSecond()));
      });
}

// Boosts count with their square root only.
double TierSuperCashModel::ContinentIncomePerSecond() const {
  double sum = 0;
  for (const UnlockedMineModel* mine : mines_->AllUnlockedMineModels()) {
    if (mine->Continent() != mines_->SelectedMineModel().Continent()) continue;
    // An income of 300 with an idle factor of 3 and a boost of 4 adds 300 / 3 * 2 = 200. A boost
    // below 1 counts as 1, so it does not lower the sum.
    sum += mine->DollarPerSecondWithoutBoosts().Value() / idle_.IdleFactor() *
           std::sqrt(std::max(mine->BoostFactor().Value(), 1.0));
  }
  return sum;
}

}  // namespace lw

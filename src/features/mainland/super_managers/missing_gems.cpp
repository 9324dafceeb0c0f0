/*
 * Sells a player the gems lacking for a super manager's next step, and then takes that step. The
 * shortfall is cost minus balance; MissingGemsPrice turns it into super cash by comparing it with
 * what the best super mine pays. BuyMissingGems checks, charges, credits the gems and runs the
 * command, in that order.
 */
#include "features/mainland/super_managers/missing_gems.h"

#include <algorithm>
#include <cmath>

#include "analytics/transactions.h"
#include "engine/core/errors.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "localization/script_localization.h"
#include "mine/bonus/bonus_tree.h"
#include "savegame/model/mainland_records.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

std::string GemTerm(GemType gemType) {
  switch (gemType) {
    case GemType::RegularGem: return "GreenGems";
    case GemType::IceGem: return "BlueGems";
    case GemType::FireGem: return "RedGems";
  }
  // Reached by a value outside the cases above, whose enum name then serves as the term.
  return EnumName(gemType);
}

}  // namespace

std::string NotEnoughGemsText(GemType gemType) {
  // The form of five gems is the plural that a lack names them by, in each language's rules of numbers.
  constexpr int Several = 5;
  return ScriptLocalization::NotEnoughGems(ScriptLocalization::GetCounted(GemTerm(gemType), Several));
}

double SuperCashToGemsModel::GetMissingGemsForSuperManagerProgress(GemType gemType, int superManagerId) const {
  const ISuperManagerModel* superManager = superManagers_.GetSuperManager(superManagerId);
  // An unknown manager lacks nothing, so CanBuyGems refuses it. BuyMissingGems depends on this
  // when it dereferences the same lookup.
  if (!superManager) return 0;
  double cost = 0;
  switch (gemType) {
    // Fire gems pay for promotions and ice gems for upgrades; any other kind throws.
    case GemType::FireGem: cost = superManager->NextPromotionCost().Value(); break;
    case GemType::IceGem: cost = superManager->NextUpgradeCost().Value(); break;
    default: throw ArgumentError("Not defined operation for: " + EnumName(gemType));
  }
  // A cost of 120 against 80 owned gives 40; against 150 owned it gives 0, not -30.
  return std::max(0.0, cost - gems_.GetGems(gemType).Value());
}

double MissingGemsPrice::GetMaxGemsForHighestSuperMine(GemType gemType) const {
  const double bonus = bonuses_.CompleteFactor(BonusNodeType::GemRewardBonus, static_cast<int>(gemType));
  return mainland_.GetGemsFromBestUnlockedMine(gemType, superMines_.HighestUnlockedSuperMineId, bonus);
}

int MissingGemsPrice::Cost(GemType gemType, double amount) const {
  if (amount < 0) {
    logger_.Critical("Get Gem Cost called with negative gem amount: {0}", amount);
    return 0;
  }
  const double perMine = GetMaxGemsForHighestSuperMine(gemType);
  // Guards the division below. One above the limit is the mark for "not for sale" that Sells tests
  // against.
  if (perMine <= 0) return prices_.MaxGemSuperCashCostLimit() + 1;
  const double price = std::floor(std::pow(amount / perMine, prices_.GetGemCostExponent(gemType)) *
                                  prices_.GetSuperCashCostMultiplierForGem(gemType));
  // Beyond the limit the price is never offered; saturating keeps it an int.
  const double capped = std::min(price, static_cast<double>(prices_.MaxGemSuperCashCostLimit()) + 1);
  // The cap must come before the cast, since converting a double that does not fit an int is
  // undefined. With a limit of 500, a raw price of 9000 becomes 501, which Sells turns down; a
  // very small price is lifted to the minimum.
  return std::max(prices_.MinGemSuperCashCostLimit(), static_cast<int>(capped));
}

bool MissingGemsPrice::Sells(GemType gemType, double amount) const {
  return GetMaxGemsForHighestSuperMine(gemType) > 0 && Cost(gemType, amount) <= prices_.MaxGemSuperCashCostLimit();
}

int SuperCashToGemsModel::GetGemCost(GemType gemType, double amount) const {
  return price_.Cost(gemType, amount);
}

bool SuperCashToGemsModel::CanBuyGems(GemType gemType, int superManagerId) const {
  const double missing = GetMissingGemsForSuperManagerProgress(gemType, superManagerId);
  // The amount is tested first, so Sells is not asked about a shortfall of zero.
  return missing > 0 && price_.Sells(gemType, missing);
}

bool SuperCashToGemsModel::BuyMissingGems(GemType gemType, int superManagerId) {
  if (!CanBuyGems(gemType, superManagerId)) {
    bus_.Publish(OpenTextBannerEvent{NotEnoughGemsText(gemType)});
    return false;
  }
  ISuperManagerModel& superManager = *superManagers_.GetSuperManager(superManagerId);
  const double missing = GetMissingGemsForSuperManagerProgress(gemType, superManagerId);
  const int price = price_.Cost(gemType, missing);
  const CashBalance gems = gems_.GetGems(gemType);
  const SpendReason reason{
      TransactionSource::BuyMissingGems, std::nullopt, {lines_.CreateGemsTransactionData(gemType, missing)}};
  // Nothing has changed hands up to here, so a failed payment leaves gems and manager as they
  // were.
  if (!superCash_.SuperCash().TrySpend(price, reason)) return false;
  // The gems must arrive before the command runs, as it needs the full cost in the balance. If the
  // command then reports false, the gems stay with the player.
  gems.Add(missing);
  // The shortfall check has thrown for other kinds, so what is not a fire gem here is an ice gem.
  return gemType == GemType::FireGem ? superManager.PromoteSuperManager().Execute()
                                     : superManager.UpgradeSuperManager().Execute();
}

}  // namespace lw

#pragma once

#include "domain/gem_type.h"

#include <cstdint>
#include <optional>
#include <string>

#include "domain/cash_type.h"
#include "domain/skill_type.h"
#include "engine/assets/sprite.h"
#include "engine/core/enum.h"
#include "utility/promises/promise.h"

namespace lw {

class IConsumableItem;

LW_ENUM(ConfirmationPopupResult, Confirmed = 0, Dismissed = 1);

// What a confirmation shows. It leaves out an empty sprite, amount or description.
struct ConfirmPopupVto {
  std::string ConfirmBuyText;
  std::string ButtonConfirmText;
  std::string HeadlineText;
  std::optional<int> Amount;
  Sprite ItemPreview;
  bool DisplayCurrentSuperCash = false;
  std::string Description;
  bool ShouldShowTutorialArrow = false;
};

// Asks the player before super cash is spent. It spends nothing: the caller does, on Confirmed, through the balance's
// checked spend. A player who lacks the super cash is offered it first (the not-enough-super-cash flow), and asked only
// once the balance covers the cost; one who buys none gets Dismissed. The answer is Confirmed only while the balance
// covers the cost. While the store is not ready the flow shows only a banner, and the promise does not settle.
class IPurchaseConfirmPopupService {
 public:
  virtual ~IPurchaseConfirmPopupService() = default;

  virtual Promise<ConfirmationPopupResult> ConfirmUnlockMineshaftWithSuperCash(double superCashCost) = 0;
  virtual Promise<ConfirmationPopupResult> ConfirmRegionUnlockWithSuperCash(double superCashCost) = 0;
  // The action runs on Confirmed, before the caller's continuations.
  virtual Promise<ConfirmationPopupResult> ConfirmTripleIdleCash(double superCashCost,
                                                                 Action onTransactionAccepted) = 0;
  // An item at its price. Instant cash shows the coin of `cashType`, which it needs.
  virtual Promise<ConfirmationPopupResult> ConfirmConsumablePurchaseWithSuperCash(IConsumableItem& item,
                                                                                  std::optional<CashType> cashType) = 0;
  // The gems that a super manager's next level-up or promotion lacks, at their price.
  virtual Promise<ConfirmationPopupResult> ConfirmSuperManagerUpgradeMissingGemsWithSuperCash(double superCashCost,
                                                                                              GemType gemType,
                                                                                              double missingGems) = 0;
  // Skill points of a tree, `amount` at `superCashCost` in all; the second for the points that a skill level lacks.
  virtual Promise<ConfirmationPopupResult> ConfirmBuySkillPointWithSuperCash(std::int64_t amount, double superCashCost,
                                                                             SkillType skillType) = 0;
  virtual Promise<ConfirmationPopupResult> ConfirmBuyMissingSkillpointsWithSuperCash(std::int64_t amount,
                                                                                     double superCashCost,
                                                                                     SkillType skillType) = 0;
  // Skipping a season level: the experience that it lacks to the next, at its price, with the season's premium
  // currency.
  virtual Promise<ConfirmationPopupResult> ConfirmSkipEventSeasonLevelWithSuperCash(int level, int experience,
                                                                                    const Sprite& currency,
                                                                                    double superCashCost) = 0;
  // A feature's own question about its price, whose funnel the feature reports itself.
  virtual Promise<ConfirmationPopupResult> ConfirmFeaturePurchaseWithSuperCash(const ConfirmPopupVto& question,
                                                                               double superCashCost) = 0;
};

}  // namespace lw

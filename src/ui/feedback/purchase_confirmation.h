#pragma once

#include "engine/core/enum.h"
#include "utility/promises/promise.h"

namespace lw {

LW_ENUM(ConfirmationPopupResult, Confirmed = 0, Dismissed = 1);

// Asks the player before super cash is spent. It spends nothing: the caller does, on Confirmed.
// Every promise settles. It is Confirmed only while the balance covers the cost, and Dismissed however else the popup
// ends; a player who lacks the super cash is told so.
class IPurchaseConfirmPopupService {
 public:
  virtual ~IPurchaseConfirmPopupService() = default;

  virtual Promise<ConfirmationPopupResult> ConfirmUnlockMineshaftWithSuperCash(double superCashCost) = 0;
  virtual Promise<ConfirmationPopupResult> ConfirmRegionUnlockWithSuperCash(double superCashCost) = 0;
  // The action runs on Confirmed, before the caller's continuations.
  virtual Promise<ConfirmationPopupResult> ConfirmTripleIdleCash(double superCashCost,
                                                                 Action onTransactionAccepted) = 0;
};

}  // namespace lw

/*
 * Binds a label to a closed mine's stored cash and tells the caller whether there was any to bind.
 */
#include "map/view/stored_cash.h"

#include "engine/ui/label.h"
#include "mine/economy/mine_models.h"
#include "utility/formatting/number_formatter.h"

namespace lw {

bool FollowStoredCash(IDisposer& owner, const AbstractMineModel& mine, Label& label) {
  const auto* closed = dynamic_cast<const ClosedMineModel*>(&mine);
  if (!closed) return false;
  // Label and mine are captured unowned, so both must outlive the subscription.
  closed->DollarStored().Subscribe(owner, [&label, closed](double cash) {
    label.SetText(NumberFormatter::MoneyMinifyFormat(cash, closed->CashType()));
  });
  return true;
}

}  // namespace lw

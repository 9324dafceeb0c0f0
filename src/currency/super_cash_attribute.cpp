/*
 * Follows the super cash balance from Initialize on and forwards a value to the remote attributes
 * when the persisted time of the last send permits it.
 */
#include "currency/super_cash_attribute.h"

#include "currency/super_cash.h"
#include "engine/clock/clock.h"
#include "player_services/remote_custom_attribute_interfaces.h"
#include "savegame/model/serializable_timestamp.h"

namespace lw {

void RemoteSuperCashCurrencyCustomAttributeService::Initialize() {
  superCash_.SuperCash().Subscribe(disposer_, [this](double balance) {
    if (CanUpdateSuperCashBalance()) SendSuperCashBalance(balance);
  });
}

bool RemoteSuperCashCurrencyCustomAttributeService::CanUpdateSuperCashBalance() const {
  // Exactly one day is enough: after a send on Monday at 10:00 UTC, Tuesday at 10:00 gives 0 and
  // allows the next.
  return (persistence_.LastSuperCashBalanceSend().Time + TimeSpan::FromDays(1) - Clock::UtcNow()).TotalSeconds() <= 0;
}

void RemoteSuperCashCurrencyCustomAttributeService::SendSuperCashBalance(double balance) {
  persistence_.LastSuperCashBalanceSend().Time = Clock::UtcNow();
  attributes_.SetSuperCashBalance(static_cast<float>(balance));
}

}  // namespace lw

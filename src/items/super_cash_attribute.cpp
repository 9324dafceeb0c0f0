/*
 * Sends the super cash balance as an attribute when it changes, at most once a day. The time of
 * the last sending is kept in the persistence; changes within 24 hours are passed over.
 */
#include "items/super_cash_attribute.h"

#include "engine/clock/clock.h"
#include "items/super_cash.h"
#include "player_services/remote_custom_attribute_interfaces.h"
#include "savegame/model/serializable_timestamp.h"

namespace lw {

void RemoteSuperCashCurrencyCustomAttributeService::Initialize() {
  superCash_.SuperCash().Subscribe(disposer_, [this](double balance) {
    SerializableTimestamp& last = persistence_.LastSuperCashBalanceSend();
    const DateTime now = Clock::UtcNow();
    if (last.Time + TimeSpan::FromDays(1) > now) return;
    last.Time = now;
    attributes_.SetSuperCashBalance(static_cast<float>(balance));
  });
}

}  // namespace lw

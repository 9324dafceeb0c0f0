#include "mine/economy/economy_services.h"

#include "items/super_cash.h"

namespace lw {

EconomyServices::EconomyServices(IMineIdentifierData& mines, IMineDataProvider& data, IBonusTree& bonuses,
                                 ICashModel& cash, IPremiumCurrencyProvider& superCash,
                                 IPremiumCurrencyUpdater& superCashUpdater, EconomyLedger& ledger, IEventBus& bus,
                                 ILocalNotificationService& notifications)
    : Mines(mines),
      Data(data),
      Bonuses(bonuses),
      Cash(cash),
      SuperCash(superCash),
      SuperCashUpdater(superCashUpdater),
      Ledger(ledger),
      Bus(bus),
      Notifications(notifications) {}

bool EconomyServices::TrySpendSuperCash(double price) const {
  return SuperCash.SuperCash().Value() >= price && SuperCashUpdater.SubtractSuperCash(price);
}

}  // namespace lw

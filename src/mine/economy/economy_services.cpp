/*
 * Stores references to the nine services that the mine models share, so that a model's constructor
 * can take one bundle instead of each of them.
 */
#include "mine/economy/economy_services.h"

namespace lw {

// Only binds references and calls nothing, so it depends on no state of the services.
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

}  // namespace lw

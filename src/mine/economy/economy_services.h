/*
 * Bundles references to the shared economy services for the models to pick from. It owns none of
 * them, so each has to outlive the bundle and the models that use it.
 */
#pragma once

#include "engine/container/inject.h"

namespace lw {

class EconomyLedger;
class IBonusTree;
class ICashModel;
class IEventBus;
class ILocalNotificationService;
class IMineDataProvider;
class IMineIdentifierData;
class IPremiumCurrencyProvider;
class IPremiumCurrencyUpdater;

// What the models of every mine work with.
struct EconomyServices {
  LW_INJECT(EconomyServices(IMineIdentifierData& mines, IMineDataProvider& data, IBonusTree& bonuses, ICashModel& cash,
                            IPremiumCurrencyProvider& superCash, IPremiumCurrencyUpdater& superCashUpdater,
                            EconomyLedger& ledger, IEventBus& bus, ILocalNotificationService& notifications));

  // The const references here mark what the models may only ask; the others can also be changed
  // through the bundle.
  const IMineIdentifierData& Mines;
  const IMineDataProvider& Data;
  // Not const, although the idle cash code only reads factors from it.
  IBonusTree& Bonuses;
  ICashModel& Cash;
  // A purchase pays through SuperCash().TrySpend.
  const IPremiumCurrencyProvider& SuperCash;
  IPremiumCurrencyUpdater& SuperCashUpdater;
  const EconomyLedger& Ledger;
  IEventBus& Bus;
  ILocalNotificationService& Notifications;
};

}  // namespace lw

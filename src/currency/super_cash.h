#pragma once

#include <memory>

#include "currency/balance.h"
#include "currency/super_cash_events.h"
#include "engine/container/inject.h"
#include "engine/reactive/property.h"

namespace lw {

class IEventBus;
class ILogger;
class ISavegameProvider;
class ITransactionDataGenerator;
struct ResourcesSavegame;

class IPremiumCurrencyProvider {
 public:
  virtual ~IPremiumCurrencyProvider() = default;

  // The balance of the current savegame. Another savegame brings another balance; an earlier one spends nothing. A
  // purchase pays through its TrySpend, which refuses what the balance does not cover, and so never overdraws it.
  virtual CurrencyBalance<double> SuperCash() const = 0;
};

// An amount that is negative or not finite is logged and refused. Neither checks the balance, so SubtractSuperCash may
// leave it below 0: it serves callers that test the price themselves. A purchase pays through SuperCash().TrySpend.
class IPremiumCurrencyUpdater {
 public:
  virtual ~IPremiumCurrencyUpdater() = default;

  virtual bool AddSuperCash(double amount) = 0;
  virtual bool SubtractSuperCash(double amount) = 0;
};

// For the developer tools.
class ICheatPremiumCurrencySetter {
 public:
  virtual ~ICheatPremiumCurrencySetter() = default;
  virtual void SetSuperCash(double balance) = 0;
};

class SuperCashCurrencyService final
    : public Implements<IPremiumCurrencyProvider, IPremiumCurrencyUpdater, ICheatPremiumCurrencySetter> {
 public:
  LW_INJECT(SuperCashCurrencyService(ISavegameProvider& savegames, IEventBus& bus, ILogger& logger,
                                     ITransactionHandlerService& reports, ITransactionDataGenerator& lines,
                                     IDisposer& disposer));

  CurrencyBalance<double> SuperCash() const override { return spendable_; }
  bool AddSuperCash(double amount) override;
  bool SubtractSuperCash(double amount) override;
  void SetSuperCash(double balance) override;

 private:
  bool Accepts(double amount, const char* verb);
  // The balance_ of resources_, which spends through SubtractSuperCash.
  CurrencyBalance<double> Spendable();

  IEventBus& bus_;
  ILogger& logger_;
  ITransactionHandlerService& reports_;
  TransactionData spentLine_;
  std::shared_ptr<ResourcesSavegame> resources_;
  ReactiveProperty<double> balance_;
  CurrencyBalance<double> spendable_ = Spendable();
};

}  // namespace lw

#pragma once

#include <memory>

#include "engine/container/inject.h"
#include "engine/reactive/property.h"
#include "items/super_cash_events.h"

namespace lw {

class IEventBus;
class ILogger;
class ISavegameProvider;
struct ResourcesSavegame;

class IPremiumCurrencyProvider {
 public:
  virtual ~IPremiumCurrencyProvider() = default;

  // The balance of the current savegame. Another savegame brings another property.
  virtual ReadOnlyProperty<double> SuperCash() const = 0;
};

// An amount that is negative or not finite is logged and refused. The balance is not checked: that is up to the caller.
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
                                     IDisposer& disposer));

  ReadOnlyProperty<double> SuperCash() const override { return balance_; }
  bool AddSuperCash(double amount) override;
  bool SubtractSuperCash(double amount) override;
  void SetSuperCash(double balance) override;

 private:
  bool Accepts(double amount, const char* verb);

  IEventBus& bus_;
  ILogger& logger_;
  std::shared_ptr<ResourcesSavegame> resources_;
  ReactiveProperty<double> balance_;
};

}  // namespace lw

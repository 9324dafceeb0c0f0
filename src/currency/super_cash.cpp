/*
 * Holds the super cash of the loaded savegame and keeps the number in its resources, the reactive
 * balance_ and the events on the bus in step. Adding and subtracting check the amount and then go
 * through SetSuperCash. A purchase comes by way of spendable_, whose Take ends in
 * SubtractSuperCash as well. Until a savegame arrives, a valid amount makes SetSuperCash throw.
 */
#include "currency/super_cash.h"

#include <cmath>

#include "analytics/transactions.h"
#include "engine/core/errors.h"
#include "framework/events/event_bus.h"
#include "savegame/model/player_records.h"
#include "savegame/model/savegame.h"
#include "savegame/model/savegame_provider.h"
#include "utility/logging/logger.h"

namespace lw {

SuperCashCurrencyService::SuperCashCurrencyService(ISavegameProvider& savegames, IEventBus& bus, ILogger& logger,
                                                   ITransactionHandlerService& reports,
                                                   ITransactionDataGenerator& lines, IDisposer& disposer)
    : bus_(bus), logger_(logger), reports_(reports), spentLine_(lines.CreateSupercashTransactionData(0)) {
  savegames.Savegame().IfNotNull().Subscribe(disposer, [this](const std::shared_ptr<Savegame>& savegame) {
    resources_ = savegame->Resources;
    // A load replaces the property and publishes no SuperCashChangedEvent. Spendable must run
    // last, since it captures the resources_ of the moment.
    balance_.Dispose();
    balance_ = ReactiveProperty<double>(resources_->SuperCash);
    spendable_ = Spendable();
  });
}

CurrencyBalance<double> SuperCashCurrencyService::Spendable() {
  // A holder of an earlier savegame's balance spends nothing of the current one.
  const auto take = [this, resources = resources_](double amount) {
    // The captured pointer keeps the earlier resources alive, so no later savegame can get the
    // same address and pass this test.
    return resources && resources == resources_ && SubtractSuperCash(amount);
  };
  return CurrencyBalance<double>(balance_, {.Take = take, .Line = spentLine_, .Reports = reports_});
}

bool SuperCashCurrencyService::AddSuperCash(double amount) {
  if (!Accepts(amount, "add")) return false;
  SetSuperCash(balance_.Value() + amount);
  return true;
}

bool SuperCashCurrencyService::SubtractSuperCash(double amount) {
  if (!Accepts(amount, "subtract")) return false;
  SetSuperCash(balance_.Value() - amount);
  return true;
}

void SuperCashCurrencyService::SetSuperCash(double balance) {
  if (!resources_) throw InvalidOperationError("There is no super cash before a savegame is loaded");
  const double change = balance - balance_.Value();
  if (change == 0) return;
  // The savegame is written before anyone hears of the change. Going from 100 to 70 publishes 70
  // and -30.
  resources_->SuperCash = balance;
  balance_.Set(balance);
  bus_.Publish(SuperCashChangedEvent{balance, change});
}

bool SuperCashCurrencyService::Accepts(double amount, const char* verb) {
  if (std::isfinite(amount) && amount >= 0) return true;
  logger_.Critical("Attempted to {0} negative amounts of SuperCash: {1}", verb, amount);
  return false;
}

}  // namespace lw

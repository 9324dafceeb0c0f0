#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "currency/balance.h"
#include "domain/cash_type.h"
#include "domain/hud_resource_type.h"
#include "engine/container/inject.h"
#include "engine/core/ordered_map.h"
#include "engine/reactive/property.h"

namespace lw {

class IMineIdentifierData;
class ITransactionDataGenerator;
struct Savegame;

// The most that an area stores, which keeps sums of cash far from overflowing.
struct MoneyCap {
  static constexpr double Max = std::numeric_limits<double>::max() / 1000;
  static constexpr double Cap(double amount) { return amount > Max ? Max : amount; }
};

// The balance of a mine's currency, or of gems: whose every change is written to the savegame at once. It stays finite
// and at or above 0; a change to NaN is ignored. Set, Add and Subtract check nothing else: a purchase pays through
// TrySpend, which refuses what the balance does not cover.
class CashBalance final : public CurrencyBalance<double> {
 public:
  // `stored` points into its record, and keeps that alive. `line` names the currency in a transaction.
  CashBalance(std::shared_ptr<double> stored, TransactionData line, ITransactionHandlerService& reports);

  void Set(double cash) const;
  void Add(double amount) const { Set(Value() + amount); }
  void Subtract(double amount) const { Set(Value() - amount); }

 private:
  CashBalance(const ReactiveProperty<double>& value, const std::shared_ptr<double>& stored, TransactionData line,
              ITransactionHandlerService& reports);

  static void Write(const ReactiveProperty<double>& value, double& stored, double cash);

  ReactiveProperty<double> value_;
  std::shared_ptr<double> stored_;
};

class ICashModel {
 public:
  virtual ~ICashModel() = default;

  // The currency of the open mine.
  virtual CashBalance ActiveCash() const = 0;
  virtual CashBalance GetCash(CashType type) const = 0;
};

class MineCashesModel final : public Implements<ICashModel> {
 public:
  // A currency that the savegame lacks is added with the starting cash.
  LW_INJECT(MineCashesModel(Savegame& savegame, CashType activeCashType, ITransactionHandlerService& reports,
                            ITransactionDataGenerator& lines));

  CashBalance ActiveCash() const override { return GetCash(activeCashType_); }
  CashBalance GetCash(CashType type) const override { return balances_.At(type); }

 private:
  CashType activeCashType_;
  OrderedMap<CashType, CashBalance> balances_;
};

// The currencies of the normal mines that the player owned when the game scene was built.
class IAllUnlockedCashTypeProvider {
 public:
  virtual ~IAllUnlockedCashTypeProvider() = default;

  // Each once, ascending, and never empty.
  virtual const std::vector<CashType>& AllUnlockedCashTypes() const = 0;
  CashType HighestUnlockedCashType() const { return AllUnlockedCashTypes().back(); }
};

class AllUnlockedCashTypeProvider final : public Implements<IAllUnlockedCashTypeProvider> {
 public:
  LW_INJECT(AllUnlockedCashTypeProvider(Savegame& savegame, IMineIdentifierData& mines));

  const std::vector<CashType>& AllUnlockedCashTypes() const override { return cashTypes_; }

 private:
  std::vector<CashType> cashTypes_;
};

// All the cash ever earned in each unlocked currency.
class INetworthProvider {
 public:
  virtual ~INetworthProvider() = default;

  // Ascending by currency.
  virtual const OrderedMap<CashType, ReadOnlyProperty<double>>& AllNetWorths() const = 0;
};

// Counts every rise of a balance, and keeps the sums in the savegame.
class NetWorthModel final : public Implements<INetworthProvider> {
 public:
  LW_INJECT(NetWorthModel(Savegame& savegame, ICashModel& cash, IAllUnlockedCashTypeProvider& unlocked,
                          IDisposer& disposer));

  const OrderedMap<CashType, ReadOnlyProperty<double>>& AllNetWorths() const override { return netWorths_; }

 private:
  OrderedMap<CashType, ReadOnlyProperty<double>> netWorths_;
};

// Both throw ArgumentOutOfRangeError for a value that names no currency.
std::string GetLocalizedCashName(CashType type);
// Tells the player why a purchase in that currency was refused.
void ShowNotEnoughCashBanner(CashType type);
// That banner's words. The everyday cash has a sentence of its own, "Not enough cash!", so that a language whose
// sentence would ask another case of the currency's name need not set the name in.
std::string NotEnoughCashText(CashType type);
HudResourceType ToHudResourceType(CashType type);

}  // namespace lw

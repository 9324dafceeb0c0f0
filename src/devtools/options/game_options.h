#pragma once

#include "devtools/options_container.h"
#include "domain/cash_type.h"
#include "domain/gem_type.h"
#include "domain/island_types.h"
#include "domain/service_types.h"

// The options that change the game that is being played.

namespace lw {

class DebugOptions;

// Balances, and building the open mine.
class DebugOptionsCashContainer final : public AbstractDebugOptionsContainer {
 public:
  DebugOptionsCashContainer();

 private:
  void AddBalances();
  void AddGems();
  void AddKeys();
  void AddSuperCash();
  static void SetAllCurrencies(double amount);
  static void SetAllGems(double amount);
  static void BuildMissingShafts();
  static void MaxOutMine(bool includingLastShaft);

  CashType cashType_ = CashType::Regular;
  GemType gemType_ = GemType::RegularGem;
  KeyResourceType keyType_ = KeyResourceType::Bronze;
};

// The shortened effect times are kept in the preferences, and apply again from the start of the next run.
class DebugOptionsManagerContainer final : public AbstractDebugOptionsContainer {
 public:
  DebugOptionsManagerContainer();

 private:
  void ApplyEffectTimes() const;
  static void AssignRandomManagers();
  static void BuyManagersForEverythingAndAssign();

  Preference<bool> useDebugTime_{"UseDebugTime"};
  Preference<int> activeTime_{"DebugActiveEffectTime", 10};
  Preference<int> cooldownTime_{"DebugEffectCooldownTime", 10};
};

class DebugOptionsBarrierContainer final : public AbstractDebugOptionsContainer {
 public:
  DebugOptionsBarrierContainer();
};

// A pretended absence, and the speed of the game.
class DebugOptionsDebugTimeContainer final : public AbstractDebugOptionsContainer {
 public:
  DebugOptionsDebugTimeContainer();

 private:
  void AddOfflineTime(std::string name, int secondsPerUnit);

  std::int64_t offlineSeconds_ = 0;
  double timeScale_ = 1;
};

class DebugOptionsAbTestContainer final : public AbstractDebugOptionsContainer {
 public:
  DebugOptionsAbTestContainer();

 private:
  AbTestFeatureType feature_ = AbTestFeatureType::Logging;
  std::string payload_;
};

// Asks the backend for an item ticket of one item.
class DebugOptionsItemTicketsContainer final : public AbstractDebugOptionsContainer {
 public:
  LW_INJECT(DebugOptionsItemTicketsContainer(IDisposer& disposer));

 private:
  int ticketItemId_ = 1;
  int ticketItemAmount_ = 1;
};

// Shortcuts to options of other containers, which must be registered first.
class MostUsedCheatsContainer final : public AbstractDebugOptionsContainer {
 public:
  LW_INJECT(MostUsedCheatsContainer(const DebugOptions& root));
};

}  // namespace lw

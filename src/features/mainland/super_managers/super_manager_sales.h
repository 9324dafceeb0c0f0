#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/container/inject.h"
#include "engine/core/ordered_map.h"
#include "features/mainland/super_managers/super_managers_interfaces.h"

namespace lw {

class IDisposer;
class IEventBus;
class ILogger;
struct SuperManagerSaleSavegame;
struct SuperManagerSalePoolSavegame;

// One super manager's way to its regular sale, written to its record at every change.
class SuperManagerSalePersistence final : public ISuperManagerSalePersistence {
 public:
  SuperManagerSalePersistence(std::shared_ptr<SuperManagerSaleSavegame> record, IDisposer& disposer);

  int Id() const override;
  ReactiveProperty<std::int64_t> SecondsRemainingToRegularSaleStart() const override { return seconds_; }

 private:
  std::shared_ptr<SuperManagerSaleSavegame> record_;
  ReactiveProperty<std::int64_t> seconds_;
};

// The super managers sold before they can be hired with gems, and the seconds until each one's regular sale. A sale
// exists only for a super manager that gems cannot buy, and at most one per super manager: records that break either
// rule are dropped on load. The moment a sale starts, `SuperManagerRegularSaleStartedEvent` tells the hiring.
class SuperManagerSalePoolPersistence final : public Implements<ISuperManagerSalePoolPersistence> {
 public:
  LW_INJECT(SuperManagerSalePoolPersistence(SuperManagerSalePoolSavegame& record, ISuperManagerData& data,
                                            IEventBus& bus, IDisposer& disposer, ILogger& logger));

  void AddSale(int id, std::int64_t secondsRemainingToRegularSaleStart) override;
  ISuperManagerSalePersistence* GetSale(int id) const override;
  bool SaleStarted(int id) const override;
  std::vector<int> ActiveRegularSales() const override;

 private:
  void Track(const std::shared_ptr<SuperManagerSaleSavegame>& sale);

  SuperManagerSalePoolSavegame& record_;
  const ISuperManagerData& data_;
  IEventBus& bus_;
  IDisposer& disposer_;
  ILogger& logger_;
  OrderedMap<int, std::unique_ptr<SuperManagerSalePersistence>> sales_;
};

}  // namespace lw

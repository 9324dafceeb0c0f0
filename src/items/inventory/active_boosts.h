#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/container/inject.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "items/items_interfaces.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class ICurrentProductionBoostProvider;
class IEventBus;
struct InventoryConfig;

// One strength of item boost in the open mine: whether one runs and for how long, and the boost items of that
// strength. It keeps nothing: the mine's boost manager and the stored counts do.
class ActiveBoostInventoryModel {
 public:
  ActiveBoostInventoryModel(double factor, std::vector<IConsumable*> boosts, ICurrentProductionBoostProvider& mine,
                            IDisposer& disposer);

  ReadOnlyProperty<bool> IsActive() const { return isActive_; }
  ReadOnlyProperty<std::int64_t> TimeLeft() const { return timeLeft_; }
  // The item that the slot shows: the first of its strength.
  int Id() const { return boosts_.front()->Id(); }
  double Factor() const { return factor_; }
  bool AnyBoostsInInventory() const;
  bool ContainsBoostWithId(int id) const;
  // Of those in stock, the shortest (the first of equal ones); null when none is.
  IConsumable* ShortestStoredBoost() const;

 private:
  double factor_;
  std::vector<IConsumable*> boosts_;
  ReactiveProperty<std::int64_t> timeLeft_;
  ReactiveProperty<bool> isActive_;
};

// One slot model per strength, in the order in which each strength first comes among the items.
class ActiveBoostModelPool {
 public:
  LW_INJECT(ActiveBoostModelPool(IConsumableItemModelPool& items, ICurrentProductionBoostProvider& mine,
                                 IDisposer& disposer));

  const std::vector<std::unique_ptr<ActiveBoostInventoryModel>>& AllActiveModels() const { return models_; }

 private:
  std::vector<std::unique_ptr<ActiveBoostInventoryModel>> models_;
};

class ActiveBoostSlotView final : public View {
 public:
  VtlButton& Slot = Child<VtlButton>("Slot");

  void SetBoost(Sprite icon, double factor);
  // Below 1 the slot shows that it is inactive; the largest value is forever.
  void SetTimeLeft(std::int64_t seconds);
};

// A tap uses the shortest boost of the strength that is in stock, or else tells that there is none (a hidden strength
// says nothing).
class ActiveBoostSlotController final {
 public:
  ActiveBoostSlotController(ActiveBoostInventoryModel& model, ActiveBoostSlotView& view, const InventoryConfig& config,
                            IConsumableSpriteService& sprites, IConsumableItemModelPool& items,
                            IConsumableNotificationPersistence& markers, IEventBus& bus, IDisposer& disposer);

 private:
  void OnClick();

  ActiveBoostInventoryModel& model_;
  const IConsumableSpriteService& sprites_;
  const IConsumableItemModelPool& items_;
  IConsumableNotificationPersistence& markers_;
  IEventBus& bus_;
  bool isHidden_;
};

}  // namespace lw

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
class IIapOfferModelProvider;
class IFullscreenOfferDoor;
struct InventoryConfig;

// One slot of the inventory's boost list: whether its boost runs in the open mine and for how long. It keeps nothing:
// the mine's boost manager and the stored counts do.
class IActiveBoostInventoryModel {
 public:
  virtual ~IActiveBoostInventoryModel() = default;

  virtual ReadOnlyProperty<bool> IsActive() const = 0;
  // The largest value is forever.
  virtual ReadOnlyProperty<std::int64_t> TimeLeft() const = 0;
  // The item that the slot shows.
  virtual int Id() const = 0;
  virtual double Factor() const = 0;
  // The doubler bought with money, which runs for good once owned.
  virtual bool IsPermanent() const = 0;
  virtual bool ContainsBoostWithId(int id) const = 0;
  // Of those in stock, the shortest (the first of equal ones); null when none is, and always for the doubler.
  virtual IConsumable* ShortestStoredBoost() const = 0;
};

// One strength of item boost, and the boost items of that strength.
class ActiveBoostInventoryModel final : public IActiveBoostInventoryModel {
 public:
  ActiveBoostInventoryModel(double factor, std::vector<IConsumable*> boosts, ICurrentProductionBoostProvider& mine,
                            IDisposer& disposer);

  ReadOnlyProperty<bool> IsActive() const override { return isActive_; }
  ReadOnlyProperty<std::int64_t> TimeLeft() const override { return timeLeft_; }
  // The first of its strength.
  int Id() const override { return boosts_.front()->Id(); }
  double Factor() const override { return factor_; }
  bool IsPermanent() const override { return false; }
  bool ContainsBoostWithId(int id) const override;
  IConsumable* ShortestStoredBoost() const override;

 private:
  double factor_;
  std::vector<IConsumable*> boosts_;
  ReactiveProperty<std::int64_t> timeLeft_;
  ReactiveProperty<bool> isActive_;
};

// The permanent cash doubler: active while the open mine's permanent factor is above 1.
class ActivePermaBoostInventoryModel final : public IActiveBoostInventoryModel {
 public:
  ActivePermaBoostInventoryModel(int itemId, ICurrentProductionBoostProvider& mine, IDisposer& disposer);

  ReadOnlyProperty<bool> IsActive() const override { return isActive_; }
  ReadOnlyProperty<std::int64_t> TimeLeft() const override { return timeLeft_; }
  // The doubler's item, whose number is also its offer's.
  int Id() const override { return itemId_; }
  double Factor() const override { return 2; }
  bool IsPermanent() const override { return true; }
  bool ContainsBoostWithId(int id) const override { return id == itemId_; }
  IConsumable* ShortestStoredBoost() const override { return nullptr; }

 private:
  int itemId_;
  ReactiveProperty<std::int64_t> timeLeft_;
  ReactiveProperty<bool> isActive_;
};

// One slot model per strength, in the order in which each strength first comes among the items, and the doubler's,
// made from the first offer whose first item is the cash doubler.
class ActiveBoostModelPool {
 public:
  LW_INJECT(ActiveBoostModelPool(IConsumableItemModelPool& items, IIapOfferModelProvider& offers,
                                 ICurrentProductionBoostProvider& mine, IDisposer& disposer));

  const std::vector<std::unique_ptr<ActiveBoostInventoryModel>>& AllActiveModels() const { return models_; }
  // Null when no offer sells the doubler: then it has no slot and no button.
  IActiveBoostInventoryModel* PermanentBoostModel() const { return permanent_.get(); }

 private:
  std::vector<std::unique_ptr<ActiveBoostInventoryModel>> models_;
  std::unique_ptr<ActivePermaBoostInventoryModel> permanent_;
};

class ActiveBoostSlotView final : public View {
 public:
  VtlButton& Slot = Child<VtlButton>("Slot");

  void SetBoost(Sprite icon, double factor);
  // Below 1 the slot shows that it is inactive; the largest value is forever.
  void SetTimeLeft(std::int64_t seconds);
};

// A tap uses the shortest boost of the strength that is in stock, or else tells that there is none; the doubler's slot
// leads to its offer, or says that the store cannot be reached. A hidden strength shows only while it runs, and its tap
// without a boost in stock does nothing.
class ActiveBoostSlotController final {
 public:
  ActiveBoostSlotController(IActiveBoostInventoryModel& model, ActiveBoostSlotView& view, const InventoryConfig& config,
                            IConsumableSpriteService& sprites, IConsumableItemModelPool& items,
                            IConsumableNotificationPersistence& markers, IFullscreenOfferDoor& offers, IEventBus& bus,
                            IDisposer& disposer);

 private:
  void OnClick();
  void OpenDoublerOffer();

  IActiveBoostInventoryModel& model_;
  const IConsumableSpriteService& sprites_;
  const IConsumableItemModelPool& items_;
  IConsumableNotificationPersistence& markers_;
  IFullscreenOfferDoor& offers_;
  IEventBus& bus_;
  bool isHidden_;
};

}  // namespace lw

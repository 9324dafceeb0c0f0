#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "framework/panels/panel_controller.h"
#include "framework/views/view_factory.h"
#include "framework/views/view_pool.h"
#include "items/inventory/inventory_interfaces.h"
#include "items/items_interfaces.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class ActiveBoostModelPool;
class IActiveBoostInventoryModel;
class ActiveBoostSlotView;
class IAdBoostModel;
class ICurrentProductionBoostProvider;
class IFullscreenOfferDoor;
class ITutorialModel;
class ItemShopTileFactory;
class IPurchaseInteractionTrackingService;
class ShopItemView;
struct InventoryConfig;

class InventoryView final : public PanelView, public IInventoryPanel {
 public:
  Node& ActiveBoostList = Child("ActiveBoostList");
  Node& OwnedBoosts = Child("OwnedBoosts");
  Node& OwnedInstantCash = Child("OwnedInstantCash");
  VtlButton& OpenShop = Child<VtlButton>("OpenShop");
  VtlButton& InfoButton = Child<VtlButton>("InfoButton");
  VtlButton& AdBoostInfoButton = Child<VtlButton>("AdBoostInfoButton");
  // Leads to the doubler's offer while it is not owned.
  VtlButton& UsePermanentBoost = Child<VtlButton>("UsePermanentBoost");
  // The ad boost's row, shown once the ad boost is unlocked.
  Node& AdBoost = Child("AdBoost");
  ScrollView& ActiveBoostScroll = Child<ScrollView>("ActiveBoostScroll");

  // The total factor of the open mine, its colour, and whether a timed boost runs.
  void SetFactor(double factor, Color color, bool timedBoostRuns);
  // Below 1 nothing runs; the largest value is forever.
  void SetTimeLeft(std::int64_t seconds);
  void SetAdBoost(std::int64_t secondsLeft, std::int64_t maxSeconds, std::string prompt);
  // Which of the headers and the empty notice go with the tiles.
  void SetSections(bool anyBoost, bool anyInstantCash);
  void ScrollToTop();
};

// Opens the shop at its boosts, and reports the way there.
class InventoryModel {
 public:
  LW_INJECT(InventoryModel(IPurchaseInteractionTrackingService& funnel, IEventBus& bus)) : funnel_(funnel), bus_(bus) {}

  void OpenShop();

 private:
  IPurchaseInteractionTrackingService& funnel_;
  IEventBus& bus_;
};

// The player's items. It opens for the HUD's item button and the warehouse's boost slot, shows the open mine's
// boosts, one slot per strength (none for 100x, 500x and 1000x) and one for the permanent doubler, and the stored
// boosts and instant cash as tiles, which it lays out anew on every opening and whenever the stored items change.
// After a boost is used, the list scrolls to its slot once its popup has closed. A closed inventory lets go of its
// view.
class InventoryController final : public LegacyLazyPanelController<InventoryView> {
 public:
  LW_INJECT(InventoryController(ViewMaker<InventoryView> createView, IConsumableItemModelPool& items,
                                ActiveBoostModelPool& slots, IViewFactory<ActiveBoostSlotView>& slotViews,
                                IViewPool<ShopItemView>& tiles, ItemShopTileFactory& instantCashTiles,
                                ICurrentProductionBoostProvider& boosts, IAdBoostModel& adBoost,
                                IConsumableNotificationPersistence& markers, IConsumableSpriteService& sprites,
                                ITutorialModel& tutorial, IFullscreenOfferDoor& offers, InventoryModel& model,
                                const InventoryConfig& config));

  void OpenPanel() override;

 private:
  void InitializeView() override;
  void OnViewReleased() override;
  void BuildSlots();
  void AddSlot(IActiveBoostInventoryModel& model);
  void SortSlots();
  void BindDoublerButton();
  void BindAdBoost();
  void ShowAdBoostOnceUnlocked();
  void ScrollToSlotAfterPopup(int itemId);
  void RefillShopItems();
  void CreateBoostTile(IConsumableItem& entry);

  IConsumableItemModelPool& items_;
  ActiveBoostModelPool& slots_;
  IViewFactory<ActiveBoostSlotView>& slotViews_;
  IViewPool<ShopItemView>& tiles_;
  ItemShopTileFactory& instantCashTiles_;
  ICurrentProductionBoostProvider& boosts_;
  IAdBoostModel& adBoost_;
  IConsumableNotificationPersistence& markers_;
  IConsumableSpriteService& sprites_;
  ITutorialModel& tutorial_;
  IFullscreenOfferDoor& offers_;
  InventoryModel& model_;
  const InventoryConfig& config_;
  using Slot = std::pair<IActiveBoostInventoryModel*, ActiveBoostSlotView*>;
  std::vector<Slot> shownSlots_;
  // The slots as the list shows them.
  std::vector<Slot> order_;
  CompositeDisposable tileLifetime_;
  SerialDisposable pendingScroll_;
};

// A stored boost's tile: its time, "2 left", its dot, and a tap that asks how many to use.
class InventoryItemController {
 public:
  InventoryItemController(ShopItemView& tile, IConsumableItem& entry, IConsumableNotificationPersistence& markers,
                          IDisposer& disposer);
};

}  // namespace lw

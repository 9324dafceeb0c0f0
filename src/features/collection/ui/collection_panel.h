#pragma once

#include <memory>

#include "engine/container/inject.h"
#include "engine/reactive/property.h"
#include "features/collection/collection_interfaces.h"
#include "features/collection/ui/collection_ui_events.h"
#include "features/collection/ui/collection_view.h"
#include "framework/panels/panel_controller.h"
#include "framework/views/view_pool.h"

namespace lw {

class CollectibleControllerPool;
class CollectibleDescriptionController;
class CollectibleGroupController;
class ICollectibleWidgetModel;
class IEventBus;
class IOfferImagesService;
class IMineIdentifierData;
struct ContinentResourceEntity;
struct CollectionConfig;

// The tabs: the current one selected, a dot on another area's tab when one of its cards gains a level, and the whole
// bar only once the collection's tutorial is complete.
class CollectionTabController {
 public:
  CollectionTabController(CollectionView& view, ICollectionTabModel& tabs, ICollectionTutorialModel& tutorial,
                          IEventBus& bus, IDisposer& disposer);
};

// The button that opens the chests: the Starter Chest while one is held, else the best chest, with its count.
class OpenChestButtonController {
 public:
  OpenChestButtonController(CollectionView& view, ICollectibleChestsPool& chests, const CollectionConfig& config,
                            IEventBus& bus, IDisposer& disposer);

 private:
  void Show(int total);

  OpenChestButtonView& view_;
  ICollectibleChestsPool& chests_;
  const CollectionConfig& config_;
};

// The workshop's cards, a controller each, and the grid that shows the current area's: made with the view, and gone
// with it.
class CollectionCardGrid {
 public:
  LW_INJECT(CollectionCardGrid(const CollectionConfig& config, ICollectionModel& model,
                               ICollectionTutorialModel& tutorial, ICollectiblePool& pool, IMineIdentifierData& mines,
                               ICollectionTabModel& tabs, ICollectibleSortingStrategy& sorting,
                               IViewPool<CollectibleView>& cardViews, IEventBus& bus));
  ~CollectionCardGrid();

  void Make(CollectionView& view, IDisposer& owner);
  // After the view's disposer has ended the controllers' subscriptions: they go before the view does.
  void Release();

 private:
  const CollectionConfig& config_;
  ICollectionModel& model_;
  ICollectionTutorialModel& tutorial_;
  ICollectiblePool& pool_;
  IMineIdentifierData& mines_;
  ICollectionTabModel& tabs_;
  ICollectibleSortingStrategy& sorting_;
  IViewPool<CollectibleView>& cardViews_;
  IEventBus& bus_;
  std::unique_ptr<CollectibleControllerPool> cards_;
  std::unique_ptr<CollectibleGroupController> grid_;
};

// Beside the cards: the chosen card's description, the button that opens the chests and the chest offer's button.
class CollectionSideControls {
 public:
  LW_INJECT(CollectionSideControls(ICollectionTabModel& tabs, ICollectiblePool& pool, const CollectionConfig& config,
                                   IMineIdentifierData& mines, const ContinentResourceEntity& continent,
                                   ICollectibleChestsPool& chests, ICollectibleWidgetModel& chestOffer,
                                   const IOfferImagesService& offerImages, IEventBus& bus));
  ~CollectionSideControls();

  void Make(CollectionView& view, IDisposer& owner);
  void Release();

 private:
  ICollectionTabModel& tabs_;
  ICollectiblePool& pool_;
  const CollectionConfig& config_;
  IMineIdentifierData& mines_;
  const ContinentResourceEntity& continent_;
  ICollectibleChestsPool& chests_;
  ICollectibleWidgetModel& chestOffer_;
  const IOfferImagesService& offerImages_;
  IEventBus& bus_;
  std::unique_ptr<CollectibleDescriptionController> description_;
  std::unique_ptr<OpenChestButtonController> openChestButton_;
};

// The workshop. It opens from the map's building, the chest bubble and the mine's statistics panels, and lets go of
// its view (cards, figures and their pictures) once closed. While the collection is locked its lock covers it.
class CollectionController final : public LegacyLazyPanelController<CollectionView> {
 public:
  LW_INJECT(CollectionController(ViewMaker<CollectionView> createView, ICollectionTutorialModel& tutorial,
                                 ICollectionModel& model, ICollectionTabModel& tabs, const CollectionConfig& config,
                                 ICollectiblePool& pool, CollectionCardGrid& cards, CollectionSideControls& side,
                                 IEventBus& bus));
  ~CollectionController() override;

  // Where closing leads; the map until the first request says otherwise.
  CloseToDestination Destination() const { return destination_; }

 protected:
  void InitializeView() override;
  void OnViewReleased() override;
  void OnBackButtonPressed() override { Close(); }
  bool ShouldCloseOnOtherPanelOpened(const OpenPanelEvent& event) override;
  void OnShouldCloseWhenOtherPanelOpens() override;
  void OnPanelClosed() override;

 private:
  void OnOpenRequested(const OpenCollectionPanelEvent& request);
  void Close();
  void GiveMapBack();
  void ShowTab(CollectibleType type);

  ICollectionTutorialModel& tutorial_;
  ICollectionModel& model_;
  ICollectionTabModel& tabs_;
  const CollectionConfig& config_;
  ICollectiblePool& pool_;
  CollectionCardGrid& cards_;
  CollectionSideControls& side_;
  IEventBus& bus_;
  CloseToDestination destination_ = CloseToDestination::Map;
  bool mapHidden_ = false;
  bool closedForOtherPanel_ = false;
  std::unique_ptr<CollectionTabController> tabBar_;
};

// What cards and chests are for, over the workshop; made at its first opening and let go once closed.
class CollectionInfoPanelController final : public LegacyLazyPanelController<CollectionInfoPanelView> {
 public:
  LW_INJECT(CollectionInfoPanelController(ViewMaker<CollectionInfoPanelView> createView));
};

}  // namespace lw

#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/tween/tween.h"
#include "features/collection/collection_interfaces.h"
#include "features/collection/ui/collectible_view.h"
#include "framework/views/view_pool.h"

namespace lw {

class CollectionView;
class IEventBus;
class IMineIdentifierData;
struct CollectibleClickedEvent;
struct CollectionConfig;
struct ContinentResourceEntity;

// What a card view shows of its card, while it shows it: selected on a tap, activated by its button, and the arrows
// of the collection's tutorial on the tutorial card.
class CollectibleController {
 public:
  CollectibleController(ICollectible& card, CollectionView& panel, const CollectionConfig& config,
                        ICollectionModel& model, ICollectionTutorialModel& tutorial, ICollectiblePool& pool,
                        IMineIdentifierData& mines, IEventBus& bus);

  void Activate(CollectibleView& view);
  void Deactivate();
  ICollectible& Card() const { return card_; }

 private:
  void OnClicked(const CollectibleClickedEvent& clicked);
  void ActivateCard();
  void FollowSecondaryEffect(CollectibleView& view);
  void UpdateTutorialArrows();
  bool IsDiscovered() const;
  void ScrollIntoView();

  ICollectible& card_;
  CollectionView& panel_;
  const CollectionConfig& config_;
  ICollectionModel& model_;
  ICollectionTutorialModel& tutorial_;
  ICollectiblePool& pool_;
  IMineIdentifierData& mines_;
  IEventBus& bus_;
  CollectibleView* view_ = nullptr;
  CompositeDisposable lifecycle_;
};

// One controller for every card, by its id.
class CollectibleControllerPool {
 public:
  explicit CollectibleControllerPool(std::vector<std::unique_ptr<CollectibleController>> controllers);

  // Ids without a controller are ignored.
  void ActivateCollectible(int id, CollectibleView& view);
  void DeactivateCollectible(int id);

 private:
  std::unordered_map<int, std::unique_ptr<CollectibleController>> controllers_;
};

// The grid of the current area's cards, in the order of the sorting strategy: it reuses the views of the area shown
// before, spawns those that are missing and returns the surplus to the pool, and scrolls and darkens on command.
class CollectibleGroupController {
 public:
  CollectibleGroupController(CollectionView& panel, ICollectionTabModel& tabs, ICollectiblePool& pool,
                             ICollectibleSortingStrategy& sorting, IViewPool<CollectibleView>& views,
                             CollectibleControllerPool& controllers, IEventBus& bus, IDisposer& disposer);
  ~CollectibleGroupController();

 private:
  void SetUp();
  void Sort();
  void Scroll(int position);
  void Darken(bool active);
  void ReturnAll();

  CollectionView& panel_;
  ICollectiblePool& pool_;
  ICollectibleSortingStrategy& sorting_;
  IViewPool<CollectibleView>& views_;
  CollectibleControllerPool& controllers_;
  IEventBus& bus_;
  std::optional<CollectibleType> area_;
  std::vector<ICollectible*> cards_;
  std::unordered_map<int, CollectibleView*> shown_;
  CompositeDisposable lifecycle_;
  SerialDisposable scrollTween_;
  SerialDisposable darkenTween_;
};

// The large card above the grid: the area's active card, or the one tapped last.
class CollectibleDescriptionController {
 public:
  CollectibleDescriptionController(CollectionView& panel, ICollectionTabModel& tabs, ICollectiblePool& pool,
                                   const CollectionConfig& config, IMineIdentifierData& mines,
                                   const ContinentResourceEntity& continent, IEventBus& bus, IDisposer& disposer);

  ICollectible* Shown() const { return shown_; }

 private:
  void Show(ICollectible* card);
  void ShowLook(ICollectible& card);
  void FollowProgress(ICollectible& card);
  void ShowBoosts(ICollectible& card);
  void PlaySelection();

  CollectionView& panel_;
  const CollectionConfig& config_;
  IMineIdentifierData& mines_;
  const ContinentResourceEntity& continent_;
  ICollectible* shown_ = nullptr;
  CompositeDisposable lifecycle_;
  SerialDisposable selection_;
};

}  // namespace lw

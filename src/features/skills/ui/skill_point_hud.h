#pragma once

#include "engine/container/inject.h"
#include "features/skills/skills_interfaces.h"
#include "ui/hud/resource_item.h"

namespace lw {

class HudBubble;
class ICustomLifecycle;
class IEventBus;
class IMineIdentifierData;
class ISkillPointsModel;
class ISkillTutorialModel;
class ITutorialModel;
class ResourceHudItemModel;
struct GeneralTutorialPersistence;
struct MineSavegame;

// The skill points' counters: where they may lead to the shop, their button opens its skill points. The Regular one
// carries the skill tutorial's arrow while the tutorial wants points bought, the building stands and the shop is
// closed.
class SkillPointHudItemSubscriptionStrategy final : public Implements<IHudResourceItemSubscriptionStrategy> {
 public:
  LW_INJECT(SkillPointHudItemSubscriptionStrategy(ResourceHudItemModel& items, ISkillTutorialModel& tutorial,
                                                  ISkillTreeModel& building, IEventBus& bus))
      : items_(items), tutorial_(tutorial), building_(building), bus_(bus) {}

  void SetupSubscriptions(IDisposer& itemLifecycle, ResourceItemView& view, const ResourceConfig& resource) override;

  // Whether the Regular counter points at the shop.
  static bool ShowsArrow(int purchasable, bool buildingBought, bool shopOpen, bool firstSkillBought) {
    return purchasable >= 1 && buildingBought && !shopOpen && !firstSkillBought;
  }

 private:
  void SetupSkillTutorial(IDisposer& itemLifecycle, ResourceItemView& view);

  ResourceHudItemModel& items_;
  ISkillTutorialModel& tutorial_;
  ISkillTreeModel& building_;
  IEventBus& bus_;
};

// Whether a package of ten points can be bought for cash now, once the building stands; and whether the player has
// ever visited the skill points.
class SkillPointHudModel {
 public:
  LW_INJECT(SkillPointHudModel(IAbstractSkillpointContainer& packages, ITutorialModel& tutorial,
                               GeneralTutorialPersistence& visits, IEventBus& bus, IDisposer& disposer));

  ReactiveProperty<bool> CanBuyNewSkillpoint() const { return canBuy_; }
  Observable<bool> ShouldShowSkillPointsNotification() const;
  void VisitedSkillPointsPanel();

 private:
  void UpdateState();

  std::vector<ISkillpointPackageModel*> cashPackages_;
  ITutorialModel& tutorial_;
  GeneralTutorialPersistence& visits_;
  ReactiveProperty<bool> canBuy_{false};
};

// The HUD bubble of the skill points: visible in a normal mine while a package can be bought. Its tap opens the shop's
// skill points; once points have come, closing the shop opens the skill tree.
class SkillPointBubbleModel {
 public:
  LW_INJECT(SkillPointBubbleModel(SkillPointHudModel& hud, ISkillPointsModel& points, ResourceHudItemModel& items,
                                  IMineIdentifierData& mines, MineSavegame& mine, ICustomLifecycle& panelLifecycle,
                                  IEventBus& bus, IDisposer& disposer));

  ReadOnlyProperty<bool> BubbleVisible() const { return visible_; }
  void OpenSkillTreeShop();

 private:
  void OnIapPanelClose();

  SkillPointHudModel& hud_;
  ISkillPointsModel& points_;
  ResourceHudItemModel& items_;
  ICustomLifecycle& panelLifecycle_;
  IEventBus& bus_;
  ReadOnlyProperty<bool> visible_;
};

// Binds the bubble, and keeps it hidden, without its dot, whatever the models say: the tree opens from the skill
// building on the map.
class SkillPointBubbleController {
 public:
  LW_INJECT(SkillPointBubbleController(HudBubble& bubble, SkillPointHudModel& hud, SkillPointBubbleModel& model,
                                       IDisposer& disposer));
};

}  // namespace lw

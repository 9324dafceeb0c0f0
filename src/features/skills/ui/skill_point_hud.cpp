/*
 * Connects skill points to the HUD: the resource items' shop button and tutorial arrow, and a
 * bubble that leads to the skill point shop. SkillPointHudModel derives from the cash packages
 * whether points can be bought; SkillPointBubbleModel narrows that to normal mines and runs the
 * trip through the shop. The shop's close event matters to both the arrow and the bubble. Handlers
 * of one trip live in panelLifecycle_, which is reset when a trip starts and when it ends.
 */
#include "features/skills/ui/skill_point_hud.h"

#include <algorithm>

#include "domain/mine_identifier.h"
#include "features/skills/skills_events.h"
#include "features/skills/ui/tree/skill_tree_events.h"
#include "framework/events/event_bus.h"
#include "framework/lifetime/disposer.h"
#include "framework/panels/panel_view.h"
#include "mine/economy/skill_points.h"
#include "savegame/model/mine_records.h"
#include "shop/shop_panel.h"
#include "tutorial_flags/skill_tutorial_interfaces.h"
#include "tutorial_flags/tutorial_flags.h"
#include "tutorial_flags/tutorial_persistence.h"
#include "ui/hud/hud_view.h"
#include "ui/hud/resource_item_strategies.h"

namespace lw {
namespace {

bool IsSkillPoint(HudResourceType type) {
  // Relies on the skill resources lying side by side in the enum: a value inserted between these
  // bounds would count as a skill point too.
  return type >= HudResourceType::SkillRegular && type <= HudResourceType::SkillAncient;
}

}  // namespace

void SkillPointHudItemSubscriptionStrategy::SetupSubscriptions(IDisposer& itemLifecycle, ResourceItemView& view,
                                                               const ResourceConfig& resource) {
  if (!IsSkillPoint(resource.Resource)) return;
  if (resource.Monetize) {
    view.GoToButton.GetNode().SetActive(true);
    view.GoToButton.OnClick().Subscribe(itemLifecycle, [this] { items_.OpenShop(ShopCategoryType::Skillpoint); });
  }
  if (resource.Resource == HudResourceType::SkillRegular) SetupSkillTutorial(itemLifecycle, view);
}

void SkillPointHudItemSubscriptionStrategy::SetupSkillTutorial(IDisposer& itemLifecycle, ResourceItemView& view) {
  // Copies of the property share one value: the two handlers set it and the combination below
  // reads it. Captured by value, it stays alive after this call returns.
  const ReactiveProperty<bool> shopOpen(false);
  ForPanel<IapShopView>(bus_.OnEvent<OpenPanelEvent>()).Subscribe(itemLifecycle, [shopOpen] { shopOpen.Set(true); });
  ForPanel<IapShopView>(bus_.OnEvent<ClosePanelEvent>()).Subscribe(itemLifecycle, [shopOpen] { shopOpen.Set(false); });
  CombineLatest(tutorial_.PurchasableSkillpointsForShopTutorial(), building_.IsActive(), shopOpen,
                [this](int purchasable, bool bought, bool open) {
                  // HasBoughtFirstSkill is read at each recomputation but is no source itself, so
                  // a change of it shows only with the next change of the other three.
                  return ShowsArrow(purchasable, bought, open, tutorial_.HasBoughtFirstSkill());
                })
      .Subscribe(itemLifecycle, [&view](bool shown) { view.SetTutorialArrowActive(shown); });
}

SkillPointHudModel::SkillPointHudModel(IAbstractSkillpointContainer& packages, ITutorialModel& tutorial,
                                       GeneralTutorialPersistence& visits, IEventBus& bus, IDisposer& disposer)
    : cashPackages_(packages.AllCashSkillpointPackageModels()), tutorial_(tutorial), visits_(visits) {
  // Both properties only trigger a recount; UpdateState reads just the first of them. The packages
  // are held as raw pointers and must outlive these subscriptions.
  for (ISkillpointPackageModel* package : cashPackages_) {
    package->EnoughMoneyForNextSkillpoint().Subscribe(disposer, [this] { UpdateState(); });
    package->EnoughMoneyForNextSkillNodeUnlock().Subscribe(disposer, [this] { UpdateState(); });
  }
  bus.OnEvent<SkillBuildingBoughtEvent>().Subscribe(disposer, [this] { UpdateState(); });
  bus.OnEvent<SkillUnlockedEvent>().Subscribe(disposer, [this] { UpdateState(); });
}

// Only the cash packages of ten count, of every tree.
void SkillPointHudModel::UpdateState() {
  const bool affordable = std::ranges::any_of(cashPackages_, [](const ISkillpointPackageModel* package) {
    return package->Amount() == static_cast<int>(SkillpointPackageType::Ten) &&
           package->EnoughMoneyForNextSkillpoint().Value();
  });
  // One affordable package of ten in a single tree is enough, but without the building the flag
  // stays false. OnIapPanelClose clears the same flag, and the next recount may raise it again.
  canBuy_.Set(affordable && tutorial_.HasBoughtSkillBuilding());
}

Observable<bool> SkillPointHudModel::ShouldShowSkillPointsNotification() const {
  return visits_.HasVisitedSkillPointsAtLeastOnce.Negate();
}

void SkillPointHudModel::VisitedSkillPointsPanel() {
  visits_.HasVisitedSkillPointsAtLeastOnce.Set(true);
}

SkillPointBubbleModel::SkillPointBubbleModel(SkillPointHudModel& hud, ISkillPointsModel& points,
                                             ResourceHudItemModel& items, IMineIdentifierData& mines,
                                             MineSavegame& mine, ICustomLifecycle& panelLifecycle, IEventBus& bus,
                                             IDisposer& disposer)
    : hud_(hud), points_(points), items_(items), panelLifecycle_(panelLifecycle), bus_(bus) {
  // Tested once and captured by value, so visible_ follows the buying flag alone afterwards.
  const bool normalMine = mines.IsNormalMine(mine.MineNumber);
  visible_ = hud.CanBuyNewSkillpoint()
                 .Select([normalMine](bool canBuy) { return canBuy && normalMine; })
                 .ToReadOnlyProperty(disposer);
}

void SkillPointBubbleModel::OpenSkillTreeShop() {
  // Drops handlers left from an earlier tap, which would otherwise add up and run once per tap
  // when the shop closes.
  panelLifecycle_.Reset();
  hud_.VisitedSkillPointsPanel();
  const Observable<IapShopView*> shopClosed = ForPanel<IapShopView>(bus_.OnEvent<ClosePanelEvent>());
  // The close handler comes first, so that it runs before the tree opens.
  shopClosed.Subscribe(panelLifecycle_, [this] { OnIapPanelClose(); });
  // The tree is asked for only if points were gained: closing the shop without a gain publishes no
  // command. First() makes several gains in one visit add a single inner subscription.
  points_.SkillPointIncreasedStream().First().Subscribe(panelLifecycle_, [this, shopClosed] {
    shopClosed.First().Subscribe(panelLifecycle_,
                                 [this] { bus_.Publish(OpenSkillTreeCommand{CloseToDestination::Mine}); });
  });
  // Opened last, with the handlers already in place, so that none of the shop's events is missed.
  items_.OpenShop(ShopCategoryType::Skillpoint, InteractionAccessPoint::Bubble);
}

void SkillPointBubbleModel::OnIapPanelClose() {
  // Ends the trip, so that a later closing of a shop opened elsewhere does not clear the flag
  // again.
  panelLifecycle_.Reset();
  hud_.CanBuyNewSkillpoint().Set(false);
}

SkillPointBubbleController::SkillPointBubbleController(HudBubble& bubble, SkillPointHudModel& hud,
                                                       SkillPointBubbleModel& model, IDisposer& disposer) {
  hud.ShouldShowSkillPointsNotification().Subscribe(disposer, [&bubble] { bubble.SetNotification(false); });
  bubble.Button().OnClick().Subscribe(disposer, [&model] { model.OpenSkillTreeShop(); });
  model.BubbleVisible().Subscribe(disposer, [&bubble] { bubble.SetVisible(false); });
}

}  // namespace lw

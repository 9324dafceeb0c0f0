/*
 * Assembles the skill tree panel and runs it until it closes. The installer binds the parts in an
 * order they depend on; the nodes initializer then turns the computed layout into views and pairs
 * them with models and controllers. The offer widget and the lock follow their models through
 * subscriptions tied to the disposer. Closing can start from the HUD, the back button or another
 * panel, and two flags decide whether the map is asked to return, which happens at most once.
 */
#include "features/skills/ui/tree/skill_tree_panel.h"

#include "domain/cash_type.h"
#include "engine/ui/command_binding.h"
#include "features/skills/shop/skill_tree_offer_widget.h"
#include "features/skills/skill_node_config.h"
#include "features/skills/skills_interfaces.h"
#include "features/skills/ui/tree/branch_discovery.h"
#include "features/skills/ui/tree/branch_reveal.h"
#include "features/skills/ui/tree/skill_description.h"
#include "features/skills/ui/tree/skill_node_controller.h"
#include "features/skills/ui/tree/skill_tree_layout.h"
#include "features/skills/ui/tree/skill_tree_reset_panel.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "localization/script_localization.h"
#include "map/model/map_events.h"
#include "mine/economy/cash_model.h"
#include "mine/economy/skill_points.h"
#include "shop/offers/offers_interfaces.h"
#include "shop/shop_interfaces.h"
#include "tutorial_flags/skill_tutorial_interfaces.h"
#include "ui/hud/hud_events.h"
#include "utility/formatting/number_formatter.h"
#include "utility/logging/logger.h"

namespace lw {

SkillNodeRootController::SkillNodeRootController(ISkillNodeModel& model, const SkillNodeConfig* config,
                                                 SkillTreeView& view, IEventBus& bus, IDisposer& disposer) {
  // The handler captures the bus, model and config but not this object, so it does not depend on
  // the controller staying alive. The bus and the model must last as long as the subscription.
  view.SkillNodeRootButton.OnClick().Subscribe(disposer, [&bus, &model, config] {
    bus.Publish(SkillSelectedEvent{config, &model});
  });
}

SkillNodesInitializer::SkillNodesInitializer(
    const ISkillNodeData& nodes, SkillTreeView& view,
    Factory<SkillNodeController(SkillNodeView&, ISkillNodeModel&, const SkillNodeConfig*)> nodeControllers,
    Factory<SkillNodeRootController(ISkillNodeModel&, const SkillNodeConfig*)> rootController,
    ISkillNodePoolModel& pool, IMineIdentifierData& mines, const SkillFactoryConfig& looks)
    : nodes_(nodes),
      view_(view),
      nodeControllers_(std::move(nodeControllers)),
      rootController_(std::move(rootController)),
      pool_(pool),
      mines_(mines),
      looks_(looks) {}

// Takes the layout as a flat list and builds a view, a line, an icon and a controller for each
// entry that has a model.
void SkillNodesInitializer::Initialize() {
  const Vec2 root = view_.SkillNodeRootButton.GetNode().Position();
  for (const PlacedSkillNode& placed : LayOutSkillTrees(
           nodes_, [this](SkillType type) { return view_.GetSkillTreeParent(type); }, root)) {
    ISkillNodeModel* model = pool_.Find(placed.Id);
    // A table node without a model gets no view. Its children are still placed, since the layout
    // does not consult the pool, and their lines run to the empty spot.
    if (!model) continue;
    SkillNodeView& node = view_.AddNodeView(placed.Id, placed.Position, placed.IsMajor);
    // The line starts from the node's current position, so this follows AddNodeView, which
    // receives that position.
    node.SetConnectionPoints(placed.ParentPosition);
    const SkillNodeConfig* look =
        looks_.GetConfigForEditor(nodes_.GetSkillNodeType(placed.Id), nodes_.ParamY(placed.Id, 1), mines_);
    // Without a look the node keeps the icon it has, and its controller passes the null config on
    // when the node is tapped.
    if (look) node.SetSkillIconSprite(look->Icon);
    nodeControllers_.Create(node, *model, look);
  }
  // The root has its own button in the view instead of a generated node, so all it needs is a tap
  // handler.
  if (ISkillNodeModel* rootModel = pool_.Find(0)) {
    rootController_.Create(*rootModel, looks_.GetConfig(SkillNodeType::Root, nullptr, mines_));
  }
}

SkillTreeOfferWidgetController::SkillTreeOfferWidgetController(SkillTreeView& view,
                                                               ISkillTreeOfferWidgetModel& widgetModel,
                                                               ISkillTutorialModel& tutorial,
                                                               const IOfferImagesService& images, ILogger& logger,
                                                               IDisposer& disposer)
    : view_(view.SkillTreeWidget),
      widgetModel_(widgetModel),
      tutorial_(tutorial),
      images_(images),
      logger_(logger),
      disposer_(disposer) {}

void SkillTreeOfferWidgetController::Initialize() {
  view_.SetTimerVisible(false);
  view_.SetNotificationVisible(false);
  view_.SetNavVisible(false);
  // A change of either the offer or the tutorial state runs Show with the latest of both, so the
  // widget can appear when the tutorial ends without a new offer.
  CombineLatest(widgetModel_.CurrentActiveWidgetOffer(), tutorial_.IsTutorialActive(),
                [](const IIapOffer* offer, bool tutorial) { return std::pair(offer, tutorial); })
      .Subscribe(disposer_,
                 [this](const std::pair<const IIapOffer*, bool>& state) { Show(state.first, state.second); });
  view_.WidgetButton.OnClick().Subscribe(disposer_, [this] { widgetModel_.OpenActiveWidgetOffer(); });
}

void SkillTreeOfferWidgetController::Show(const IIapOffer* offer, bool tutorialActive) {
  view_.GetNode().SetActive(offer && !tutorialActive);
  // Besides saving work, this return keeps a null offer from reaching the Id calls below.
  if (!offer || tutorialActive) return;
  const std::string sprite = images_.GetWidgetSprite(offer->Id());
  if (sprite.empty()) logger_.Error("Widget sprite missing for Offer Id: {0}", offer->Id());
  // An empty Sprite is set when the name is missing, so the picture of an earlier offer does not
  // stay on the widget.
  view_.SetSprite(sprite.empty() ? Sprite() : Sprite::Named(sprite));
}

SkillTreePanelController::SkillTreePanelController(SkillTreeView& view, const OpenSkillTreeCommand& command,
                                                   ISkillTreeModel& model, ISkillTutorialModel& tutorial,
                                                   ISkillPointsModel& points, ISkillPointCostProvider& costs,
                                                   IViewContextFactory<SkillTreeResetPanelInstaller>& resetPanels,
                                                   IEventBus& bus, IDisposer& disposer)
    : Implements(view, disposer),
      view_(view),
      closeToDestination_(command.Destination),
      model_(model),
      tutorial_(tutorial),
      points_(points),
      costs_(costs),
      resetPanels_(resetPanels),
      bus_(bus),
      disposer_(disposer) {}

void SkillTreePanelController::Initialize() {
  // The HUD serves several resource bars, so requests for the others are ignored, as are those
  // that come while the panel is not visible.
  bus_.OnEvent<ResourceHudRequestCloseCommand>().Subscribe(disposer_, [this](const ResourceHudRequestCloseCommand& c) {
    if (c.Is(ResourceBarType::Skills) && view_.Visible()) CloseSkillTree();
  });
  SetUpLock();
  view_.SkillDescription.SetVisible(false);
  // The map is hidden only after the opening transition, so it remains behind the panel while that
  // comes in. Take(1) limits this to one request per panel.
  view_.OnOpenTransitionCallback().Take(1).Subscribe(disposer_, [this] { bus_.Publish(RequestHideMapEvent{}); });
  view_.ResetView.OpenConfirmPanelButton.OnClick().Subscribe(disposer_, [this] { resetPanels_.Create(); });
  // The reset view is shown only while some points are spent; with none there is nothing to give
  // back.
  points_.AnySkillPointsSpent().Subscribe(disposer_, [this](bool spent) { view_.ResetView.SetVisible(spent); });
  // The generated nodes hold most of the panel: a closed panel lets go of its whole view, and the next opening builds
  // it afresh.
  Disposable([&view = view_] { view.GetNode().Destroy(); }).AddTo(disposer_);
}

void SkillTreePanelController::SetUpLock() {
  // The lambdas below capture this reference by reference, which binds them to the view's own
  // member and not to the local name. They can therefore run after this method has returned.
  SkillTreeLockedView& lock = view_.LockedSkillTree;
  model_.IsActive().Subscribe(disposer_, [this, &lock](bool bought) {
    lock.SetIsActive(!bought);
    // Scrolling follows the same flag as the lock, so the tree cannot be moved until the building
    // is bought.
    view_.TreeScroll.LockMove(!bought);
  });
  // Reacts to the purchase command being executed, and so tells the tutorial about the purchase
  // itself, not about a building that was already owned.
  model_.BuyCommand().Subscribe(disposer_, [this] { tutorial_.UnlockSkillBuilding(); });
  model_.EnoughMoneyToUnlock().Subscribe(disposer_, [&lock](bool enough) { lock.SetEnoughMoney(enough); });
  costs_.SkillTreeUnlockCost().Subscribe(disposer_, [&lock](double cost) {
    lock.CostText.SetText(NumberFormatter::MoneyMinifyFormat(cost, CashType::Regular));
  });
  lock.Button.OnPointerUpNonInteractableAsObservable().Subscribe(disposer_, [this] {
    // This handler is for releases on a button that is not interactable. If the command can be
    // executed at that moment, the cash banner would be untrue, so nothing is shown.
    if (model_.BuyCommand().CanExecute().Value()) return;
    bus_.Publish(OpenTextBannerEvent{NotEnoughCashText(CashType::Regular)});
  });
  BindTo(disposer_, model_.BuyCommand(), lock.Button);
  tutorial_.ShouldShowSkillBuildingTutorial().Subscribe(disposer_,
                                                        [&lock](bool show) { lock.TutorialArrow.SetActive(show); });
}

// The map is requested before the closing animation starts, not after it ends. The hide event also
// clears the selection and the description while the panel is still there to receive it.
void SkillTreePanelController::CloseSkillTree() {
  if (!view_.Visible()) return;
  GiveMapBack();
  bus_.Publish(HideSkillDescriptionEvent{});
  view_.ClosePanelWithAnimation();
}

// Both CloseSkillTree and OnPanelClosed come through here. On a back press in a tree opened from
// the map, the first call publishes and sets the flag, and a later one from OnPanelClosed returns
// at once. A tree opened from elsewhere publishes nothing.
void SkillTreePanelController::GiveMapBack() {
  if (closeToDestination_ != CloseToDestination::Map || mapGivenBack_) return;
  mapGivenBack_ = true;
  bus_.Publish(RequestUnhideMapEvent{});
}

void SkillTreePanelController::OnShouldCloseWhenOtherPanelOpens() {
  // The panel that takes the tree's place leads on from there; the map comes back only when the player closes the tree.
  closedForOtherPanel_ = true;
  // The flag is set before this call because OnPanelClosed reads it and may run inside it.
  ClosePanel();
}

void SkillTreePanelController::OnPanelClosed() {
  // Covers closings that did not pass through CloseSkillTree; after one that did, GiveMapBack has
  // nothing left to do.
  if (!closedForOtherPanel_) GiveMapBack();
  PanelController::OnPanelClosed();
}

void SkillTreePanelInstaller::Install(Container& context) {
  context.BindSingle<SkillDescriptionController>();
  context.BindSingle<SkillTreeOfferWidgetModel>();
  context.BindSingle<SkillTreeOfferWidgetController>();
  // The discovery model before the node controllers, which read it as they start; the nodes before the reveal, which
  // animates them.
  context.BindSingle<SkillTreeBranchUnlockAnimationModel>();
  context.BindSingle<SkillNodesInitializer>();
  context.BindSingle<SkillTreeBranchUnlockAnimationController>();
  context.BindSingle<SkillTreePanelController>();
}

}  // namespace lw

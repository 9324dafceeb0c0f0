#pragma once

#include "engine/container/container.h"
#include "engine/container/inject.h"
#include "features/skills/ui/tree/skill_tree_events.h"
#include "features/skills/ui/tree/skill_tree_view.h"
#include "framework/contexts/view_context.h"
#include "framework/panels/panel_controller.h"

namespace lw {

class IDisposer;
class IEventBus;
class IIapOffer;
class ILogger;
class IOfferImagesService;
class IMineIdentifierData;
class ISkillNodeData;
class ISkillNodeModel;
class ISkillNodePoolModel;
class ISkillPointCostProvider;
class ISkillPointsModel;
class ISkillTreeModel;
class ISkillTreeOfferWidgetModel;
class ISkillTutorialModel;
class SkillNodeController;
class SkillTreeResetPanelInstaller;
struct SkillFactoryConfig;
struct SkillNodeConfig;

// The root above the six trees: a tap shows what the tree is for.
class SkillNodeRootController {
 public:
  LW_INJECT(SkillNodeRootController(ISkillNodeModel& model, const SkillNodeConfig* config, SkillTreeView& view,
                                    IEventBus& bus, IDisposer& disposer));
};

// Generates the trees' node views from the table when the panel opens, and pairs each with its model and look.
class SkillNodesInitializer final : public Implements<IInitializable> {
 public:
  LW_INJECT(SkillNodesInitializer(
      const ISkillNodeData& nodes, SkillTreeView& view,
      Factory<SkillNodeController(SkillNodeView&, ISkillNodeModel&, const SkillNodeConfig*)> nodeControllers,
      Factory<SkillNodeRootController(ISkillNodeModel&, const SkillNodeConfig*)> rootController,
      ISkillNodePoolModel& pool, IMineIdentifierData& mines, const SkillFactoryConfig& looks));

  void Initialize() override;

 private:
  const ISkillNodeData& nodes_;
  SkillTreeView& view_;
  Factory<SkillNodeController(SkillNodeView&, ISkillNodeModel&, const SkillNodeConfig*)> nodeControllers_;
  Factory<SkillNodeRootController(ISkillNodeModel&, const SkillNodeConfig*)> rootController_;
  ISkillNodePoolModel& pool_;
  IMineIdentifierData& mines_;
  const SkillFactoryConfig& looks_;
};

// The research's skill point offer: its picture, shown while an offer is for sale and the skill tutorial is done; a tap
// opens the offer.
class SkillTreeOfferWidgetController final : public Implements<IInitializable> {
 public:
  LW_INJECT(SkillTreeOfferWidgetController(SkillTreeView& view, ISkillTreeOfferWidgetModel& widgetModel,
                                           ISkillTutorialModel& tutorial, const IOfferImagesService& images,
                                           ILogger& logger, IDisposer& disposer));

  void Initialize() override;

 private:
  void Show(const IIapOffer* offer, bool tutorialActive);

  OfferWidgetView& view_;
  ISkillTreeOfferWidgetModel& widgetModel_;
  ISkillTutorialModel& tutorial_;
  const IOfferImagesService& images_;
  ILogger& logger_;
  IDisposer& disposer_;
};

// The tree panel: its lock until the skill building is bought, the way back to the map or the mine, the reset button.
// Closed, it lets go of its view, the generated nodes and their pictures.
class SkillTreePanelController final : public Implements<PanelController<SkillTreeView>, IInitializable> {
 public:
  LW_INJECT(SkillTreePanelController(SkillTreeView& view, const OpenSkillTreeCommand& command, ISkillTreeModel& model,
                                     ISkillTutorialModel& tutorial, ISkillPointsModel& points,
                                     ISkillPointCostProvider& costs,
                                     IViewContextFactory<SkillTreeResetPanelInstaller>& resetPanels, IEventBus& bus,
                                     IDisposer& disposer));

  void Initialize() override;

 private:
  void SetUpLock();
  void CloseSkillTree();
  void GiveMapBack();
  void OnBackButtonPressed() override { CloseSkillTree(); }
  // Closed by the player, a tree opened from the map gives the map back.
  void OnShouldCloseWhenOtherPanelOpens() override;
  void OnPanelClosed() override;

  SkillTreeView& view_;
  CloseToDestination closeToDestination_;
  ISkillTreeModel& model_;
  ISkillTutorialModel& tutorial_;
  ISkillPointsModel& points_;
  ISkillPointCostProvider& costs_;
  IViewContextFactory<SkillTreeResetPanelInstaller>& resetPanels_;
  IEventBus& bus_;
  IDisposer& disposer_;
  bool mapGivenBack_ = false;
  bool closedForOtherPanel_ = false;
};

class SkillTreePanelInstaller final : public UiViewInstaller<SkillTreeView> {
 public:
  using Arguments = TypeList<OpenSkillTreeCommand>;

 private:
  void Install(Container& context) override;
};

}  // namespace lw

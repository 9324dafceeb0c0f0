#pragma once

#include <vector>

#include "engine/container/inject.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "features/mainland/super_mines/ui/super_mines_ui_events.h"
#include "framework/contexts/view_context.h"
#include "framework/lifetime/disposer.h"
#include "framework/panels/panel_controller.h"
#include "framework/views/view_factory.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class IConsumableSpriteService;
class IEventBus;
class IGenericFeedbackFactory;
class IMainlandData;
class IMainlandSystemStateModel;
class IMainlandTutorialModel;
class IScreenFadingService;
class ISuperManagerTutorialModel;
class ITutorialArrowPool;
class MainlandBlockView;
class MainlandMineLevelView;
class MainlandMinePanelViewContextModel;
struct InterSceneStateModel;
struct MainlandFactoryConfig;
struct MainlandMineBlockLevelConfig;
struct SuperFeatureSavegame;

// The mainland: its blocks in order, each with its levels and completion reward, then what is coming. Up, down and
// home scroll it; a footer leads to the super managers and to the info panel.
class MainlandPanelView final : public PanelView {
 public:
  ScrollView& ScrollRect = Child<ScrollView>("List/Scroll");
  Node& Blocks = Child("Blocks");
  Node& ComingSoon = Child("ComingSoon");
  Button& FooterSuperManagerButton = Child<Button>("SuperManagersButton");
  Button& MainlandInfoButton = Child<Button>("InfoButton");
  VtlButton& NavigateUpButton = Child<VtlButton>("Up");
  VtlButton& NavigateHomeButton = Child<VtlButton>("Home");
  VtlButton& NavigateDownButton = Child<VtlButton>("Down");
  Node& SuperManagerTutorialArrowParent = Child("SuperManagersButton/ArrowPlace");

  void SetInputBlockingOverlayActive(bool active) { Child("InputBlocker").SetActive(active); }
  // Scale to 1.3 and back, six times; disposing it ends the pulse at its rest.
  Disposable DoPunchHomeButtonScale();

 private:
  // The controller closes the panel behind a fade.
  void OnCloseTapped() override {}
};

// What the mainland is about. It opens over the mainland panel.
class MainlandInfoPanelView final : public PanelView {
 public:
  std::vector<std::type_index> ParentViewTypes() const override { return {typeid(MainlandPanelView)}; }
};

class MainlandInfoPanelInstaller final : public UiViewInstaller<MainlandInfoPanelView> {
 private:
  void Install(Container& context) override {
    context.Create<ClosePanelWithBackButtonController<MainlandInfoPanelView>>();
  }
};

// Opens the info panel by itself at the first opening ever of the mainland panel, and on each tap on its info button.
class MainlandInfoPanelInstallerController {
 public:
  LW_INJECT(MainlandInfoPanelInstallerController(IViewContextFactory<MainlandInfoPanelInstaller>& panels,
                                                 SuperFeatureSavegame& record, IEventBus& bus, IDisposer& disposer));

 private:
  void Open();

  IViewContextFactory<MainlandInfoPanelInstaller>& panels_;
  IDisposer& disposer_;
  SubContext open_;
};

// Fills the mainland panel while it is open and keeps it scrolled to the level that matters: the running mine, else
// the next one to play. It closes behind a fade, back to where it came from, unless a celebration holds the input.
class MainlandMinePanelController final : public Implements<PanelController<MainlandPanelView>, IInitializable> {
 public:
  LW_INJECT(MainlandMinePanelController(
      MainlandPanelView& view, const OpenMainlandPanelCommand& command, IMainlandSystemStateModel& mainland,
      IMainlandData& data, const MainlandMineBlockLevelConfig& look, const MainlandFactoryConfig& factory,
      MainlandMinePanelViewContextModel& context, InterSceneStateModel& interScene, IMainlandTutorialModel& tutorial,
      IViewFactory<MainlandBlockView>& blocks, IViewFactory<MainlandMineLevelView>& levels,
      IConsumableSpriteService& sprites, IGenericFeedbackFactory& feedback,
      ISuperManagerTutorialModel& superManagerTutorial, ITutorialArrowPool& arrows, IScreenFadingService& fading,
      MainlandInfoPanelInstallerController& info, IEventBus& bus, IDisposer& disposer));

  void Initialize() override;

 private:
  void OnBackButtonPressed() override;
  void OnPanelClosed() override {}
  void CloseWithFade();

  void AddBlock(int blockId);
  void PrepareUnlockView(bool instant);
  int RelevantMine() const;
  void ScrollHome(bool instant);
  void ScrollTo(const Node& target, double seconds);
  void ScrollToBlock(int index);
  float CurrentBlockPosition() const;
  void UpdateNavigation();

  const OpenMainlandPanelCommand command_;
  IMainlandSystemStateModel& mainland_;
  IMainlandData& data_;
  const MainlandMineBlockLevelConfig& look_;
  const MainlandFactoryConfig& factory_;
  MainlandMinePanelViewContextModel& context_;
  InterSceneStateModel& interScene_;
  IMainlandTutorialModel& tutorial_;
  IViewFactory<MainlandBlockView>& blocks_;
  IViewFactory<MainlandMineLevelView>& levels_;
  IConsumableSpriteService& sprites_;
  IGenericFeedbackFactory& feedback_;
  ISuperManagerTutorialModel& superManagerTutorial_;
  ITutorialArrowPool& arrows_;
  IScreenFadingService& fading_;
  IEventBus& bus_;
  IDisposer& disposer_;
  SerialDisposable& scroll_;
  SerialDisposable& homePulse_;
  std::vector<Node*> blockNodes_;
  std::vector<std::pair<int, Node*>> levelNodes_;
  std::vector<Node*> rewardNodes_;
};

// Fills the panel's context: the levels' shared state, the info panel's opener, and the controller.
class MainlandMinePanelInstaller final : public UiViewInstaller<MainlandPanelView> {
 public:
  using Arguments = TypeList<OpenMainlandPanelCommand>;

 private:
  void Install(Container& context) override;
};

// Opens the mainland panel behind a fade, on OpenMainlandPanelCommand too; one at a time.
class MainlandPanelContextFactory {
 public:
  LW_INJECT(MainlandPanelContextFactory(IViewContextFactory<MainlandMinePanelInstaller>& panels,
                                        IScreenFadingService& fading, IEventBus& bus, IDisposer& disposer));

  void Create(CloseToDestination destination);

 private:
  IViewContextFactory<MainlandMinePanelInstaller>& panels_;
  IScreenFadingService& fading_;
  SubContext open_;
};

// Reopens the mainland panel by itself in the scene that follows the end of a super mine, once that scene is built.
class MainlandPanelInterSceneInitializer {
 public:
  LW_INJECT(MainlandPanelInterSceneInitializer(MainlandPanelContextFactory& panels, InterSceneStateModel& interScene));
};

}  // namespace lw

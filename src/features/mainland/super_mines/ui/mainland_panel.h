#pragma once

#include <cstddef>
#include <utility>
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

class IEventBus;
class IMainlandBlockCompletionRewardModel;
class IMainlandData;
class IMainlandLevelModel;
class IMainlandSystemStateModel;
class IScreenFadingService;
class ISuperManagerTutorialModel;
class ITutorialArrows;
class MainlandBlockCompletionRewardController;
class MainlandBlockCompletionRewardView;
class MainlandBlockController;
class MainlandBlockView;
class MainlandMineLevelController;
class MainlandMineLevelView;
class MainlandMinePanelViewContextModel;
struct InterSceneStateModel;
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

// The mainland panel's blocks, one per block of the tables in order, each with its levels and completion reward, and
// where each of them sits in the list. It fills the panel when it is made.
class MainlandBlockList {
 public:
  LW_INJECT(MainlandBlockList(
      MainlandPanelView& view, IMainlandSystemStateModel& mainland, IMainlandData& data,
      IViewFactory<MainlandBlockView>& blocks, IViewFactory<MainlandMineLevelView>& levels,
      Factory<MainlandBlockController(MainlandBlockView&, int)> blockControllers,
      Factory<MainlandMineLevelController(MainlandMineLevelView&, IMainlandLevelModel&)> levelControllers,
      Factory<MainlandBlockCompletionRewardController(MainlandBlockCompletionRewardView&,
                                                      IMainlandBlockCompletionRewardModel&)>
          rewardControllers,
      IDisposer& disposer));

  // The blocks' nodes, from the top.
  const std::vector<Node*>& Blocks() const { return blockNodes_; }
  // The entry of that super mine, or null when no block holds it.
  Node* Level(int mineId) const;
  // The completion reward of the block at that index, from 0; null past the last.
  Node* Reward(std::size_t index) const;

 private:
  std::vector<Node*> blockNodes_;
  std::vector<std::pair<int, Node*>> levelNodes_;
  std::vector<Node*> rewardNodes_;
};

// Keeps the mainland panel scrolled to the level that matters: the running mine, else the next one to play. Up and
// down step a block at a time; home pulses when a tap asks to play the running mine first. After a block is finished,
// it shows that block's reward until its popup has gone, then the new block.
class MainlandPanelScroller {
 public:
  LW_INJECT(MainlandPanelScroller(MainlandPanelView& view, MainlandBlockList& list, IMainlandSystemStateModel& mainland,
                                  IMainlandData& data, MainlandMinePanelViewContextModel& context,
                                  InterSceneStateModel& interScene, IEventBus& bus, IDisposer& disposer));

  // Where the panel starts, once it has been laid out: the celebration's place, or home.
  void ShowStart();

 private:
  void PrepareUnlockView(bool instant);
  int RelevantMine() const;
  void ScrollHome(bool instant);
  void ScrollTo(const Node& target, double seconds);
  void ScrollToBlock(int index);
  float CurrentBlockPosition() const;
  void UpdateNavigation();

  MainlandPanelView& view_;
  MainlandBlockList& list_;
  IMainlandSystemStateModel& mainland_;
  IMainlandData& data_;
  InterSceneStateModel& interScene_;
  IEventBus& bus_;
  IDisposer& disposer_;
  SerialDisposable& scroll_;
  SerialDisposable& homePulse_;
};

// The mainland panel's footer: the way to the super managers, with the tutorial's arrow, and the info panel.
class MainlandPanelFooter {
 public:
  LW_INJECT(MainlandPanelFooter(MainlandPanelView& view, const OpenMainlandPanelCommand& command,
                                ISuperManagerTutorialModel& superManagerTutorial, ITutorialArrows& arrows,
                                MainlandInfoPanelInstallerController& info, IEventBus& bus, IDisposer& disposer));
};

// Opens the mainland panel, filled and scrolled by its list and scroller. It closes behind a fade, back to where it
// came from, unless a celebration holds the input.
class MainlandMinePanelController final : public Implements<PanelController<MainlandPanelView>, IInitializable> {
 public:
  LW_INJECT(MainlandMinePanelController(MainlandPanelView& view, const OpenMainlandPanelCommand& command,
                                        MainlandMinePanelViewContextModel& context, IScreenFadingService& fading,
                                        MainlandPanelScroller& scroller, MainlandPanelFooter& footer, IEventBus& bus,
                                        IDisposer& disposer));

  void Initialize() override;

 private:
  void OnBackButtonPressed() override;
  void OnPanelClosed() override {}
  void CloseWithFade();

  const OpenMainlandPanelCommand command_;
  MainlandMinePanelViewContextModel& context_;
  IScreenFadingService& fading_;
  MainlandPanelScroller& scroller_;
  IEventBus& bus_;
  IDisposer& disposer_;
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

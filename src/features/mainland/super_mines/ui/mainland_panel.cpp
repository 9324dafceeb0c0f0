/*
 * Opens, fills, scrolls and closes the mainland panel. An OpenMainlandPanelCommand, or a flag kept
 * across scenes, leads to MainlandPanelContextFactory::Create, which builds the panel's context
 * while the screen is dark. In that context the block list fills the view from its constructor and
 * keeps the nodes that the scroller later looks up, so the scroller takes the list as a
 * dependency. The controller opens the panel, waits a frame for the layout, then asks the scroller
 * for the starting place. The celebration flags in InterSceneStateModel decide whether that is a
 * block's reward or the relevant level.
 */
#include "features/mainland/super_mines/ui/mainland_panel.h"

#include <algorithm>
#include <cmath>

#include "engine/container/container.h"
#include "engine/core/handle.h"
#include "engine/reactive/timers.h"
#include "engine/tween/node_tweens.h"
#include "features/mainland/super_managers/ui/super_managers_ui_events.h"
#include "features/mainland/super_mines/super_mines_events.h"
#include "features/mainland/super_mines/super_mines_interfaces.h"
#include "features/mainland/super_mines/ui/mainland_levels.h"
#include "features/mainland/super_mines/ui/mainland_look.h"
#include "features/tutorials/mainland_tutorial_interfaces.h"
#include "framework/events/event_bus.h"
#include "localization/script_localization.h"
#include "map/model/map_events.h"
#include "savegame/model/inter_scene_state.h"
#include "savegame/model/mainland_records.h"
#include "ui/feedback/feedback_panel.h"
#include "ui/hud/hud_events.h"
#include "ui/lists/scroll_helpers.h"
#include "ui/popups/screen_fading.h"
#include "ui/popups/tutorial_arrows.h"

namespace lw {

namespace {

constexpr double ScrollSeconds = 1;
constexpr double StepSeconds = 0.5;
constexpr float Tolerance = 0.01f;

}  // namespace

Disposable MainlandPanelView::DoPunchHomeButtonScale() {
  Node& home = NavigateHomeButton.GetNode();
  Tween pulse = TweenScale(*this, home, 1.3f, 0.5).SetLoops(6, LoopType::Yoyo).CompleteOnDispose();
  // The reset puts the button back at scale 1 wherever in the pulse it was stopped. The handle is
  // tested because this may run after the node is gone.
  return Disposable([pulse, handle = Handle<Node>(home)] {
    pulse.Kill();
    if (handle) handle->SetScale(1);
  });
}

MainlandInfoPanelInstallerController::MainlandInfoPanelInstallerController(
    IViewContextFactory<MainlandInfoPanelInstaller>& panels, SuperFeatureSavegame& record, IEventBus& bus,
    IDisposer& disposer)
    : panels_(panels), disposer_(disposer) {
  // The flag is kept in the savegame record, so the automatic opening happens once per record and
  // not once per panel.
  if (!record.HasSeenInfoPanel) {
    record.HasSeenInfoPanel = true;
    Open();
  }
  bus.OnEvent<OpenMainlandInfoPanelEvent>().Subscribe(disposer, [this] { Open(); });
}

void MainlandInfoPanelInstallerController::Open() {
  // A request while the info panel is open does nothing, so taps cannot stack a second one.
  if (open_.IsDisposed()) open_ = panels_.Create().AddTo(disposer_);
}

MainlandBlockList::MainlandBlockList(
    MainlandPanelView& view, IMainlandSystemStateModel& mainland, IMainlandData& data,
    IViewFactory<MainlandBlockView>& blocks, IViewFactory<MainlandMineLevelView>& levels,
    Factory<MainlandBlockController(MainlandBlockView&, int)> blockControllers,
    Factory<MainlandMineLevelController(MainlandMineLevelView&, IMainlandLevelModel&)> levelControllers,
    Factory<MainlandBlockCompletionRewardController(MainlandBlockCompletionRewardView&,
                                                    IMainlandBlockCompletionRewardModel&)>
        rewardControllers,
    IDisposer& disposer) {
  // The order of the block ids is the order on screen. Block and reward nodes get one entry each
  // per pass, so an index means the same block in both vectors; levels are found by mine id
  // instead.
  for (const int blockId : data.GetSuperMineBlockIds()) {
    MainlandBlockView& block = blocks.Instantiate(view.Blocks);
    // The levels are instantiated under this node and go with it. The raw node pointers kept below
    // are valid for as long as the block is.
    block.GetNode().DestroyWith(disposer);
    MainlandBlockController& blockController = blockControllers.Create(block, blockId);
    blockNodes_.push_back(&block.GetNode());
    for (const int mineId : data.MainlandMineIdsOfBlock(blockId)) {
      MainlandMineLevelView& level = levels.Instantiate(block.Levels);
      levelControllers.Create(level, mainland.Level(mineId));
      blockController.ShowFriendsProgress(level, mineId);
      levelNodes_.emplace_back(mineId, &level.GetNode());
    }
    rewardControllers.Create(block.Reward, mainland.CompletionRewardModel(blockId));
    rewardNodes_.push_back(&block.Reward.GetNode());
  }
  // The blocks were added after ComingSoon was in place, so it is moved behind them. With four
  // blocks and itself there are five children, and it gets index 4.
  view.ComingSoon.SetSiblingIndex(static_cast<int>(view.Blocks.Children().size()) - 1);
}

Node* MainlandBlockList::Level(int mineId) const {
  const auto found = std::ranges::find(levelNodes_, mineId, &std::pair<int, Node*>::first);
  return found == levelNodes_.end() ? nullptr : found->second;
}

Node* MainlandBlockList::Reward(std::size_t index) const {
  return index < rewardNodes_.size() ? rewardNodes_[index] : nullptr;
}

MainlandPanelScroller::MainlandPanelScroller(MainlandPanelView& view, MainlandBlockList& list,
                                             IMainlandSystemStateModel& mainland, IMainlandData& data,
                                             MainlandMinePanelViewContextModel& context,
                                             InterSceneStateModel& interScene, IEventBus& bus, IDisposer& disposer)
    : view_(view),
      list_(list),
      mainland_(mainland),
      data_(data),
      interScene_(interScene),
      bus_(bus),
      disposer_(disposer),
      scroll_(Make<SerialDisposable>(disposer)),
      homePulse_(Make<SerialDisposable>(disposer)) {
  // Each alert puts a new pulse in the serial slot, which ends the one before, so two tweens never
  // drive the button's scale together.
  context.HomeButtonAlert.Subscribe(disposer, [this] { homePulse_.Add(view_.DoPunchHomeButtonScale()); });
  bus.OnEvent<MainlandMineEndedEvent>().Subscribe(disposer, [this] { PrepareUnlockView(false); });
  view.NavigateHomeButton.OnClick().Subscribe(disposer, [this] { ScrollHome(false); });
  // Up goes to the top of the block that the window cuts, or to the one before if already at a
  // top. From 2.4, Up gives ceil(2.39) - 1 = 2 and Down gives floor(2.41) + 1 = 3; from exactly 2
  // they give 1 and 3.
  view.NavigateUpButton.OnClick().Subscribe(
      disposer, [this] { ScrollToBlock(static_cast<int>(std::ceil(CurrentBlockPosition() - Tolerance)) - 1); });
  view.NavigateDownButton.OnClick().Subscribe(
      disposer, [this] { ScrollToBlock(static_cast<int>(std::floor(CurrentBlockPosition() + Tolerance)) + 1); });
  view.ScrollRect.OnScrolled().Subscribe(disposer, [this](Vec2) { UpdateNavigation(); });
}

void MainlandPanelScroller::ShowStart() {
  // The level celebration needs no branch of its own here, since it starts at home just as a plain
  // opening does.
  if (interScene_.ShouldPlayBlockUnlockCelebration) {
    PrepareUnlockView(true);
  } else {
    ScrollHome(true);
  }
  // Refreshed by hand because nothing may have scrolled yet, for instance when no target node was
  // found.
  UpdateNavigation();
}

void MainlandPanelScroller::PrepareUnlockView(bool instant) {
  if (interScene_.ShouldPlayBlockUnlockCelebration) {
    // The block just finished is the one before the highest reached; after its reward's popup, on to the new block.
    const auto index = static_cast<std::size_t>(mainland_.HighestUnlockedBlockId().Value() - 2);
    // Block ids have to run from 1 in list order for this index to fit. With block 3 newly reached
    // it is 1, the reward of block 2. With block 1 the cast turns -1 into a huge index, Reward
    // returns null and nothing scrolls.
    if (const Node* reward = list_.Reward(index)) ScrollTo(*reward, instant ? 0 : ScrollSeconds);
    ForPanel<GenericFeedbackPanelView>(bus_.OnEvent<ClosePanelEvent>()).First().Subscribe(disposer_, [this](auto*) {
      ScrollHome(false);
    });
  } else if (interScene_.ShouldPlayLevelUnlockCelebration) {
    ScrollHome(instant);
  }
}

int MainlandPanelScroller::RelevantMine() const {
  const int active = mainland_.ActiveSuperMineId().Value();
  if (active > 0) return active;
  const int highest = mainland_.HighestUnlockedSuperMineId().Value();
  // A completed mine hands over to its successor, except for the last one, which has none and
  // stays the target. An unfinished mine is its own target.
  if (mainland_.WasLastUnlockedMineCompleted().Value() && highest != data_.GetLastSuperMineId())
    return data_.GetNextSuperMineId(highest);
  return highest;
}

void MainlandPanelScroller::ScrollHome(bool instant) {
  // Going home answers the alert, whether by a tap or by itself, so the pulse stops even if no
  // level is found.
  homePulse_.Clear();
  if (const Node* level = list_.Level(RelevantMine())) ScrollTo(*level, instant ? 0 : ScrollSeconds);
}

void MainlandPanelScroller::ScrollTo(const Node& target, double seconds) {
  ScrollView& scroll = view_.ScrollRect;
  // Leftover movement from a drag would otherwise carry the list away from the target.
  scroll.StopMovement();
  if (seconds <= 0) {
    // A target near the end cannot reach the top of the window. With a largest offset of 900, a
    // target at 1200 gives 900.
    scroll.SetOffset({0, std::clamp(scroll.OffsetOf(target).Y, 0.0f, scroll.MaxOffset().Y)});
    return;
  }
  // OutBack runs a little past the target before it settles there.
  TweenScrollToChildVertical(scroll_, scroll, target, seconds).SetEase(Ease::OutBack);
}

void MainlandPanelScroller::ScrollToBlock(int index) {
  const std::vector<Node*>& blocks = list_.Blocks();
  const int last = static_cast<int>(blocks.size());
  // The index one past the last block stands for ComingSoon. With four blocks, -1 becomes 0, while
  // 4 and 5 both lead to ComingSoon. With no blocks the result is 0, which is also ComingSoon, so
  // the empty vector is not read.
  index = std::clamp(index, 0, last);
  ScrollTo(index == last ? view_.ComingSoon : *blocks[static_cast<std::size_t>(index)], StepSeconds);
}

float MainlandPanelScroller::CurrentBlockPosition() const {
  // Whole blocks above the top of the window, and the part of the one that it cuts.
  const std::vector<Node*>& blocks = list_.Blocks();
  const ScrollView& scroll = view_.ScrollRect;
  const float offset = scroll.Offset().Y;
  float position = 0;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const float top = scroll.OffsetOf(*blocks[i]).Y;
    const float height = blocks[i]->Size().Y;
    // With blocks 400 high from 0 on, an offset of 600 falls in block 1 and gives 1 + 200 / 400 =
    // 1.5. In a gap between blocks the part is negative and clamps to 0, the top of the next
    // block. The last block takes every offset beyond it, so the result never exceeds the number
    // of blocks. The minimum height of 1 prevents a division by zero.
    if (offset < top + height - Tolerance || i + 1 == blocks.size())
      return static_cast<float>(i) + std::clamp((offset - top) / std::max(height, 1.0f), 0.0f, 1.0f);
    position = static_cast<float>(i + 1);
  }
  return position;
}

void MainlandPanelScroller::UpdateNavigation() {
  const float position = CurrentBlockPosition();
  const ScrollView& scroll = view_.ScrollRect;
  // The list can end before the last block has left the top of the window, so the position alone
  // would leave Down enabled with nowhere to go.
  const bool atBottom = scroll.Offset().Y + 1 >= scroll.MaxOffset().Y;
  view_.NavigateUpButton.SetInteractable(position > Tolerance);
  view_.NavigateDownButton.SetInteractable(position < static_cast<float>(list_.Blocks().size()) - Tolerance &&
                                           !atBottom);
}

MainlandPanelFooter::MainlandPanelFooter(MainlandPanelView& view, const OpenMainlandPanelCommand& command,
                                         ISuperManagerTutorialModel& superManagerTutorial, ITutorialArrows& arrows,
                                         MainlandInfoPanelInstallerController& /*info*/, IEventBus& bus,
                                         IDisposer& disposer) {
  // The destination is copied into the handler, which runs long after the constructor's command
  // reference was passed in.
  view.FooterSuperManagerButton.OnClick().Subscribe(
      disposer, [&bus, destination = command.Destination] { bus.Publish(OpenSuperManagersPanelCommand{destination}); });
  view.MainlandInfoButton.OnClick().Subscribe(disposer, [&bus] { bus.Publish<OpenMainlandInfoPanelEvent>(); });
  // Beside the button rather than above it, where it would stand over the levels.
  arrows.PointWhile(disposer, superManagerTutorial.SuperManagerHiringTutorialActive(),
                    view.FooterSuperManagerButton.GetNode(), ArrowPriority::Feature, ArrowSide::Left);
}

// The scroller and the footer are dependencies so that they exist before the panel opens. Through
// them come the block list and the info panel's controller, which the footer takes without using
// it.
MainlandMinePanelController::MainlandMinePanelController(MainlandPanelView& view,
                                                         const OpenMainlandPanelCommand& command,
                                                         MainlandMinePanelViewContextModel& context,
                                                         IScreenFadingService& fading, MainlandPanelScroller& scroller,
                                                         MainlandPanelFooter& /*footer*/, IEventBus& bus,
                                                         IDisposer& disposer)
    : Implements(view, disposer),
      command_(command),
      context_(context),
      fading_(fading),
      scroller_(scroller),
      bus_(bus),
      disposer_(disposer) {}

void MainlandMinePanelController::Initialize() {
  MainlandPanelView& view = Panel();
  bus_.OnEvent<ResourceHudRequestCloseCommand>()
      .Where([](const ResourceHudRequestCloseCommand& close) { return close.Is(ResourceBarType::Mainland); })
      .Subscribe(disposer_, [this] { CloseWithFade(); });
  // The view ignores its own close tap, so without this subscription the button would do nothing.
  if (Button* close = view.CloseButton()) close->OnClick().Subscribe(disposer_, [this] { CloseWithFade(); });
  // This route closes at once, with no fade and no request to unhide the map.
  bus_.OnEvent<CloseAllMinePanelsCommand>().Subscribe(disposer_, [this] { ClosePanel(); });
  context_.BlockInput.Subscribe(disposer_, [&view](bool blocked) { view.SetInputBlockingOverlayActive(blocked); });

  OpenPanel();
  // Once the opened panel has been laid out.
  NextFrame().Subscribe(disposer_, [this] { scroller_.ShowStart(); });
}

void MainlandMinePanelController::OnBackButtonPressed() {
  // The blocking overlay belongs to the view, so the back button has to check the same flag
  // itself.
  if (!context_.BlockInput.Value()) CloseWithFade();
}

void MainlandMinePanelController::CloseWithFade() {
  // A second request during a fade is dropped, so the panel is not closed twice.
  if (!IsVisible() || fading_.FadeAnimating().Value()) return;
  // The panel may be closed otherwise, and its context ended, before the screen is dark.
  fading_.FadeOutFadeIn(WhileOwned(disposer_, [this, destination = command_.Destination, &bus = bus_] {
    // Closing may end this controller, so the step after it uses the lambda's own destination and
    // bus, not members.
    ClosePanel();
    if (destination == CloseToDestination::Map) bus.Publish<RequestUnhideMapEvent>();
  }));
}

void MainlandMinePanelInstaller::Install(Container& context) {
  // Shared by the scroller and the controller: HomeButtonAlert and BlockInput reach them through
  // this one instance, so it must stay a single binding.
  context.BindSingle<MainlandMinePanelViewContextModel>();
  context.BindSingle<MainlandUnlockCelebrations>();
  context.BindSingle<MainlandLevelGuide>();
  context.BindSingle<MainlandInfoPanelInstallerController>();
  context.BindSingle<MainlandBlockList>();
  context.BindSingle<MainlandPanelScroller>();
  context.BindSingle<MainlandPanelFooter>();
  context.BindSingle<MainlandMinePanelController>();
}

MainlandPanelContextFactory::MainlandPanelContextFactory(IViewContextFactory<MainlandMinePanelInstaller>& panels,
                                                         IScreenFadingService& fading, IEventBus& bus,
                                                         IDisposer& disposer)
    : panels_(panels), fading_(fading) {
  bus.OnEvent<OpenMainlandPanelCommand>().Subscribe(
      disposer, [this](const OpenMainlandPanelCommand& command) { Create(command.Destination); });
}

MainlandPanelInterSceneInitializer::MainlandPanelInterSceneInitializer(MainlandPanelContextFactory& panels,
                                                                       InterSceneStateModel& interScene) {
  // The exchange clears the flag as it reads it, so a later scene does not open the panel again.
  if (std::exchange(interScene.ShouldOpenMainlandMinePanel, false)) panels.Create(CloseToDestination::Map);
}

void MainlandPanelContextFactory::Create(CloseToDestination destination) {
  if (!open_.IsDisposed()) return;
  const auto open = [this, destination] {
    // Tested again because open_ stays disposed until the screen is dark. A second request during
    // the first one's fade opens the panel directly, and the first one's callback must then do
    // nothing.
    if (open_.IsDisposed()) open_ = panels_.Create(OpenMainlandPanelCommand{destination});
  };
  // A panel that leads here behind its own fade asks while the screen is dark.
  if (fading_.FadeAnimating().Value()) {
    open();
  } else {
    fading_.FadeOutFadeIn(open);
  }
}

}  // namespace lw

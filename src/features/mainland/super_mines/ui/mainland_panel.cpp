#include "features/mainland/super_mines/ui/mainland_panel.h"

#include <algorithm>
#include <cmath>

#include "engine/container/container.h"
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
#include "ui/popups/tutorial_arrow_pool.h"

namespace lw {

namespace {

constexpr double ScrollSeconds = 1;
constexpr double StepSeconds = 0.5;
constexpr float Tolerance = 0.01f;

}  // namespace

Disposable MainlandPanelView::DoPunchHomeButtonScale() {
  Node& home = NavigateHomeButton.GetNode();
  Tween pulse = TweenScale(*this, home, 1.3f, 0.5).SetLoops(6, LoopType::Yoyo).CompleteOnDispose();
  return Disposable([pulse, handle = Handle<Node>(home)] {
    pulse.Kill();
    if (handle) handle->SetScale(1);
  });
}

MainlandInfoPanelInstallerController::MainlandInfoPanelInstallerController(
    IViewContextFactory<MainlandInfoPanelInstaller>& panels, SuperFeatureSavegame& record, IEventBus& bus,
    IDisposer& disposer)
    : panels_(panels), disposer_(disposer) {
  if (!record.HasSeenInfoPanel) {
    record.HasSeenInfoPanel = true;
    Open();
  }
  bus.OnEvent<OpenMainlandInfoPanelEvent>().Subscribe(disposer, [this] { Open(); });
}

void MainlandInfoPanelInstallerController::Open() {
  if (open_.IsDisposed()) open_ = panels_.Create().AddTo(disposer_);
}

MainlandMinePanelController::MainlandMinePanelController(
    MainlandPanelView& view, const OpenMainlandPanelCommand& command, IMainlandSystemStateModel& mainland,
    IMainlandData& data, const MainlandMineBlockLevelConfig& look, const MainlandFactoryConfig& factory,
    MainlandMinePanelViewContextModel& context, InterSceneStateModel& interScene, IMainlandTutorialModel& tutorial,
    IViewFactory<MainlandBlockView>& blocks, IViewFactory<MainlandMineLevelView>& levels,
    IConsumableSpriteService& sprites, IGenericFeedbackFactory& feedback,
    ISuperManagerTutorialModel& superManagerTutorial, ITutorialArrowPool& arrows, IScreenFadingService& fading,
    MainlandInfoPanelInstallerController& /*info*/, IEventBus& bus, IDisposer& disposer)
    : Implements(view, disposer),
      command_(command),
      mainland_(mainland),
      data_(data),
      look_(look),
      factory_(factory),
      context_(context),
      interScene_(interScene),
      tutorial_(tutorial),
      blocks_(blocks),
      levels_(levels),
      sprites_(sprites),
      feedback_(feedback),
      superManagerTutorial_(superManagerTutorial),
      arrows_(arrows),
      fading_(fading),
      bus_(bus),
      disposer_(disposer),
      scroll_(Make<SerialDisposable>(disposer)),
      homePulse_(Make<SerialDisposable>(disposer)) {}

void MainlandMinePanelController::Initialize() {
  MainlandPanelView& view = Panel();
  for (const int blockId : data_.GetSuperMineBlockIds()) AddBlock(blockId);
  view.ComingSoon.SetSiblingIndex(static_cast<int>(view.Blocks.Children().size()) - 1);

  bus_.OnEvent<ResourceHudRequestCloseCommand>()
      .Where([](const ResourceHudRequestCloseCommand& close) { return close.Is(ResourceBarType::Mainland); })
      .Subscribe(disposer_, [this] { CloseWithFade(); });
  if (Button* close = view.CloseButton()) close->OnClick().Subscribe(disposer_, [this] { CloseWithFade(); });
  bus_.OnEvent<CloseAllMinePanelsCommand>().Subscribe(disposer_, [this] { ClosePanel(); });
  view.FooterSuperManagerButton.OnClick().Subscribe(
      disposer_, [this] { bus_.Publish(OpenSuperManagersPanelCommand{command_.Destination}); });
  view.MainlandInfoButton.OnClick().Subscribe(disposer_, [this] { bus_.Publish<OpenMainlandInfoPanelEvent>(); });
  bus_.OnEvent<MainlandMineEndedEvent>().Subscribe(disposer_, [this] { PrepareUnlockView(false); });
  context_.BlockInput.Subscribe(disposer_, [&view](bool blocked) { view.SetInputBlockingOverlayActive(blocked); });
  context_.HomeButtonAlert.Subscribe(disposer_, [this] { homePulse_.Add(Panel().DoPunchHomeButtonScale()); });
  arrows_.BindToBoolObservable(disposer_, superManagerTutorial_.SuperManagerHiringTutorialActive(),
                               view.SuperManagerTutorialArrowParent);

  view.NavigateHomeButton.OnClick().Subscribe(disposer_, [this] { ScrollHome(false); });
  view.NavigateUpButton.OnClick().Subscribe(
      disposer_, [this] { ScrollToBlock(static_cast<int>(std::ceil(CurrentBlockPosition() - Tolerance)) - 1); });
  view.NavigateDownButton.OnClick().Subscribe(
      disposer_, [this] { ScrollToBlock(static_cast<int>(std::floor(CurrentBlockPosition() + Tolerance)) + 1); });
  view.ScrollRect.OnScrolled().Subscribe(disposer_, [this](Vec2) { UpdateNavigation(); });

  OpenPanel();
  // Once the opened panel has been laid out.
  NextFrame().Subscribe(disposer_, [this] {
    if (interScene_.ShouldPlayBlockUnlockCelebration) {
      PrepareUnlockView(true);
    } else {
      ScrollHome(true);
    }
    UpdateNavigation();
  });
}

void MainlandMinePanelController::AddBlock(int blockId) {
  MainlandBlockView& block = blocks_.Instantiate(Panel().Blocks);
  block.GetNode().DestroyWith(disposer_);
  block.GetNode().SetName("Block" + std::to_string(blockId));
  const MainlandBlockType type = data_.GetBlockName(blockId);
  const BlockLevelVisualsMapping* visuals = look_.GetVisualsForBlockType(type);
  block.Header.SetSprite(visuals ? Sprite::Named(visuals->Path) : Sprite());
  const MainlandMineBlockConfig& place = factory_.BlockConfig(type);
  block.SetHeaderSize(static_cast<float>(place.BackgroundHeight16x9));
  block.SetHeaderBackgroundPosition(static_cast<float>(place.BackgroundYPosition16x9));
  block.Title.SetText(ScriptLocalization::Get(EnumName(type)));
  Make<MainlandBlockController>(disposer_, block, blockId, mainland_, look_, fading_, interScene_, disposer_);
  blockNodes_.push_back(&block.GetNode());
  for (const int mineId : data_.MainlandMineIdsOfBlock(blockId)) {
    MainlandMineLevelView& level = levels_.Instantiate(block.Levels);
    Make<MainlandMineLevelController>(disposer_, level, mainland_.Level(mineId), data_, mainland_, look_, fading_,
                                      context_, interScene_, tutorial_, arrows_, bus_, disposer_);
    levelNodes_.emplace_back(mineId, &level.GetNode());
  }
  Make<MainlandBlockCompletionRewardController>(disposer_, block.Reward, mainland_.CompletionRewardModel(blockId),
                                                look_, sprites_, interScene_, feedback_, fading_, disposer_);
  rewardNodes_.push_back(&block.Reward.GetNode());
}

void MainlandMinePanelController::OnBackButtonPressed() {
  if (!context_.BlockInput.Value()) CloseWithFade();
}

void MainlandMinePanelController::CloseWithFade() {
  if (!IsVisible() || fading_.FadeAnimating().Value()) return;
  fading_.FadeOutFadeIn([this, destination = command_.Destination, &bus = bus_] {
    ClosePanel();
    if (destination == CloseToDestination::Map) bus.Publish<RequestUnhideMapEvent>();
  });
}

void MainlandMinePanelController::PrepareUnlockView(bool instant) {
  if (interScene_.ShouldPlayBlockUnlockCelebration) {
    // The block just finished is the one before the highest reached; after its reward's popup, on to the new block.
    const auto index = static_cast<std::size_t>(mainland_.HighestUnlockedBlockId().Value() - 2);
    if (index < rewardNodes_.size()) ScrollTo(*rewardNodes_[index], instant ? 0 : ScrollSeconds);
    ForPanel<GenericFeedbackPanelView>(bus_.OnEvent<ClosePanelEvent>()).First().Subscribe(disposer_, [this](auto*) {
      ScrollHome(false);
    });
  } else if (interScene_.ShouldPlayLevelUnlockCelebration) {
    ScrollHome(instant);
  }
}

int MainlandMinePanelController::RelevantMine() const {
  const int active = mainland_.ActiveSuperMineId().Value();
  if (active > 0) return active;
  const int highest = mainland_.HighestUnlockedSuperMineId().Value();
  if (mainland_.WasLastUnlockedMineCompleted().Value() && highest != data_.GetLastSuperMineId())
    return data_.GetNextSuperMineId(highest);
  return highest;
}

void MainlandMinePanelController::ScrollHome(bool instant) {
  homePulse_.Clear();
  const int mine = RelevantMine();
  const auto found = std::ranges::find(levelNodes_, mine, &std::pair<int, Node*>::first);
  if (found != levelNodes_.end()) ScrollTo(*found->second, instant ? 0 : ScrollSeconds);
}

void MainlandMinePanelController::ScrollTo(const Node& target, double seconds) {
  ScrollView& scroll = Panel().ScrollRect;
  scroll.StopMovement();
  if (seconds <= 0) {
    scroll.SetOffset({0, std::clamp(scroll.OffsetOf(target).Y, 0.0f, scroll.MaxOffset().Y)});
    return;
  }
  TweenScrollToChildVertical(scroll_, scroll, target, seconds).SetEase(Ease::OutBack);
}

void MainlandMinePanelController::ScrollToBlock(int index) {
  const int last = static_cast<int>(blockNodes_.size());
  index = std::clamp(index, 0, last);
  ScrollTo(index == last ? Panel().ComingSoon : *blockNodes_[static_cast<std::size_t>(index)], StepSeconds);
}

float MainlandMinePanelController::CurrentBlockPosition() const {
  // Whole blocks above the top of the window, and the part of the one that it cuts.
  const ScrollView& scroll = Panel().ScrollRect;
  const float offset = scroll.Offset().Y;
  float position = 0;
  for (std::size_t i = 0; i < blockNodes_.size(); ++i) {
    const float top = scroll.OffsetOf(*blockNodes_[i]).Y;
    const float height = blockNodes_[i]->Size().Y;
    if (offset < top + height - Tolerance || i + 1 == blockNodes_.size())
      return static_cast<float>(i) + std::clamp((offset - top) / std::max(height, 1.0f), 0.0f, 1.0f);
    position = static_cast<float>(i + 1);
  }
  return position;
}

void MainlandMinePanelController::UpdateNavigation() {
  MainlandPanelView& view = Panel();
  const float position = CurrentBlockPosition();
  const ScrollView& scroll = view.ScrollRect;
  const bool atBottom = scroll.Offset().Y + 1 >= scroll.MaxOffset().Y;
  view.NavigateUpButton.SetInteractable(position > Tolerance);
  view.NavigateDownButton.SetInteractable(position < static_cast<float>(blockNodes_.size()) - Tolerance && !atBottom);
}

void MainlandMinePanelInstaller::Install(Container& context) {
  context.BindSingle<MainlandMinePanelViewContextModel>();
  context.BindSingle<MainlandInfoPanelInstallerController>();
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
  if (std::exchange(interScene.ShouldOpenMainlandMinePanel, false)) panels.Create(CloseToDestination::Map);
}

void MainlandPanelContextFactory::Create(CloseToDestination destination) {
  if (!open_.IsDisposed()) return;
  const auto open = [this, destination] {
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

/*
 * Moves the mine's camera by its depth, which grows downwards while node heights grow upwards; the
 * view negates between the two. CameraMovementController waits until the scene is initialized,
 * then subscribes to scroll requests, shafts and panels, and handles the pointer in the late
 * update. Drag, glide and wheel share WorldDelta and ScrollSpeed in the model. Scroll takes the
 * input away through AllowUserInput until its tween is killed. The shake runs beside all this, on
 * the lens.
 */
#include "map/camera/mine_camera.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "engine/core/frame_loop.h"
#include "engine/core/random.h"
#include "engine/scene/stage.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/pointer.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "mine/economy/mine_region.h"
#include "mine/production/corridor/corridor_config.h"
#include "mine/production/info_panel/info_panel_view.h"
#include "mine/production/swipe_navigation.h"
#include "mine/production/tier/tier_events.h"

namespace lw {
namespace {

// Depths closer than this count as the same.
constexpr float AcceptedPositionPrecision = 4.8f;

// Up to this many shafts the mine opens on the newest, where the next shaft's sign stands: seen from the surface
// it would be under the bottom bar, and a newcomer must see the next thing to buy. A longer mine opens at the surface.
constexpr int ShaftsOpenedOnTheNewest = 4;

// The wheel acts as a drag, so it counts as a touch.
bool IsMineTouched() {
  const Pointer& pointer = Pointer::Get();
  return pointer.IsHeld() || pointer.Wheel() != 0;
}

}  // namespace

void CameraShakerView::Shake() {
  progress_ = 0;
  SetUpdating(true);
}

void CameraShakerView::Update(float deltaSeconds) {
  // Tested before the next jolt, so the frame after the last one puts the node back on the origin
  // and ends the updates.
  if (progress_ >= 1) {
    GetNode().SetPosition({});
    return SetUpdating(false);
  }
  const float angle = Random::Looks().Range(0.f, 2 * std::numbers::pi_v<float>);
  // The reach shrinks as the shake goes on: halfway through, an amount of 20 jolts by 10 at most.
  const float distance = amount_ * (1 - progress_) * Random::Looks().Range(0.f, 1.f);
  GetNode().SetPosition(Vec2{std::cos(angle), std::sin(angle)} * distance);
  progress_ += deltaSeconds / duration_;
}

Tween CameraMovementView::FastScrollTo(IDisposer& owner, float depth, double seconds, Ease ease) {
  return TweenMoveY(owner, GetNode(), -depth, seconds).SetEase(ease);
}

Vec2 CameraMovementView::WorldPointUnderPointer() const {
  // A jolted lens shifts each converted point by its own offset; without the subtraction, a shake
  // during a drag would move the camera.
  return camera_.ScreenToWorld(Pointer::Get().Position()) - shaker_.GetNode().Position();
}

CameraShakerController::CameraShakerController(CameraMovementView& view, IEventBus& bus, IDisposer& disposer) {
  bus.OnEvent<CorridorUnlockEvent, MineRegionUnlockNewRegionEvent>().Subscribe(disposer,
                                                                               [&view] { view.Shaker().Shake(); });
}

CameraMovementController::CameraMovementController(CameraMovementModel& model, CameraMovementView& view,
                                                   const MineCameraMovementConfig& config,
                                                   const MineShaftDepths& depths, INumberOfCorridorsProvider& shafts,
                                                   IFirstWorkflowHelper& firstWorkflow, ISwipeMineAreaModel& swipes,
                                                   IEventBus& bus, IDisposer& disposer)
    : model_(model),
      view_(view),
      config_(config),
      depths_(depths),
      shafts_(shafts),
      firstWorkflow_(firstWorkflow),
      swipes_(swipes),
      bus_(bus),
      disposer_(disposer) {
  // The camera must stand at the old value first: FitScreen then corrects LowestPosition for the
  // screen, and moves the camera by the difference.
  view_.SetCurrentPosition(model_.LowestPosition);
  FitScreen();
  bus_.OnEvent<GameSceneInitializedEvent>().First().Subscribe(disposer_, [this] { Start(); });
}

void CameraMovementController::Start() {
  bus_.OnEvent<CameraScrollToTopCommandEvent>().Subscribe(disposer_, [this] { Scroll(model_.LowestPosition); });
  bus_.OnEvent<CameraScrollToBottomCommandEvent>().Subscribe(disposer_,
                                                             [this] { Scroll(model_.BottomScrollDestinationY()); });
  // Sets the bottom destination at once, through StartWith, and the next call reads it.
  FollowShafts();
  OpenOnTheNewestShaft();
  FollowInfoPanels();
  // A hook of its own, which the frame calls without passing through a stream.
  FrameLoop::Add(disposer_, FramePhase::LateUpdate, [this] {
    if (view_.Camera().IsEnabled()) return MoveWithPointer();
    // Or else the tap that closes the map would set off the last glide again.
    model_.WorldDelta = {};
  });
}

void CameraMovementController::FollowShafts() {
  // A shaft's depth depends on the unlocked region too, so a new region shifts the destination
  // even when no shaft is added.
  bus_.OnEvent<MineRegionUnlockedEvent>().StartWith({}).Subscribe(
      disposer_, [this] { model_.SetBottomScrollDestinationY(depths_.Of(shafts_.CurrentNumberOfCorridors())); });
  bus_.OnEvent<CorridorUnlockEvent>().Subscribe(disposer_,
                                                [this](const CorridorUnlockEvent& event) { OnShaftBuilt(event.Tier); });
  bus_.OnEvent<TierUnlockAnimationDoneEvent>().Subscribe(disposer_, [this] { OnShaftAnimationDone(); });
}

void CameraMovementController::OpenOnTheNewestShaft() {
  const int shafts = shafts_.CurrentNumberOfCorridors();
  if (shafts < 2 || shafts > ShaftsOpenedOnTheNewest) return;
  MoveBy(model_.BottomScrollDestinationY() - view_.CurrentPosition());
}

void CameraMovementController::FollowInfoPanels() {
  swipes_.PanelTrigger().Subscribe(disposer_, [this](ManagerArea area) {
    Scroll(area == ManagerArea::Corridor ? depths_.Of(swipes_.CorridorTier()) : model_.LowestPosition);
  });

  const auto secondShaftOffered = ForPanel<MineStatsInfoPanelView>(bus_.OnEvent<ClosePanelEvent>()).First([this] {
    return firstWorkflow_.ShouldScrollToSecondMineShaft();
  });
  secondShaftOffered.Subscribe(disposer_, [this] {
    if (view_.CurrentPosition() - model_.BottomScrollDestinationY() <= AcceptedPositionPrecision) return;
    scrollDownAnimationStoppable_ = false;
    Scroll(model_.BottomScrollDestinationY());
  });
}

void CameraMovementController::OnShaftBuilt(int tier) {
  model_.SetBottomScrollDestinationY(depths_.Of(tier));
  // The first shaft and the last possible one ask for no scroll: with a maximum of 30, tiers 2 to
  // 29 do.
  if (tier <= 1 || tier >= shafts_.MaxNumberOfCorridors()) return;
  shouldScrollDownAfterCorridorUnlockAnimation_ = true;
  scrollDownAnimationStoppable_ = true;
}

void CameraMovementController::OnShaftAnimationDone() {
  // The exchange uses the request up, so it scrolls once at most. A touch since the shaft was
  // built has already cleared it in MoveWithPointer.
  if (!std::exchange(shouldScrollDownAfterCorridorUnlockAnimation_, false)) return;
  AllowUserInput();
  if (view_.CurrentPosition() < model_.BottomScrollDestinationY()) Scroll(model_.BottomScrollDestinationY());
}

float MineShaftDepths::Of(int tier) const {
  // A corridor at a height of -900, with a camera size of 1000 and a share of 0.2, gives 900 + 200
  // = 1100.
  return -layout_.GetCorridorPosition(tier).Y +
         view_.CameraSize() * config_.GetScrollOffsetScreenPercentage(region_.UnlockState().Value());
}

void CameraMovementController::Scroll(float destination) {
  // Clamped before the comparison, so a request beyond the range, made at its very end, counts as
  // arrived and leaves the input alone.
  destination = model_.ClampToRange(destination);
  if (std::abs(view_.CurrentPosition() - destination) < AcceptedPositionPrecision) return;
  // Killing a running scroll calls its OnKill, which allows input again, so this has to come
  // before the line that forbids it.
  scroll_.Kill();
  model_.AllowUserInput.Set(false);
  model_.SetScrollToTopVisible(false);
  model_.SetScrollToBottomVisible(false);
  scroll_ =
      view_.FastScrollTo(disposer_, destination, config_.FastScrollDuration, config_.FastScrollEase).OnKill([this] {
        AllowUserInput();
      });
}

void CameraMovementController::AllowUserInput() {
  model_.AllowUserInput.Set(true);
  // Takes a fresh anchor, or a pointer held throughout the scroll would pull the camera back by
  // the distance scrolled.
  model_.ResetMovementValues(view_.WorldPointUnderPointer());
}

void CameraMovementController::MoveWithPointer() {
  if (IsMineTouched()) shouldScrollDownAfterCorridorUnlockAnimation_ = false;
  if (!model_.AllowUserInput.Value()) {
    if (!scrollDownAnimationStoppable_ || !IsMineTouched()) return;
    scroll_.Kill();
  }
  FitScreen();
  FollowPointer();
  model_.SetScrollToTopVisible(view_.CurrentPosition() - model_.LowestPosition > AcceptedPositionPrecision);
  model_.SetScrollToBottomVisible(model_.BottomScrollDestinationY() - view_.CurrentPosition() >
                                  AcceptedPositionPrecision);
}

// A taller screen shows more of the depth, never more of the sky. The window may change at any time.
void CameraMovementController::FitScreen() {
  // The depth is that of the view's centre: a view 200 taller than the minimum puts it 100 deeper,
  // and the top edge stays where it was.
  const float lowest = config_.LowestPosY + (view_.CameraSize() - Screen::MinHeight) / 2;
  const float growth = lowest - std::exchange(model_.LowestPosition, lowest);
  MoveBy(growth);
}

void CameraMovementController::FollowPointer() {
  const Pointer& pointer = Pointer::Get();
  if (pointer.WentDown() || (pointer.IsHeld() && !model_.CanScroll())) {
    model_.ResetMovementValues(view_.WorldPointUnderPointer());
  } else if (pointer.IsHeld()) {
    // The anchor needs no renewal, since the move brings the anchored point back under the
    // pointer. A pointer 10 higher in the world makes the camera 10 deeper.
    model_.WorldDelta = view_.WorldPointUnderPointer() - model_.LastMouseWorldPosition;
    MoveBy(model_.WorldDelta.Y);
  } else if (pointer.WentUp()) {
    model_.ScrollSpeed = 1;
  } else if (pointer.Wheel() != 0 && model_.CanScroll()) {
    // The push whose glide adds up to the wheel's distance.
    const float push = -pointer.Wheel() * config_.WheelDistance * (config_.StopSpeed - 1);
    // What is left of a running glide goes into the new delta, as the speed starts again from 1.
    // With a StopSpeed of 1.1, a push of 10 moves 9.09, 8.26 and so on, 100 in all.
    model_.WorldDelta.Y = model_.WorldDelta.Y * std::exchange(model_.ScrollSpeed, 1.f) + push;
  }
  if (pointer.IsHeld()) return;
  model_.ScrollSpeed /= config_.StopSpeed;
  MoveBy(model_.WorldDelta.Y * model_.ScrollSpeed);
}

void CameraMovementController::MoveBy(float distance) {
  const float depth = model_.ClampToRange(view_.CurrentPosition() + distance);
  if (depth != view_.CurrentPosition()) view_.SetCurrentPosition(depth);
}

}  // namespace lw

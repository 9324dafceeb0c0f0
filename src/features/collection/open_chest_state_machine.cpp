/*
 * Plays the opening and the closing of a chest as two tween sequences on a stage, with current_
 * holding the one that runs and state_ naming the step. Completing the opening only moves state_
 * to ShowingCards; the closing starts from a later skip. When the closing completes, the finished
 * event goes out first and the reset to Idle follows, so listeners of that event still see
 * EndAnimation.
 */
#include "features/collection/open_chest_state_machine.h"

#include "features/collection/collection_events.h"
#include "framework/events/event_bus.h"

namespace lw {

namespace {

// The cards fly out one after another, from when the lid is mostly open.
constexpr double CardDelayStep = 0.2;
constexpr double CardsStartAtShareOfUnlock = 0.7;
// How long the chest and cards take to leave.
constexpr double EndDurationFactor = 0.3;

}  // namespace

OpenChestStateMachine::OpenChestStateMachine(IOpenChestStage& stage, IEventBus& bus) : stage_(stage), bus_(bus) {}

OpenChestStateMachine::~OpenChestStateMachine() {
  // The completion callbacks capture this, so the owner the sequences were created with is
  // disposed before the members go.
  owner_.Dispose();
}

void OpenChestStateMachine::OpenChest() {
  stage_.SetChestOverlayVisible(false);
  stage_.SetChestForceVisible(true);
  stage_.SetOverlayButtonVisible(true);
  state_ = OpenChestState::OpeningChest;

  const double unlock = stage_.ChestUnlockSeconds();
  Sequence opening = TweenSequence(owner_);
  opening.Append(stage_.ChestOpening(opening, unlock)).AppendInterval(0);
  for (int index = 0; index < stage_.CardCount(); ++index) {
    // Index 0 gets a delay of 0.4 s and index 1 gets 0.6 s. With an unlock of 2 s, these tweens
    // are inserted at 1.4 s.
    const double delay = (index + 2) * CardDelayStep;
    opening.Insert(unlock * CardsStartAtShareOfUnlock, stage_.CardStart(opening, index, delay));
  }
  opening.OnComplete([this] { state_ = OpenChestState::ShowingCards; });
  current_ = opening;
}

void OpenChestStateMachine::HandleSkip() {
  // The return keeps one tap to one step: completing the opening sets ShowingCards, and falling
  // through would start the end at once.
  if (current_.IsActive()) {
    current_.Complete(true);
    return;
  }
  if (state_ == OpenChestState::ShowingCards) PlayEnd();
}

void OpenChestStateMachine::PlayEnd() {
  state_ = OpenChestState::EndAnimation;
  Sequence end = TweenSequence(owner_);
  end.Append(stage_.ChestEnd(end, EndDurationFactor, stage_.ChestsLeft()));
  for (int index = 0; index < stage_.CardCount(); ++index) end.Insert(0, stage_.CardEnd(end, index));
  end.OnComplete([this] { FinishEnd(); });
  current_ = end;
}

void OpenChestStateMachine::FinishEnd() {
  // Cleared first, so that HandleReset below finds no active sequence to complete.
  current_ = Sequence();
  stage_.SetChestOverlayVisible(true);
  stage_.SetChestForceVisible(false);
  bus_.Publish(OpenChestAnimationFinishedEvent{});
  HandleReset();
}

void OpenChestStateMachine::HandleReset() {
  if (current_.IsActive()) current_.Complete(false);
  current_ = Sequence();
  stage_.SetChestOverlayVisible(true);
  stage_.SetChestForceVisible(false);
  stage_.ResetChest();
  stage_.ResetCardGrid();
  stage_.DeleteCards();
  stage_.SetOverlayButtonVisible(false);
  state_ = OpenChestState::Idle;
}

}  // namespace lw

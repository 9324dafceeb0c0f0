#pragma once

#include "engine/tween/tween.h"
#include "features/collection/collection_interfaces.h"

namespace lw {

class IEventBus;

// Plays one chest opening: the chest shakes and opens while the won cards fly out one after another, they stay until
// the player taps, and then the chest and the cards leave. Each tap skips the stage that runs. The open-chest panel
// makes one for every opening, and may open another chest only while it is Idle.
class OpenChestStateMachine {
 public:
  OpenChestStateMachine(IOpenChestStage& stage, IEventBus& bus);
  ~OpenChestStateMachine();
  OpenChestStateMachine(const OpenChestStateMachine&) = delete;
  OpenChestStateMachine& operator=(const OpenChestStateMachine&) = delete;

  // Idle to OpeningChest; ShowingCards once the opening has played.
  void OpenChest();
  // Completes the running stage at once; while the cards are shown, starts the end. The end publishes
  // OpenChestAnimationFinishedEvent and returns to Idle.
  void HandleSkip();
  // Back to rest from any state, without the event: the panel was closed.
  void HandleReset();
  OpenChestState CurrentState() const { return state_; }

 private:
  void PlayEnd();
  void FinishEnd();

  IOpenChestStage& stage_;
  IEventBus& bus_;
  SerialDisposable owner_;
  Sequence current_;
  OpenChestState state_ = OpenChestState::Idle;
};

}  // namespace lw

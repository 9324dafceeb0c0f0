#pragma once

#include "domain/mine_states.h"
#include "framework/lifetime/base_classes.h"

namespace lw {

class Button;
class CorridorWorkerModel;
class CorridorWorkerView;
class ITutorialModel;

// Lets a miner's view act out his state, and starts him: for a tap on his shaft while it has no manager, or for his
// manager's click.
class CorridorWorkerController final : public AbstractController {
 public:
  CorridorWorkerController(CorridorWorkerModel& model, CorridorWorkerView& view, Button& workerButton,
                           ITutorialModel& tutorial);

 private:
  void OnTapped();
  void SetViewAccordingToState(CorridorWorkerState state);
  void BindHints(ITutorialModel& tutorial);

  CorridorWorkerModel& model_;
  CorridorWorkerView& view_;
};

}  // namespace lw

#include "map/view/map_feedback.h"

#include <utility>

#include "engine/reactive/timers.h"
#include "savegame/model/mine_records.h"
#include "ui/feedback/generic_feedback.h"

namespace lw {

MineUnlockedFeedbackController::MineUnlockedFeedbackController(MineSavegame& mine, IGenericFeedbackFactory& feedback,
                                                               IDisposer& disposer) {
  constexpr double Delay = 0.5;
  if (!std::exchange(mine.IsNewMineUnlocked, false)) return;
  After(disposer, Delay, [&feedback, id = mine.MineNumber] { feedback.ShowFeedbackForMineUnlocked(id); });
}

}  // namespace lw

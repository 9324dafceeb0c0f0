#pragma once

#include "engine/container/inject.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"

namespace lw {

class IDisposer;
class IMineIdentifierData;
class ImpossibleMineObjectivesPanelView;
struct ImpossibleIslandConfig;

// The dial of a mine's difficulty: a needle over a scale and the word for it.
class ImpossibleMeterView final : public View {
 public:
  Node& PointerTransform = Child("Pointer");
  Label& DifficultyText = Child<Label>("Difficulty");
};

// Points the dial at the mine's district and keeps its needle trembling until the owner ends. A district without
// settings leaves the dial as it stands.
class ImpossibleMeterController {
 public:
  LW_INJECT(ImpossibleMeterController(int mineId, ImpossibleMineObjectivesPanelView& panel,
                                      const ImpossibleIslandConfig& config, const IMineIdentifierData& mines,
                                      IDisposer& disposer));
};

}  // namespace lw

#pragma once

#include "domain/cash_type.h"
#include "framework/lifetime/base_classes.h"

namespace lw {

class ITutorialModel;
class TierModel;
class TierSuperCashModel;
class TierView;
struct CorridorConfig;

// Keeps the sign for the next shaft below the deepest one, and turns its buttons into purchases. The sign is hidden
// while the dust of a new shaft settles, in front of a barrier, when all shafts are built, and until the first shaft
// has come far enough for a second.
class TierController final : public AbstractController {
 public:
  LW_INJECT(TierController(TierView& view, TierModel& model, TierSuperCashModel& superCash,
                           const CorridorConfig& corridors, ITutorialModel& tutorial, CashType cashType));

 private:
  void BindCashButton(CashType cashType);
  void BindSuperCashButton();

  void OnCorridorUnlocked(int tier);
  void UpdateSign();

  TierView& view_;
  TierModel& model_;
  TierSuperCashModel& superCash_;
  const CorridorConfig& corridors_;
  int runningAnimations_ = 0;
};

}  // namespace lw

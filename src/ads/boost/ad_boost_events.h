#pragma once

namespace lw {

class IAdBoostModel;

// The model has started; its factor has its first or a new value.
struct AdBoostContinentDataSync {
  IAdBoostModel* Sender = nullptr;
};
struct AdBoostFactorChangedEvent {
  double NewValue = 1;
};

// Makes the HUD's boost button bounce.
struct BoundAdBoostButtonCommand {};

}  // namespace lw

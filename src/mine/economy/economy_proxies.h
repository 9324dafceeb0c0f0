#pragma once

#include "domain/mine_types.h"
#include "engine/container/inject.h"
#include "mine/economy/economy_interfaces.h"

namespace lw {

// The game level binds the open mine's. The instant cash pictures are "items/instant_cash_<n>_<continent>", n from 1
// to 4; a continent without its own (events, the island) shows those of the first one.
class ContinentIconProxy final : public Implements<IInstantCashProxy, IHudIconProxy> {
 public:
  LW_INJECT(ContinentIconProxy(ContinentType continent)) : continent_(continent) {}

  Sprite GetContinentSpecificConsumableIconSprite(InstantCashIconsType type) const override;
  Sprite GetContinentSpecificHudIconSprite(CashType type) const override;

 private:
  ContinentType continent_;
};

}  // namespace lw

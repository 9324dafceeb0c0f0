#pragma once

#include <optional>

#include "domain/cash_type.h"
#include "engine/assets/sprite.h"
#include "engine/core/enum.h"

namespace lw {

// Which of its continent's pictures an instant cash item shows: the bigger the heap, the longer the production.
LW_ENUM(InstantCashIconsType, X1 = 0, X2 = 1, X3 = 2, X5 = 3);

// The pictures of instant cash in the open mine's continent.
class IInstantCashProxy {
 public:
  virtual ~IInstantCashProxy() = default;
  virtual Sprite GetContinentSpecificConsumableIconSprite(InstantCashIconsType type) const = 0;
};

// The coin that the HUD shows for a currency in the open mine's continent.
class IHudIconProxy {
 public:
  virtual ~IHudIconProxy() = default;
  virtual Sprite GetContinentSpecificHudIconSprite(CashType type) const = 0;
};

// What the open mine's cheapest upgrade by one level costs now; none once every area is at its highest level. A return
// is welcomed with its idle cash only when that cash buys at least this much.
class ICheapestUpgradePrice {
 public:
  virtual ~ICheapestUpgradePrice() = default;
  virtual std::optional<double> CheapestUpgradePrice() const = 0;
};

}  // namespace lw

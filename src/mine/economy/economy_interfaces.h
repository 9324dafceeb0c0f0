#pragma once

#include <optional>

#include "domain/cash_type.h"
#include "domain/manager_types.h"
#include "engine/assets/sprite.h"
#include "engine/core/enum.h"

namespace lw {

struct ContinentResourceEntity;
struct MineResourceEntity;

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

// What the economy and the ad boost ask of the super mines' tables, by super-mine id (a mine id).
class ISuperMineLevels {
 public:
  virtual ~ISuperMineLevels() = default;
  virtual double GetDifficulty(int superMineId) const = 0;
  virtual double GetTimeDifficulty(int superMineId) const = 0;
  // The mine's number on the mainland, 1-based.
  virtual int GetMainlandLevel(int mainlandMineId) const = 0;
};

// The open super mine's look, which the super mines load for its scene: null while none is loaded.
class ISuperMineLook {
 public:
  virtual ~ISuperMineLook() = default;
  // Loads the art of a super mine now, as the start of its scene's build does.
  virtual void LoadSuperMineContinentConfig(int mineId) = 0;
  virtual const ContinentResourceEntity* CurrentSuperMineContinentResourceEntity() const = 0;
  virtual const MineResourceEntity* CurrentSuperMineResourceEntity() const = 0;
};

// What the idle cash asks of the super managers, who work in every mine: whether a place has one (which counts as
// managed), and the factor on its idle production, 1 without one.
class ISuperManagerPlaces {
 public:
  virtual ~ISuperManagerPlaces() = default;
  virtual bool IsAnyManagerAssignedToArea(ManagerArea area, int tier, int mine) const = 0;
  virtual double SuperManagerPassiveEffectFactor(int mineId, ManagerArea area, int tier) const = 0;
};

}  // namespace lw

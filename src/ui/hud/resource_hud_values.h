#pragma once

#include <optional>
#include <vector>

#include "domain/hud_resource_type.h"
#include "engine/container/inject.h"
#include "engine/reactive/property.h"
#include "ui/hud/resource_hud_interfaces.h"

namespace lw {

class ICashModel;
class IdleCashModel;
class IDisposer;
class IGemCurrencyModel;
class IPremiumCurrencyProvider;
class ISkillPointsModel;
class PendingRewards;

// What each kind of counter counts, and whether it is shown: the HUD's own kinds, and those of the features' sources.
class ResourceHudValues {
 public:
  LW_INJECT(ResourceHudValues(ICashModel& cash, IdleCashModel& idleCash, IPremiumCurrencyProvider& superCash,
                              const IGemCurrencyModel& gems, const ISkillPointsModel& skillPoints,
                              All<IResourceHudValueSource> sources, All<IResourceHudVisibilitySource> visibilities,
                              PendingRewards& pending, IDisposer& disposer));

  // Throws ArgumentOutOfRangeError for a kind that nothing counts, neither the HUD nor a feature's source.
  ReadOnlyProperty<double> Value(HudResourceType type) const;
  // What a counter of the kind shows: the value, less what is still flying to it.
  ReadOnlyProperty<double> Announced(IDisposer& owner, HudResourceType type) const;
  // Whether a counter of the kind is shown, for a kind whose showing depends on the game; none for the others.
  std::optional<ReadOnlyProperty<bool>> Visibility(HudResourceType type) const;

 private:
  const ICashModel& cash_;
  const IdleCashModel& idleCash_;
  const IPremiumCurrencyProvider& superCash_;
  const IGemCurrencyModel& gems_;
  // The unspent points of each tree, in the order of SkillType.
  std::vector<ReadOnlyProperty<double>> skillPoints_;
  All<IResourceHudValueSource> sources_;
  All<IResourceHudVisibilitySource> visibilities_;
  PendingRewards& pending_;
};

}  // namespace lw

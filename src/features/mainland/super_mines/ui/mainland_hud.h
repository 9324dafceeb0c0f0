#pragma once

#include <vector>
#include "engine/container/inject.h"

#include "engine/core/disposable.h"
#include "features/mainland/super_mines/super_mines_interfaces.h"
#include "ui/hud/resource_hud_interfaces.h"

namespace lw {

// The HUD counts only the gems that the mainland has shown the player so far: those of the highest super mine that is
// unlocked, the first one before any is.
class SuperMineGemVisibilitySource final : public Implements<IResourceHudVisibilitySource> {
 public:
  LW_INJECT(SuperMineGemVisibilitySource(const IMainlandData& data, IMainlandSystemStateModel& state,
                                         IDisposer& disposer));

  bool Decides(HudResourceType type) const override;
  ReadOnlyProperty<bool> Visible(HudResourceType type) const override;

 private:
  bool IsDisplayed(GemType gem, int highestUnlockedId) const;

  const IMainlandData& data_;
  // One for each gem, in the order of GemType.
  std::vector<ReadOnlyProperty<bool>> visible_;
};

}  // namespace lw

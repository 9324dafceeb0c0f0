#pragma once

#include <string>
#include <vector>

#include "domain/cash_type.h"
#include "domain/hud_resource_type.h"
#include "engine/container/inject.h"
#include "engine/json/fields.h"
#include "engine/reactive/property.h"
#include "ui/hud/resource_bar.h"
#include "ui/hud/resource_hud_interfaces.h"

namespace lw {

class IAllUnlockedCashTypeProvider;
class IEventBus;
class ISkillTutorialModel;
class MineViewVisibilityModel;
struct ContinentConfig;

struct ResourceHudBarConfig {
  ResourceBarType BarType = ResourceBarType::Mine;
  bool CloseButtonVisible = true;
  float CellWidth = 0;
  // A shorter second row stands under the last columns of the first, leaving the first column's space beneath free,
  // where a tutorial arrow points up at its counter's "+".
  bool BottomRowAlignedRight = false;
  // In the order shown.
  std::vector<ResourceConfig> ResourceConfigs;

  LW_FIELDS(BarType, CloseButtonVisible, CellWidth, BottomRowAlignedRight, ResourceConfigs)
};

// The look of one kind of resource.
struct CashViewConfig {
  HudResourceType Currencies = HudResourceType::RegularCash;
  std::string HudIcon;
  std::string CashNameColor;
  // Announced but not yet playable: it shows "Coming Soon" in place of a number.
  bool IsPreview = false;

  LW_FIELDS(Currencies, HudIcon, CashNameColor, IsPreview)
};

// content/config/resource_hud.json.
struct ResourceHudConfig {
  // Both throw InvalidOperationError unless there is exactly one such entry.
  const ResourceHudBarConfig& GetConfig(ResourceBarType barType) const;
  const CashViewConfig& GetCashViewConfig(HudResourceType resource) const;

  std::vector<ResourceHudBarConfig> Bars;
  std::vector<CashViewConfig> CashViews;

  LW_FIELDS(Bars, CashViews)
};

// Which bar is to be shown, and what its counters count.
class ResourceHudModel {
 public:
  LW_INJECT(ResourceHudModel(const ResourceHudConfig& config, CashType activeCashType,
                             IAllUnlockedCashTypeProvider& unlockedCash, const ContinentConfig& continents,
                             MineViewVisibilityModel& mineVisibility, const ISkillTutorialModel& skillTutorial,
                             IEventBus& bus, IDisposer& disposer));

  // That of whatever came into view last and is still there.
  ReadOnlyProperty<std::optional<ResourceBarType>> ActiveResourceBar() const { return activeResourceBar_; }
  void UpdateActiveResourceBar(ResourceBarType type, bool active);
  void UpdateCoveringPanels(bool open);
  void ShowActiveResourceBar();
  // Whether the close button carries the tutorial's arrow: the skill tutorial has the points that it wanted, the shop
  // was last opened at its skill points, and its bar is the one shown.
  ReadOnlyProperty<bool> ShowCloseTutorialArrow() const { return showCloseTutorialArrow_; }

  // A continent's cash is shown once the player has a mine there.
  bool IsUnlocked(HudResourceType type) const;
  // Unlocked, and in a super mine where it asks for one.
  bool ShouldShowResource(const ResourceConfig& resource) const;
  const CashViewConfig& RetrieveCashConfig(HudResourceType type) const;
  // The look of what a progress bar compares with.
  const CashViewConfig& RetrieveComparisonConfig(HudResourceType type) const { return config_.GetCashViewConfig(type); }

 private:
  const ResourceHudConfig& config_;
  CashType activeCashType_;
  const IAllUnlockedCashTypeProvider& unlockedCash_;
  const ContinentConfig& continents_;
  std::vector<ResourceBarType> activeBars_;
  int coveringPanels_ = 0;
  ReactiveProperty<std::optional<ResourceBarType>> activeResourceBar_;
  ReadOnlyProperty<bool> showCloseTutorialArrow_;
};

// An entry is shown when nothing decides on its kind; otherwise it is hidden until the stream says, and then follows
// it.
void FollowVisibility(IDisposer& lifecycle, IResourceView& view, const std::optional<ReadOnlyProperty<bool>>& visible);

}  // namespace lw

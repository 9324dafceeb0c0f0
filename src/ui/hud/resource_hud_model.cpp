/*
 * Works out which resource bar is on show and which of its entries the player may see. Panel
 * events and the mine's visibility feed one list of open bars, whose last element wins, while a
 * count of covering panels can suppress them all. Each change to either ends in
 * ShowActiveResourceBar, which publishes the result. The rest are lookups in the config and checks
 * against the player's progress.
 */
#include "ui/hud/resource_hud_model.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/scene/node.h"
#include "framework/events/event_bus.h"
#include "framework/panels/panel_events.h"
#include "map/camera/camera_switch.h"
#include "map/model/hud_resource_methods.h"
#include "map/model/map_config.h"
#include "mine/economy/cash_model.h"
#include "shop/shop_events.h"
#include "tutorial_flags/skill_tutorial_interfaces.h"
#include "utility/text/format.h"

namespace lw {
namespace {

// The member pointer serves as the projection for both the count and the search. Missing and
// duplicate entries both throw, so a slip in the config is not settled by whichever entry comes
// first. The result refers into the vector, which must therefore stay unchanged while it is used.
template <class Entry, class Key>
const Entry& SingleEntry(const std::vector<Entry>& entries, Key Entry::*field, Key key) {
  if (std::ranges::count(entries, key, field) != 1) {
    throw InvalidOperationError(Format("resource_hud.json needs exactly one entry for {0}", key));
  }
  return *std::ranges::find(entries, key, field);
}

// Relies on the continents' cash kinds standing together in the enum, from RegularCash to
// AncientCash.
bool IsCashOfAContinent(HudResourceType type) {
  return type >= HudResourceType::RegularCash && type <= HudResourceType::AncientCash;
}

}  // namespace

const ResourceHudBarConfig& ResourceHudConfig::GetConfig(ResourceBarType barType) const {
  return SingleEntry(Bars, &ResourceHudBarConfig::BarType, barType);
}

const CashViewConfig& ResourceHudConfig::GetCashViewConfig(HudResourceType resource) const {
  return SingleEntry(CashViews, &CashViewConfig::Currencies, resource);
}

ResourceHudModel::ResourceHudModel(const ResourceHudConfig& config, CashType activeCashType,
                                   IAllUnlockedCashTypeProvider& unlockedCash, const ContinentConfig& continents,
                                   MineViewVisibilityModel& mineVisibility, const ISkillTutorialModel& skillTutorial,
                                   IEventBus& bus, IDisposer& disposer)
    : config_(config), activeCashType_(activeCashType), unlockedCash_(unlockedCash), continents_(continents) {
  // A panel with a bar of its own is never counted as covering, even if it fills the screen.
  // Opening and closing go through the same test, so each close undoes what its open did.
  const auto update = [this](const BasePanelView* panel, bool open) {
    if (!panel) return;
    if (const auto* bar = PanelRoot(*panel).Get<PanelResourceBar>()) {
      UpdateActiveResourceBar(bar->Type, open);
    } else if (CoversTheScreen(*panel)) {
      UpdateCoveringPanels(open);
    }
  };
  bus.OnEvent<OpenPanelEvent>().Subscribe(disposer,
                                          [update](const OpenPanelEvent& event) { update(event.OpeningPanel, true); });
  bus.OnEvent<ClosePanelEvent>().Subscribe(
      disposer, [update](const ClosePanelEvent& event) { update(event.ClosingPanel, false); });
  // The mine takes its place in the same list as the panels, so its bar returns once the panels
  // opened over it have closed.
  mineVisibility.ShouldShowMine().Subscribe(
      disposer, [this](bool visible) { UpdateActiveResourceBar(ResourceBarType::Mine, visible); });
  // Opening the shop at another category yields false, which takes back an earlier true.
  const Observable<bool> openedAtSkillPoints = bus.OnEvent<OpenShopCommand>().Select(
      [](const OpenShopCommand& command) { return command.ShopCategoryType == ShopCategoryType::Skillpoint; });
  // CombineLatest gives nothing until all three inputs have, so the property stays at its initial
  // false at least until the shop has first been opened.
  showCloseTutorialArrow_ =
      CombineLatest(skillTutorial.ShouldShowCloseShopArrowTutorial(), openedAtSkillPoints, activeResourceBar_,
                    [](bool wanted, bool atSkillPoints, std::optional<ResourceBarType> bar) {
                      return wanted && atSkillPoints && bar == ResourceBarType::Shop;
                    })
          .ToReadOnlyProperty(disposer, false);
}

// A type that is already listed keeps its place and is not added twice. With Mine and then Shop
// open, Shop is shown; closing it leaves Mine last, and closing Mine first leaves Shop on show.
void ResourceHudModel::UpdateActiveResourceBar(ResourceBarType type, bool active) {
  if (!active) {
    std::erase(activeBars_, type);
  } else if (std::ranges::count(activeBars_, type) == 0) {
    activeBars_.push_back(type);
  }
  ShowActiveResourceBar();
}

// A full-screen panel of no bar of its own covers the screen, title and close button included: the bar of the panel
// beneath it would lie over them.
void ResourceHudModel::UpdateCoveringPanels(bool open) {
  // A close whose opening was not counted must not push the count below zero: from -1, the next
  // covering panel would only bring it to 0 and hide nothing.
  coveringPanels_ = std::max(0, coveringPanels_ + (open ? 1 : -1));
  ShowActiveResourceBar();
}

void ResourceHudModel::ShowActiveResourceBar() {
  const bool none = activeBars_.empty() || coveringPanels_ > 0;
  // The list is kept while covered, so the same bar comes back when the count returns to 0.
  activeResourceBar_.Set(none ? std::nullopt : std::optional(activeBars_.back()));
}

bool ResourceHudModel::IsUnlocked(HudResourceType type) const {
  using namespace HudResourceTypeMethods;
  // A disabled continent hides its kinds whatever the player has unlocked.
  if (IsForNormalContinents(type) && !continents_.IsContinentEnabled(ToContinentType(type))) return false;
  // Cash types are compared by their order, so everything up to and including the highest unlocked
  // one passes. Kinds that are not a continent's cash skip this test.
  return !IsCashOfAContinent(type) || unlockedCash_.HighestUnlockedCashType() >= ToCashType(type);
}

bool ResourceHudModel::ShouldShowResource(const ResourceConfig& resource) const {
  // Both ends are included, which relies on the shards standing together in CashType.
  const bool inSuperMine = activeCashType_ >= CashType::RegularShards && activeCashType_ <= CashType::FireShards;
  return IsUnlocked(resource.Resource) && (!resource.Toaster || inSuperMine);
}

// ActiveCash stands for the cash of the current mine and is translated first, so the look returned
// names a concrete kind in Currencies.
const CashViewConfig& ResourceHudModel::RetrieveCashConfig(HudResourceType type) const {
  return config_.GetCashViewConfig(type == HudResourceType::ActiveCash ? ToHudResourceType(activeCashType_) : type);
}

// The subscription holds the view by reference, so the lifecycle has to end before the view does.
void FollowVisibility(IDisposer& lifecycle, IResourceView& view, const std::optional<ReadOnlyProperty<bool>>& visible) {
  view.SetVisible(!visible);
  if (visible) visible->Subscribe(lifecycle, [&view](bool shown) { view.SetVisible(shown); });
}

}  // namespace lw

#include "ui/hud/resource_hud_model.h"

#include <algorithm>

#include "currency/super_cash.h"
#include "framework/events/event_bus.h"
#include "framework/panels/panel_view.h"
#include "map/camera/camera_switch.h"
#include "map/model/hud_resource_methods.h"
#include "map/model/map_config.h"
#include "mine/economy/gems.h"
#include "mine/economy/idle_cash.h"
#include "mine/economy/skill_points.h"
#include "shop/shop_events.h"
#include "tutorial_flags/skill_tutorial_interfaces.h"
#include "utility/text/format.h"

namespace lw {
namespace {

template <class Entry, class Key>
const Entry& SingleEntry(const std::vector<Entry>& entries, Key Entry::*field, Key key) {
  if (std::ranges::count(entries, key, field) != 1) {
    throw InvalidOperationError(Format("resource_hud.json needs exactly one entry for {0}", key));
  }
  return *std::ranges::find(entries, key, field);
}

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

ResourceHudModel::ResourceHudModel(const ResourceHudConfig& config, CashType activeCashType, ICashModel& cash,
                                   IdleCashModel& idleCash, IPremiumCurrencyProvider& superCash,
                                   const IGemCurrencyModel& gems, const ISkillPointsModel& skillPoints,
                                   IAllUnlockedCashTypeProvider& unlockedCash, const ContinentConfig& continents,
                                   MineViewVisibilityModel& mineVisibility, All<IResourceHudValueSource> sources,
                                   All<IResourceHudVisibilitySource> visibilities,
                                   const ISkillTutorialModel& skillTutorial, IEventBus& bus, IDisposer& disposer)
    : config_(config),
      activeCashType_(activeCashType),
      cash_(cash),
      idleCash_(idleCash),
      superCash_(superCash),
      gems_(gems),
      unlockedCash_(unlockedCash),
      continents_(continents),
      sources_(std::move(sources)),
      visibilities_(std::move(visibilities)) {
  for (int tree = 0; tree <= static_cast<int>(SkillType::Ancient); ++tree) {
    skillPoints_.push_back(skillPoints.GetSkillPoints(static_cast<SkillType>(tree))
                               .Select([](std::int64_t points) { return static_cast<double>(points); })
                               .ToReadOnlyProperty(disposer));
  }
  const auto update = [this](const BasePanelView* panel, bool open) {
    const auto* bar = panel ? panel->GetNode().Get<PanelResourceBar>() : nullptr;
    if (bar) {
      UpdateActiveResourceBar(bar->Type, open);
    } else if (const auto* covering = dynamic_cast<const PanelView*>(panel);
               covering && covering->PanelSize() == PanelSize::Fullscreen) {
      UpdateCoveringPanels(open);
    }
  };
  bus.OnEvent<OpenPanelEvent>().Subscribe(disposer,
                                          [update](const OpenPanelEvent& event) { update(event.OpeningPanel, true); });
  bus.OnEvent<ClosePanelEvent>().Subscribe(
      disposer, [update](const ClosePanelEvent& event) { update(event.ClosingPanel, false); });
  mineVisibility.ShouldShowMine().Subscribe(
      disposer, [this](bool visible) { UpdateActiveResourceBar(ResourceBarType::Mine, visible); });
  const Observable<bool> openedAtSkillPoints = bus.OnEvent<OpenShopCommand>().Select(
      [](const OpenShopCommand& command) { return command.ShopCategoryType == ShopCategoryType::Skillpoint; });
  showCloseTutorialArrow_ =
      CombineLatest(skillTutorial.ShouldShowCloseShopArrowTutorial(), openedAtSkillPoints, activeResourceBar_,
                    [](bool wanted, bool atSkillPoints, std::optional<ResourceBarType> bar) {
                      return wanted && atSkillPoints && bar == ResourceBarType::Shop;
                    })
          .ToReadOnlyProperty(disposer, false);
}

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
  coveringPanels_ = std::max(0, coveringPanels_ + (open ? 1 : -1));
  ShowActiveResourceBar();
}

void ResourceHudModel::ShowActiveResourceBar() {
  const bool none = activeBars_.empty() || coveringPanels_ > 0;
  activeResourceBar_.Set(none ? std::nullopt : std::optional(activeBars_.back()));
}

bool ResourceHudModel::IsUnlocked(HudResourceType type) const {
  using namespace HudResourceTypeMethods;
  if (IsForNormalContinents(type) && !continents_.IsContinentEnabled(ToContinentType(type))) return false;
  return !IsCashOfAContinent(type) || unlockedCash_.HighestUnlockedCashType() >= ToCashType(type);
}

bool ResourceHudModel::ShouldShowResource(const ResourceConfig& resource) const {
  const bool inSuperMine = activeCashType_ >= CashType::RegularShards && activeCashType_ <= CashType::FireShards;
  return IsUnlocked(resource.Resource) && (!resource.Toaster || inSuperMine);
}

const CashViewConfig& ResourceHudModel::RetrieveCashConfig(HudResourceType type) const {
  return config_.GetCashViewConfig(type == HudResourceType::ActiveCash ? ToHudResourceType(activeCashType_) : type);
}

ReadOnlyProperty<double> ResourceHudModel::RetrieveReactiveValue(HudResourceType type) const {
  if (IsCashOfAContinent(type)) return cash_.GetCash(HudResourceTypeMethods::ToCashType(type));
  switch (type) {
    case HudResourceType::ActiveCash: return cash_.ActiveCash();
    case HudResourceType::IdleCash: return idleCash_.IdleCashPerSec();
    case HudResourceType::SuperCash: return superCash_.SuperCash();
    case HudResourceType::RegularGem: return gems_.GetGems(GemType::RegularGem);
    case HudResourceType::IceGem: return gems_.GetGems(GemType::IceGem);
    case HudResourceType::FireGem: return gems_.GetGems(GemType::FireGem);
    case HudResourceType::RegularShards:
    case HudResourceType::IceShards:
    case HudResourceType::FireShards: return cash_.GetCash(HudResourceTypeMethods::ToCashType(type));
    case HudResourceType::SkillRegular:
    case HudResourceType::SkillIce:
    case HudResourceType::SkillFire:
    case HudResourceType::SkillDawn:
    case HudResourceType::SkillDusk:
    case HudResourceType::SkillAncient:
      return skillPoints_.at(static_cast<int>(type) - static_cast<int>(HudResourceType::SkillRegular));
    default: break;
  }
  for (const IResourceHudValueSource* source : sources_) {
    if (source->Counts(type)) return source->Value(type);
  }
  throw ArgumentOutOfRangeError(Format("resourceCurrencies: nothing counts {0}", type));
}

std::optional<ReadOnlyProperty<bool>> ResourceHudModel::VisibilityObservable(HudResourceType type) const {
  for (const IResourceHudVisibilitySource* source : visibilities_) {
    if (source->Decides(type)) return source->Visible(type);
  }
  return std::nullopt;
}

void FollowVisibility(IDisposer& lifecycle, IResourceView& view, const std::optional<ReadOnlyProperty<bool>>& visible) {
  view.SetVisible(!visible);
  if (visible) visible->Subscribe(lifecycle, [&view](bool shown) { view.SetVisible(shown); });
}

}  // namespace lw

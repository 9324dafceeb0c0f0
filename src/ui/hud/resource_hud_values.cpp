/*
 * Maps a kind of resource to the live property that counts it. The HUD's own kinds are answered
 * from the economy models, and what is left goes to the features' sources in their bound order.
 * Announced builds on Value and takes off the rewards still under way, while Visibility asks a
 * separate set of sources by the same rule that the first match wins.
 */
#include "ui/hud/resource_hud_values.h"

#include "currency/super_cash.h"
#include "engine/core/errors.h"
#include "map/model/hud_resource_methods.h"
#include "mine/economy/cash_model.h"
#include "mine/economy/gems.h"
#include "mine/economy/idle_cash.h"
#include "mine/economy/skill_points.h"
#include "ui/feedback/pending_rewards.h"
#include "utility/text/format.h"

namespace lw {

ResourceHudValues::ResourceHudValues(ICashModel& cash, IdleCashModel& idleCash, IPremiumCurrencyProvider& superCash,
                                     const IGemCurrencyModel& gems, const ISkillPointsModel& skillPoints,
                                     All<IResourceHudValueSource> sources,
                                     All<IResourceHudVisibilitySource> visibilities, PendingRewards& pending,
                                     IDisposer& disposer)
    : cash_(cash),
      idleCash_(idleCash),
      superCash_(superCash),
      gems_(gems),
      sources_(std::move(sources)),
      visibilities_(std::move(visibilities)),
      pending_(pending) {
  // The index in skillPoints_ equals the number of the SkillType, which Value depends on. The
  // properties are made once here, under the model's disposer, so that Value can hand them out
  // without needing an owner.
  for (int tree = 0; tree <= static_cast<int>(SkillType::Ancient); ++tree) {
    skillPoints_.push_back(skillPoints.GetSkillPoints(static_cast<SkillType>(tree))
                               .Select([](std::int64_t points) { return static_cast<double>(points); })
                               .ToReadOnlyProperty(disposer));
  }
}

ReadOnlyProperty<double> ResourceHudValues::Value(HudResourceType type) const {
  // The continents' cash is caught as a range before the switch, which therefore has no cases for
  // it.
  if (type >= HudResourceType::RegularCash && type <= HudResourceType::AncientCash)
    return cash_.GetCash(HudResourceTypeMethods::ToCashType(type));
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
      // The distance from SkillRegular is the index, so SkillRegular itself gives 0. The skill
      // kinds have to follow one another in the order of SkillType; an index past the end would
      // make at() throw.
      return skillPoints_.at(static_cast<int>(type) - static_cast<int>(HudResourceType::SkillRegular));
    default: break;
  }
  // Sources are reached only by kinds that the switch leaves over, so a feature cannot replace one
  // of the HUD's own counts.
  for (const IResourceHudValueSource* source : sources_) {
    if (source->Counts(type)) return source->Value(type);
  }
  throw ArgumentOutOfRangeError(Format("resourceCurrencies: nothing counts {0}", type));
}

// With a value of 120 and 20 still pending, the counter shows 100; when the pending amount drops
// to 0 it shows 120. Each call builds a new property that ends with its owner, so the owner should
// be the counter's lifecycle and not something longer-lived.
ReadOnlyProperty<double> ResourceHudValues::Announced(IDisposer& owner, HudResourceType type) const {
  return CombineLatest(Value(type), pending_.AmountOf(type), std::minus()).ToReadOnlyProperty(owner);
}

std::optional<ReadOnlyProperty<bool>> ResourceHudValues::Visibility(HudResourceType type) const {
  for (const IResourceHudVisibilitySource* source : visibilities_) {
    if (source->Decides(type)) return source->Visible(type);
  }
  // No value is different from a hidden one: callers take it to mean that the counter is shown.
  return std::nullopt;
}

}  // namespace lw

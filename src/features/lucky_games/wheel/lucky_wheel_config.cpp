/*
 * Answers lookups into the lucky wheel's settings and checks those settings together with the
 * reward and cost tables. Rarities and spin types must have an entry, so their lookups throw
 * ContentError when one is missing. A wheel id may be unknown: DataMapping then gives null and the
 * methods built on it choose their own answer. Check runs the same throwing lookups over the enum
 * values, so a gap shows up there before a getter meets it. CheckLuckyWheelContent calls Check
 * first and then goes through the tables of the enabled wheels.
 */
#include "features/lucky_games/wheel/lucky_wheel_config.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "engine/core/errors.h"
#include "localization/script_localization.h"

namespace lw {
namespace {

constexpr auto ConfigFile = "config/lucky_wheel.json";

[[noreturn]] void Fault(const std::string& problem) {
  throw ContentError(ConfigFile, 0, problem);
}

// Parses the text afresh on each call; Check calls it just for the throw and drops the colour.
Color ColorOf(const std::string& text) {
  const std::optional<Color> color = Color::Parse(text);
  if (!color) Fault(fmt::format("'{}' is no colour", text));
  return *color;
}

}  // namespace

void LuckyWheelConfig::Check() const {
  // Walks the enum's values instead of the entries present, since a missing entry can't be found
  // by looking at the entries.
  for (const LuckyWheelRarity rarity : EnumValues<LuckyWheelRarity>()) {
    const LuckyWheelRarityMapping& mapping = RarityMapping(rarity);
    ColorOf(mapping.Color);
    ColorOf(mapping.BackgroundColor);
  }
  for (const LuckyWheelSpinType type : EnumValues<LuckyWheelSpinType>()) {
    const LuckyWheelSpinTypeMapping& mapping = SpinTypeMapping(type);
    // Two points are the least that EvaluateCurve can interpolate between, and a non-empty list
    // gives GetWheelSpinEaseCurveFor an index to clamp to.
    if (mapping.FirstRollCurve.size() < 2 || mapping.EaseCurves.empty())
      Fault(fmt::format("the spin type {} lacks its curves", EnumName(type)));
    for (const auto& curve : mapping.EaseCurves) {
      if (curve.size() < 2) Fault(fmt::format("a curve of the spin type {} has fewer than two points", EnumName(type)));
    }
  }
  // DataMapping returns the first match, so a second entry with the same id would be ignored
  // without a word.
  for (std::size_t i = 0; i < Wheels.size(); ++i) {
    for (std::size_t j = i + 1; j < Wheels.size(); ++j) {
      if (Wheels[i].LuckyWheelId == Wheels[j].LuckyWheelId)
        Fault(fmt::format("the wheel {} has two entries", Wheels[i].LuckyWheelId));
    }
  }
}

const LuckyWheelRarityMapping& LuckyWheelConfig::RarityMapping(LuckyWheelRarity rarity) const {
  const auto found = std::ranges::find(Rarities, rarity, &LuckyWheelRarityMapping::Rarity);
  if (found == Rarities.end()) Fault(fmt::format("the rarity {} has no entry", EnumName(rarity)));
  return *found;
}

Color LuckyWheelConfig::GetColorForRarity(LuckyWheelRarity rarity) const {
  return ColorOf(RarityMapping(rarity).Color);
}

Color LuckyWheelConfig::GetBackgroundColorForRarity(LuckyWheelRarity rarity) const {
  return ColorOf(RarityMapping(rarity).BackgroundColor);
}

const LuckyWheelSpinTypeMapping& LuckyWheelConfig::SpinTypeMapping(LuckyWheelSpinType type) const {
  const auto found = std::ranges::find(SpinTypes, type, &LuckyWheelSpinTypeMapping::SpinType);
  if (found == SpinTypes.end()) Fault(fmt::format("the spin type {} has no entry", EnumName(type)));
  return *found;
}

const std::vector<float>& LuckyWheelConfig::GetWheelSpinEaseCurveFor(LuckyWheelSpinType type, int spinCount,
                                                                     const Callback<int(int)>& pick) const {
  const LuckyWheelSpinTypeMapping& mapping = SpinTypeMapping(type);
  if (spinCount == 1) return mapping.FirstRollCurve;
  const int count = static_cast<int>(mapping.EaseCurves.size());
  // The clamp keeps a stray pick inside the list: with 3 curves, a pick of 3 becomes 2 and -1
  // becomes 0. It needs at least one curve, which Check ensures.
  return mapping.EaseCurves[static_cast<std::size_t>(std::clamp(pick(count), 0, count - 1))];
}

// The pointer leads into Wheels, so it holds only until that vector is changed.
const LuckyWheelDataMapping* LuckyWheelConfig::DataMapping(int id) const {
  const auto found = std::ranges::find(Wheels, id, &LuckyWheelDataMapping::LuckyWheelId);
  return found == Wheels.end() ? nullptr : &*found;
}

bool LuckyWheelConfig::IsWheelEnabled(int id) const {
  const LuckyWheelDataMapping* mapping = DataMapping(id);
  return mapping && mapping->Enabled;
}

std::string LuckyWheelConfig::GetHeaderText(int id) const {
  const LuckyWheelDataMapping* mapping = DataMapping(id);
  return mapping ? ScriptLocalization::Get(mapping->HeaderText) : std::string();
}

std::string LuckyWheelConfig::GetOneLinerText(int id) const {
  const LuckyWheelDataMapping* mapping = DataMapping(id);
  if (!mapping) return {};
  return ScriptLocalization::Get(mapping->OneLinerText, std::string("<color=#ffd23c>"), std::string("</color>"));
}

// An unknown id and an entry with an empty view name both come back as nullopt, so callers have
// one case to handle.
std::optional<std::string> LuckyWheelConfig::GetEntranceView(int id) const {
  const LuckyWheelDataMapping* mapping = DataMapping(id);
  if (!mapping || mapping->MineEntranceView.empty()) return std::nullopt;
  return mapping->MineEntranceView;
}

// Unlike the other lookups by id, this one throws, both for an unknown id and for an empty sprite
// name.
std::string LuckyWheelConfig::GetInterstitialBackgroundSprite(int id) const {
  const LuckyWheelDataMapping* mapping = DataMapping(id);
  if (!mapping || mapping->InterstitialBackgroundSprite.empty())
    Fault(fmt::format("the wheel {} has no interstitial background", id));
  return mapping->InterstitialBackgroundSprite;
}

// Linear interpolation. For the curve 0, 0.2, 1 at time 0.75, the position is 1.5, the index 1 and
// the remainder 0.5, which gives 0.6. An empty curve returns the time unchanged and a single point
// is a constant.
float EvaluateCurve(const std::vector<float>& curve, float time) {
  if (curve.empty()) return time;
  if (curve.size() == 1) return curve.front();
  const float clamped = std::clamp(time, 0.0F, 1.0F);
  const float position = clamped * static_cast<float>(curve.size() - 1);
  // At time 1 the position is the last point itself; stopping one short keeps index + 1 in range,
  // and the remainder of 1 still yields the last value.
  const auto index = std::min(static_cast<std::size_t>(position), curve.size() - 2);
  const float within = position - static_cast<float>(index);
  return curve[index] + (curve[index + 1] - curve[index]) * within;
}

}  // namespace lw

namespace lw {
namespace {

[[noreturn]] void WheelFault(int id, const std::string& problem) {
  throw ContentError("tables/LuckyWheelRewards.csv", 0, fmt::format("the enabled wheel {} {}", id, problem));
}

// Each of 1..count once.
template <class Rows, class Slot>
bool CoversSlots(const Rows& rows, Slot slot, int count) {
  std::vector<int> seen(static_cast<std::size_t>(count), 0);
  for (const auto& row : rows) {
    const int value = row.*slot;
    // The post-increment yields the earlier tally, so a slot's second row fails here. Distinct
    // values within range can still leave a gap, as 1, 2, 4 do for a count of 4, which the size
    // comparison below catches.
    if (value < 1 || value > count || seen[static_cast<std::size_t>(value - 1)]++) return false;
  }
  return static_cast<int>(rows.size()) == count;
}

}  // namespace

void CheckLuckyWheelContent(const LuckyWheelConfig& config, const ILuckyWheelRewardImporter& rewards,
                            const ILuckyWheelCostImporter& costs) {
  config.Check();
  for (const LuckyWheelDataMapping& wheel : config.Wheels) {
    // A disabled wheel may have incomplete tables.
    if (!wheel.Enabled) continue;
    const int id = wheel.LuckyWheelId;
    if (!costs.HasCosts(id)) WheelFault(id, "has no cost row");
    const std::vector<LuckyWheelRewardData> slots = rewards.GetRewards(id);
    if (!CoversSlots(slots, &LuckyWheelRewardData::SlotId, LuckyWheelSlots))
      WheelFault(id, fmt::format("needs one reward for each SlotID 1 to {}", LuckyWheelSlots));
    // LuckyWheelModel::Draw hands out this slot when a purchase brings the spin count to 1.
    if (std::ranges::count_if(slots, &LuckyWheelRewardData::RiggedReward) != 1)
      WheelFault(id, "needs exactly one RiggedReward");
    // Single slots may weigh 0 as long as the sum is positive.
    int weights = 0;
    for (const LuckyWheelRewardData& slot : slots) weights += slot.Weight;
    if (weights <= 0) WheelFault(id, "has no weight to draw by");
    if (!CoversSlots(rewards.GetExtraRewards(id), &LuckyWheelExtraRewardData::ExtraSlotId, LuckyWheelBonusSlots))
      WheelFault(id, fmt::format("needs one milestone for each ExtraSlotID 1 to {}", LuckyWheelBonusSlots));
  }
}

}  // namespace lw

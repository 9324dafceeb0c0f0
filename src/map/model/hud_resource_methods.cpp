/*
 * Sorts the HUD's resource kinds into families and maps them to currencies, continents and names.
 * The family tests compare enum values and the casts work by offset, so both depend on the order
 * in which HudResourceType, CashType and ContinentType are declared. A kind added inside a range
 * joins that family without any change here.
 */
#include "map/model/hud_resource_methods.h"

#include <array>
#include <cstddef>

#include "engine/core/errors.h"
#include "localization/script_localization.h"
#include "mine/economy/cash_model.h"

namespace lw::HudResourceTypeMethods {
namespace {

using enum HudResourceType;

bool IsContinentCash(HudResourceType type) {
  return type >= RegularCash && type <= AncientCash;
}
bool IsSkillPoint(HudResourceType type) {
  return type >= SkillRegular && type <= SkillAncient;
}
// A kind's place in its family, counted from 0: the third skill point counter, measured from
// SkillRegular, gives 2.
int Offset(HudResourceType type, HudResourceType first) {
  return static_cast<int>(type) - static_cast<int>(first);
}

// The six skill point counters stand side by side with look-alike icons: each says whose tree it counts.
std::string SkillPointCounterName(HudResourceType type) {
  // The keys must follow the enum's order from SkillRegular to SkillAncient. The lookup with at()
  // throws if that range outgrows the six.
  static constexpr std::array<const char*, 6> Keys{"SkillPointCounterRegular", "SkillPointCounterIce",
                                                   "SkillPointCounterFire",    "SkillPointCounterDawn",
                                                   "SkillPointCounterDusk",    "SkillPointCounterAncient"};
  return ScriptLocalization::Get(Keys.at(static_cast<std::size_t>(Offset(type, SkillRegular))));
}

}  // namespace

bool IsGem(HudResourceType type) {
  return type >= RegularGem && type <= FireGem;
}

bool IsForNormalContinents(HudResourceType type) {
  return IsContinentCash(type) || IsSkillPoint(type);
}

CashType ToCashType(HudResourceType type) {
  // The offset is used as the CashType value itself, so the continents' currencies must start at 0
  // there and keep the same order.
  if (IsContinentCash(type)) return static_cast<CashType>(Offset(type, RegularCash));
  if (type == ImpossibleCash) return CashType::ImpossibleCash;
  // Here the offset is added to the first shard currency's value, so a kind 2 places after
  // RegularShards gives the CashType 2 places after its own RegularShards.
  if (type >= RegularShards && type <= FireShards)
    return static_cast<CashType>(static_cast<int>(CashType::RegularShards) + Offset(type, RegularShards));
  throw ArgumentOutOfRangeError("cashType mapping not defined for: " + EnumName(type));
}

ContinentType ToContinentType(HudResourceType type) {
  if (IsContinentCash(type)) return static_cast<ContinentType>(Offset(type, RegularCash));
  if (IsSkillPoint(type)) return static_cast<ContinentType>(Offset(type, SkillRegular));
  return type == ImpossibleCash ? ContinentType::Impossible : ContinentType::Super;
}

HudResourceType KeyTypeToHudResourceType(KeyResourceType key) {
  if (key == KeyResourceType::Bronze) return KeyBronze;
  if (key == KeyResourceType::Silver) return KeySilver;
  if (key == KeyResourceType::Gold) return KeyGold;
  throw ArgumentOutOfRangeError("key");
}

std::string GetLocalizedName(HudResourceType type) {
  // ToCashType throws for kinds without a currency, so it is asked only about these. Shards have
  // one too, but share a common name further down.
  if (IsContinentCash(type) || type == ImpossibleCash) return GetLocalizedCashName(ToCashType(type));
  if (IsSkillPoint(type)) return SkillPointCounterName(type);
  if (IsGem(type) || (type >= KeyBronze && type <= KeyGold)) return {};
  if (type >= RegularShards && type <= FireShards) return MainlandScriptLocalization::MainlandCash();
  // The counter shows an income per second: "Idle income" says so in every language without setting a name in.
  if (type == IdleCash) return ScriptLocalization::IdleCashGain();
  if (type == EventCash) return EventScriptLocalization::EventCash();
  if (type == SuperCash) return ScriptLocalization::Super_Cash();
  throw ArgumentOutOfRangeError("HudResourceType localized name not set");
}

}  // namespace lw::HudResourceTypeMethods

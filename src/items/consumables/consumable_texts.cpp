#include "items/consumables/consumable_texts.h"

#include "engine/core/errors.h"
#include "engine/core/numeric.h"
#include "engine/core/strings.h"
#include "items/consumables/consumables.h"
#include "localization/script_localization.h"
#include "mine/economy/cash_model.h"
#include "utility/formatting/number_formatter.h"
#include "utility/logging/logger.h"
#include "utility/text/format.h"
#include "utility/text/inline_sprites.h"
#include "utility/text/text_helpers.h"

namespace lw::ConsumableTexts {
namespace {

const IBoostConsumable& AsBoost(const IConsumable& item) {
  return dynamic_cast<const IBoostConsumable&>(item);
}
const IInstantCashConsumable& AsInstantCash(const IConsumable& item) {
  return dynamic_cast<const IInstantCashConsumable&>(item);
}
const ISuperCashConsumable& AsSuperCash(const IConsumable& item) {
  return dynamic_cast<const ISuperCashConsumable&>(item);
}
const SkillPointConsumable& AsSkillPoints(const IConsumable& item) {
  return dynamic_cast<const SkillPointConsumable&>(item);
}
std::string Duration(std::int64_t seconds, bool longForm) {
  const auto value = static_cast<double>(seconds);
  return longForm ? NumberFormatter::ConvertTimeToLongString(value) : NumberFormatter::ConvertTimeToString(value);
}

std::string Forever() {
  return InLineStringSpriteService::GetClockIcon() + InLineStringSpriteService::GetInfinityIcon();
}

// A term whose one blank stays empty, without the spaces around it.
std::string WithEmptyBlank(const std::string& term) {
  return std::string(Trim(ScriptLocalization::Get(term, std::string())));
}

// An avatar's own name, or "Avatar" for one that has none.
std::string AvatarName(const IConsumable& item) {
  const auto* named = dynamic_cast<const INamedConsumable*>(&item);
  const std::string name = named ? ScriptLocalization::Get(named->LocalizationKey()) : std::string();
  return name.empty() ? ScriptLocalization::Get("Avatar") : name;
}

// A super manager's own name, or "Super Manager" for one without.
std::string SuperManagerName(const IConsumable& item) {
  const auto* named = dynamic_cast<const INamedConsumable*>(&item);
  const std::string name = named ? ScriptLocalization::Get(named->LocalizationKey()) : std::string();
  return name.empty() ? ScriptLocalization::Get("SuperManager") : name;
}

// "Super Mystery Boost Ticket": the ticket's term, with the name of its mystery reward.
std::string TicketName(const IConsumable& item) {
  const auto* named = dynamic_cast<const INamedConsumable*>(&item);
  if (!named) return WithEmptyBlank("MysteryBoostTicket");
  return ScriptLocalization::Get("MysteryBoostTicket", ScriptLocalization::Get(named->LocalizationKey()));
}

const IGemConsumable& AsGems(const IConsumable& item) {
  return dynamic_cast<const IGemConsumable&>(item);
}
const IInstantGemConsumable& AsInstantGems(const IConsumable& item) {
  return dynamic_cast<const IInstantGemConsumable&>(item);
}

// "1.2K Green Gems".
std::string GemAmountText(double amount, GemType gemType) {
  return Format("{0} {1}", NumberFormatter::MinifyFormat(amount), GetLocalizedGemTypeName(gemType));
}

[[noreturn]] void Refuse(const char* what, ConsumableType type) {
  throw ArgumentOutOfRangeError(Format("{0} for type {1} has not been defined.", what, EnumName(type)));
}

}  // namespace

std::string GetLocalizedGemTypeName(GemType gemType) {
  switch (gemType) {
    case GemType::RegularGem: return ScriptLocalization::Get("GreenGems");
    case GemType::IceGem: return ScriptLocalization::Get("BlueGems");
    case GemType::FireGem: return ScriptLocalization::Get("RedGems");
  }
  throw ArgumentOutOfRangeError("gemType: " + std::to_string(static_cast<int>(gemType)));
}

std::string GetBoostDuration(const IBoostConsumable& boost, bool longForm) {
  return Duration(boost.ActiveTimeSeconds(), longForm);
}

std::string GetInstantCashDuration(const IInstantCashConsumable& instantCash, bool longForm) {
  return Duration(instantCash.ProductionTimeInSeconds(), longForm);
}

std::string GetConsumableDuration(const IConsumable& item) {
  switch (item.Type()) {
    case ConsumableType::Boost: return GetBoostDuration(AsBoost(item));
    case ConsumableType::InstantCash: return GetInstantCashDuration(AsInstantCash(item));
    default:
      QORLogger::Error(
          "Consumable is not of type boost or instant cash, please use different extension method for type {0}",
          EnumName(item.Type()));
      return {};
  }
}

std::string GetEventSeasonRewardDescription(const IConsumable& item, int count) {
  if (const auto* own = item.KindTexts()) return own->SeasonRewardDescription(count);
  switch (item.Type()) {
    case ConsumableType::Boost: return GetBoostDuration(AsBoost(item), true);
    case ConsumableType::InstantCash: return GetInstantCashDuration(AsInstantCash(item), true);
    // The tile shows what the row pays, not how many items make it up.
    case ConsumableType::SuperCash:
      if (const auto* superCash = dynamic_cast<const ISuperCashConsumable*>(&item))
        return GetMinifiedSuperCashAmount(*superCash, count);
      return std::to_string(count);
    case ConsumableType::Gems: return std::to_string(count);
    case ConsumableType::SkillPoint: return Format("x{0}", GetRewardAmount(item, count));
    case ConsumableType::Avatar: return ScriptLocalization::Get("Avatar");
    default: return {};
  }
}

std::string GetDurationIfTimed(const IConsumable& item) {
  const bool timed = item.Type() == ConsumableType::Boost || item.Type() == ConsumableType::InstantCash;
  return timed ? GetConsumableDuration(item) : std::string();
}

std::string GetInstantCashDurationDescription(const IInstantCashConsumable& instantCash, bool longForm) {
  return ScriptLocalization::Get("InstantCashDuration", GetInstantCashDuration(instantCash, longForm));
}

std::string GetLongInstantCashDescription(const IInstantCashConsumable& instantCash, CashType cashType) {
  // An event mine stands alone: its instant cash comes from it, not from a continent's mines.
  return ScriptLocalization::Get(
      cashType == CashType::Event ? "Instant Cash Item Description Event" : "Instant Cash Item Description",
      GetInstantCashDuration(instantCash), GetLocalizedCashName(cashType));
}

std::string GetDescriptionInCash(const IConsumable& item, CashType cashType) {
  if (item.Type() == ConsumableType::InstantCash) return GetLongInstantCashDescription(AsInstantCash(item), cashType);
  return GetDescription(item);
}

std::string GetBoostFactor(const IBoostConsumable& boost) {
  return ScriptLocalization::Get("{0}x Boost", NumberFormatter::Decimal(boost.CompleteIncomeIncreaseFactor()));
}

std::string GetBoostFactor(const IConsumable& boost) {
  return GetBoostFactor(AsBoost(boost));
}

std::string GetMinifiedSuperCashAmount(const ISuperCashConsumable& superCash, int count) {
  return NumberFormatter::MinifySuperCash(superCash.SuperCashAmount() * count, false);
}

std::string GetShortSuperCashText(const ISuperCashConsumable& superCash, int count) {
  return Format("{0} {1}", GetMinifiedSuperCashAmount(superCash, count), ScriptLocalization::Get("Super Cash"));
}

std::string GetShortSuperCashText(const IConsumable& superCash, int count) {
  return GetShortSuperCashText(AsSuperCash(superCash), count);
}

std::string GetTotalSuperCashDeliveryRibbonText(const ISuperCashConsumable& daily, int days) {
  return Format("{0} {1} {2}", ScriptLocalization::Get("Total"),
                InLineStringSpriteService::GetSuperCashIconInlineString(),
                NumberFormatter::ToInvariantCultureString(daily.SuperCashAmount() * days));
}

std::string GetSuperCashDeliveryConsumableText(const ISuperCashConsumable& superCash, int days, bool daily) {
  const std::string amount = NumberFormatter::ToInvariantCultureString(superCash.SuperCashAmount());
  return daily ? ScriptLocalization::Get("DailySuperCashDeliveryDescription", amount, days)
               : ScriptLocalization::Get("OneTimeSuperCashDeliveryDescription", amount);
}

std::string GetKind(const IConsumable& item) {
  if (item.Type() == ConsumableType::Boost)
    return GetBoostFactor(AsBoost(item)) + " " + GetBoostDuration(AsBoost(item));
  return GetDescription(item);
}

std::string GetDescription(const IConsumable& item) {
  if (item.KindTexts()) return item.Description();
  switch (item.Type()) {
    case ConsumableType::Boost:
      return ScriptLocalization::Get("GlobalIncreaseBoostDescription", GetBoostDuration(AsBoost(item)),
                                     NumberFormatter::Decimal(AsBoost(item).CompleteIncomeIncreaseFactor()));
    case ConsumableType::InstantCash: return GetInstantCashDurationDescription(AsInstantCash(item), true);
    case ConsumableType::SuperCash: return GetShortSuperCashText(AsSuperCash(item));
    case ConsumableType::DoubleCash: return ScriptLocalization::Get("ForeverIncome", 2);
    case ConsumableType::DoubleIdleCash: return ScriptLocalization::Get("DoubleIdleCashForeverDescription", 2);
    case ConsumableType::SkillPoint:
      return ScriptLocalization::Get(EnumName(static_cast<SkillType>(AsSkillPoints(item).SkillType())) + " Skillpoint");
    case ConsumableType::NoAds: return ScriptLocalization::Get("NoAdsOfferDescription");
    case ConsumableType::WarehouseDecoration: return item.Description();
    case ConsumableType::GemDescription: return item.Description();
    case ConsumableType::Gems: return GemAmountText(AsGems(item).AmountToReceive(), AsGems(item).GemType());
    case ConsumableType::InstantGem:
      return GemAmountText(AsInstantGems(item).AmountOfGems().Value(), AsInstantGems(item).GemType());
    case ConsumableType::MysteryReward: return TicketName(item);
    case ConsumableType::SuperManager: return ScriptLocalization::Get("SuperManager");
    case ConsumableType::Avatar: return AvatarName(item);
    case ConsumableType::SeasonPass: return ScriptLocalization::Get("EventSeasonPassConsumable");
    // A chest brings its own texts; one that does not says what its item says of itself.
    case ConsumableType::Chest: return item.Description();
    case ConsumableType::EventSeasonExperience: return ScriptLocalization::Get("EventSeasonExperience");
  }
  return {};
}

std::string GetFeaturedOfferPreviewItemDescription(const IConsumable& item, int count) {
  if (const auto* own = item.KindTexts()) return own->PreviewDescription(count);
  switch (item.Type()) {
    case ConsumableType::Boost: return InLineStringSpriteService::GetClockIcon() + GetBoostDuration(AsBoost(item));
    // Like a boost's: the hours of income that it pays, beside a clock.
    case ConsumableType::InstantCash:
      return InLineStringSpriteService::GetClockIcon() + GetInstantCashDuration(AsInstantCash(item));
    case ConsumableType::SuperCash: return GetShortSuperCashText(AsSuperCash(item));
    case ConsumableType::DoubleIdleCash:
    case ConsumableType::DoubleCash: return Forever();
    case ConsumableType::SkillPoint: return ScriptLocalization::Get("{0}x", count);
    case ConsumableType::WarehouseDecoration: return ScriptLocalization::Get("{0}x", 1);
    case ConsumableType::GemDescription: return ScriptLocalization::Get("Gems");
    case ConsumableType::Gems: return NumberFormatter::MinifyFormat(AsGems(item).AmountToReceive());
    case ConsumableType::NoAds: return ScriptLocalization::Get("NoAdsOfferDescription");
    case ConsumableType::MysteryReward: return ScriptLocalization::Get("{0}x", count);
    case ConsumableType::SuperManager: return SuperManagerName(item);
    case ConsumableType::Avatar: return ScriptLocalization::Get("Avatar");
    case ConsumableType::SeasonPass: return ScriptLocalization::Get("{0}x", 1);
    case ConsumableType::Chest: return ScriptLocalization::Get("{0}x", count);
    case ConsumableType::InstantGem: return NumberFormatter::MinifyFormat(AsInstantGems(item).AmountOfGems().Value());
    case ConsumableType::EventSeasonExperience: return ScriptLocalization::Get("EventSeasonExperience");
  }
  return {};
}

std::string GetSimpleDescription(const IConsumable& item) {
  if (const auto* own = item.KindTexts()) return own->SimpleDescription();
  switch (item.Type()) {
    case ConsumableType::Boost: return GetBoostDuration(AsBoost(item));
    case ConsumableType::InstantCash: return GetInstantCashDuration(AsInstantCash(item));
    case ConsumableType::WarehouseDecoration: return WithEmptyBlank("ImpossibleIslandDecorationReward");
    case ConsumableType::MysteryReward: return WithEmptyBlank("MysteryBoostTicket");
    default: return GetFeaturedOfferPreviewItemDescription(item, 0);
  }
}

std::string GetBoostIncomeFactorDescription(const IConsumable& item) {
  return InLineStringSpriteService::GetIncomeFactorIcon() + GetDescription(item);
}

std::string GetGenericRewardPopupDescription(const IConsumable& item, double amount) {
  if (const auto* own = item.KindTexts()) return own->RewardPopupDescription(amount);
  switch (item.Type()) {
    case ConsumableType::Boost: return GetDescription(item);
    case ConsumableType::InstantCash:
      return GetInstantCashDuration(AsInstantCash(item)) + " " + ScriptLocalization::Get("Instant Cash Item");
    // The amount counts items here: each pays its own super cash.
    case ConsumableType::SuperCash: {
      const auto count = static_cast<int>(amount);
      if (const auto* superCash = dynamic_cast<const ISuperCashConsumable*>(&item))
        return GetShortSuperCashText(*superCash, count);
      return Format("{0} {1}", count, ScriptLocalization::Get("Super Cash"));
    }
    case ConsumableType::SkillPoint:
    case ConsumableType::MysteryReward:
      return NumberFormatter::ToInvariantCultureString(amount) + "x " + GetDescription(item);
    case ConsumableType::Avatar: return AvatarName(item);
    default:
      throw ArgumentOutOfRangeError("Localization for reward of type " + EnumName(item.Type()) +
                                    " is not supported yet");
  }
}

std::string GetInlineSprite(const IConsumable& item) {
  if (const auto* own = item.KindTexts()) return own->InlineSprite();
  switch (item.Type()) {
    case ConsumableType::Boost:
    case ConsumableType::InstantCash:
    case ConsumableType::MysteryReward: return InLineStringSpriteService::GetConsumableInlineSprite(item.Id());
    case ConsumableType::SuperCash: return InLineStringSpriteService::GetSuperCashIconInlineString();
    case ConsumableType::SkillPoint:
      return InLineStringSpriteService::GetSkillpointIcon(static_cast<SkillType>(AsSkillPoints(item).SkillType()));
    default: Refuse("Inline sprite", item.Type());
  }
}

std::string GetInlineSprite(const IConsumable& item, int size) {
  return RichTextStringHelper::ResizeProportional(GetInlineSprite(item), size);
}

double GetConsumableAmount(const IConsumable& item) {
  if (const auto* own = item.KindTexts()) return own->Amount();
  switch (item.Type()) {
    case ConsumableType::SuperCash: return AsSuperCash(item).SuperCashAmount();
    case ConsumableType::SkillPoint: return static_cast<double>(AsSkillPoints(item).SkillPointAmount());
    case ConsumableType::Gems: return AsGems(item).AmountToReceive();
    default: return 1;
  }
}

double GetGenericAmount(const IConsumable& item, int count) {
  if (const auto* own = item.KindTexts()) return own->Amount() * count;
  switch (item.Type()) {
    case ConsumableType::Boost: return AsBoost(item).CompleteIncomeIncreaseFactor();
    case ConsumableType::InstantCash:
    case ConsumableType::MysteryReward: return count;
    case ConsumableType::SuperCash: return AsSuperCash(item).SuperCashAmount() * count;
    case ConsumableType::SkillPoint: return static_cast<double>(AsSkillPoints(item).SkillPointAmount()) * count;
    default: Refuse("Amount", item.Type());
  }
}

int GetRewardAmount(const IConsumable& item, int count) {
  switch (item.Type()) {
    case ConsumableType::SuperCash:
      if (const auto* superCash = dynamic_cast<const ISuperCashConsumable*>(&item))
        return FloorToInt(superCash->SuperCashAmount() * count);
      return count;
    case ConsumableType::SkillPoint:
      if (const auto* skillPoints = dynamic_cast<const ISkillPointConsumable*>(&item))
        return FloorToInt(static_cast<double>(skillPoints->SkillPointAmount()) * count);
      return count;
    default: return count;
  }
}

double GetConsumableStrength(const IConsumable& item) {
  return item.Type() == ConsumableType::Boost ? AsBoost(item).CompleteIncomeIncreaseFactor() : -1;
}

}  // namespace lw::ConsumableTexts

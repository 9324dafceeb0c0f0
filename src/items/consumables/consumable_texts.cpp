/*
 * Builds the texts and amounts that stand for an item, choosing by its type and reading its
 * seconds, factor or amount. Many functions first ask KindTexts, so that a feature's kind answers
 * for itself before the switch over the known types. The small helpers at the top read the item's
 * properties and throw when one is missing; the public functions build on them and on each other,
 * so a change to GetDescription, DurationOf or Counted shows in many places. Nothing is cached
 * here: terms are looked up through ScriptLocalization on each call. How an unsupported type ends
 * differs by function: an empty text, a logged error or an exception.
 */
#include "items/consumables/consumable_texts.h"

#include <cmath>

#include <typeinfo>

#include "engine/core/errors.h"
#include "engine/core/numeric.h"
#include "engine/core/strings.h"
#include "items/consumables/consumables.h"
#include "localization/script_localization.h"
#include "mine/economy/cash_model.h"
#include "utility/formatting/factor_text.h"
#include "utility/formatting/number_formatter.h"
#include "utility/logging/logger.h"
#include "utility/text/format.h"
#include "utility/text/inline_sprites.h"
#include "utility/text/text_helpers.h"

namespace lw::ConsumableTexts {
namespace {

std::string Duration(std::int64_t seconds, bool longForm) {
  const auto value = static_cast<double>(seconds);
  return longForm ? NumberFormatter::ConvertTimeToLongString(value) : NumberFormatter::ConvertTimeToString(value);
}

// The time of a boost or of instant cash; a kind without one is no boost, as those who ask expect.
std::int64_t SecondsOf(const IConsumable& item) {
  // The presence of the optional decides, not its value, so a time of 0 seconds is returned and
  // doesn't throw.
  if (const std::optional<std::int64_t> seconds = item.Seconds()) return *seconds;
  throw std::bad_cast();
}
std::string DurationOf(const IConsumable& item, bool longForm = false) {
  return Duration(SecondsOf(item), longForm);
}
double FactorOf(const IConsumable& item) {
  // As with SecondsOf, a missing factor throws std::bad_cast, so callers check the type first or
  // let the exception pass on.
  if (const std::optional<double> factor = item.IncomeFactor()) return *factor;
  throw std::bad_cast();
}
SkillType SkillTreeOf(const IConsumable& item) {
  // The cast to a reference throws std::bad_cast for an item of another class, so callers ask for
  // this only after the type says SkillPoint.
  return static_cast<SkillType>(dynamic_cast<const SkillPointConsumable&>(item).SkillType());
}

std::string Forever() {
  return InLineStringSpriteService::GetClockIcon() + InLineStringSpriteService::GetInfinityIcon();
}

// A term whose one blank stays empty, without the spaces around it.
std::string WithEmptyBlank(const std::string& term) {
  // Filling the blank with nothing leaves its neighbouring space at the start or end of the term,
  // which Trim takes off.
  return std::string(Trim(ScriptLocalization::Get(term, std::string())));
}

// The item's own name, in the current language; empty for an item that has none.
std::string OwnName(const IConsumable& item) {
  // The pointer cast gives null for an item without the interface, which makes a missing name an
  // empty text and not an exception.
  const auto* named = dynamic_cast<const INamedConsumable*>(&item);
  return named ? ScriptLocalization::Get(named->LocalizationKey()) : std::string();
}

// "Super Mystery Boost Ticket": the ticket's term, with the name of its mystery reward.
std::string TicketName(const IConsumable& item) {
  const std::string name = OwnName(item);
  // Without a name the term is still filled, with an empty text, so no raw placeholder is left in
  // it.
  if (name.empty()) return WithEmptyBlank("MysteryBoostTicket");
  return ScriptLocalization::Get("MysteryBoostTicket", name);
}

std::string_view GemTypeTerm(GemType gemType) {
  switch (gemType) {
    case GemType::RegularGem: return "GreenGems";
    case GemType::IceGem: return "BlueGems";
    case GemType::FireGem: return "RedGems";
  }
  // Reached only by a value outside the listed gems, such as a number cast to GemType. The switch
  // has no default, so a compiler can warn when a new gem lacks a case.
  throw ArgumentOutOfRangeError("gemType: " + std::to_string(static_cast<int>(gemType)));
}

// Being noreturn, it can end a switch in a function that returns a value without a return after
// it.
[[noreturn]] void Refuse(const char* what, ConsumableType type) {
  throw ArgumentOutOfRangeError(Format("{0} for type {1} has not been defined.", what, EnumName(type)));
}

}  // namespace

std::string GetLocalizedGemTypeName(GemType gemType) {
  return ScriptLocalization::Get(GemTypeTerm(gemType));
}

std::string GetGemAmountText(double amount, GemType gemType) {
  // The number and the noun are derived from the same amount, but the noun's form follows
  // CountAsShown, so that it agrees with the shortened number and not with the raw one.
  return Format("{0} {1}", NumberFormatter::MinifyFormat(amount),
                ScriptLocalization::GetCounted(GemTypeTerm(gemType), NumberFormatter::CountAsShown(amount)));
}

std::string NameOr(const IConsumable& item, const std::string& kindTerm) {
  const std::string name = OwnName(item);
  // The kind's term is used both for an item without the naming interface and for one whose name
  // comes out empty.
  return name.empty() ? ScriptLocalization::Get(kindTerm) : name;
}

std::string GetInstantCashDuration(const IInstantCashConsumable& instantCash, bool longForm) {
  return Duration(instantCash.ProductionTimeInSeconds(), longForm);
}

std::string GetConsumableDuration(const IConsumable& item) {
  // Asks for the time itself, not the type, so an item of any kind that has seconds gets its
  // duration. GetDurationIfTimed makes the same check but stays silent when there is none.
  if (item.Seconds()) return DurationOf(item);
  QORLogger::Error(
      "Consumable is not of type boost or instant cash, please use different extension method for type {0}",
      EnumName(item.Type()));
  return {};
}

std::string GetEventSeasonRewardDescription(const IConsumable& item, int count) {
  // Asked before the switch, so a kind with its own texts never reaches the cases below, whatever
  // its type.
  if (const auto* own = item.KindTexts()) return own->SeasonRewardDescription(count);
  switch (item.Type()) {
    case ConsumableType::Boost: return GetFactorAndDurationIfTimed(item);
    case ConsumableType::InstantCash: return DurationOf(item, true);
    // The tile shows what the row pays, not how many items make it up.
    case ConsumableType::SuperCash: return GetMinifiedSuperCashAmount(item, count);
    // Points are counted as super cash is, by the bare number: beside a boost's "x2", "x10" would read as a factor.
    case ConsumableType::SkillPoint: return std::to_string(GetRewardAmount(item, count));
    default: return {};
  }
}

std::string GetDurationIfTimed(const IConsumable& item) {
  return item.Seconds() ? DurationOf(item) : std::string();
}

std::string GetFactorAndDurationIfTimed(const IConsumable& item) {
  // A boost must have both a factor and a time here, else std::bad_cast is thrown; other kinds may
  // lack the time and then give an empty text.
  if (item.Type() == ConsumableType::Boost) return FactorText(FactorOf(item)) + " " + DurationOf(item);
  return GetDurationIfTimed(item);
}

std::string Counted(int count, const std::string& text) {
  // Counts of 1, 0 and below all give the bare text, so a caller that must hide an empty reward
  // has to check the count itself. The count is passed twice: first to choose the form of the
  // term, then to fill its blank.
  return count > 1 ? ScriptLocalization::GetCounted("CountedTimes", count, count, text) : text;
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
  if (item.Type() != ConsumableType::InstantCash) return GetDescription(item);
  // The type alone doesn't prove the interface: an item that calls itself InstantCash without
  // implementing it throws std::bad_cast here.
  return GetLongInstantCashDescription(dynamic_cast<const IInstantCashConsumable&>(item), cashType);
}

std::string GetBoostFactor(const IConsumable& boost) {
  return ScriptLocalization::Get("{0}x Boost", NumberFormatter::Decimal(FactorOf(boost)));
}

std::string GetMinifiedSuperCashAmount(const IConsumable& superCash, int count) {
  // The sum is formed before it is shortened, so rounding happens once and not per item.
  return NumberFormatter::MinifySuperCash(superCash.Amount() * count, false);
}

std::string GetSuperCashSumText(double amount) {
  return Format("{0} {1}", NumberFormatter::MinifySuperCash(amount, false),
                ScriptLocalization::GetCounted("Super Cash", NumberFormatter::CountAsShown(amount, 1e6)));
}

std::string GetShortSuperCashText(const IConsumable& superCash, int count) {
  // Turns items into a sum; GetSuperCashSumText expects the finished sum, so a caller that already
  // has one must use that function, or the item's amount is multiplied in again.
  return GetSuperCashSumText(superCash.Amount() * count);
}

std::string GetTotalSuperCashDeliveryRibbonText(const IConsumable& daily, int days) {
  // The days are multiplied in: 50 a day for 30 days makes a total of 1500.
  return Format("{0} {1} {2}", ScriptLocalization::Get("Total"),
                InLineStringSpriteService::GetSuperCashIconInlineString(),
                NumberFormatter::ToInvariantCultureString(daily.Amount() * days));
}

std::string GetSuperCashDeliveryConsumableText(const IConsumable& superCash, int days, bool daily) {
  const std::string amount = NumberFormatter::ToInvariantCultureString(superCash.Amount());
  // The days matter only for the daily term; the amount is that of a single delivery in both.
  return daily ? ScriptLocalization::Get("DailySuperCashDeliveryDescription", amount, days)
               : ScriptLocalization::Get("OneTimeSuperCashDeliveryDescription", amount);
}

std::string GetSuperCashBoughtLine(const IConsumable& superCash, int count) {
  // For an item paid at once the count is ignored. For a daily item it is passed where
  // GetSuperCashDeliveryConsumableText passes the days, so a count of 30 reads as 30 days.
  if (!superCash.IsDaily()) return GetSuperCashSumText(superCash.Amount());
  const std::string amount = NumberFormatter::MinifySuperCash(superCash.Amount(), false);
  return ScriptLocalization::Get("DailySuperCashDeliveryDescription", amount, count);
}

std::string GetKind(const IConsumable& item) {
  // The factor and the short time are joined as "2x Boost 30 min", whereas GetDescription puts the
  // same two values into one sentence.
  if (item.Type() == ConsumableType::Boost) return GetBoostFactor(item) + " " + DurationOf(item);
  return GetDescription(item);
}

std::string GetDescription(const IConsumable& item) {
  // KindTexts serves only as a test here: the text comes from the item's own Description, not from
  // the object that KindTexts returns.
  if (item.KindTexts()) return item.Description();
  switch (item.Type()) {
    case ConsumableType::Boost:
      return ScriptLocalization::Get("GlobalIncreaseBoostDescription", DurationOf(item),
                                     NumberFormatter::Decimal(FactorOf(item)));
    // The long form of the time is used here, while a boost's description takes the short one.
    case ConsumableType::InstantCash: return ScriptLocalization::Get("InstantCashDuration", DurationOf(item, true));
    case ConsumableType::SuperCash: return GetShortSuperCashText(item);
    case ConsumableType::DoubleCash: return ScriptLocalization::Get("ForeverIncome", 2);
    case ConsumableType::DoubleIdleCash: return ScriptLocalization::Get("DoubleIdleCashForeverDescription", 2);
    // The term's key is built from the enumerator's name plus " Skillpoint", so renaming a
    // SkillType value or adding one needs a matching term in the localization.
    case ConsumableType::SkillPoint: return ScriptLocalization::Get(EnumName(SkillTreeOf(item)) + " Skillpoint");
    case ConsumableType::NoAds: return ScriptLocalization::Get("NoAdsOfferDescription");
    case ConsumableType::WarehouseDecoration: return item.Description();
    case ConsumableType::MysteryReward: return TicketName(item);
    default: break;  // a feature's kind says its own, through KindTexts
  }
  return {};
}

std::string GetFeaturedOfferPreviewItemDescription(const IConsumable& item, int count) {
  if (const auto* own = item.KindTexts()) return own->PreviewDescription(count);
  switch (item.Type()) {
    // A boost's time, and the hours of income that instant cash pays, beside a clock.
    case ConsumableType::Boost:
    // Both kinds need a time; without one, DurationOf throws std::bad_cast.
    case ConsumableType::InstantCash: return InLineStringSpriteService::GetClockIcon() + DurationOf(item);
    case ConsumableType::SuperCash: return GetShortSuperCashText(item);
    case ConsumableType::DoubleIdleCash:
    // A doubler has no end, so the clock stands beside an infinity icon in place of a time, and
    // the count plays no part.
    case ConsumableType::DoubleCash: return Forever();
    case ConsumableType::SkillPoint: return ScriptLocalization::Get("{0}x", count);
    case ConsumableType::WarehouseDecoration: return ScriptLocalization::Get("{0}x", 1);
    case ConsumableType::NoAds: return ScriptLocalization::Get("NoAdsOfferDescription");
    case ConsumableType::MysteryReward: return ScriptLocalization::Get("{0}x", count);
    default: break;  // a feature's kind says its own, through KindTexts
  }
  return {};
}

std::string GetSimpleDescription(const IConsumable& item) {
  if (const auto* own = item.KindTexts()) return own->SimpleDescription();
  switch (item.Type()) {
    case ConsumableType::Boost:
    // The same time as in the preview, without the clock icon before it.
    case ConsumableType::InstantCash: return DurationOf(item);
    case ConsumableType::WarehouseDecoration: return WithEmptyBlank("ImpossibleIslandDecorationReward");
    // Leaves out the reward's name even when the item has one; GetDescription gives the ticket
    // with it.
    case ConsumableType::MysteryReward: return WithEmptyBlank("MysteryBoostTicket");
    default: return GetFeaturedOfferPreviewItemDescription(item, 0);
  }
}

std::string GetLuckyDrawHighlightedItemDescription(const IConsumable& item) {
  // The draw names only the factor, "2x Boost", and leaves out the time that GetSimpleDescription
  // would give.
  if (item.Type() == ConsumableType::Boost) return GetBoostFactor(item);
  return GetSimpleDescription(item);
}

std::string GetLuckyWheelHighlightedItemDescription(const IConsumable& item) {
  // The term gets the bare factor, so the "x" and the words around it must come from the
  // localization.
  if (item.Type() == ConsumableType::Boost)
    return ScriptLocalization::Get("LuckyWheelExclusiveReward", NumberFormatter::Decimal(FactorOf(item)));
  return GetSimpleDescription(item);
}

std::string GetBoostIncomeFactorDescription(const IConsumable& item) {
  return InLineStringSpriteService::GetIncomeFactorIcon() + GetDescription(item);
}

// Every page says how many it brings, as a chest's "3x Rare Chest" does.
std::string GetGenericRewardPopupDescription(const IConsumable& item, double amount) {
  if (const auto* own = item.KindTexts()) return own->RewardPopupDescription(amount);
  const int count = Saturate<int>(amount);
  switch (item.Type()) {
    case ConsumableType::Boost: return Counted(count, GetDescription(item));
    case ConsumableType::InstantCash:
      // The count goes around the whole phrase of time and item name, so a single item reads
      // without any count.
      return Counted(count, DurationOf(item) + " " + ScriptLocalization::Get("Instant Cash Item"));
    // The amount counts items here: each pays its own super cash.
    case ConsumableType::SuperCash: return GetShortSuperCashText(item, static_cast<int>(amount));
    case ConsumableType::SkillPoint:
    case ConsumableType::MysteryReward: return Counted(count, GetDescription(item));
    default:
      // Kinds without a case, such as the doublers, throw and don't show a blank popup, so a new
      // reward kind needs a case here or its own KindTexts.
      throw ArgumentOutOfRangeError("Localization for reward of type " + EnumName(item.Type()) +
                                    " is not supported yet");
  }
}

std::string GetInlineSprite(const IConsumable& item) {
  if (const auto* own = item.KindTexts()) return own->InlineSprite();
  switch (item.Type()) {
    case ConsumableType::Boost:
    case ConsumableType::InstantCash:
    // These icons are looked up by item id, so two boosts can differ; super cash has one icon for
    // all its items and skill points have one per skill tree.
    case ConsumableType::MysteryReward: return InLineStringSpriteService::GetConsumableInlineSprite(item.Id());
    case ConsumableType::SuperCash: return InLineStringSpriteService::GetSuperCashIconInlineString();
    case ConsumableType::SkillPoint: return InLineStringSpriteService::GetSkillpointIcon(SkillTreeOf(item));
    default: Refuse("Inline sprite", item.Type());
  }
}

std::string GetInlineSprite(const IConsumable& item, int size) {
  // Resizes the finished tag, so a kind's own sprite from KindTexts is scaled as well.
  return RichTextStringHelper::ResizeProportional(GetInlineSprite(item), size);
}

double GetConsumableAmount(const IConsumable& item) {
  // The plain amount of one item for any type: neither KindTexts nor the type is asked, so nothing
  // is refused here as it is in GetGenericAmount.
  return item.Amount();
}

double GetGenericAmount(const IConsumable& item, int count) {
  if (const auto* own = item.KindTexts()) return own->Amount() * count;
  switch (item.Type()) {
    // The factor doesn't grow with the count: two 2x boosts still come to 2, not 4.
    case ConsumableType::Boost: return FactorOf(item);
    case ConsumableType::InstantCash:
    // These have no sum of their own here, so three of them come to 3.
    case ConsumableType::MysteryReward: return count;
    case ConsumableType::SuperCash:
    // Each item pays its own amount: 3 items of 100 come to 300.
    case ConsumableType::SkillPoint: return item.Amount() * count;
    default: Refuse("Amount", item.Type());
  }
}

std::string GetCalendarText(const IConsumable& item) {
  if (const auto* own = item.KindTexts()) return own->CalendarText();
  const std::string amount = NumberFormatter::MinifyFormat(GetGenericAmount(item, 1));
  switch (item.Type()) {
    // Icon and amount stand without a space, unlike the skill points below, whose format puts one
    // between them.
    case ConsumableType::SuperCash: return GetInlineSprite(item) + amount;
    case ConsumableType::SkillPoint: return Format("{0} {1}", GetInlineSprite(item), amount);
    // A mystery reward's ticket reads with its count close behind it.
    case ConsumableType::MysteryReward: return Format(" {0}{1}", GetInlineSprite(item), amount);
    // A boost's factor and for how long: "2x 30 min".
    case ConsumableType::Boost: return FactorText(FactorOf(item)) + " " + DurationOf(item);
    case ConsumableType::InstantCash: return GetConsumableDuration(item);
    default: return {};
  }
}

std::string GetPermanentDoubleText() {
  // The placeholders are in reverse order: {1} takes the 2 and {0} the icon, which gives "2x"
  // followed by infinity. Swapping the arguments without the format would turn the text around.
  return Format("{1}x {0}", InLineStringSpriteService::GetInfinityIcon(), 2);
}

std::string GetSlotAmountText(const IConsumable& item, int count) {
  switch (item.Type()) {
    // Shows the full sum and not a shortened one: 3 items of 100 read as 300.
    case ConsumableType::SuperCash: return NumberFormatter::ToInvariantCultureString(GetGenericAmount(item, count));
    case ConsumableType::DoubleIdleCash:
    case ConsumableType::DoubleCash: return GetPermanentDoubleText();
    case ConsumableType::WarehouseDecoration: return GetSimpleDescription(item);
    // A count of 1 is written out too, as "x 1". KindTexts isn't asked here, so a feature's kind
    // normally ends in this case.
    default: return "x " + std::to_string(count);
  }
}

std::string GetPaidInAllDescription(const IConsumable& item, double amount) {
  switch (item.Type()) {
    case ConsumableType::Boost:
    case ConsumableType::InstantCash: return GetDescription(item);
    case ConsumableType::SkillPoint: return GetGenericRewardPopupDescription(item, amount);
    // The amount is already the sum paid, so it goes to the sum's text directly. Through
    // GetGenericRewardPopupDescription it would count as items: 300 paid by items of 100 would
    // read as 30000.
    case ConsumableType::SuperCash: return GetSuperCashSumText(amount);
    default:
      throw ArgumentOutOfRangeError("Localization for consumable of type " + EnumName(item.Type()) +
                                    " is not supported yet");
  }
}

// A line says what the reward grants in all, also of an item that it grants more than once.
std::string GetRewardLine(const IConsumable& item, int count, const std::string& icon) {
  // The icon is handed over as well, so a kind with its own texts decides where it stands in the
  // line.
  if (const auto* own = item.KindTexts()) return own->RewardLine(count, icon);
  switch (item.Type()) {
    // The factor as well as the time, counted in words, where the count cannot read as the factor.
    case ConsumableType::Boost: return Format("{0} {1}", icon, Counted(count, GetKind(item)));
    case ConsumableType::InstantCash:
      return Format("{0} {1}", icon,
                    Counted(count, GetSimpleDescription(item) + " " + ScriptLocalization::Get("Instant Cash Item")));
    // The points, counted: a bare "10x" beside the flask reads as a factor.
    case ConsumableType::SuperCash:
    // GetCountedDescription multiplies the count into the amount, so it must not be wrapped in
    // Counted again.
    case ConsumableType::SkillPoint: return Format("{0} {1}", icon, GetCountedDescription(item, count));
    case ConsumableType::MysteryReward: return Format(" {0}{1}", icon, Counted(count, GetSimpleDescription(item)));
    default: throw ArgumentOutOfRangeError("An event reward of type " + EnumName(item.Type()));
  }
}

std::string GetCountedDescription(const IConsumable& item, int count) {
  switch (item.Type()) {
    case ConsumableType::SuperCash: return GetShortSuperCashText(item, count);
    case ConsumableType::SkillPoint: {
      const auto points = static_cast<std::int64_t>(GetGenericAmount(item, count));
      // The choice follows the total points and not the item count: 2 items of 5 points give 10
      // and the counted term, while one item of 1 point gives its description, which names the
      // skill tree.
      return points == 1 ? GetDescription(item) : ScriptLocalization::GetCounted("SkillPointsAmount", points, points);
    }
    // A feature's kind also lands here and gets its text through GetDescription, so it needs no
    // case of its own.
    default: return Counted(count, GetDescription(item));
  }
}

int GetRewardAmount(const IConsumable& item, int count) {
  const bool paysAnAmount = item.Type() == ConsumableType::SuperCash || item.Type() == ConsumableType::SkillPoint;
  // Rounded down once, after the multiplication: 2.5 paid 3 times is 7.5 and gives 7, where
  // rounding each item first would give 6.
  return paysAnAmount ? FloorToInt(item.Amount() * count) : count;
}

double GetConsumableStrength(const IConsumable& item) {
  // An absent factor gives -1 and doesn't throw as FactorOf does, so strengths can be read from
  // items of any kind.
  return item.IncomeFactor().value_or(-1);
}

}  // namespace lw::ConsumableTexts

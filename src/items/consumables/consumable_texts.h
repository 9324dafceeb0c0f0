#pragma once

#include <string>

#include "domain/cash_type.h"
#include "items/items_interfaces.h"

namespace lw {

// What the panels, popups and offers say of an item, in the current language at the moment of the call. A kind that
// a text does not fit logs an Error and gives the empty text; the amounts throw ArgumentOutOfRangeError for it.
namespace ConsumableTexts {

// "Green Gems", "Blue Gems", "Red Gems"; the one name of the gems, which the mainland shows too. Throws
// ArgumentOutOfRangeError for a value outside the enumeration.
std::string GetLocalizedGemTypeName(GemType gemType);
// "1.2K Green Gems", in the form that the number takes.
std::string GetGemAmountText(double amount, GemType gemType);
// An item's own name (INamedConsumable), or its kind's term for one that has none: "Avatar", "Super Manager".
std::string NameOr(const IConsumable& item, const std::string& kindTerm);

// Durations: the short form has at most two units, the long one three. An item of another kind than the one named
// throws std::bad_cast.
std::string GetInstantCashDuration(const IInstantCashConsumable& instantCash, bool longForm = false);
// The short duration of a boost or of instant cash; any other kind gives the empty text and an error line.
std::string GetConsumableDuration(const IConsumable& item);
// The same for the kinds that last, and the empty text, quietly, for the others.
std::string GetDurationIfTimed(const IConsumable& item);
// A boost's factor and its time, "2x 30 min", as the shop names a boost; of any other item its time if it has one.
std::string GetFactorAndDurationIfTimed(const IConsumable& item);
// "1h of income".
std::string GetInstantCashDurationDescription(const IInstantCashConsumable& instantCash, bool longForm = false);
std::string GetLongInstantCashDescription(const IInstantCashConsumable& instantCash, CashType cashType);
// Instant cash's long description in the open mine's cash, and the description of any other kind.
std::string GetDescriptionInCash(const IConsumable& item, CashType cashType);
// "2x Boost". Throws std::bad_cast for an item that is no boost.
std::string GetBoostFactor(const IConsumable& boost);
// The texts of super cash, from what one item pays (its `Amount`).
// What `count` items pay, without the icon; and that with the words "Super Cash".
std::string GetMinifiedSuperCashAmount(const IConsumable& superCash, int count = 1);
// "1.2K Super Cash", with the words in the form that the sum takes.
std::string GetSuperCashSumText(double amount);
std::string GetShortSuperCashText(const IConsumable& superCash, int count = 1);
// "Total", the super cash icon and what `days` deliveries of a daily super cash item come to.
std::string GetTotalSuperCashDeliveryRibbonText(const IConsumable& daily, int days);
// A delivery's line of super cash: "50 Super Cash a day for 30 days" for a daily item, "100 Super Cash right away"
// for one paid at once.
std::string GetSuperCashDeliveryConsumableText(const IConsumable& superCash, int days, bool daily);
// A bought offer's line of super cash: its amount once, whatever the count of its line; a daily one day by day.
std::string GetSuperCashBoughtLine(const IConsumable& superCash, int count);

std::string GetDescription(const IConsumable& item);
// The few words on a season level's reward tile: a duration, an amount, or nothing for a kind that its picture says.
// Super cash and skill points show the sum that `count` items pay.
std::string GetEventSeasonRewardDescription(const IConsumable& item, int count);
// What an offer's preview shows of `count` items; a kind without one gives the empty text and an error line.
std::string GetFeaturedOfferPreviewItemDescription(const IConsumable& item, int count);
// The preview's text with no count, but for the kinds that have a shorter one of their own.
std::string GetSimpleDescription(const IConsumable& item);
// What the lucky games' announcements say of their main prize: a boost's factor for the draw, the wheel's exclusive
// boost with its factor; the short description of any other kind.
std::string GetLuckyDrawHighlightedItemDescription(const IConsumable& item);
std::string GetLuckyWheelHighlightedItemDescription(const IConsumable& item);
// What an item is, in a few words, beside its picture and count: "2x Boost 30 min", "100 Super Cash".
std::string GetKind(const IConsumable& item);
// The income factor icon before the description.
std::string GetBoostIncomeFactorDescription(const IConsumable& item);
std::string GetGenericRewardPopupDescription(const IConsumable& item, double amount);
// What a day of the daily reward's calendar shows of its item beside its picture: the icon and what it pays, a
// boost's factor and duration, instant cash's hours; nothing for a kind that its picture says.
std::string GetCalendarText(const IConsumable& item);
// What an offer's slot shows under the picture of `count` items: the super cash that they pay, "2x" and infinity for
// a doubler, a decoration's word, and the count for the others.
std::string GetSlotAmountText(const IConsumable& item, int count);
// "2x" and infinity: what a doubler does, for good.
std::string GetPermanentDoubleText();
// A popup's line for what a purchase pays of one kind in all: `amount` is the summed super cash or skill points, and
// a boost or instant cash says what one does. Throws ArgumentOutOfRangeError for the kinds that it does not show.
std::string GetPaidInAllDescription(const IConsumable& item, double amount);
// The line of a reward that grants `count` of the item, after its icon (`icon`): "<icon> 2x Boost 30 min x3", "<icon>
// 300 Super Cash", "<icon> 20 Skill Points". Throws ArgumentOutOfRangeError for the kinds that no such reward grants.
std::string GetRewardLine(const IConsumable& item, int count, const std::string& icon);
// What `count` items come to where a reward's text counts them, as the reward popup and the season's tiles do: the
// super cash or skill points that they pay, and the count for every other kind.
int GetRewardAmount(const IConsumable& item, int count);
// What `count` items are, in a few words: the super cash or skill points that they pay in all ("300 Super Cash",
// "20 Skill Points"), or the description counted ("3x Rare Chest", and no count for one).
std::string GetCountedDescription(const IConsumable& item, int count);
// A text of one item said `count` times, "2 times: For 30 min, ...", in words that no one takes for a factor; one
// alone is the text itself.
std::string Counted(int count, const std::string& text);

// The tag of the item's icon inside a text, optionally resized (in percent).
std::string GetInlineSprite(const IConsumable& item);
std::string GetInlineSprite(const IConsumable& item, int size);

// How much one item stands for in a transaction; and what `count` of them come to as an amount.
double GetConsumableAmount(const IConsumable& item);
double GetGenericAmount(const IConsumable& item, int count);
// A boost's factor, -1 for any other kind.
double GetConsumableStrength(const IConsumable& item);

}  // namespace ConsumableTexts

}  // namespace lw

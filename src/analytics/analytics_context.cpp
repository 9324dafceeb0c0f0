/*
 * Turns the details of a game action into a small map of texts for analytics. The builders keep no
 * state and share the Entry overloads, which take the key's text from its enumerator name and turn
 * the value into text. Larger contexts start from a smaller builder's map and add to it, so a key
 * changed in the smaller one changes in both. Renaming an enumerator of AnalyticsContextKeys
 * therefore changes the data sent.
 */
#include "analytics/analytics_context.h"

#include "utility/formatting/number_formatter.h"

namespace lw::AnalyticsContextGenerator {
namespace {

using Key = AnalyticsContextKeys;

AnalyticsContext::Entry Entry(Key key, const std::string& text) {
  return {EnumName(key), text};
}
// There is no overload for 64-bit numbers: one passed here would be narrowed to int, and
// 3000000000 would not survive. Callers with such values use std::to_string and the text overload.
AnalyticsContext::Entry Entry(Key key, int number) {
  return Entry(key, std::to_string(number));
}
// Enums travel by name, not number, so reordering their values leaves the data alone, while
// renaming one does not.
AnalyticsContext::Entry Entry(Key key, NamedEnum auto value) {
  return Entry(key, EnumName(value));
}

}  // namespace

AnalyticsContext AdWatched(RewardedVideoType type) {
  return {Entry(Key::ReasonForAd, type)};
}

// The factor is written culture-invariantly, so its decimal sign does not depend on the player's
// language.
AnalyticsContext Boost(int id, const std::string& buffType, double factor, std::int64_t activeSeconds) {
  return {Entry(Key::BoostId, id), Entry(Key::BoostFactor, NumberFormatter::ToInvariantCultureString(factor)),
          Entry(Key::BoostType, buffType), Entry(Key::ActiveTimeSeconds, std::to_string(activeSeconds))};
}

AnalyticsContext DailyDelivery(int consumableId) {
  // The items of Items.csv that the two delivery offers hand out each day.
  constexpr int NormalDeliveryItem = 3100;
  constexpr int VipDeliveryItem = 3110;
  // 3100 gives "DailyDeliveryPerDayNormal" and 3110 "DailyDeliveryPerDayVip". Another id, such as
  // 3105, still yields the ConsumableName key, with an empty text.
  switch (consumableId) {
    case NormalDeliveryItem: return {Entry(Key::ConsumableName, CustomMetadataNames::DailyDeliveryPerDayNormal)};
    case VipDeliveryItem: return {Entry(Key::ConsumableName, CustomMetadataNames::DailyDeliveryPerDayVip)};
    default: return {Entry(Key::ConsumableName, std::string())};
  }
}

AnalyticsContext DailyReward(int day) {
  return {Entry(Key::Day, day)};
}

AnalyticsContext GenericId(int id) {
  return {Entry(Key::Id, id)};
}

// Differs from GenericId in the key alone, which tells a decoration's id from other ids.
AnalyticsContext DecorationId(int id) {
  return {Entry(Key::DecorationId, id)};
}

AnalyticsContext ChestItem(int id, const std::string& chestType) {
  return {Entry(Key::ChestId, id), Entry(Key::ChestType, chestType)};
}

// The tier and the event id are both plain ints, so the compiler will not notice them swapped: a
// first argument of 5 and a third of 12 give EventRewardTier "5" and EventId "12".
AnalyticsContext EventMineRewards(int highestTier, const std::string& badge, int eventId,
                                  const std::string& eventMineName) {
  return {Entry(Key::EventRewardTier, highestTier), Entry(Key::EventBadgeType, badge), Entry(Key::EventId, eventId),
          Entry(Key::EventMineName, eventMineName)};
}

// The kind of purchase is stored under ButtonPressed by its name, "Buy" or "BuyAgain" for
// instance.
AnalyticsContext MysteryReward(int mysteryId, AnalyticsContextTypes buyType) {
  return {Entry(Key::MysteryRewardId, mysteryId), Entry(Key::ButtonPressed, buyType)};
}

AnalyticsContext LuckyWheel(int wheelId, int spinCount) {
  return {Entry(Key::LuckyWheelId, wheelId), Entry(Key::LuckyWheelSpinCount, spinCount)};
}

AnalyticsContext LuckyWheel(int spinCount, const std::string& spinType, int wheelId, AnalyticsContextTypes button) {
  // The two overloads take their numbers in opposite order: here the spin count comes first, there
  // the wheel. LuckyWheel(7, type, 2, button) must give LuckyWheelId "2" and LuckyWheelSpinCount
  // "7".
  AnalyticsContext context = LuckyWheel(wheelId, spinCount);
  context.Set(EnumName(Key::LuckyWheelSpinType), spinType);
  context.Set(EnumName(Key::ButtonPressed), EnumName(button));
  return context;
}

// The draw's number comes before its id in the parameters, but after it in the map.
AnalyticsContext LuckyDraw(const std::string& type, int drawNumber, int drawId) {
  return {Entry(Key::LuckyDrawType, type), Entry(Key::LuckyDrawId, drawId), Entry(Key::LuckyDrawNumber, drawNumber)};
}

AnalyticsContext Expedition(const std::string& id, int rarity, std::int64_t durationSeconds) {
  return {Entry(Key::ExpeditionId, id), Entry(Key::ExpeditionRarity, rarity),
          Entry(Key::ExpeditionDuration, std::to_string(durationSeconds))};
}

AnalyticsContext InstantCash(int id, std::int64_t productionSeconds) {
  return {Entry(Key::InstantCashId, id), Entry(Key::ProductionTimeSeconds, std::to_string(productionSeconds))};
}

AnalyticsContext Iap(int iapId, const std::string& storeId, const std::string& transactionId) {
  return {Entry(Key::IapId, iapId), Entry(Key::StoreId, storeId), Entry(Key::TransactionId, transactionId)};
}

AnalyticsContext Gems(GemType gemType) {
  // The table is indexed by the enum's number: 0 gives "Green", 1 "Blue" and 2 "Red". A value
  // added to GemType needs its name here, or the index runs past the end. Undefined values skip
  // the table and take the text of EnumName.
  static constexpr const char* Names[] = {"Green", "Blue", "Red"};
  return {Entry(Key::GemType, IsDefined(gemType) ? Names[static_cast<int>(gemType)] : EnumName(gemType))};
}

AnalyticsContext InstantGems(GemType gemType, double amountOfGems) {
  AnalyticsContext context = Gems(gemType);
  // Gems has not set this key, so the index operator adds it. The gem's name stays the same as in
  // a plain Gems context.
  context[EnumName(Key::AmountOfGems)] = NumberFormatter::ToInvariantCultureString(amountOfGems);
  return context;
}

AnalyticsContext EventMine(const std::string& eventMineName) {
  return {Entry(Key::EventMineName, eventMineName)};
}

// Uses the same EventMineName key as EventMine, so purchases can be grouped with the mine's other
// records.
AnalyticsContext ExtendEventMine(const std::string& eventMineName, int numberOfContinuesPurchased) {
  return {Entry(Key::EventMineName, eventMineName), Entry(Key::NumberOfContinuesPurchased, numberOfContinuesPurchased)};
}

AnalyticsContext ForgedKey(const std::string& keyType) {
  return {Entry(Key::KeyType, keyType)};
}

// The reduction is a 64-bit count of seconds, hence the conversion to text before Entry.
AnalyticsContext KeyForgeMelt(const std::string& keyType, std::int64_t totalReductionSeconds) {
  return {Entry(Key::KeyType, keyType), Entry(Key::TotalReductionTimeSeconds, std::to_string(totalReductionSeconds))};
}

AnalyticsContext ImpossibleMineStart(int mineId) {
  return {Entry(Key::MineId, mineId)};
}

// Here the mine comes last, though its entry comes first: ImpossibleMineEnd(3, 10, 42) gives
// MineId "42", MedalsEarned "3" and TotalMedalsEarned "10". MineId matches the key of
// ImpossibleMineStart, which lets a start and an end be paired.
AnalyticsContext ImpossibleMineEnd(int medalsEarned, int totalMedalsEarned, int mineId) {
  return {Entry(Key::MineId, mineId), Entry(Key::MedalsEarned, medalsEarned),
          Entry(Key::TotalMedalsEarned, totalMedalsEarned)};
}

AnalyticsContext Mine(int mineId, const std::string& mineName) {
  return {Entry(Key::MineId, mineId), Entry(Key::MineName, mineName)};
}

AnalyticsContext Prestige(int mineId, int prestigeLevel) {
  return {Entry(Key::MineId, mineId), Entry(Key::PrestigeLevel, prestigeLevel)};
}

// Three ints in a row: barrier, mine, prestige level. UnlockMineShaft follows the same order with
// the shaft in front.
AnalyticsContext RemoveBarrier(int barrierId, int mineId, int prestigeLevel) {
  return {Entry(Key::BarrierId, barrierId), Entry(Key::MineId, mineId), Entry(Key::PrestigeLevel, prestigeLevel)};
}

AnalyticsContext Skill(SkillType skillType) {
  return {Entry(Key::SkillPointType, skillType)};
}

AnalyticsContext SkillNode(int skillId, int level) {
  return {Entry(Key::SkillId, skillId), Entry(Key::SkillLevel, level)};
}

// Unlike SkillType in Skill, the reset type is an int and travels as its number.
AnalyticsContext SkillReset(int resetType) {
  return {Entry(Key::SkillTreeResetType, resetType)};
}

AnalyticsContext SuperManager(int superManagerId, const std::string& rarity, const std::string& area) {
  return {Entry(Key::SuperManagerId, superManagerId), Entry(Key::SuperManagerRarity, rarity),
          Entry(Key::ManagerArea, area)};
}

AnalyticsContext SuperManagerWithLevel(int superManagerId, const std::string& rarity, const std::string& area,
                                       int level) {
  AnalyticsContext context = SuperManager(superManagerId, rarity, area);
  // Entry is used for its conversion of the level to text; its pair is then unpacked for Set.
  const auto [key, value] = Entry(Key::SuperManagerLevel, level);
  context.Set(key, value);
  return context;
}

AnalyticsContext MainlandMineReward(int mainlandMineId, int tier) {
  return {Entry(Key::MainlandMineId, mainlandMineId), Entry(Key::MainlandRewardTier, tier)};
}

AnalyticsContext EventSeason(int seasonId) {
  return {Entry(Key::SeasonId, seasonId)};
}

// The map equals that of EventSeason, so the record it is attached to has to tell a skip from
// other season actions.
AnalyticsContext SeasonLevelSkip(int seasonId) {
  return {Entry(Key::SeasonId, seasonId)};
}

AnalyticsContext SeasonReward(int seasonId, int seasonLevel, const std::string& seasonPass) {
  return {Entry(Key::SeasonId, seasonId), Entry(Key::SeasonLevel, seasonLevel), Entry(Key::SeasonPass, seasonPass)};
}

AnalyticsContext MainlandBlockCompleted(int blockId) {
  return {Entry(Key::MainlandBlockId, blockId)};
}

AnalyticsContext RerollSuperManager(int rerollCount) {
  return {Entry(Key::RerollCount, rerollCount)};
}

AnalyticsContext SoftCurrency(CashType cashType) {
  return {Entry(Key::CashType, cashType)};
}

AnalyticsContext UnlockMineShaft(int shaftId, int mineId, int prestigeLevel) {
  return {Entry(Key::ShaftId, shaftId), Entry(Key::MineId, mineId), Entry(Key::PrestigeLevel, prestigeLevel)};
}

// Without a shaft, the MineshaftNumber key is absent rather than empty.
AnalyticsContext UpgradeMilestone(UpgradeMilestoneType type, int level, int mineId, int prestigeLevel) {
  return {Entry(Key::Milestone, type), Entry(Key::Level, level), Entry(Key::MineId, mineId),
          Entry(Key::PrestigeLevel, prestigeLevel)};
}

AnalyticsContext UpgradeMilestone(UpgradeMilestoneType type, int level, int mineId, int prestigeLevel,
                                  int mineshaftNumber) {
  // Five arguments pick this overload and four the one above, so this call does not recurse.
  AnalyticsContext context = UpgradeMilestone(type, level, mineId, prestigeLevel);
  context.Set(EnumName(Key::MineshaftNumber), std::to_string(mineshaftNumber));
  return context;
}

}  // namespace lw::AnalyticsContextGenerator

#include "analytics/analytics_context.h"

#include <fmt/core.h>

#include "domain/collection_types.h"
#include "domain/event_types.h"
#include "domain/feature_types.h"
#include "domain/gem_type.h"
#include "domain/mine_states.h"
#include "domain/service_types.h"
#include "domain/skill_type.h"

namespace lw::AnalyticsContextGenerator {
namespace {

using Key = AnalyticsContextKeys;

AnalyticsContext::Entry Entry(Key key, const std::string& text) {
  return {EnumName(key), text};
}
AnalyticsContext::Entry Entry(Key key, std::int64_t number) {
  return Entry(key, std::to_string(number));
}
AnalyticsContext::Entry Entry(Key key, NamedEnum auto value) {
  return Entry(key, EnumName(value));
}

std::string DailyDeliveryName(int consumableId) {
  if (consumableId == 1'000'000) return EnumName(CustomMetadataNames::DailyDeliveryPerDayNormal);
  return consumableId == 3'000'000 ? EnumName(CustomMetadataNames::DailyDeliveryPerDayVip) : "";
}

}  // namespace

AnalyticsContext AdWatched(RewardedVideoType type) {
  return {Entry(Key::ReasonForAd, type)};
}

AnalyticsContext Mine(int mineId, const std::string& mineName) {
  return {Entry(Key::MineId, mineId), Entry(Key::MineName, mineName)};
}

AnalyticsContext Prestige(int mineId, int prestigeLevel) {
  return {Entry(Key::MineId, mineId), Entry(Key::PrestigeLevel, prestigeLevel)};
}

AnalyticsContext RemoveBarrier(int barrierId, int mineId, int prestigeLevel) {
  return {Entry(Key::BarrierId, barrierId), Entry(Key::MineId, mineId), Entry(Key::PrestigeLevel, prestigeLevel)};
}

AnalyticsContext SoftCurrency(CashType cashType) {
  return {Entry(Key::CashType, cashType)};
}

AnalyticsContext UnlockMineShaft(int shaftId, int mineId, int prestigeLevel) {
  return {Entry(Key::ShaftId, shaftId), Entry(Key::MineId, mineId), Entry(Key::PrestigeLevel, prestigeLevel)};
}

AnalyticsContext UpgradeMilestone(UpgradeMilestoneType type, int level, int mineId, int prestigeLevel) {
  return {Entry(Key::Milestone, type), Entry(Key::Level, level), Entry(Key::MineId, mineId),
          Entry(Key::PrestigeLevel, prestigeLevel)};
}

AnalyticsContext UpgradeMilestone(UpgradeMilestoneType type, int level, int mineId, int prestigeLevel,
                                  int mineshaftNumber) {
  AnalyticsContext context = UpgradeMilestone(type, level, mineId, prestigeLevel);
  context.Set(EnumName(Key::MineshaftNumber), std::to_string(mineshaftNumber));
  return context;
}

AnalyticsContext Avatar(int id) {
  return {Entry(Key::AvatarId, id)};
}

AnalyticsContext Boost(int id, BuffType type, double factor, std::int64_t seconds) {
  return {Entry(Key::BoostId, id), Entry(Key::BoostFactor, NumberText(factor)), Entry(Key::BoostType, type),
          Entry(Key::ActiveTimeSeconds, seconds)};
}

AnalyticsContext DailyDelivery(int consumableId) {
  return {Entry(Key::ConsumableName, DailyDeliveryName(consumableId))};
}

AnalyticsContext DailyReward(int cyclePosition) {
  return {Entry(Key::Day, cyclePosition)};
}

AnalyticsContext DecorationId(int id) {
  return {Entry(Key::DecorationId, id)};
}

AnalyticsContext GenericId(int id) {
  return {Entry(Key::Id, id)};
}

AnalyticsContext Iap(int id, const std::string& storeId, const std::string& transactionId) {
  AnalyticsContext context{Entry(Key::IapId, id), Entry(Key::StoreId, storeId)};
  if (!transactionId.empty()) context.Set(EnumName(Key::TransactionId), transactionId);
  return context;
}

AnalyticsContext InstantCash(int id, std::int64_t productionSeconds) {
  return {Entry(Key::InstantCashId, id), Entry(Key::ProductionTimeSeconds, productionSeconds)};
}

AnalyticsContext ItemTicket(const std::string& id) {
  return {Entry(Key::ItemTicketId, id)};
}

AnalyticsContext Skill(SkillType type) {
  return {Entry(Key::SkillPointType, type)};
}

AnalyticsContext SkillNode(int skillId, int level) {
  return {Entry(Key::SkillId, skillId), Entry(Key::SkillLevel, level)};
}

AnalyticsContext SkillReset(SkillTreeResetType type) {
  return {Entry(Key::SkillTreeResetType, type)};
}

AnalyticsContext Chest(int id, ChestType type) {
  return {Entry(Key::ChestId, id), Entry(Key::ChestType, type)};
}

AnalyticsContext OpenChest(ChestType type) {
  return {Entry(Key::ChestType, type)};
}

AnalyticsContext CollectibleCard(CollectibleRarity rarity, int cardId) {
  return {Entry(Key::CardId, cardId), Entry(Key::CardRarity, rarity)};
}

AnalyticsContext Expedition(const std::string& id, ExpeditionRarity rarity, std::int64_t duration) {
  return {Entry(Key::ExpeditionId, id), Entry(Key::ExpeditionRarity, rarity), Entry(Key::ExpeditionDuration, duration)};
}

AnalyticsContext EventMineRewards(int rewardTier, EventBadgeType badge, int eventId, EventMineResource resource) {
  return {Entry(Key::EventId, eventId), Entry(Key::EventMineName, resource), Entry(Key::EventBadgeType, badge),
          Entry(Key::EventRewardTier, rewardTier)};
}

AnalyticsContext ExtendEventMine(EventMineResource resource, int consecutivePurchases) {
  return {Entry(Key::EventMineName, resource), Entry(Key::NumberOfContinuesPurchased, consecutivePurchases)};
}

AnalyticsContext EventSeason(int seasonId) {
  return {Entry(Key::SeasonId, seasonId)};
}

AnalyticsContext EventSeasonReward(int seasonId, int level, bool isPremium) {
  return {Entry(Key::SeasonId, seasonId), Entry(Key::SeasonLevel, level),
          Entry(Key::SeasonPass, isPremium ? SeasonPassType::Premium : SeasonPassType::Regular)};
}

AnalyticsContext SkipSeasonEventLevel(int seasonId) {
  return {Entry(Key::SeasonId, seasonId)};
}

AnalyticsContext LuckyDraw(const std::string& type, int drawNumber, int id) {
  return {Entry(Key::LuckyDrawType, type), Entry(Key::LuckyDrawId, id), Entry(Key::LuckyDrawNumber, drawNumber)};
}

AnalyticsContext LuckyWheel(int id, int spinCount) {
  return {Entry(Key::LuckyWheelId, id), Entry(Key::LuckyWheelSpinCount, spinCount)};
}

AnalyticsContext LuckyWheel(int spinCount, LuckyWheelSpinType spinType, int id, AnalyticsContextTypes buyType) {
  return {Entry(Key::LuckyWheelId, id), Entry(Key::LuckyWheelSpinCount, spinCount),
          Entry(Key::LuckyWheelSpinType, spinType), Entry(Key::ButtonPressed, buyType)};
}

AnalyticsContext Gems(GemType type) {
  return {Entry(Key::GemType, GemName(type))};
}

AnalyticsContext RerollSuperManager(int rerollCount) {
  return {Entry(Key::RerollCount, rerollCount)};
}

AnalyticsContext MainlandBlockCompleted(int blockId) {
  return {Entry(Key::MainlandBlockId, blockId)};
}

AnalyticsContext MainlandMineReward(int mineId, int tier) {
  return {Entry(Key::MainlandMineId, mineId), Entry(Key::MainlandRewardTier, tier)};
}

AnalyticsContext ImpossibleMineStart(int mineId) {
  return {Entry(Key::MineId, mineId)};
}

AnalyticsContext ImpossibleMineEnd(int earnedMedals, int totalMedals, int mineId) {
  return {Entry(Key::MineId, mineId), Entry(Key::MedalsEarned, earnedMedals),
          Entry(Key::TotalMedalsEarned, totalMedals)};
}

std::string NumberText(double number) {
  return fmt::format("{:.15G}", number);
}

std::string GemName(GemType type) {
  if (type == GemType::RegularGem) return "Green";
  if (type == GemType::IceGem) return "Blue";
  return type == GemType::FireGem ? "Red" : EnumName(type);
}

}  // namespace lw::AnalyticsContextGenerator

#pragma once

#include <cstdint>
#include <string>

#include "domain/ad_types.h"
#include "domain/cash_type.h"
#include "domain/transaction_types.h"
#include "engine/core/ordered_map.h"

namespace lw {

LW_ENUM(AnalyticsContextKeys, SkillPointType = 0, SkillTreeResetType, ShaftId, BarrierId, MineId, MineName,
        PrestigeLevel, GemType, SuperManagerId, EventMineName, NumberOfContinuesPurchased, LuckyDrawType, LuckyDrawId,
        LuckyDrawNumber, LuckyWheelId, LuckyWheelSpinCount, LuckyWheelSpinType, ProductionTimeSeconds, SeasonId,
        SeasonLevel, CashType, BoostFactor, BoostType, ActiveTimeSeconds, ChestId, ChestType, EventId, EventBadgeType,
        EventRewardTier, Panel, IapId, StoreId, ConsumableName, MysteryRewardId, ButtonPressed, Id, RerollCount,
        SuperManagerName, SuperManagerRarity, ManagerArea, ExpeditionId, ExpeditionRarity, ExpeditionDuration,
        SeasonPass, SkillId, SkillLevel, Day, ReasonForAd, KeyType, Milestone, Level, MineshaftNumber, MainlandMineId,
        MainlandRewardTier, MainlandBlockId, CardRarity, CardId, TotalReductionTimeSeconds, SuperManagerLevel,
        MedalsEarned, TotalMedalsEarned, MysteryRewardType, ItemTicketId, EventSeasonLevel, DecorationId, AvatarId,
        BoostId, InstantCashId, TransactionId);

// Names that appear as values.
LW_ENUM(AnalyticsContextTypes, SkillPoint = 0, InstantCash, ResetSkillTree, Gems, Boosts, EventMine, BuyAgain, Buy,
        ExpeditionTicket, Key, CollectibleCard, PremiumCurrency, WarehouseDecoration);
LW_ENUM(SeasonPassType, Regular = 0, Premium = 1);
LW_ENUM(CustomMetadataNames, DailyDeliveryPerDayNormal = 0, DailyDeliveryPerDayVip = 1);

enum class BuffType;
enum class ChestType;
enum class CollectibleRarity;
enum class EventBadgeType;
enum class EventMineResource;
enum class ExpeditionRarity;
enum class GemType;
enum class LuckyWheelSpinType;
enum class SkillTreeResetType;
enum class SkillType;

// Says which mine, shaft or offer an action concerned. The keys are the names of AnalyticsContextKeys.
using AnalyticsContext = OrderedMap<std::string, std::string>;

// The one place that builds contexts, so that all features use the same keys and value texts.
namespace AnalyticsContextGenerator {

// Mines and videos.
AnalyticsContext AdWatched(RewardedVideoType type);
AnalyticsContext Mine(int mineId, const std::string& mineName);
AnalyticsContext Prestige(int mineId, int prestigeLevel);
AnalyticsContext RemoveBarrier(int barrierId, int mineId, int prestigeLevel);
AnalyticsContext SoftCurrency(CashType cashType);
AnalyticsContext UnlockMineShaft(int shaftId, int mineId, int prestigeLevel);
AnalyticsContext UpgradeMilestone(UpgradeMilestoneType type, int level, int mineId, int prestigeLevel);
AnalyticsContext UpgradeMilestone(UpgradeMilestoneType type, int level, int mineId, int prestigeLevel,
                                  int mineshaftNumber);

// Items and rewards.
AnalyticsContext Avatar(int id);
AnalyticsContext Boost(int id, BuffType type, double factor, std::int64_t seconds);
AnalyticsContext DailyDelivery(int consumableId);
AnalyticsContext DailyReward(int cyclePosition);
AnalyticsContext DecorationId(int id);
AnalyticsContext GenericId(int id);
AnalyticsContext Iap(int id, const std::string& storeId, const std::string& transactionId);
AnalyticsContext InstantCash(int id, std::int64_t productionSeconds);
AnalyticsContext ItemTicket(const std::string& id);

// Skills, the collection and expeditions.
AnalyticsContext Skill(SkillType type);
AnalyticsContext SkillNode(int skillId, int level);
AnalyticsContext SkillReset(SkillTreeResetType type);
AnalyticsContext Chest(int id, ChestType type);
AnalyticsContext OpenChest(ChestType type);
AnalyticsContext CollectibleCard(CollectibleRarity rarity, int cardId);
AnalyticsContext Expedition(const std::string& id, ExpeditionRarity rarity, std::int64_t duration);

// Events and games of chance.
AnalyticsContext EventMineRewards(int rewardTier, EventBadgeType badge, int eventId, EventMineResource resource);
AnalyticsContext ExtendEventMine(EventMineResource resource, int consecutivePurchases);
AnalyticsContext EventSeason(int seasonId);
AnalyticsContext EventSeasonReward(int seasonId, int level, bool isPremium);
AnalyticsContext SkipSeasonEventLevel(int seasonId);
AnalyticsContext LuckyDraw(const std::string& type, int drawNumber, int id);
AnalyticsContext LuckyWheel(int id, int spinCount);
AnalyticsContext LuckyWheel(int spinCount, LuckyWheelSpinType spinType, int id, AnalyticsContextTypes buyType);

// The mainland and the impossible island.
AnalyticsContext Gems(GemType type);
AnalyticsContext RerollSuperManager(int rerollCount);
AnalyticsContext MainlandBlockCompleted(int blockId);
AnalyticsContext MainlandMineReward(int mineId, int tier);
AnalyticsContext ImpossibleMineStart(int mineId);
AnalyticsContext ImpossibleMineEnd(int earnedMedals, int totalMedals, int mineId);

// Value texts, the same in every locale. A number has at most 15 significant digits.
std::string NumberText(double number);
std::string GemName(GemType type);

}  // namespace AnalyticsContextGenerator

}  // namespace lw

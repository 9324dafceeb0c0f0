#pragma once

#include <cstdint>
#include <string>

#include "domain/ad_types.h"
#include "domain/cash_type.h"
#include "domain/gem_type.h"
#include "domain/skill_type.h"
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
        BoostId, InstantCashId, TransactionId, AmountOfGems);

// The kinds of things that a transaction line counts, where no currency or item type names them.
LW_ENUM(AnalyticsContextTypes, SkillPoint = 0, InstantCash, ResetSkillTree, Gems, Boosts, EventMine, BuyAgain, Buy,
        ExpeditionTicket, Key, CollectibleCard, PremiumCurrency, WarehouseDecoration);

// What the data platform calls the super cash of the two daily deliveries.
LW_ENUM(CustomMetadataNames, DailyDeliveryPerDayNormal = 0, DailyDeliveryPerDayVip);

// Says which mine, shaft or offer an action concerned. The keys are the names of AnalyticsContextKeys.
using AnalyticsContext = OrderedMap<std::string, std::string>;

// The one place that builds contexts, so that all features use the same keys and value texts.
namespace AnalyticsContextGenerator {

AnalyticsContext AdWatched(RewardedVideoType type);
// The day of the daily reward calendar that a claim was for.
AnalyticsContext DailyReward(int day);
// A day's super cash of a delivery, named by its item: the normal delivery's or the VIP delivery's; any other item's
// name is empty.
AnalyticsContext DailyDelivery(int consumableId);
// An item boost, with the name of its kind of combination ("Additive"); an item by its id alone.
AnalyticsContext Boost(int id, const std::string& buffType, double factor, std::int64_t activeSeconds);
// An event mine by its theme's name; an hour bought for it, with the number of hours bought so far, this one included.
AnalyticsContext EventMine(const std::string& eventMineName);
AnalyticsContext ExtendEventMine(const std::string& eventMineName, int numberOfContinuesPurchased);
AnalyticsContext GenericId(int id);
AnalyticsContext DecorationId(int id);
// A chest item by its id and the name of its chest type ("Rare", or "Random" for a chest of any type).
AnalyticsContext ChestItem(int id, const std::string& chestType);
// An event mine's collected rewards: the highest tier reached, the badge's name, the event and its theme's name.
AnalyticsContext EventMineRewards(int highestTier, const std::string& badge, int eventId,
                                  const std::string& eventMineName);
AnalyticsContext ImpossibleMineStart(int mineId);
// A key collected from the forge, and boosts melted into it.
AnalyticsContext ForgedKey(const std::string& keyType);
AnalyticsContext KeyForgeMelt(const std::string& keyType, std::int64_t totalReductionSeconds);
AnalyticsContext ImpossibleMineEnd(int medalsEarned, int totalMedalsEarned, int mineId);
AnalyticsContext InstantCash(int id, std::int64_t productionSeconds);
AnalyticsContext Gems(GemType gemType);
// Instant gems: the gem's analytics name and how many they were worth.
AnalyticsContext InstantGems(GemType gemType, double amountOfGems);
// A purchase with money: the product's table id, its store id and the store's transaction.
AnalyticsContext Iap(int iapId, const std::string& storeId, const std::string& transactionId);
// A reached reward tier of a super mine; a completed block of the mainland.
AnalyticsContext MainlandMineReward(int mainlandMineId, int tier);
AnalyticsContext MainlandBlockCompleted(int blockId);
AnalyticsContext Mine(int mineId, const std::string& mineName);
// An opening of a mystery reward, bought or bought again.
AnalyticsContext MysteryReward(int mysteryId, AnalyticsContextTypes buyType);
// A milestone of a wheel; a purchase adds the spin type's name and the button that bought it.
AnalyticsContext LuckyWheel(int wheelId, int spinCount);
AnalyticsContext LuckyWheel(int spinCount, const std::string& spinType, int wheelId, AnalyticsContextTypes button);
AnalyticsContext LuckyDraw(const std::string& type, int drawNumber, int drawId);
AnalyticsContext Prestige(int mineId, int prestigeLevel);
AnalyticsContext RemoveBarrier(int barrierId, int mineId, int prestigeLevel);
AnalyticsContext Skill(SkillType skillType);
// An expedition, or its ticket: the server's id, the rarity's number and the duration in whole seconds.
AnalyticsContext Expedition(const std::string& id, int rarity, std::int64_t durationSeconds);
// A level bought of a skill node; a reset of a skill tree by its number (1000 for all trees).
AnalyticsContext SkillNode(int skillId, int level);
AnalyticsContext SkillReset(int resetType);
// A super manager: its id, and the names of its rarity and area.
AnalyticsContext SuperManager(int superManagerId, const std::string& rarity, const std::string& area);
// The same, with the level that it has reached, for what is spent on it.
AnalyticsContext SuperManagerWithLevel(int superManagerId, const std::string& rarity, const std::string& area,
                                       int level);
// The rerolls made of one hire so far.
AnalyticsContext RerollSuperManager(int rerollCount);
// A season, by its id; a season level skipped; season rewards granted on one track ("Regular" or "Premium") at a level.
AnalyticsContext EventSeason(int seasonId);
AnalyticsContext SeasonLevelSkip(int seasonId);
AnalyticsContext SeasonReward(int seasonId, int seasonLevel, const std::string& seasonPass);
AnalyticsContext SoftCurrency(CashType cashType);
AnalyticsContext UnlockMineShaft(int shaftId, int mineId, int prestigeLevel);
AnalyticsContext UpgradeMilestone(UpgradeMilestoneType type, int level, int mineId, int prestigeLevel);
AnalyticsContext UpgradeMilestone(UpgradeMilestoneType type, int level, int mineId, int prestigeLevel,
                                  int mineshaftNumber);

}  // namespace AnalyticsContextGenerator

}  // namespace lw

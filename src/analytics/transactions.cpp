#include "analytics/transactions.h"

#include "analytics/transaction_handler.h"
#include "domain/island_types.h"
#include "engine/container/container.h"

namespace lw {
namespace {

namespace Contexts = AnalyticsContextGenerator;

class TransactionDataGenerator final : public Implements<ITransactionDataGenerator> {
  using Keys = AnalyticsContextKeys;
  using Types = AnalyticsContextTypes;

 public:
  TransactionData CreateSoftCurrencyTransactionData(double amount, CashType cashType) const override {
    return {amount, EnumName(TransactionType::SoftCurrency), Contexts::SoftCurrency(cashType)};
  }
  TransactionData CreateSupercashTransactionData(double amount) const override {
    return {amount, EnumName(TransactionType::PremiumCurrency)};
  }
  TransactionData CreatePrestigeTransactionData(CashType cashType, double amount) const override {
    return {amount, EnumName(cashType)};
  }
  TransactionData CreateUpgradeMilestoneTransactionData(double amount, UpgradeMilestoneType type, int level, int mineId,
                                                        int prestigeLevel) const override {
    return {amount, EnumName(TransactionType::PremiumCurrency),
            Contexts::UpgradeMilestone(type, level, mineId, prestigeLevel)};
  }
  TransactionData CreateUpgradeMilestoneTransactionData(double amount, UpgradeMilestoneType type, int level, int mineId,
                                                        int prestigeLevel, int mineshaftNumber) const override {
    return {amount, EnumName(TransactionType::PremiumCurrency),
            Contexts::UpgradeMilestone(type, level, mineId, prestigeLevel, mineshaftNumber)};
  }
  TransactionData CreateBoostTransactionData(int id, BuffType type, double factor,
                                             std::int64_t seconds) const override {
    return {1, EnumName(Types::Boosts), Contexts::Boost(id, type, factor, seconds)};
  }
  TransactionData CreateInstantCashTransactionData(int id, CashType cashType, std::int64_t seconds) const override {
    AnalyticsContext context = Contexts::InstantCash(id, seconds);
    context.Set(EnumName(Keys::CashType), EnumName(cashType));
    return {1, EnumName(Types::InstantCash), context};
  }
  TransactionData CreateDecorationTransactionData(int flagId) const override {
    return {1, EnumName(Types::WarehouseDecoration), Contexts::DecorationId(flagId)};
  }
  TransactionData CreateChestTransactionData(int id, ChestType type) const override {
    return {1, "Chest", Contexts::Chest(id, type)};
  }
  TransactionData CreateOpenChestTransactionData(ChestType type) const override {
    return {1, "Chest", Contexts::OpenChest(type)};
  }
  TransactionData CreateCollectibleCardTransactionData(double amount, CollectibleRarity rarity,
                                                       int cardId) const override {
    return {amount, EnumName(Types::CollectibleCard), Contexts::CollectibleCard(rarity, cardId)};
  }
  TransactionData CreateSkillTransactionData(SkillType type, double amount) const override {
    return {amount, EnumName(Types::SkillPoint), Contexts::Skill(type)};
  }
  TransactionData CreateGemsTransactionData(GemType type, double amount) const override {
    return {amount, EnumName(Types::Gems), Contexts::Gems(type)};
  }
  TransactionData CreateKeyTransactionData(KeyResourceType type, double amount) const override {
    return {amount, EnumName(Types::Key), AnalyticsContext{{EnumName(Keys::KeyType), EnumName(type)}}};
  }
  TransactionData CreateExpeditionTicketTransactionData(const std::string& id, ExpeditionRarity rarity,
                                                        std::int64_t duration) const override {
    return {1, EnumName(Types::ExpeditionTicket), Contexts::Expedition(id, rarity, duration)};
  }
  TransactionData CreateEventSeasonTransactionData(int seasonId) const override {
    return {1, EnumName(Keys::SeasonPass), Contexts::EventSeason(seasonId)};
  }
  TransactionData CreateSkipSeasonEventLevelTransactionData(int seasonLevel) const override {
    return {1, EnumName(Keys::EventSeasonLevel),
            AnalyticsContext{{EnumName(Keys::SeasonLevel), std::to_string(seasonLevel)}}};
  }
};

}  // namespace

void InstallTransactions(Container& project) {
  project.BindSingle<TransactionDataGenerator>();
  project.BindSingle<TransactionHandlerService>().NonLazy();
}

}  // namespace lw

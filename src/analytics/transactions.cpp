/*
 * Builds transaction lines from a type name and, where the type alone does not say enough, a
 * context, and binds this generator together with the handler. The handler compares exactly these
 * two parts when it merges lines, so what is put in them decides which amounts are added up.
 */
#include "analytics/transactions.h"

#include "analytics/transaction_handler.h"
#include "engine/container/container.h"

namespace lw {
namespace {

namespace Contexts = AnalyticsContextGenerator;

class TransactionDataGenerator final : public Implements<ITransactionDataGenerator> {
 public:
  TransactionData CreateSoftCurrencyTransactionData(double amount, CashType cashType) const override {
    return {amount, EnumName(TransactionType::SoftCurrency), Contexts::SoftCurrency(cashType)};
  }
  // Without a context, such lines add up within one source's batches: 20 and then 30 become 50.
  TransactionData CreateSupercashTransactionData(double amount) const override {
    return {amount, EnumName(TransactionType::PremiumCurrency)};
  }
  // The cash type is itself the type name here, so different cash types stay separate lines.
  TransactionData CreatePrestigeTransactionData(CashType cashType, double amount) const override {
    return {amount, EnumName(cashType)};
  }
  TransactionData CreateGemsTransactionData(GemType gemType, double amount) const override {
    return {amount, EnumName(AnalyticsContextTypes::Gems), Contexts::Gems(gemType)};
  }
  TransactionData CreateSkillTransactionData(SkillType skillType, double amount) const override {
    return {amount, EnumName(AnalyticsContextTypes::SkillPoint), Contexts::Skill(skillType)};
  }
  TransactionData CreateUpgradeMilestoneTransactionData(double amount, UpgradeMilestoneType type, int level, int mineId,
                                                        int prestigeLevel) const override {
    return {amount, EnumName(TransactionType::PremiumCurrency),
            Contexts::UpgradeMilestone(type, level, mineId, prestigeLevel)};
  }
  TransactionData CreateUpgradeMilestoneTransactionData(double amount, UpgradeMilestoneType type, int level, int mineId,
                                                        int prestigeLevel, int mineshaftNumber) const override {
    // The handler merges shaft rewards of different levels only if both contexts hold the same
    // shaft number.
    return {amount, EnumName(TransactionType::PremiumCurrency),
            Contexts::UpgradeMilestone(type, level, mineId, prestigeLevel, mineshaftNumber)};
  }
};

}  // namespace

void InstallTransactions(Container& project) {
  project.BindSingle<TransactionDataGenerator>();
  // The handler's constructor subscribes to updates, pause and quit, so the level must also supply
  // an IDispatcher and an IDisposer.
  project.BindSingle<TransactionHandlerService>().NonLazy();
}

}  // namespace lw

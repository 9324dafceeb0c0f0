#pragma once

#include <memory>
#include <vector>

#include "domain/cash_type.h"
#include "engine/container/inject.h"
#include "features/skills/skills_interfaces.h"

namespace lw {

class ICashModel;
class IEarlyGameUnlockMoveAbTestFeature;
class IMineIdentifierData;
class IPurchaseConfirmPopupService;
class ISkillPointsModel;
class ITransactionDataGenerator;

// What every package shares: its price, whether the tree can still take its points, whether the balance covers it, and
// the commands that buy it and ask before buying it. The currency decides how it is priced and paid.
class AbstractSkillpointPackageModel : public ISkillpointPackageModel {
 public:
  // A tree takes ten unspent points for a skill node; the package knows what the points still missing for that cost.
  static constexpr std::int64_t KSkillpointsRequiredForSkillNodeUnlock = 10;

  ReadOnlyProperty<double> NextSkillpointCost() const override { return nextCost_; }
  ReactiveCommand<> BuySkillpointCommand() const override { return buy_; }
  ReactiveCommand<> OpenSkillpointPurchaseConfirmationCommand() const override { return confirm_; }
  ReadOnlyProperty<bool> EnoughMoneyForNextSkillpoint() const override { return enoughForPackage_; }
  ReadOnlyProperty<bool> IsMaxSkillpoint() const override { return isMax_; }
  ReadOnlyProperty<bool> EnoughMoneyForNextSkillNodeUnlock() const override { return enoughForNode_; }
  lw::SkillType SkillType() const override { return skillType_; }
  PackageCashType CurrencyType() const override { return currency_; }
  lw::ContinentType ContinentType() const override { return continent_; }
  int Amount() const override { return static_cast<int>(size_); }
  std::int64_t AllSkillPointNumber() const override;
  bool BuySkillPoints(std::int64_t amount, bool isBuyingMissingSkillPoints) override;

  // What the currencies share.
  struct Services {
    ISkillPointsModel& Points;
    ISkillPointCostProvider& Prices;
    ISkillNodeData& Nodes;
    IPurchaseConfirmPopupService& Confirmations;
    IEarlyGameUnlockMoveAbTestFeature& EarlyGame;
    ITransactionDataGenerator& Lines;
    IDisposer& Disposer;
  };

 protected:
  AbstractSkillpointPackageModel(const Services& with, lw::SkillType skillType, PackageCashType currency,
                                 SkillpointPackageType size, lw::ContinentType continent);

  // Run by each concrete constructor once its own fields are set.
  void Initialize();

  virtual ReadOnlyProperty<double> CashResource() const = 0;
  virtual bool OnSkillpointReceiving(std::int64_t amount, double cost, bool isBuyingMissingSkillPoints) = 0;
  // Whether the currency may buy the tree's points now.
  virtual bool ContinentConditionMet() const { return true; }

  const Services with_;

 private:
  void CheckMaxSkillpoint();
  void UpdatePrices();
  void UpdateAffordability();
  void OpenConfirmation();

  lw::SkillType skillType_;
  PackageCashType currency_;
  SkillpointPackageType size_;
  lw::ContinentType continent_;
  ReactiveProperty<double> nextCost_;
  ReactiveProperty<bool> isMax_{false};
  ReactiveProperty<bool> enoughForPackage_{false};
  ReactiveProperty<bool> enoughForNode_{false};
  ReactiveProperty<bool> canBuy_{false};
  ReactiveCommand<> buy_;
  ReactiveCommand<> confirm_;
  std::int64_t missingForNode_ = 0;
  double nextNodeUnlockCost_ = 0;
};

// Points of a tree for the mine cash of its continent. Its price rises with the points bought with cash before, and
// only those; it sells nothing while the tree's continent is locked.
class CashSkillpointPackageModel final : public AbstractSkillpointPackageModel {
 public:
  CashSkillpointPackageModel(const Services& with, ICashModel& cash, lw::SkillType skillType, CashType cashType,
                             SkillpointPackageType size, lw::ContinentType continent);

  double GetCost(std::int64_t amount) const override;
  lw::CashType CashType() const { return cashType_; }

 private:
  ReadOnlyProperty<double> CashResource() const override;
  bool OnSkillpointReceiving(std::int64_t amount, double cost, bool isBuyingMissingSkillPoints) override;
  bool ContinentConditionMet() const override;

  ICashModel& cash_;
  lw::CashType cashType_;
};

// Points of a tree for super cash, at one flat price a point.
class SuperCashSkillpointPackageModel final : public AbstractSkillpointPackageModel {
 public:
  SuperCashSkillpointPackageModel(const Services& with, IBuySkillsStrategy& superCash, lw::SkillType skillType,
                                  SkillpointPackageType size, lw::ContinentType continent);

  double GetCost(std::int64_t amount) const override { return superCash_.GetCost(amount); }

 private:
  ReadOnlyProperty<double> CashResource() const override { return superCash_.CashResource(); }
  bool OnSkillpointReceiving(std::int64_t amount, double cost, bool isBuyingMissingSkillPoints) override {
    return superCash_.OnSkillPointReceiving(amount, cost, SkillType(), isBuyingMissingSkillPoints);
  }

  IBuySkillsStrategy& superCash_;
};

// All packages of the game level: for each currency (cash first), each size (one, then ten) and each tree of the mine
// identity's skill cash continent mappings, one model. They are made when the container is, and go with the level.
class AbstractSkillpointContainer final : public Implements<IAbstractSkillpointContainer> {
 public:
  LW_INJECT(AbstractSkillpointContainer(IMineIdentifierData& mines, ICashModel& cash, IBuySkillsStrategy& superCash,
                                        ISkillPointsModel& points, ISkillPointCostProvider& prices,
                                        ISkillNodeData& nodes, IPurchaseConfirmPopupService& confirmations,
                                        IEarlyGameUnlockMoveAbTestFeature& earlyGame, ITransactionDataGenerator& lines,
                                        IDisposer& disposer));

  std::vector<ISkillpointPackageModel*> AbstractSkillpointPackageModels() const override;
  std::vector<ISkillpointPackageModel*> AllCashSkillpointPackageModels() const override;
  ISkillpointPackageModel& PackageModel(PackageCashType currency, SkillpointPackageType size,
                                        lw::SkillType type) const override;

 private:
  std::vector<std::unique_ptr<AbstractSkillpointPackageModel>> models_;
};

// The two packages of one size and tree that a shop tile sells: for cash and for super cash.
struct CashSkillpointPackageContainer {
  CashSkillpointPackageContainer(const IAbstractSkillpointContainer& packages, SkillpointPackageType size,
                                 lw::SkillType type);

  ISkillpointPackageModel& CashAbstractSkillpointPackageModel;
  ISkillpointPackageModel& SuperCashAbstractSkillpointPackageModel;
  SkillpointPackageType PackageType;
  lw::SkillType SkillType;
};

}  // namespace lw

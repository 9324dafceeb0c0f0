/*
 * Prices packages of skill points and sells them for mine cash or super cash. Changes in the
 * balance, the points a tree holds, the cost table or the early game feature flow through GetCost
 * into the price, from there into the affordability flags, and at last into the condition that
 * lets the buy command run. A purchase ends in the currency's own receiving step, which reports
 * whether it succeeded. Initialize wires all this and calls virtual methods, so the concrete
 * constructors run it last. The container builds and owns the models and lends them out.
 */
#include "features/skills/ui/skill_point_packages.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analytics/transactions.h"
#include "domain/mine_identifier.h"
#include "engine/core/errors.h"
#include "framework/lifetime/disposer.h"
#include "mine/economy/cash_model.h"
#include "mine/economy/skill_points.h"
#include "player_services/ab_test_features.h"
#include "ui/feedback/purchase_confirmation.h"

namespace lw {
namespace {

// NaN compares false with every number, so a balance check against it fails without a separate
// flag. Test for it with isnan, since NaN does not even equal itself.
constexpr double NoPrice = std::numeric_limits<double>::quiet_NaN();

}  // namespace

// buy_ is held back by canBuy_, which includes the balance, while confirm_ asks only that the tree
// is not at its maximum, so the popup can open on a short balance. canBuy_ and isMax_ must stay
// declared before the commands that take them.
AbstractSkillpointPackageModel::AbstractSkillpointPackageModel(const Services& with, lw::SkillType skillType,
                                                               PackageCashType currency, SkillpointPackageType size,
                                                               lw::ContinentType continent)
    : with_(with),
      skillType_(skillType),
      currency_(currency),
      size_(size),
      continent_(continent),
      buy_(with.Disposer, canBuy_, false),
      confirm_(with.Disposer, isMax_.Negate(), true) {}

std::int64_t AbstractSkillpointPackageModel::AllSkillPointNumber() const {
  return with_.Points.GetPossessedSkillPoints(skillType_).Value();
}

void AbstractSkillpointPackageModel::Initialize() {
  IDisposer& disposer = with_.Disposer;
  nextCost_.Set(GetCost(Amount()));
  CashResource().Subscribe(disposer, [this] { UpdateAffordability(); });

  CombineLatest(enoughForPackage_, isMax_, [](bool enough, bool max) {
    return enough && !max;
  }).Subscribe(disposer, [this](bool affordable) { canBuy_.Set(affordable && ContinentConditionMet()); });
  buy_.Subscribe(disposer, [this] { OnSkillpointReceiving(Amount(), GetCost(Amount()), false); });
  confirm_.Subscribe(disposer, [this] { OpenConfirmation(); });

  // The three sources only say that a recount is due; their values are dropped. CombineLatest
  // waits for a first value from each, so StartWith supplies one for the price changes.
  CombineLatest(with_.Points.GetPossessedSkillPoints(skillType_), with_.Prices.SkillCashCostChanged().StartWith({}),
                with_.EarlyGame.FeatureEnabled(), [](std::int64_t, Unit, bool) { return Unit{}; })
      .Subscribe(disposer, [this] {
        // The maximum comes first, because the cash GetCost reads that flag and gives no price
        // once it is set.
        CheckMaxSkillpoint();
        UpdatePrices();
      });
  with_.Points.GetSkillPoints(skillType_).Subscribe(disposer, [this](std::int64_t unspent) {
    // Points short of one node: 7 unspent leave 3 missing, 0 leave 10, and 12 would give -2, which
    // the clamp lifts to 0.
    missingForNode_ = std::clamp<std::int64_t>(KSkillpointsRequiredForSkillNodeUnlock - unspent, 0,
                                               KSkillpointsRequiredForSkillNodeUnlock);
    UpdatePrices();
  });
}

// Sells any amount, not just the package size, and goes past buy_, so listeners of that command
// hear nothing of it.
bool AbstractSkillpointPackageModel::BuySkillPoints(std::int64_t amount, bool isBuyingMissingSkillPoints) {
  return OnSkillpointReceiving(amount, GetCost(amount), isBuyingMissingSkillPoints);
}

void AbstractSkillpointPackageModel::CheckMaxSkillpoint() {
  // True once the whole package no longer fits. With room for 50 points and 45 held, one more
  // makes 46 and still fits, but ten make 55 and do not; at 40 held, ten make exactly 50 and fit.
  isMax_.Set(with_.Nodes.MaxSkillPointsInPath(skillType_) < AllSkillPointNumber() + Amount());
}

void AbstractSkillpointPackageModel::UpdatePrices() {
  nextCost_.Set(GetCost(Amount()));
  nextNodeUnlockCost_ = GetCost(missingForNode_);
  UpdateAffordability();
}

// A NaN price is never covered.
void AbstractSkillpointPackageModel::UpdateAffordability() {
  const double balance = CashResource().Value();
  enoughForPackage_.Set(balance >= nextCost_.Value());
  enoughForNode_.Set(balance >= nextNodeUnlockCost_);
}

// The popup offers super cash first where the balance is short; the purchase then runs only if its conditions still
// hold.
void AbstractSkillpointPackageModel::OpenConfirmation() {
  with_.Confirmations.ConfirmBuySkillPointWithSuperCash(Amount(), nextCost_.Value(), skillType_)
      .Then(with_.Disposer, [command = buy_](ConfirmationPopupResult result) {
        if (result == ConfirmationPopupResult::Confirmed) command.Execute();
      });
}

CashSkillpointPackageModel::CashSkillpointPackageModel(const Services& with, ICashModel& cash, lw::SkillType skillType,
                                                       lw::CashType cashType, SkillpointPackageType size,
                                                       lw::ContinentType continent)
    : AbstractSkillpointPackageModel(with, skillType, PackageCashType::Cash, size, continent),
      cash_(cash),
      cashType_(cashType) {
  // Has to stay last: Initialize calls GetCost and CashResource, which need cash_ and cashType_
  // and cannot resolve to this class from the base constructor.
  Initialize();
}

double CashSkillpointPackageModel::GetCost(std::int64_t amount) const {
  if (IsMaxSkillpoint().Value()) return NoPrice;
  const std::int64_t bought = with_.Points.GetPurchasedSkillPoints(SkillType()).Value();
  // All or nothing: with a limit of 100 and 95 bought, five points still have a price and ten have
  // none, not even for the part that fits.
  if (bought + amount > with_.Prices.MaxSkillpointAmount()) return NoPrice;
  double total = 0;
  // Each point is priced by its running number, so with 3 bought, 2 more cost Cost(4) + Cost(5).
  for (std::int64_t point = bought + 1; point <= bought + amount; ++point) total += with_.Prices.Cost(point);
  return total;
}

ReadOnlyProperty<double> CashSkillpointPackageModel::CashResource() const {
  return cash_.GetCash(cashType_);
}

bool CashSkillpointPackageModel::ContinentConditionMet() const {
  return with_.Points.IsSkillTypeUnlocked(SkillType());
}

// The price is counted anew; the points are granted only once the cash has been taken.
bool CashSkillpointPackageModel::OnSkillpointReceiving(std::int64_t amount, double /*cost*/,
                                                       bool /*isBuyingMissingSkillPoints*/) {
  const double price = GetCost(amount);
  const SpendReason reason{.Source = TransactionSource::BuySkillPoints,
                           .Received = {with_.Lines.CreateSkillTransactionData(SkillType(), amount)}};
  // On failure neither the points nor the purchase count has been touched.
  if (!cash_.GetCash(cashType_).TrySpend(price, reason)) return false;
  with_.Points.GetSkillPoints(SkillType()).Add(amount);
  const ReactiveProperty<std::int64_t> bought = with_.Points.GetPurchasedSkillPoints(SkillType());
  // Later prices start from this count: ten points bought after 3 make 13, so the next point is
  // priced as number 14.
  bought.Set(bought.Value() + amount);
  return true;
}

SuperCashSkillpointPackageModel::SuperCashSkillpointPackageModel(const Services& with, IBuySkillsStrategy& superCash,
                                                                 lw::SkillType skillType, SkillpointPackageType size,
                                                                 lw::ContinentType continent)
    : AbstractSkillpointPackageModel(with, skillType, PackageCashType::SuperCash, size, continent),
      superCash_(superCash) {
  Initialize();
}

AbstractSkillpointContainer::AbstractSkillpointContainer(IMineIdentifierData& mines, ICashModel& cash,
                                                         IBuySkillsStrategy& superCash, ISkillPointsModel& points,
                                                         ISkillPointCostProvider& prices, ISkillNodeData& nodes,
                                                         IPurchaseConfirmPopupService& confirmations,
                                                         IEarlyGameUnlockMoveAbTestFeature& earlyGame,
                                                         ITransactionDataGenerator& lines, IDisposer& disposer) {
  // Each model copies this bundle of references, so the local may go, but the services behind it
  // must outlive the models.
  const AbstractSkillpointPackageModel::Services with{points, prices, nodes, confirmations, earlyGame, lines, disposer};
  // Six mapped trees give 2 x 2 x 6 = 24 models, the first twelve for cash. Both list getters keep
  // this order.
  for (const PackageCashType currency : {PackageCashType::Cash, PackageCashType::SuperCash}) {
    for (const SkillpointPackageType size : {SkillpointPackageType::Single, SkillpointPackageType::Ten}) {
      for (const SkillCashContinentMapping& tree : mines.SkillCashContinentMappings()) {
        if (currency == PackageCashType::Cash) {
          models_.push_back(std::make_unique<CashSkillpointPackageModel>(with, cash, tree.SkillType, tree.CashType,
                                                                         size, tree.ContinentType));
        } else {
          models_.push_back(std::make_unique<SuperCashSkillpointPackageModel>(with, superCash, tree.SkillType, size,
                                                                              tree.ContinentType));
        }
      }
    }
  }
}

std::vector<ISkillpointPackageModel*> AbstractSkillpointContainer::AbstractSkillpointPackageModels() const {
  std::vector<ISkillpointPackageModel*> all;
  for (const auto& model : models_) all.push_back(model.get());
  return all;
}

std::vector<ISkillpointPackageModel*> AbstractSkillpointContainer::AllCashSkillpointPackageModels() const {
  std::vector<ISkillpointPackageModel*> cash;
  for (const auto& model : models_) {
    if (model->CurrencyType() == PackageCashType::Cash) cash.push_back(model.get());
  }
  return cash;
}

// Returns the first match, so a tree mapped twice yields its earlier model. A combination without
// a model throws, which spares callers a null check.
ISkillpointPackageModel& AbstractSkillpointContainer::PackageModel(PackageCashType currency, SkillpointPackageType size,
                                                                   lw::SkillType type) const {
  for (const auto& model : models_) {
    if (model->CurrencyType() == currency && model->Amount() == static_cast<int>(size) && model->SkillType() == type) {
      return *model;
    }
  }
  throw InvalidOperationError("There is no skill point package for " + EnumName(currency) + ", " + EnumName(size) +
                              ", " + EnumName(type));
}

// Throws if either package is missing. It keeps references only, so it must not outlive the owner
// of the models.
CashSkillpointPackageContainer::CashSkillpointPackageContainer(const IAbstractSkillpointContainer& packages,
                                                               SkillpointPackageType size, lw::SkillType type)
    : CashAbstractSkillpointPackageModel(packages.PackageModel(PackageCashType::Cash, size, type)),
      SuperCashAbstractSkillpointPackageModel(packages.PackageModel(PackageCashType::SuperCash, size, type)),
      PackageType(size),
      SkillType(type) {}

}  // namespace lw

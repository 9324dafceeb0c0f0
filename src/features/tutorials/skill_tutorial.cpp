/*
 * Leads the player from buying the skill building to buying a first skill. SkillTutorialModel
 * keeps the stored progress, which moves forward only, along with passing hints, and combines both
 * into arrows. SkillTutorialController feeds it from cash, skill points and bus events, using two
 * price functions that work out what the player still lacks and what the cash would buy. Its
 * constructor subscribes to nothing, so the model receives no input until Initialize runs.
 */
#include "features/tutorials/skill_tutorial.h"

#include <algorithm>

#include "features/skills/skills_events.h"
#include "features/skills/skills_interfaces.h"
#include "framework/events/event_bus.h"
#include "mine/economy/cash_model.h"
#include "mine/economy/skill_points.h"

namespace lw {
namespace {

// The checks against 9 in Initialize express the same threshold and have to change together with
// this number.
constexpr std::int64_t PointsForFirstSkill = 10;

}  // namespace

SkillTutorialModel::SkillTutorialModel(ISkillTutorialPersistence& persistence, IDisposer& disposer)
    : persistence_(persistence),
      buildingUnlocked_(persistence.Progress()
                            .Select([](SkillTutorialProgress p) { return p > SkillTutorialProgress::NotStarted; })
                            .ToReadOnlyProperty(disposer)),
      active_(persistence.Progress()
                  .Select([](SkillTutorialProgress p) { return p < SkillTutorialProgress::FirstSkillBought; })
                  .ToReadOnlyProperty(disposer)) {
  closeShopArrow_ =
      CombineLatest(showUnlock_, active_, purchasable_, [](bool unlockHint, bool active, int purchasable) {
        return unlockHint && active && purchasable == 0;
      }).ToReadOnlyProperty(disposer);
  // Affordable points count only once the building is bought: 3 purchasable points then show the
  // arrow without either hint, but before that they do not.
  mapArrow_ = CombineLatest(active_, showBuilding_, showUnlock_, buildingUnlocked_, purchasable_,
                            [](bool active, bool buildingHint, bool unlockHint, bool unlocked, int purchasable) {
                              return active && (buildingHint || unlockHint || (unlocked && purchasable != 0));
                            })
                  .ToReadOnlyProperty(disposer);
}

bool SkillTutorialModel::HasBoughtFirstSkill() const {
  return Progress() == SkillTutorialProgress::FirstSkillBought;
}

// The check keeps a repeated event from moving progress back from FirstSkillBought to
// BuildingBought. The hint is cleared after the step, when ShowSkillBuildingTutorial no longer
// accepts calls.
void SkillTutorialModel::UnlockSkillBuilding() {
  if (Progress() == SkillTutorialProgress::NotStarted)
    persistence_.Progress().Set(SkillTutorialProgress::BuildingBought);
  showBuilding_.Set(false);
}

void SkillTutorialModel::BuySkill() {
  if (Progress() != SkillTutorialProgress::FirstSkillBought) {
    persistence_.Progress().Set(SkillTutorialProgress::FirstSkillBought);
  }
  showUnlock_.Set(false);
}

// Calls made before the building is bought are dropped, not remembered, so the caller has to
// repeat them after the purchase.
void SkillTutorialModel::ShowSkillUnlockTutorial(bool show) {
  if (!HasBoughtFirstSkill() && buildingUnlocked_.Value()) showUnlock_.Set(show);
}

void SkillTutorialModel::ShowSkillBuildingTutorial(bool show) {
  if (!buildingUnlocked_.Value()) showBuilding_.Set(show);
}

void SkillTutorialModel::SetPurchasableSkillpointsForShopTutorial(int count) {
  purchasable_.Set(std::clamp(count, 0, static_cast<int>(PointsForFirstSkill)));
}

// Prices depend on how many points were bought before, not on how many are held: with 7 held and 3
// bought, it adds the prices of points 4, 5 and 6. With 10 or more held the loop does not run and
// the cost is 0.
double CostOfMissingSkillPoints(std::int64_t held, std::int64_t bought, const SkillPointPrice& price) {
  double total = 0;
  for (std::int64_t i = 1; i <= PointsForFirstSkill - held; ++i) total += price(bought + i);
  return total;
}

// The total runs one point ahead of the count, as it already includes the next point's price. At a
// flat price of 5 and with 12 to spend, it grows from 5 to 10 to 15 and the count stops at 2. With
// 7 held, at most 3 are counted, since the aim is 10. The limit checks keep price from being asked
// for a number at or above maxPoints.
int PurchasableSkillPoints(double money, std::int64_t held, std::int64_t maxPoints, const SkillPointPrice& price) {
  if (held + 1 >= maxPoints) return 0;
  std::int64_t count = 0;
  double total = price(held + 1);
  while (money >= total && held + count < PointsForFirstSkill) {
    if (held + count + 2 >= maxPoints) break;
    total += price(held + count + 2);
    ++count;
  }
  return static_cast<int>(std::clamp<std::int64_t>(count, 0, PointsForFirstSkill));
}

SkillTutorialController::SkillTutorialController(SkillTutorialModel& model, ICashModel& cash, ISkillPointsModel& points,
                                                 ISkillPointCostProvider& prices, IEventBus& bus, IDisposer& disposer)
    : model_(model), cash_(cash), points_(points), prices_(prices), bus_(bus), disposer_(disposer) {}

SkillPointPrice SkillTutorialController::Price() const {
  return [&prices = prices_](std::int64_t pointNumber) { return prices.Cost(pointNumber); };
}

// To be called once, as each call would add another set of subscriptions.
void SkillTutorialController::Initialize() {
  const ReadOnlyProperty<double> cash = cash_.GetCash(CashType::Regular);
  const ReadOnlyProperty<double> unlockCost = prices_.SkillTreeUnlockCost();
  const ReadOnlyProperty<std::int64_t> held = points_.GetPossessedSkillPoints(SkillType::Regular);

  CombineLatest(cash, unlockCost, [](double money, double cost) {
    return std::pair(money, cost);
  }).Where([this](const auto&) {
      return !model_.HasUnlockedSkillBuilding().Value();
    }).Subscribe(disposer_, [this, held](const std::pair<double, double>& moneyAndCost) {
    // Both point counts are read when cash or the unlock cost changes; a change in points does not
    // trigger this by itself.
    const std::int64_t bought = points_.GetPurchasedSkillPoints(SkillType::Regular).Value();
    const double missing = CostOfMissingSkillPoints(held.Value(), bought, Price());
    model_.ShowSkillBuildingTutorial(moneyAndCost.first >= missing + moneyAndCost.second);
  });

  CombineLatest(cash, held, unlockCost, model_.HasUnlockedSkillBuilding(),
                [this](double money, std::int64_t points, double cost, bool unlocked) {
                  // Until the building is bought its cost is set aside, so the count covers what
                  // is left over for points.
                  const double spendable = unlocked ? money : money - cost;
                  return PurchasableSkillPoints(spendable, points, prices_.MaxSkillpointAmount(), Price());
                })
      .Subscribe(disposer_, [this](int count) { model_.SetPurchasableSkillpointsForShopTutorial(count); });

  points_.GetSkillPoints(SkillType::Regular)
      .Where([this](std::int64_t) { return !model_.HasBoughtFirstSkill(); })
      .Subscribe(disposer_, [this](std::int64_t unspent) { model_.ShowSkillUnlockTutorial(unspent > 9); });

  // Points bought before the building count once it stands.
  bus_.OnEvent<SkillBuildingBoughtEvent>().Subscribe(disposer_, [this] {
    // The building has to be recorded first, or the model would ignore the next call.
    model_.UnlockSkillBuilding();
    model_.ShowSkillUnlockTutorial(points_.GetSkillPoints(SkillType::Regular).Value() > 9);
  });
  bus_.OnEvent<SkillBoughtEvent>().Subscribe(disposer_, [this] { model_.BuySkill(); });
}

}  // namespace lw

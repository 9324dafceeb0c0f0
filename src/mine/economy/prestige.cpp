/*
 * Works out what a mine's next prestige costs and yields, carries it out, and feeds the present
 * factor into the bonus tree. A PrestigeModel reads the saved count once, when it is built, and
 * takes price, gain and factors from it. Prestige() itself raises neither that count nor the saved
 * one, but announces the next through OnPrestigeEvent. PrestigeModelsWrapper makes one model for
 * each normal mine of the savegame.
 */
#include "mine/economy/prestige.h"

#include <algorithm>

#include "currency/super_cash.h"
#include "domain/mine_identifier.h"
#include "framework/events/event_bus.h"
#include "mine/bonus/bonus_tree.h"
#include "mine/economy/economy_data.h"
#include "mine/economy/economy_ledger.h"
#include "mine/economy/economy_services.h"
#include "player_services/local_notifications.h"
#include "savegame/model/mine_records.h"
#include "savegame/model/savegame.h"

namespace lw {

// The initialisers follow the order of the members: identity_ needs mine_, cash_ needs identity_,
// and count_ needs maxCount_. A saved count of 7 with a maximum of 5 is taken as 5.
PrestigeModel::PrestigeModel(std::shared_ptr<MineSavegame> mine, EconomyServices& services, IMineLevelData& levels,
                             IDisposer& disposer)
    : mine_(std::move(mine)),
      services_(services),
      levels_(levels),
      identity_(services.Mines.Get(mine_->MineNumber)),
      cash_(services.Cash.GetCash(identity_.Cash)),
      maxCount_(levels.MaxPrestigeCount(identity_.Id)),
      count_(std::clamp(mine_->PrestigeCount, 0, maxCount_)) {
  const double price = IsMaxPrestige() ? 0 : levels.PrestigeCost(identity_.Id, count_ + 1);
  const IBonusNode& costNode =
      services.Bonuses.At(BonusNodeType::ContinentPrestigeCostReduction, static_cast<int>(identity_.Continent));
  cost_ = costNode.CompleteBonusFactor()
              .Select([price](double factor) { return price * factor; })
              .ToReadOnlyProperty(disposer);

  // At the maximum the cost is 0, which an empty balance would cover, so the count has to be
  // checked too.
  const auto canPay = [this](double cash, double cost) { return !IsMaxPrestige() && cash >= cost; };
  isPossible_ = CombineLatest(cash_, cost_, canPay).ToReadOnlyProperty(disposer);
  isPossible_.Subscribe(disposer, [this](bool isPossible) {
    services_.Bus.Publish(PrestigePossibilityChangedEvent{identity_.Id, count_, isPossible});
  });
}

double PrestigeModel::MineBonusFactorWithoutPassives() const {
  const auto own = [this](BonusNodeType type, int id) {
    return services_.Bonuses.At(type, id).OwnBonusFactor().Value();
  };
  // PrestigeIncreaseModel has put the prestige factor on the mine's own node, so it is divided out
  // here.
  return own(BonusNodeType::Mine, identity_.Id) * own(BonusNodeType::Continent, static_cast<int>(identity_.Continent)) /
         CurrentIncomeFactor();
}

double PrestigeModel::CurrentSuperCashGainForPrestige() const {
  return levels_.PrestigeSuperCashGain(identity_.Id, count_);
}

double PrestigeModel::NextSuperCashGainForPrestige() const {
  return IsMaxPrestige() ? 0 : levels_.PrestigeSuperCashGain(identity_.Id, count_ + 1);
}

bool PrestigeModel::Prestige() {
  // The model outlives its record by a few frames, in which a second tap must not be charged.
  if (!isPossible_.Value() || std::exchange(isSpent_, true)) return false;
  const double cost = cost_.Value();
  const double gain = NextSuperCashGainForPrestige();

  // isPossible_ compared the cost with cash_ alone, without these stores. With 500 in cash, 30 and
  // 20 stored and a cost of 400, the balance goes to 550 and then to 150.
  cash_.Add(std::exchange(mine_->DollarStored, 0) + std::exchange(mine_->IdleSavegame.IdleDollarStored, 0));
  cash_.Subtract(cost);
  services_.SuperCashUpdater.AddSuperCash(gain);

  services_.Notifications.CancelBarrierNotification(identity_.Id);
  services_.Ledger.Report(TransactionSource::PrestigeMine, identity_.Cash, {.Cash = cost}, {.SuperCash = gain},
                          AnalyticsContextGenerator::Prestige(identity_.Id, count_ + 1));
  services_.Bus.Publish(OnPrestigeEvent{identity_.Id, count_ + 1});
  return true;
}

// At count 0 the previous factor asks for -1 and gets that of 0; at a maximum of 5 the next asks
// for 6 and gets that of 5.
double PrestigeModel::FactorAt(int count) const {
  return levels_.PrestigeIncreaseFactor(identity_.Id, std::clamp(count, 0, maxCount_));
}

PrestigeIncreaseModel::PrestigeIncreaseModel(int mineNumber, IPrestigeModel& prestige, IBonusNode& mineNode)
    : mineNumber_(mineNumber), prestige_(prestige) {
  // Added as a plain number, so it does not follow later changes of the factor.
  mineNode.AddBonus(PrestigeIncreaseFactor());
}

IPrestigeModel* IPrestigeModelsWrapper::GetPrestigeModel(int mineId) const {
  const PrestigeIncreaseModel* model = GetIncreaseModel(mineId);
  return model ? &model->PrestigeModel() : nullptr;
}

PrestigeModelsWrapper::PrestigeModelsWrapper(Savegame& savegame, EconomyServices& services,
                                             Factory<PrestigeModel(std::shared_ptr<MineSavegame>)> prestige) {
  for (const auto& mine : savegame.Mines) {
    const int id = mine->MineNumber;
    if (services.Mines.IsNormalMine(id))
      models_.emplace_back(id, prestige.Create(mine), services.Bonuses.At(BonusNodeType::Mine, id));
  }
}

// The pointer leads into models_, which is filled only in the constructor, so it holds as long as
// the wrapper does.
const PrestigeIncreaseModel* PrestigeModelsWrapper::GetIncreaseModel(int mineId) const {
  const auto found = std::ranges::find(models_, mineId, &PrestigeIncreaseModel::MineNumber);
  return found == models_.end() ? nullptr : &*found;
}

}  // namespace lw

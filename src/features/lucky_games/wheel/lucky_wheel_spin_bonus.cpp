/*
 * Pays out the milestone rewards of a wheel's spin count, and decides which stored wheel is the
 * current one. The provider stores the server's windows, watches the start and end of the enabled
 * wheels, and opens a level with fresh models when the current wheel changes. Inside that level
 * the spin bonus model subscribes to the record's spin count, so a raised count leads through
 * Update to Collect, which grants, records, reports and announces. What has been paid lives in the
 * wheel's record rather than in the models, which is why closing and reopening a level does not
 * pay a milestone again.
 */
#include "features/lucky_games/wheel/lucky_wheel_spin_bonus.h"

#include <algorithm>

#include "analytics/transactions.h"
#include "engine/core/errors.h"
#include "features/lucky_games/lucky_game_persistence.h"
#include "items/consumables/item_transactions.h"
#include "items/items_interfaces.h"

namespace lw {
namespace {

// Resolves the item while the model is being built, so a table row naming a missing item stops
// construction with both ids in the message, before any milestone has been paid.
IConsumable& BonusItem(const IConsumableItemModelPool& items, const LuckyWheelExtraRewardData& data) {
  IConsumableItem* item = items.GetConsumableItem(data.ItemId);
  if (!item)
    throw ContentError("tables/LuckyWheelExtraRewards.csv", 0,
                       "the wheel " + std::to_string(data.GachaId) + " names the item " + std::to_string(data.ItemId) +
                           ", which the item table lacks");
  return item->Consumable();
}

}  // namespace

void LuckyWheelBonusRewardModel::Receive() const {
  for (int i = 0; i < data_.Amount; ++i) item_.Receive(ConsumableContext::LuckyWheelBonusReward);
}

LuckyWheelSpinBonusModel::LuckyWheelSpinBonusModel(ILuckyWheelPersistence& persistence,
                                                   const IConsumableItemModelPool& items,
                                                   const ILuckyWheelRewardImporter& rewards,
                                                   ITransactionHandlerService& reports,
                                                   const ItemTransactionLines& lines, IDisposer& disposer)
    : persistence_(persistence), reports_(reports), lines_(lines) {
  // The list must be complete before the subscription below, because subscribing already runs
  // Update with the present count.
  for (const LuckyWheelExtraRewardData& data : rewards.GetExtraRewards(persistence.Id()))
    bonuses_.push_back(std::make_unique<LuckyWheelBonusRewardModel>(data, BonusItem(items, data)));
  persistence_.SpinCount().Subscribe(disposer, [this](int count) { Update(count); });
}

void LuckyWheelSpinBonusModel::Update(int spinCount) {
  for (const auto& bonus : bonuses_) {
    // The record is asked before the count, so a paid milestone stays Collected even if the count
    // is lowered later. With milestones at 15 and 20 and nothing recorded, a purchase of ten that
    // moves the count from 12 to 22 pays both in this one pass.
    if (persistence_.CollectedSpinBonuses().Contains(bonus->TotalSpinsRequired())) {
      bonus->state_.Set(LuckyWheelBonusRewardState::Collected);
    } else if (spinCount >= bonus->TotalSpinsRequired()) {
      Collect(*bonus);
    }
  }
}

void LuckyWheelSpinBonusModel::Collect(LuckyWheelBonusRewardModel& bonus) {
  bonus.Receive();
  // Listing the milestone comes before the state change and the Paid signal, so whoever listens to
  // either finds it already recorded. If the grant above throws, the milestone stays unlisted and
  // is still owed at the next update.
  persistence_.SetSpinBonusCollected(bonus.TotalSpinsRequired());
  TransactionLines received;
  // One line per unit, matching the loop in Receive: an Amount of 3 grants three times and reports
  // three lines.
  for (int i = 0; i < bonus.Amount(); ++i) received.push_back(lines_.ConsumableToTransactionData(bonus.Reward()));
  reports_.OnTransactionBatch(TransactionSource::ReceiveLuckyWheelBonusReward, {}, received,
                              AnalyticsContextGenerator::LuckyWheel(persistence_.Id(), bonus.TotalSpinsRequired()));
  bonus.state_.Set(LuckyWheelBonusRewardState::Collected);
  paid_.OnNext(&bonus);
}

const LuckyWheelBonusRewardModel* LuckyWheelSpinBonusModel::GetNextBonusReward(int counter) const {
  const LuckyWheelBonusRewardModel* next = nullptr;
  for (const auto& bonus : bonuses_) {
    // Strictly above, so a counter standing exactly on a milestone looks past it: with 10 and 20,
    // a counter of 10 gives 20. The whole list is scanned because the rows need not be sorted by
    // count.
    if (bonus->TotalSpinsRequired() > counter && (!next || bonus->TotalSpinsRequired() < next->TotalSpinsRequired()))
      next = bonus.get();
  }
  return next;
}

float LuckyWheelSpinBonusModel::GetPercentageToReward(int spinCount, const LuckyWheelBonusRewardModel* next) const {
  const LuckyWheelBonusRewardModel* previous = nullptr;
  if (next) {
    for (const auto& bonus : bonuses_) {
      if (bonus->TotalSpinsRequired() < next->TotalSpinsRequired() &&
          (!previous || bonus->TotalSpinsRequired() > previous->TotalSpinsRequired()))
        previous = bonus.get();
    }
  }
  // Without a lower milestone the stretch starts at zero spins. With milestones 10 and 30, a count
  // of 15 and `next` at 30, the result is (15 - 10) / (30 - 10) = 0.25.
  const int from = previous ? previous->TotalSpinsRequired() : 0;
  const int to = next ? next->TotalSpinsRequired() : spinCount;
  // Avoids a division by zero, which comes up when there is no next milestone and the count is
  // still 0.
  if (from == to) return 0;
  return std::clamp(static_cast<float>(spinCount - from) / static_cast<float>(to - from), 0.0F, 1.0F);
}

LuckyWheelModelProvider::LuckyWheelModelProvider(ILuckyWheelBackend& backend, ILuckyWheelsPersistence& wheels,
                                                 const LuckyWheelConfig& config, ISubContextFactory& levels,
                                                 ILogger& logger, IDisposer& disposer)
    : backend_(backend), wheels_(wheels), config_(config), levels_(levels), logger_(logger), disposer_(disposer) {}

void LuckyWheelModelProvider::BindModels(Container& level) {
  level.BindSingle<LuckyWheelSpinBonusModel>();
  level.BindSingle<LuckyWheelModel>();
}

void LuckyWheelModelProvider::Initialize() {
  // The watches go first, so that no window crossing can build models again while the rest is torn
  // down.
  disposer_.OnDisposal([this] {
    watchers_.Dispose();
    models_.Dispose();
    currentModel_.Dispose();
    currentBonus_.Dispose();
  });
  const auto known = [this](int id) { return config_.DataMapping(id) != nullptr; };
  std::vector<int> unknown;
  for (const int id : AvailableIDs()) {
    if (!known(id)) unknown.push_back(id);
  }
  // Done before the observers below exist, so dropping these records does not set off a rebuild of
  // the watches.
  wheels_.Forget(unknown);
  backend_.Wheels().Subscribe(disposer_, [this, known](const std::vector<LuckyWheelData>& windows) {
    for (const LuckyWheelData& window : WindowsToStore(windows, known, logger_, "lucky wheels"))
      wheels_.UpdatePersistence(window.Id, window.Start, window.End);
  });
  const auto changed = [this] { UpdateCurrentLuckyWheel(); };
  wheels_.LuckyWheels().ObserveAdd().Subscribe(disposer_, changed);
  wheels_.LuckyWheels().ObserveReplace().Subscribe(disposer_, changed);
  wheels_.LuckyWheels().ObserveRemove().Subscribe(disposer_, changed);
  // The observers report later changes; this call picks up the wheels that are already stored.
  UpdateCurrentLuckyWheel();
}

std::vector<int> LuckyWheelModelProvider::AvailableIDs() const {
  std::vector<int> ids;
  for (const auto& [id, wheel] : wheels_.LuckyWheels()) ids.push_back(id);
  return ids;
}

int LuckyWheelModelProvider::SpinCounter() const {
  return current_ ? current_->SpinCount().Value() : 0;
}

void LuckyWheelModelProvider::SetSpinCounter(int spins) {
  // Goes through the same property as real spins, so raising it pays the milestones it reaches.
  // Negative input becomes 0, and without a current wheel the call does nothing.
  if (current_) current_->SpinCount().Set(std::max(0, spins));
}

void LuckyWheelModelProvider::UpdateCurrentLuckyWheel() {
  // Clear, unlike Dispose, leaves the collection usable for the new watches added below.
  watchers_.Clear();
  for (const auto& [id, wheel] : wheels_.LuckyWheels()) {
    if (!config_.IsWheelEnabled(id)) continue;
    // Both watches ask IsOpen anew instead of trusting their own flag, since being open depends on
    // the start and the end together. The captured pointer keeps the record alive as long as its
    // watch.
    const auto active = [this, wheel] { SetActive(wheel->IsOpen(), wheel); };
    wheel->SecondsRemainingToStart()
        .Select([](std::int64_t start) { return start < 1; })
        .DistinctUntilChanged()
        .Subscribe(watchers_, active);
    wheel->SecondsRemainingToEnd()
        .Select([](std::int64_t end) { return end > 0; })
        .DistinctUntilChanged()
        .Subscribe(watchers_, active);
  }
}

void LuckyWheelModelProvider::SetActive(bool active, const std::shared_ptr<ILuckyWheelPersistence>& wheel) {
  // Compared by id, so a second signal for the same wheel does not rebuild its level. A different
  // wheel that opens takes over at once, and the later closing of the one it displaced changes
  // nothing here.
  const bool matches = current_ && current_->Id() == wheel->Id();
  if (active && !matches) {
    current_ = wheel;
    MakeModels();
  } else if (!active && matches) {
    current_ = nullptr;
    MakeModels();
  }
}

void LuckyWheelModelProvider::MakeModels() {
  // Observers must let go of the old pointers before the level that owns the models is closed.
  currentModel_.Set(nullptr);
  currentBonus_.Set(nullptr);
  models_.Dispose();
  if (!current_) return;
  LuckyWheelSpinBonusModel* bonus = nullptr;
  LuckyWheelModel* model = nullptr;
  models_ = levels_.Open("LuckyWheel", [this, &bonus, &model](Container& level) {
    level.BindInstance<ILuckyWheelPersistence>(*current_);
    BindModels(level);
    // The spin bonus first, so that it pays the milestones of a raised count before the purchase grants its rewards.
    bonus = &level.Resolve<LuckyWheelSpinBonusModel>();
    model = &level.Resolve<LuckyWheelModel>();
  });
  // If the level is closed again by the time Open returns, the two pointers lead nowhere and must
  // not be published.
  if (models_.IsDisposed()) return;
  // Set before the model, so an observer of the current wheel finds the matching spin bonus in
  // place.
  currentBonus_.Set(bonus);
  currentModel_.Set(model);
}

}  // namespace lw

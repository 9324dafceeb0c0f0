/*
 * Keeps the chest stacks, works out which held chest is the best to show, and runs the shop's
 * daily target chest. A change of a stack flows from its reactive amount into the save record and,
 * once the pool is set up, into the total, the best type and that type's count. The daily chest
 * works the same way: the strategy writes a new draw to the persistence, whose properties then
 * update the chest on sale and whether it can be bought. The draw is checked at construction, at
 * local midnight and when the game returns from a pause.
 */
#include "features/collection/chest_models.h"

#include <algorithm>
#include <tuple>

#include "engine/clock/clock.h"
#include "engine/core/errors.h"
#include "engine/reactive/timers.h"
#include "features/collection/collection_events.h"
#include "framework/events/dispatcher.h"
#include "framework/events/event_bus.h"
#include "savegame/model/offer_records.h"
#include "utility/logging/logger.h"
#include "utility/random/weighted_random.h"
#include "utility/timers/time_utility.h"

namespace lw {

namespace {

// Starts the amount from the record and writes later changes back to it. The subscription holds
// the record by reference, so the record must live at least as long as the disposer keeps the
// subscription.
ReactiveProperty<int> StoredAmount(ChestSavegame& record, IDisposer& disposer) {
  ReactiveProperty<int> amount(record.Amount);
  amount.Subscribe(disposer, [&record](int value) { record.Amount = value; });
  return amount;
}

void AddToStack(const ReactiveProperty<int>& amount, int added, ILogger& logger) {
  // The error is only logged and the addition still takes place, so a negative count lowers the
  // stack. Total counts a stack below 0 as empty.
  if (added < 0) logger.Error("The added chest amount is less than 0. Added chests: {0}", added);
  amount.Set(amount.Value() + added);
}

}  // namespace

// ---- The stacks ----

CollectibleChestTypeModel::CollectibleChestTypeModel(ChestSavegame& record, int partsAmount,
                                                     const CollectibleGenerator& generator,
                                                     std::unique_ptr<ICollectiblesPerRarityStrategy> strategy,
                                                     std::unique_ptr<IUpgradeableCollectiblesProvider> provider,
                                                     ILogger& logger, IDisposer& disposer)
    : type_(record.Type),
      partsAmount_(partsAmount),
      generator_(generator),
      strategy_(std::move(strategy)),
      provider_(std::move(provider)),
      logger_(logger),
      amount_(StoredAmount(record, disposer)) {}

void CollectibleChestTypeModel::AddChests(int amount) {
  AddToStack(amount_, amount, logger_);
}

std::vector<CollectibleGain> CollectibleChestTypeModel::Open() {
  if (amount_.Value() <= 0) {
    throw ArgumentError("Cant open - zero or less chests of type: " + EnumName(type_) + " available");
  }
  // The chest is taken off the stack before its parts are rolled, so the save record and the
  // pool's totals have already changed when the gains are returned.
  amount_.Set(amount_.Value() - 1);
  return generator_.GenerateCollectibles(type_, *strategy_, *provider_);
}

int CollectibleChestTypeModel::GuaranteedPartsAmount(CollectibleRarity rarity) const {
  return strategy_->GuaranteedPartsAmount(type_, rarity);
}

TutorialChestTypeModel::TutorialChestTypeModel(ChestSavegame& record, CollectibleGain gain, ILogger& logger,
                                               IDisposer& disposer)
    : gain_(gain), logger_(logger), amount_(StoredAmount(record, disposer)) {}

void TutorialChestTypeModel::AddChests(int amount) {
  AddToStack(amount_, amount, logger_);
}

std::vector<CollectibleGain> TutorialChestTypeModel::Open() {
  // The stack never goes below 0: only a held chest is offered for opening.
  amount_.Set(std::max(amount_.Value() - 1, 0));
  return {gain_};
}

// ---- CollectibleChestsPool ----

CollectibleChestsPool::CollectibleChestsPool(const ICollectibleTargetChestsData& targets, IEventBus& bus,
                                             IDisposer& disposer)
    : targets_(targets), bus_(bus), disposer_(disposer) {}

void CollectibleChestsPool::Add(std::unique_ptr<ICollectibleChestTypeModel> model) {
  models_.push_back(std::move(model));
}

void CollectibleChestsPool::Setup() {
  // Stacks are subscribed only here. One added later would still be found by type, but opening its
  // chests would not lower the total.
  for (const auto& model : models_) {
    model->ChestsAmount().Subscribe(disposer_, [this] { amountOfChests_.Set(Total()); });
  }
  // The count is refreshed here as well as on a change of the best type, because the type can stay
  // while its count moves: going from 3 to 2 chests of the best type changes only the count.
  amountOfChests_.Subscribe(disposer_, [this] {
    bestChestType_.Set(GetBestChestType());
    UpdateBestAmount();
  });
  bestChestType_.Subscribe(disposer_, [this] { UpdateBestAmount(); });
  if (ICollectibleChestTypeModel* tutorial = GetChestByType(ChestType::Tutorial)) {
    tutorial->ChestsAmount().Subscribe(
        disposer_, [this](int amount) { bus_.Publish(AmountOfTutorialChestsAvailableChangedEvent{amount}); });
  }
}

int CollectibleChestsPool::Total() const {
  int total = 0;
  // Clamping each stack keeps a negative one from hiding chests of another: stacks of -1 and 2
  // give 2, not 1.
  for (const auto& model : models_) total += std::max(model->ChestsAmount().Value(), 0);
  return total;
}

void CollectibleChestsPool::UpdateBestAmount() {
  const ICollectibleChestTypeModel* best = GetChestByType(bestChestType_.Value());
  bestChestTypeAmount_.Set(best == nullptr ? 0 : best->ChestsAmount().Value());
}

void CollectibleChestsPool::AddChestByType(ChestType type, int amount) {
  ICollectibleChestTypeModel* model = GetChestByType(type);
  if (model == nullptr) throw KeyNotFoundError("No chest stack of the type " + EnumName(type));
  model->AddChests(amount);
  // Setting the total here keeps it right even before Setup has subscribed to the stacks.
  amountOfChests_.Set(Total());
}

// Returns null for a type without a stack, which callers have to handle. The pool keeps ownership,
// and the pointer stays valid when more stacks are added, since the vector holds them through
// unique_ptr.
ICollectibleChestTypeModel* CollectibleChestsPool::GetChestByType(ChestType type) const {
  for (const auto& model : models_) {
    if (model->Type() == type) return model.get();
  }
  return nullptr;
}

std::vector<ICollectibleChestTypeModel*> CollectibleChestsPool::GetAllChestTypeModels() const {
  std::vector<ICollectibleChestTypeModel*> all;
  for (const auto& model : models_) all.push_back(model.get());
  return all;
}

std::vector<ICollectibleChestTypeModel*> CollectibleChestsPool::GetAllChests() const {
  std::vector<ICollectibleChestTypeModel*> held = GetAllChestTypeModels();
  std::erase_if(held, [](const ICollectibleChestTypeModel* model) { return model->ChestsAmount().Value() <= 0; });
  return held;
}

ChestType CollectibleChestsPool::GetBestChestType() const {
  if (amountOfChests_.Value() < 1) return ChestType::Normal;
  std::vector<ICollectibleChestTypeModel*> held = GetAllChests();
  if (held.empty()) return ChestType::Normal;
  // Keys compare target first, then rarity, then area. A chest that is no target gets (false, 1,
  // 1), so a held target chest beats it whatever its own rarity is.
  const auto key = [this](const ICollectibleChestTypeModel* model) {
    const bool isTarget = targets_.ContainsInfoAbout(model->Type());
    return std::tuple(isTarget, isTarget ? static_cast<int>(targets_.GetChestRarity(model->Type())) : 1,
                      isTarget ? static_cast<int>(targets_.GetChestArea(model->Type())) : 1);
  };
  // The sort is ascending and the last entry wins. As it is stable, equal keys keep the order in
  // which the stacks were added, so among held chests that are no targets the one added last is
  // chosen.
  std::stable_sort(held.begin(), held.end(), [&](const auto* a, const auto* b) { return key(a) < key(b); });
  return held.back()->Type();
}

// ---- The day's target chest ----

TargetChestRotationPersistence::TargetChestRotationPersistence(IapSavegame& iaps)
    : record_(iaps.TargetChestRotationSavegame),
      lastUpdatedLocal_(record_.LastTimeTargetChestUpdatedLocal.Time),
      amountBought_(record_.AmountBoughtSinceLastUpdate),
      latestId_(record_.LatestTargetChestId) {}

DateTime TargetChestRotationPersistence::LatestTimeTargetChestUpdatedLocal() const {
  return std::max(record_.LatestTimeTargetChestUpdatedLocal.Time, record_.LastTimeTargetChestUpdatedLocal.Time);
}

void TargetChestRotationPersistence::SetLastTimeTargetChestUpdatedLocal(DateTime local) {
  // The latest time must be worked out before the last one is overwritten, because it is read from
  // both fields. With a last update on 10 May and an older latest field, setting 9 May stores 10
  // May as the latest and 9 May as the last.
  record_.LatestTimeTargetChestUpdatedLocal.Time = std::max(LatestTimeTargetChestUpdatedLocal(), local);
  record_.LastTimeTargetChestUpdatedLocal.Time = local;
  lastUpdatedLocal_.Set(local);
}

void TargetChestRotationPersistence::SetAmountBoughtSinceLastUpdate(int amount) {
  record_.AmountBoughtSinceLastUpdate = amount;
  amountBought_.Set(amount);
}

void TargetChestRotationPersistence::SetLatestTargetChestId(int id) {
  record_.LatestTargetChestId = id;
  latestId_.Set(id);
}

CollectibleRarity RandomRarityRotationStrategy::GetRarityInRotation(DateTime localTime) const {
  RandomRangeProviderService random;
  RandomGenerator<CollectibleRarity> generator(random);
  // The weights belong to the weekday of the given local time, so the odds can differ from day to
  // day.
  for (const auto& [rarity, weight] : targets_.GetTargetChestWeights(localTime.DayOfWeek())) {
    generator.AddOutcome(rarity, weight);
  }
  return generator.GetRandom();
}

CollectibleType RandomRarityRotationStrategy::GetAreaInRotation(std::optional<CollectibleType> excluded) const {
  RandomRangeProviderService random;
  RandomGenerator<CollectibleType> generator(random);
  for (const CollectibleType area : AllCollectibleTypes) {
    // An empty optional differs from every area, so with nothing excluded all areas take part,
    // with equal weight.
    if (area != excluded) generator.AddOutcome(area, 1);
  }
  return generator.GetRandom();
}

TargetChestTypeModelStrategy::TargetChestTypeModelStrategy(const RandomRarityRotationStrategy& rotation,
                                                           TargetChestRotationPersistence& persistence,
                                                           const ICollectibleChestsPool& pool,
                                                           const ICollectibleTargetChestsData& targets,
                                                           IDispatcher& dispatcher, ILogger& logger,
                                                           IDisposer& disposer)
    : rotation_(rotation), persistence_(persistence), pool_(pool), targets_(targets) {
  // The timer's callback uses this object, so the timer has to end together with the disposer.
  disposer.Add(Disposable([this] { midnight_.Dispose(); }));
  const int stored = persistence_.LatestTargetChestId().Value();
  const bool known = stored == 0 || targets_.ContainsInfoAbout(static_cast<ChestType>(stored));
  if (!known) logger.Warning("The stored target chest {0} is no target chest; a new one is drawn", stored);
  // A stored id of 0 means that no chest has been drawn yet. The draw comes before the
  // subscriptions below, so they start from the chest that is valid today.
  if (stored == 0 || !known || IsOutOfDate()) UpdateRotation();
  persistence_.LatestTargetChestId().Subscribe(
      disposer, [this](int id) { chestTypeModel_.Set(pool_.GetChestByType(static_cast<ChestType>(id))); });
  // One purchase closes the sale: 0 bought gives true, 1 gives false, until the next draw sets the
  // count back to 0.
  persistence_.AmountBoughtSinceLastUpdate().Subscribe(disposer, [this](int bought) { canBeBought_.Set(bought < 1); });
  dispatcher.OnApplicationPauseLeave().Subscribe(disposer, [this] {
    if (IsOutOfDate()) UpdateRotation();
    ScheduleNextChange();
  });
  ScheduleNextChange();
}

// Once a local day, whatever the clock does: a day back and forth keeps the day's chest and what was bought of it.
bool TargetChestTypeModelStrategy::IsOutOfDate() {
  DateTime updated = persistence_.LastTimeTargetChestUpdatedLocal().Value();
  const bool isNewDay = TimeUtility::IsNewLocalDay(updated, persistence_.LatestTimeTargetChestUpdatedLocal());
  // The day check can move the time it is given. A moved time is stored, so that the next check
  // starts from the corrected value.
  if (updated != persistence_.LastTimeTargetChestUpdatedLocal().Value()) {
    persistence_.SetLastTimeTargetChestUpdatedLocal(updated);
  }
  return isNewDay;
}

void TargetChestTypeModelStrategy::UpdateRotation() {
  const DateTime now = Clock::LocalNow();
  const auto previous = static_cast<ChestType>(persistence_.LatestTargetChestId().Value());
  const CollectibleRarity rarity = rotation_.GetRarityInRotation(now);
  std::optional<CollectibleType> excluded;
  // The area is excluded only when the rarity repeats. If the last chest and the new draw share a
  // rarity, the last area is left out; with another rarity the chest differs anyway and all areas
  // stay open. A previous id without target info excludes nothing.
  if (targets_.ContainsInfoAbout(previous) && targets_.GetChestRarity(previous) == rarity) {
    excluded = targets_.GetChestArea(previous);
  }
  const ChestType chest = targets_.GetChestType(rarity, rotation_.GetAreaInRotation(excluded));
  persistence_.SetLatestTargetChestId(static_cast<int>(chest));
  persistence_.SetLastTimeTargetChestUpdatedLocal(now);
  // A new chest starts unsold. This holds for RollNewChest too, so a forced roll on the same day
  // makes the tile buyable again.
  persistence_.SetAmountBoughtSinceLastUpdate(0);
}

void TargetChestTypeModelStrategy::ScheduleNextChange() {
  // Clearing first leaves a single pending timer, however often this is called. At 22:00 the wait
  // is 7200 seconds; the minimum of 1 keeps a result of 0 at midnight from firing again without a
  // pause.
  midnight_.Clear();
  After(
      midnight_, static_cast<double>(std::max<std::int64_t>(Clock::SecondsToLocalMidnight(), 1)),
      [this] {
        // The timer is only a prompt. The day is checked again here, so a timer that fires early
        // changes nothing and is just set anew.
        if (IsOutOfDate()) UpdateRotation();
        ScheduleNextChange();
      },
      TimeBase::Unscaled);
}

void TargetChestTypeModelStrategy::HandleBuy() {
  persistence_.SetAmountBoughtSinceLastUpdate(persistence_.AmountBoughtSinceLastUpdate().Value() + 1);
}

// ---- ChestNotificationModel ----

void ChestNotificationModel::SetNotificationAvailable(ChestType chestType, DateTime nextVideoTime) {
  const auto known = notified_.find(chestType);
  // The same chest with the same video time lights up only once, so a dismissed light stays off
  // until a later time comes in. These times are held in memory, not in the savegame.
  if (known != notified_.end() && known->second == nextVideoTime) return;
  notified_[chestType] = nextVideoTime;
  active_.Set(true);
}

}  // namespace lw

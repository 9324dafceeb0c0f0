/*
 * Runs the life of an impossible mine: buying a start with keys, counting down the medals while it
 * is played, keeping the best result, and opening the next mine. A mine goes from Hidden to
 * Locked, becomes Active when its keys are spent, and returns to Unlocked when it ends, from where
 * it can be started again. The models write to the saved records, and the properties shown to
 * others are recomputed from those records by subscriptions. The purchase of the island itself and
 * the medals that decorations need are handled here too.
 */
#include "features/impossible_island/island_mines.h"

#include <fmt/core.h>

#include <algorithm>

#include "analytics/analytics_context.h"
#include "analytics/transactions.h"
#include "domain/mine_identifier.h"
#include "engine/core/errors.h"
#include "features/impossible_island/impossible_island_events.h"
#include "framework/events/event_bus.h"
#include "mine/economy/cash_model.h"
#include "ui/feedback/generic_feedback.h"
#include "utility/text/inline_sprites.h"

namespace lw {
namespace {

// The order fixes three things at once: the slots of a Price, the arguments of Spend and the order
// in which costs are shown and reported.
constexpr KeyResourceType KeyTypes[] = {KeyResourceType::Bronze, KeyResourceType::Silver, KeyResourceType::Gold};

// The enum counts the keys from 1, so Bronze gives slot 0 and Gold slot 2. Pass only the types
// listed in KeyTypes; others fall outside a Price.
int Index(KeyResourceType type) {
  return static_cast<int>(type) - 1;
}

// The inline sprites 81 to 83 are the bronze, silver and gold key.
std::string KeyIcon(KeyResourceType type) {
  return InLineStringSpriteService::Sprite(80 + static_cast<int>(type));
}

TransactionData KeyLine(KeyResourceType type, int amount) {
  return {.Amount = static_cast<double>(amount),
          .Type = "Key",
          .Context = AnalyticsContext{{"KeyType", std::string(EnumName(type))}}};
}

}  // namespace

// A medal is lost in the very second its limit is reached. With limits of 600 and 1200 seconds,
// second 599 still gives 3 medals, 600 gives 2 and 1200 gives 1. One medal is always left, however
// long the run takes.
int ActiveImpossibleMineModel::PossibleMedals(std::int64_t seconds, std::int64_t tier1, std::int64_t tier2) {
  if (tier1 - seconds >= 1) return 3;
  if (tier2 - seconds >= 1) return 2;
  return 1;
}

// Follows PossibleMedals, so the countdown and the medal count change in the same second. With
// limits of 600 and 1200, second 700 is worth 2 medals and leaves 500 seconds; from 1200 on no
// further drop comes and the answer is 0.
std::int64_t ActiveImpossibleMineModel::SecondsTillNextDrop(std::int64_t seconds, std::int64_t tier1,
                                                            std::int64_t tier2) {
  switch (PossibleMedals(seconds, tier1, tier2)) {
    case 3: return tier1 - seconds;
    case 2: return tier2 - seconds;
    default: return 0;
  }
}

ActiveImpossibleMineModel::ActiveImpossibleMineModel(ActiveImpossibleMinePersistence& run, const IMedalTimeData& times,
                                                     IDisposer& owner)
    : run_(run) {
  const std::int64_t tier1 = times.SecondsForTier1(run.MineId());
  const std::int64_t tier2 = times.SecondsForTier2(run.MineId());
  // Both values come from the same second and the limits read above; the medals are set first, so
  // a listener to medals_ may still see the previous remaining time.
  run_.SecondsPassed().Subscribe(owner, [this, tier1, tier2](std::int64_t seconds) {
    medals_.Set(PossibleMedals(seconds, tier1, tier2));
    remaining_.Set(SecondsTillNextDrop(seconds, tier1, tier2));
  });
}

ActiveImpossibleMineProvider::ActiveImpossibleMineProvider(
    ImpossibleIslandPersistence& island, Factory<ActiveImpossibleMineModel(ActiveImpossibleMinePersistence&)> models,
    IDisposer& disposer) {
  // A model per run; the level keeps the few of a session.
  island.ActiveMine().Subscribe(disposer, [this, models](ActiveImpossibleMinePersistence* run) {
    // A null run means that none is being played, and the null is passed on to those who watch
    // current_.
    model_ = run ? &models.Create(*run) : nullptr;
    current_.Set(model_);
  });
}

// Shows the tiers as unlocked by the better of two numbers: the medals still possible in the
// current run and the best ever earned. With a best of 1, a new run shows 3, then 2 after the
// first drop, and 1 again when the run is gone.
ImpossibleMineRewardsModel::ImpossibleMineRewardsModel(ImpossibleMinePersistence& mine,
                                                       const IActiveImpossibleMineProvider& runs,
                                                       const IImpossibleMinesRewardData& rewards, IDisposer& owner)
    : mine_(mine), rewards_(rewards), unlocked_(mine.MedalsEarned().Value()) {
  // The watch on the run is separate from the owner's own subscriptions, so its end has to be tied
  // to the owner explicitly.
  owner.Add(Disposable([this] { runWatch_->Dispose(); }));
  runs.CurrentActiveMine().Subscribe(owner, [this](IActiveImpossibleMineModel* run) {
    // Drops the previous run's subscription first; otherwise an earlier run could still write into
    // runMedals_.
    runWatch_->Clear();
    if (run && run->MineId() == mine_.MineId()) {
      runWatch_->Add(
          run->AmountOfPossibleMedals().Subscribe(*runWatch_, [this](int medals) { runMedals_.Set(medals); }));
    } else {
      // No run, or a run of another mine, counts as 0, which leaves the saved best as the maximum.
      runMedals_.Set(0);
    }
  });
  auto update = [this] { unlocked_.Set(std::max(runMedals_.Value(), mine_.MedalsEarned().Value())); };
  runMedals_.Subscribe(owner, update);
  mine_.MedalsEarned().Subscribe(owner, update);
}

ImpossibleMineModel::ImpossibleMineModel(ImpossibleMinePersistence& mine, ImpossibleMineRewardsModel& rewards,
                                         IImpossibleMineKeyWallet& keys, ITransactionHandlerService& reports,
                                         IDisposer& owner)
    : mine_(mine), rewards_(rewards), keys_(keys), reports_(reports), owner_(owner) {
  // The price depends on the mine's state and the answer on the keys owned, so a change of either
  // one recomputes it.
  auto update = [this] { canPurchase_.Set(CoversPrice()); };
  mine_.State().Subscribe(owner, update);
  for (const KeyResourceType type : KeyTypes) keys_.Keys(type).Subscribe(owner, update);
}

// The first start and a replay have separate prices, chosen by the state: Unlocked and Active pay
// the replay cost, all others the first cost. A negative cost from the wallet is raised to 0,
// which means that no key of this type is needed.
ImpossibleMineModel::Price ImpossibleMineModel::CurrentCost() const {
  const ImpossibleMineState state = mine_.State().Value();
  const bool played = state == ImpossibleMineState::Unlocked || state == ImpossibleMineState::Active;
  Price price{};
  for (const KeyResourceType type : KeyTypes)
    price[Index(type)] = std::max(0, played ? keys_.ReplayCost(Id(), type) : keys_.FirstCost(Id(), type));
  return price;
}

int ImpossibleMineModel::GetKeyCost(KeyResourceType type) const {
  return CurrentCost()[Index(type)];
}

bool ImpossibleMineModel::CoversPrice() const {
  // Compares states as numbers, so Hidden and whatever precedes it in the enum cannot be bought,
  // even at a price of 0.
  if (static_cast<int>(mine_.State().Value()) <= static_cast<int>(ImpossibleMineState::Hidden)) return false;
  const Price cost = CurrentCost();
  // Each type must be covered by itself; spare gold does not make up for missing bronze. This says
  // nothing on whether a start is allowed now, as TrySetActive checks the state on its own.
  return std::ranges::all_of(KeyTypes,
                             [&](KeyResourceType type) { return keys_.Keys(type).Value() >= cost[Index(type)]; });
}

// Builds one entry per key type that costs something. For a bronze price of 2 with 1 key owned, it
// is the bronze icon and a red "1/2", or just "2" without the current amount; with 2 or more keys
// the text is white.
std::string ImpossibleMineModel::GetKeyCostString(bool showCurrentKeyAmount, bool splitLines) const {
  const Price cost = CurrentCost();
  std::string text;
  for (const KeyResourceType type : KeyTypes) {
    const int price = cost[Index(type)];
    // Free key types are not shown, so a mine that costs nothing gives an empty string.
    if (price < 1) continue;
    const std::int64_t owned = keys_.Keys(type).Value();
    text += KeyIcon(type);
    text += owned < price ? "<color=#FF4C44FF>" : "<color=#FFFFFFFF>";
    if (showCurrentKeyAmount) text += fmt::format("{}/", owned);
    text += fmt::format("{}</color> ", price);
    if (splitLines && type != KeyResourceType::Gold) text += "\n";
  }
  return text;
}

Promise<bool> ImpossibleMineModel::TrySetActive() {
  const ImpossibleMineState state = mine_.State().Value();
  // Only these two states can start: Locked for the first time, Unlocked for a replay. The others
  // are refused before any keys are spent.
  if (state != ImpossibleMineState::Locked && state != ImpossibleMineState::Unlocked)
    return Promise<bool>::Resolved(false);
  // Price and state are taken once, before the spending, and carried into the callback, so the
  // report names the amounts that were really asked for.
  const Price cost = CurrentCost();
  return keys_.Spend(cost[0], cost[1], cost[2]).ThenSelect(owner_, [this, cost, state](bool spent) {
    // The mine may have moved on while the server answered: only the state that was priced starts.
    if (!spent || mine_.State().Value() != state) return false;
    ReportSpend(cost);
    mine_.State().Set(ImpossibleMineState::Active);
    return true;
  });
}

// Takes the price as an argument because CurrentCost switches to the replay price once the mine is
// Active. Each key type with a price is sent as a batch of its own; free types are left out.
void ImpossibleMineModel::ReportSpend(const Price& cost) const {
  const AnalyticsContext context = AnalyticsContextGenerator::ImpossibleMineStart(Id());
  for (const KeyResourceType type : KeyTypes) {
    const int price = cost[Index(type)];
    if (price > 0)
      reports_.OnTransactionBatch(TransactionSource::UnlockImpossibleMine, {KeyLine(type, price)}, {}, context);
  }
}

// Keeps the best medals and the best time independently, so they can come from different runs. The
// state is left as it is; ending the run is the task of TryEndMine. True means that the mine could
// take a result, not that a record was beaten.
bool ImpossibleMineModel::TryRewardActiveMine(int medalsEarned, std::int64_t timeToCompleteSeconds) {
  if (static_cast<int>(mine_.State().Value()) < static_cast<int>(ImpossibleMineState::Locked)) return false;
  // Medals only ever rise here and are stored within 0 to 3: 2 after a best of 3 changes nothing,
  // and 5 is stored as 3.
  if (mine_.MedalsEarned().Value() < medalsEarned) mine_.MedalsEarned().Set(std::clamp(medalsEarned, 0, 3));
  const std::int64_t best = mine_.BestTime().Value();
  // A negative best time stands for none yet, since 0 is a valid time. With a best of 500, a run
  // of 620 seconds is ignored and one of 480 replaces it.
  if (best < 0 || timeToCompleteSeconds < best) mine_.BestTime().Set(std::max<std::int64_t>(0, timeToCompleteSeconds));
  return true;
}

// Only an Active mine ends, so a second call returns false. Back in Unlocked, the mine is priced
// as a replay.
bool ImpossibleMineModel::TryEndMine() {
  if (mine_.State().Value() != ImpossibleMineState::Active) return false;
  mine_.State().Set(ImpossibleMineState::Unlocked);
  return true;
}

ImpossibleMinesContainer::ImpossibleMinesContainer(ImpossibleIslandPersistence& island,
                                                   const IMineIdentifierData& identities, RewardsFactory makeRewards,
                                                   MineFactory makeMine)
    : identities_(identities) {
  for (const auto& mine : island.ImpossibleMines()) {
    // Two records with one id would leave two models for the same mine, so loading stops here
    // instead of letting the later one win.
    if (byId_.contains(mine->MineId()))
      throw InvalidOperationError(fmt::format("The impossible mine {} has two records", mine->MineId()));
    // The rewards model is made first because the mine's model keeps a reference to it. Both lists
    // below then point to the same model, one for lookup and one for the order.
    ImpossibleMineModel& model = makeMine.Create(*mine, makeRewards.Create(*mine));
    byId_[mine->MineId()] = &model;
    order_.push_back(&model);
  }
}

// For ids that must exist: an unknown one throws. GetNextMineForId answers null instead, as having
// no next mine is normal.
ImpossibleMineModel& ImpossibleMinesContainer::Model(int mineId) const {
  const auto found = byId_.find(mineId);
  if (found == byId_.end()) throw KeyNotFoundError(fmt::format("There is no impossible mine {}", mineId));
  return *found->second;
}

IImpossibleMineModel& ImpossibleMinesContainer::GetMineForId(int mineId) const {
  return Model(mineId);
}

IImpossibleMineModel& ImpossibleMinesContainer::GetMineForResource(MineResource resource) const {
  // Relies on the values of MineResource being equal to the mine ids.
  return Model(static_cast<int>(resource));
}

// Next means next in the list of the tables, not the id plus one: in a list of 11, 12 and 21, the
// mine after 12 is 21. The last mine and an unknown id both have none.
std::optional<int> ImpossibleMinesContainer::GetNextMineId(int mineId) const {
  const std::vector<int> ids = identities_.ImpossibleMineIds();
  const auto found = std::ranges::find(ids, mineId);
  if (found == ids.end() || found + 1 == ids.end()) return std::nullopt;
  return *(found + 1);
}

IImpossibleMineModel* ImpossibleMinesContainer::GetNextMineForId(int mineId) const {
  const std::optional<int> next = GetNextMineId(mineId);
  if (!next) return nullptr;
  const auto found = byId_.find(*next);
  // The tables may name a mine without a saved record; that counts as no next mine.
  return found == byId_.end() ? nullptr : found->second;
}

std::optional<std::string> ImpossibleMinesContainer::GetMineName(int mineId) const {
  return identities_.GetMineName(mineId);
}

void UnlockNextImpossibleMineService::UnlockNextMine(int currentMineId) {
  IImpossibleMineModel* next = mines_.GetNextMineForId(currentMineId);
  // Only a Hidden mine is moved, so one that was already started does not fall back to Locked when
  // the mine before it is replayed.
  if (next && next->State().Value() == ImpossibleMineState::Hidden) next->SetState(ImpossibleMineState::Locked);
}

ImpossibleIslandUnlockModel::ImpossibleIslandUnlockModel(ImpossibleIslandPersistence& island,
                                                         const IImpossibleIslandUnlockCostData& price, ICashModel& cash,
                                                         IGenericFeedbackFactory& feedback, IEventBus& bus,
                                                         IDisposer& disposer)
    : island_(island),
      cash_(cash),
      feedback_(feedback),
      bus_(bus),
      cost_(price.Amount()),
      cashType_(price.CashType()),
      command_(disposer, CombineLatest(island.IsUnlocked(), cash.GetCash(price.CashType()),
                                       [cost = price.Amount()](bool unlocked, double balance) {
                                         // The command is open only before the purchase and while
                                         // the cash suffices; a balance equal to the cost is
                                         // enough.
                                         return !unlocked && balance >= cost;
                                       })) {
  command_.Subscribe(disposer, [this] { Unlock(); });
}

void ImpossibleIslandUnlockModel::Unlock() {
  // Checked again at the moment of buying, so the island is not paid for twice.
  if (island_.IsUnlocked().Value()) return;
  // The island's purchase is the one spend of a continent's cash that the economy's reports leave out.
  if (!cash_.GetCash(cashType_).TrySpend(cost_,
                                         {.Source = TransactionSource::UnlockImpossibleMine, .Reported = false})) {
    // If the spending fails, the island stays locked and neither the event nor the feedback is
    // sent.
    return;
  }
  // Set before the event goes out, so its listeners already find the island unlocked.
  island_.IsUnlocked().Set(true);
  bus_.Publish(ImpossibleIslandUnlockedEvent{});
  feedback_.ShowFeedbackForContinentUnlocked(ContinentType::Impossible);
}

std::optional<IIslandDecorationMedals::Need> IslandDecorationMedals::MedalsFor(int itemId) const {
  const int mineId = rewards_.GetMineIdForReward(itemId);
  // A mine id of 0 means that no mine gives this item, so it needs no medals from here.
  if (mineId == 0) return std::nullopt;
  return Need{.Earned = mines_.GetMineForId(mineId).MedalsEarned(),
              .Medals = MedalsOfTier(rewards_.GetTierForReward(itemId))};
}

}  // namespace lw

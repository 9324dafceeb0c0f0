#include "features/impossible_island/forge/key_forge_progress.h"

#include <algorithm>

#include "analytics/analytics_context.h"
#include "analytics/purchase_interaction.h"
#include "analytics/transactions.h"
#include "backend/backend_events.h"
#include "backend/connections/login.h"
#include "backend/features/server_state_interfaces.h"
#include "domain/transaction_types.h"
#include "engine/json/read_text.h"
#include "features/impossible_island/forge/key_forge_calls.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "framework/loading/loading_foreground.h"
#include "items/consumables/consumables.h"
#include "items/consumables/item_transactions.h"
#include "localization/script_localization.h"
#include "shop/shop_events.h"

namespace lw {

ForgeMelting::ForgeMelting(PendingServerCalls& calls, IKeyForgeBackend& backend, IServerStateRequests& server,
                           IConsumableItemModelPool& items, ItemTransactionLines& lines,
                           ITransactionHandlerService& transactions, IDisposer& disposer)
    : calls_(calls),
      backend_(backend),
      server_(server),
      items_(items),
      lines_(lines),
      transactions_(transactions),
      disposer_(disposer) {
  // A resumed melt's answer is not applied, since its seconds may be stale; the state asked after it tells the time.
  calls_.Resume<Unit>(disposer_, SpeedUpCall, [this](const std::string& text) -> std::optional<ServerCallSteps<Unit>> {
    const std::optional<MeltNote> read = ReadNote<MeltNote>(text);
    if (!read) return std::nullopt;
    const MeltNote& note = *read;
    if (note.Seconds <= 0) return std::nullopt;
    return Steps(
        note,
        [this, seconds = note.Seconds] {
          return backend_.SpeedUpForgingProcess(seconds).ThenSelect(disposer_,
                                                                    [](const ForgingStateDto&) { return Unit{}; });
        },
        [this] { server_.AskAgain(); });
  });
}

Promise<> ForgeMelting::Melt(IForgingProcessModel& process, const std::vector<BoostConsumable*>& boosts) {
  MeltNote note{.KeyType = EnumName(process.KeyType().Value())};
  for (BoostConsumable* boost : boosts) {
    if (boost->StoredAmount().Value() < 1) continue;
    boost->StoredAmount().Set(boost->StoredAmount().Value() - 1);
    note.Boosts.push_back(boost->Id());
    note.Seconds += boost->TimeReduction();
  }
  if (note.Boosts.empty()) return Promise<>::Resolved();
  ServerCallSteps<Unit> steps = Steps(note, [&process, seconds = note.Seconds] { return process.SpeedUp(seconds); });
  // Neither applied nor given back: the note waits for the server's answer.
  const auto settled = std::make_shared<bool>(false);
  steps.Apply = [settled, apply = std::move(steps.Apply)](const std::optional<Unit>& answer) {
    *settled = true;
    apply(answer);
  };
  steps.Undo = [settled, undo = std::move(steps.Undo)] {
    *settled = true;
    undo();
  };
  return calls_.Make<Unit>(disposer_, SpeedUpCall, ToJsonText(note), std::move(steps))
      .TryToCatch(disposer_, [settled](const Failure& failure) {
        if (*settled) return Promise<>::Rejected(failure);
        return Promise<>::Rejected(
            MeltAwaitsAnswerError("The melt waits for the server's answer: " + failure.Message()));
      });
}

ServerCallSteps<Unit> ForgeMelting::Steps(const MeltNote& note, Callback<Promise<Unit>()> ask, Action afterwards) {
  return {.Ask = std::move(ask),
          .Apply =
              [this, note, afterwards](const std::optional<Unit>&) {
                Report(note);
                afterwards();
              },
          .Undo = [this, note] { GiveBack(note); }};
}

BoostConsumable* ForgeMelting::Boost(int id) const {
  IConsumableItem* item = items_.GetConsumableItem(id);
  return item ? dynamic_cast<BoostConsumable*>(&item->Consumable()) : nullptr;
}

// Each report carries what is still to melt, the first the whole melt.
void ForgeMelting::Report(const MeltNote& note) const {
  std::int64_t left = note.Seconds;
  for (const int id : note.Boosts) {
    const BoostConsumable* boost = Boost(id);
    if (!boost) continue;
    transactions_.OnTransactionBatch(
        TransactionSource::MeltBoost,
        {lines_.CreateBoostTransactionData(boost->Id(), boost->CompleteIncomeIncreaseFactor(),
                                           boost->ActiveTimeSeconds())},
        {}, AnalyticsContextGenerator::KeyForgeMelt(note.KeyType, left));
    left -= boost->TimeReduction();
  }
}

void ForgeMelting::GiveBack(const MeltNote& note) const {
  for (const int id : note.Boosts) {
    if (BoostConsumable* boost = Boost(id)) boost->StoredAmount().Set(boost->StoredAmount().Value() + 1);
  }
}

std::int64_t MeltableItemModel::ReductionTime() const {
  return selected_.Value() ? boost_.TimeReduction() : 0;
}

MeltingModel::MeltingModel(IForgingProcessModel& process, IConsumableItemModelPool& items, ForgeMelting& melting,
                           IPurchaseInteractionTrackingService& interactions, IEventBus& bus, IDisposer& owner)
    : process_(process), melting_(melting), interactions_(interactions), bus_(bus) {
  for (IConsumable* item : items.GetAllConsumables()) {
    if (auto* boost = dynamic_cast<BoostConsumable*>(item)) FollowStock(*boost, owner);
  }
}

void MeltingModel::FollowStock(BoostConsumable& boost, IDisposer& owner) {
  boost.StoredAmount().Subscribe(owner, [this, &boost](int stored) {
    const auto ofBoost = [&boost](const auto& entry) { return &entry->Meltable() == &boost; };
    const auto held = static_cast<int>(std::ranges::count_if(entries_, ofBoost));
    if (held == std::max(stored, 0)) return;
    for (int more = held; more < stored; ++more) entries_.push_back(std::make_unique<MeltableItemModel>(boost));
    // A stock that fell by other means drops its last entries, so that no unit is melted twice.
    for (int less = held; less > std::max(stored, 0); --less) {
      const auto last = std::find_if(entries_.rbegin(), entries_.rend(), ofBoost);
      entries_.erase(std::next(last).base());
    }
    Recount();
    changed_.OnNext();
  });
}

void MeltingModel::Recount() {
  std::int64_t total = 0;
  for (const auto& entry : entries_) total += entry->ReductionTime();
  total_.Set(total);
}

int MeltingModel::SelectedCount() const {
  return static_cast<int>(
      std::ranges::count_if(entries_, [](const auto& entry) { return entry->IsSelected().Value(); }));
}

bool MeltingModel::Toggle(const MeltableItemModel& entry) {
  if (!entry.IsSelected().Value() && SufficientReduction()) return false;
  entry.SetSelected(!entry.IsSelected().Value());
  Recount();
  return true;
}

Promise<> MeltingModel::Melt() {
  std::vector<BoostConsumable*> melted;
  for (const auto& entry : entries_) {
    if (entry->IsSelected().Value()) melted.push_back(&entry->Meltable());
  }
  for (const auto& entry : entries_) entry->SetSelected(false);
  Recount();
  return melting_.Melt(process_, melted);
}

void MeltingModel::OpenShop() {
  bus_.Publish(OpenShopCommand{.ShopCategoryType = ShopCategoryType::Boost});
  interactions_.StartRecording(InteractionAccessPoint::LinkForge, {});
}

KeyForgeProgressModel::KeyForgeProgressModel(IKeyForgeServerState& forge, IForgingProcessModel& process,
                                             ILoginService& login, IEventBus& bus, MeltingModel& melting,
                                             IDisposer& owner, IDisposer& game)
    : forge_(forge),
      bus_(bus),
      melting_(melting),
      owner_(owner),
      game_(game),
      finish_(owner, login.IsConnectedAndLoggedIn()),
      cancel_(owner, CombineLatest(login.IsConnectedAndLoggedIn(), process.RemainingSeconds(),
                                   [](bool online, std::int64_t left) { return online && left > 0; })),
      speedUp_(owner, login.IsConnectedAndLoggedIn()) {
  finish_.Subscribe(owner, [this] { Finish(); });
  cancel_.Subscribe(owner, [this] { Cancel(); });
  speedUp_.Subscribe(owner, [this](std::int64_t seconds) { SpeedUp(seconds); });
}

void KeyForgeProgressModel::Finish() {
  const auto& running = forge_.RunningProcess().Value();
  if (waitingForCollect_ || !running) return;
  waitingForCollect_ = true;
  // Cleared however the call ends: after a failure the collect buttons work again.
  Block((*running)->Finish().Finally(owner_, [this] { waitingForCollect_ = false; }));
}

void KeyForgeProgressModel::Cancel() {
  if (const auto& running = forge_.RunningProcess().Value()) Block((*running)->Cancel());
}

// The seconds are the selection's, which the melt takes as it stands.
void KeyForgeProgressModel::SpeedUp(std::int64_t) {
  if (forge_.RunningProcess().Value()) Block(melting_.Melt());
}

void KeyForgeProgressModel::Block(const Promise<>& call) {
  const Promise<> shown = call.Catch(game_, [&bus = bus_](const Failure& failure) {
    if (failure.Is<MeltAwaitsAnswerError>()) {
      bus.Publish(OpenTextBannerEvent{ScriptLocalization::KeyForgeMeltAwaitsAnswer()});
    } else {
      bus.Publish(ConnectivityIssuesBannerEvent{});
    }
    return Unit{};
  });
  bus_.Publish(GenericPromiseConnectionStartedEvent{shown});
}

}  // namespace lw

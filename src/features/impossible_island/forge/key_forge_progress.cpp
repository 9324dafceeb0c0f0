#include "features/impossible_island/forge/key_forge_progress.h"

#include <algorithm>

#include "analytics/analytics_context.h"
#include "analytics/purchase_interaction.h"
#include "analytics/transactions.h"
#include "backend/backend_events.h"
#include "backend/connections/login.h"
#include "domain/transaction_types.h"
#include "framework/events/event_bus.h"
#include "framework/loading/loading_foreground.h"
#include "items/consumables/consumables.h"
#include "items/consumables/item_transactions.h"
#include "shop/shop_events.h"

namespace lw {

std::int64_t MeltableItemModel::ReductionTime() const {
  return selected_.Value() ? boost_.TimeReduction() : 0;
}

MeltingModel::MeltingModel(IForgingProcessModel& process, IConsumableItemModelPool& items, ItemTransactionLines& lines,
                           ITransactionHandlerService& transactions, IPurchaseInteractionTrackingService& interactions,
                           IEventBus& bus, IDisposer& owner)
    : process_(process), lines_(lines), transactions_(transactions), interactions_(interactions), bus_(bus) {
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

void MeltingModel::Melt() {
  std::vector<BoostConsumable*> melted;
  for (const auto& entry : entries_) {
    if (entry->IsSelected().Value()) melted.push_back(&entry->Meltable());
  }
  // Each report carries what is still to melt, the first the whole selection.
  const std::string keyType = EnumName(process_.KeyType().Value());
  std::int64_t left = total_.Value();
  for (const BoostConsumable* boost : melted) {
    transactions_.OnTransactionBatch(
        TransactionSource::MeltBoost,
        {lines_.CreateBoostTransactionData(boost->Id(), boost->CompleteIncomeIncreaseFactor(),
                                           boost->ActiveTimeSeconds())},
        {}, AnalyticsContextGenerator::KeyForgeMelt(keyType, left));
    left -= boost->TimeReduction();
  }
  for (const auto& entry : entries_) entry->SetSelected(false);
  Recount();
  // Each unit taken drops one entry of its boost (FollowStock); never below 0.
  for (BoostConsumable* boost : melted) {
    const int stored = boost->StoredAmount().Value();
    if (stored > 0) boost->StoredAmount().Set(stored - 1);
  }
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

void KeyForgeProgressModel::SpeedUp(std::int64_t seconds) {
  const auto& running = forge_.RunningProcess().Value();
  if (!running) return;
  Block((*running)->SpeedUp(seconds).Then(owner_, [this] { melting_.Melt(); }));
}

void KeyForgeProgressModel::Block(const Promise<>& call) {
  const Promise<> shown = call.Catch(game_, [&bus = bus_](const Failure&) {
    bus.Publish(ConnectivityIssuesBannerEvent{});
    return Unit{};
  });
  bus_.Publish(GenericPromiseConnectionStartedEvent{shown});
}

}  // namespace lw

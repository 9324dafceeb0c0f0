#pragma once

#include <memory>
#include <vector>

#include "backend/settling/pending_server_calls.h"
#include "engine/container/inject.h"
#include "engine/json/mapping.h"
#include "engine/reactive/command.h"
#include "engine/reactive/subject.h"
#include "features/impossible_island/forge/key_forge_interfaces.h"

namespace lw {

class BoostConsumable;
class IConsumableItemModelPool;
class IEventBus;
class IKeyForgeBackend;
class ILoginService;
class IPurchaseInteractionTrackingService;
class IServerStateRequests;
class ITransactionHandlerService;
class ItemTransactionLines;

// One stored unit of a boost, which the player may select to melt into the forge.
class MeltableItemModel final {
 public:
  explicit MeltableItemModel(BoostConsumable& boost) : boost_(boost) {}

  BoostConsumable& Meltable() const { return boost_; }
  // The boost's seconds while it is selected, else 0.
  std::int64_t ReductionTime() const;
  ReadOnlyProperty<bool> IsSelected() const { return selected_; }
  void SetSelected(bool selected) const { selected_.Set(selected); }

 private:
  BoostConsumable& boost_;
  ReactiveProperty<bool> selected_{false};
};

// What a melt noted before it asked the server: the forged key's kind, the seconds, and the boosts taken for them.
struct MeltNote {
  std::string KeyType;
  std::int64_t Seconds = 0;
  std::vector<int> Boosts;
  LW_FIELDS(KeyType, Seconds, Boosts)
};

// A melt whose answer was lost: its boosts have left the inventory, and the time comes off once the server answers.
LW_ERROR(MeltAwaitsAnswerError, Error);

// Melting boosts into the running process, as a call that changes what the server keeps (game level). The boosts
// leave the inventory in the save that notes the call, and come back when it never ran; a melt whose answer was lost
// is asked again at the next start, and reported once it is settled. The answer to a melt asked again may be the one
// the server gave the first time, with the seconds left as they were then: once it settles, the forge's state is
// asked from the server anew rather than taken from it.
class ForgeMelting final {
 public:
  static constexpr auto SpeedUpCall = "speedUpForgingProcess";

  LW_INJECT(ForgeMelting(PendingServerCalls& calls, IKeyForgeBackend& backend, IServerStateRequests& server,
                         IConsumableItemModelPool& items, ItemTransactionLines& lines,
                         ITransactionHandlerService& transactions, IDisposer& disposer));

  // Takes the boosts, one unit each, and cuts the process by their seconds. Rejects with MeltAwaitsAnswerError when
  // the call stays noted for want of an answer.
  Promise<> Melt(IForgingProcessModel& process, const std::vector<BoostConsumable*>& boosts);

 private:
  ServerCallSteps<Unit> Steps(
      const MeltNote& note, Callback<Promise<Unit>()> ask, Action afterwards = [] {});
  BoostConsumable* Boost(int id) const;
  void Report(const MeltNote& note) const;
  void GiveBack(const MeltNote& note) const;

  PendingServerCalls& calls_;
  IKeyForgeBackend& backend_;
  IServerStateRequests& server_;
  IConsumableItemModelPool& items_;
  ItemTransactionLines& lines_;
  ITransactionHandlerService& transactions_;
  IDisposer& disposer_;
};

// The boosts of the inventory as units to melt into the running process, while the forge's panel shows it: one entry
// per stored unit, more as more are bought, fewer as the stock falls. Melting takes exactly the selected units.
class MeltingModel final {
 public:
  MeltingModel(IForgingProcessModel& process, IConsumableItemModelPool& items, ForgeMelting& melting,
               IPurchaseInteractionTrackingService& interactions, IEventBus& bus, IDisposer& owner);

  const std::vector<std::unique_ptr<MeltableItemModel>>& Items() const { return entries_; }
  // Whenever an entry comes or goes.
  Observable<Unit> ItemsChanged() const { return changed_; }
  ReadOnlyProperty<std::int64_t> TotalReductionTime() const { return total_; }
  ReadOnlyProperty<std::int64_t> RemainingTime() const { return process_.RemainingSeconds(); }
  // The selection covers all the time that is left.
  bool SufficientReduction() const { return total_.Value() >= RemainingTime().Value(); }
  int SelectedCount() const;

  // Selects an entry unless the selection covers the time left already; deselecting is always allowed. False when
  // refused.
  bool Toggle(const MeltableItemModel& entry);
  // Melts the selected units into the process and clears the selection; settles as the server's call does.
  Promise<> Melt();
  void OpenShop();

 private:
  void FollowStock(BoostConsumable& boost, IDisposer& owner);
  void Recount();

  IForgingProcessModel& process_;
  ForgeMelting& melting_;
  IPurchaseInteractionTrackingService& interactions_;
  IEventBus& bus_;
  std::vector<std::unique_ptr<MeltableItemModel>> entries_;
  Subject<> changed_;
  ReactiveProperty<std::int64_t> total_{0};
};

// What the forge's buttons do to the running process. Each needs the player online and logged in, blocks the screen
// until the server answers, and says so when it cannot reach it.
class KeyForgeProgressModel final {
 public:
  KeyForgeProgressModel(IKeyForgeServerState& forge, IForgingProcessModel& process, ILoginService& login,
                        IEventBus& bus, MeltingModel& melting, IDisposer& owner, IDisposer& game);

  const ReactiveCommand<>& FinishRunningProcessCommand() const { return finish_; }
  const ReactiveCommand<>& CancelRunningProcessCommand() const { return cancel_; }
  const ReactiveCommand<std::int64_t>& SpeedUpRunningProcessCommand() const { return speedUp_; }

 private:
  void Finish();
  void Cancel();
  void SpeedUp(std::int64_t seconds);
  // The loading overlay covers the call; a failure says what became of it.
  void Block(const Promise<>& call);

  IKeyForgeServerState& forge_;
  IEventBus& bus_;
  MeltingModel& melting_;
  IDisposer& owner_;
  // Outlives the panel, so that the overlay comes down even when the panel has closed meanwhile.
  IDisposer& game_;
  // Set while a finish is under way, so that a second tap asks nothing more.
  bool waitingForCollect_ = false;
  ReactiveCommand<> finish_;
  ReactiveCommand<> cancel_;
  ReactiveCommand<std::int64_t> speedUp_;
};

}  // namespace lw

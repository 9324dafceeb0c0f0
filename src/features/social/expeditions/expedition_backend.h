#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "backend/connections/backend_connection.h"
#include "backend/connections/backend_exceptions.h"
#include "engine/container/inject.h"
#include "engine/reactive/subject.h"
#include "features/social/expeditions/expeditions_interfaces.h"

// The expeditions as the server runs them: one call per cloud function, and the project's keeper of the last answer,
// which decides when the state is fetched again.

namespace lw {

class ICustomLifecycle;
class IDispatcher;
class IEventBus;
class IExpeditionTicketModel;
class ILoginService;
class ExpeditionModel;

struct StartExpeditionRequest {
  std::string TicketId;
  std::string OldHash;
  LW_FIELDS(TicketId, OldHash)
};

struct JoinExpeditionRequest {
  std::string SharedGroupId;
  std::string OldHash;
  LW_FIELDS(SharedGroupId, OldHash)
};

struct ExpeditionCapRequest {
  std::string OldHash;
  LW_FIELDS(OldHash)
};

class ExpeditionJoiningFailure;

// Why the server refused a join.
struct ExpeditionJoiningFailureDto
    : AbstractCloudScriptFailureDto<ExpeditionJoiningFailure, ExpeditionJoiningFailureDto> {
  bool ExpeditionIsFull = false;
  bool ExpeditionIsExpired = false;
  int ExpeditionVersionIsDifferent = 0;
  LW_FIELDS(ExpeditionIsFull, ExpeditionIsExpired, ExpeditionVersionIsDifferent)
};

class ExpeditionJoiningFailure final
    : public AbstractCloudScriptFailure<ExpeditionJoiningFailureDto, ExpeditionJoiningFailure> {};

using JoinExpeditionCall = FailableCall<ExpeditionSystemStateDto, ExpeditionJoiningFailureDto>;

// A panel whose opening fetches the expedition state; the main panel also keeps it fresh while it is open.
class IExpeditionStatePanel {
 public:
  virtual ~IExpeditionStatePanel() = default;
  virtual bool KeepsStateFresh() const = 0;
};

// Every call ends without a value when the server refused it, could not be reached or answered nonsense.
class IExpeditionConnection {
 public:
  virtual ~IExpeditionConnection() = default;

  virtual Observable<ExpeditionSystemStateDto> GetExpeditionState(const std::string& ticketsHash) = 0;
  virtual Observable<std::vector<ExpeditionTicketDto>> GrantTutorialExpeditionTicket() = 0;
  virtual Observable<ExpeditionSystemStateDto> RerollAllExpeditionTickets() = 0;
  virtual Observable<ExpeditionSystemStateDto> StartExpedition(const std::string& ticketId,
                                                               const std::string& oldHash) = 0;
  virtual Observable<ExpeditionSystemStateDto> JoinExpedition(const std::string& sharedGroupId,
                                                              const std::string& oldHash) = 0;
  virtual Observable<ExpeditionSystemStateDto> CollectExpeditionRewards(int completedExpeditions) = 0;
  // For the developer tools.
  virtual Observable<ExpeditionSystemStateDto> ResetExpeditionsRerollTimer() = 0;
  virtual Observable<std::vector<ExpeditionTicketDto>> GrantRarerExpeditionTickets() = 0;
  virtual Observable<std::vector<ExpeditionTicketDto>> GrantQuickExpeditionTicket() = 0;
  virtual Observable<ExpeditionSystemStateDto> ResetExpeditionCap(const std::string& oldHash) = 0;
  virtual Observable<ExpeditionSystemStateDto> MaxOutExpeditionCap(const std::string& oldHash) = 0;
  virtual Observable<ExpeditionSystemStateDto> CancelExpedition() = 0;
  virtual Observable<ExpeditionSystemStateDto> LeaveExpedition() = 0;
  virtual Observable<ExpeditionDto> FastForwardActiveExpedition() = 0;
  virtual Observable<ExpeditionDto> FastForwardActiveExpedition(std::int64_t seconds) = 0;
};

class ExpeditionConnection final : public Implements<AbstractBackendConnection, IExpeditionConnection> {
 public:
  LW_INJECT(ExpeditionConnection(IBackendClient& client, IAnalyticsBus& analytics, ILogger& logger))
      : Implements(client, analytics, logger) {}

  Observable<ExpeditionSystemStateDto> GetExpeditionState(const std::string& ticketsHash) override;
  Observable<std::vector<ExpeditionTicketDto>> GrantTutorialExpeditionTicket() override;
  Observable<ExpeditionSystemStateDto> RerollAllExpeditionTickets() override;
  Observable<ExpeditionSystemStateDto> StartExpedition(const std::string& ticketId,
                                                       const std::string& oldHash) override;
  Observable<ExpeditionSystemStateDto> JoinExpedition(const std::string& sharedGroupId,
                                                      const std::string& oldHash) override;
  Observable<ExpeditionSystemStateDto> CollectExpeditionRewards(int completedExpeditions) override;
  Observable<ExpeditionSystemStateDto> ResetExpeditionsRerollTimer() override;
  Observable<std::vector<ExpeditionTicketDto>> GrantRarerExpeditionTickets() override;
  Observable<std::vector<ExpeditionTicketDto>> GrantQuickExpeditionTicket() override;
  Observable<ExpeditionSystemStateDto> ResetExpeditionCap(const std::string& oldHash) override;
  Observable<ExpeditionSystemStateDto> MaxOutExpeditionCap(const std::string& oldHash) override;
  Observable<ExpeditionSystemStateDto> CancelExpedition() override;
  Observable<ExpeditionSystemStateDto> LeaveExpedition() override;
  Observable<ExpeditionDto> FastForwardActiveExpedition() override;
  Observable<ExpeditionDto> FastForwardActiveExpedition(std::int64_t seconds) override;

 private:
  // A grant's answer, the player's tickets, as many of them as the expedition state keeps.
  Observable<std::vector<ExpeditionTicketDto>> GrantedTickets(const char* function) const;
};

// The game's side of the expeditions (project level). It keeps the last answer, sends every action once the player is
// online and logged in, and applies each answer. A state request is made when the map opens (at most one in 30 s), on
// a reload, when an expedition panel opens, when the player comes online, and every 10 s while the main panel is
// open; an answer to a request sent before the last applied action's answer is dropped, since it may still hold an
// expedition that the action ended.
class IExpeditionBackend {
 public:
  virtual ~IExpeditionBackend() = default;

  virtual ReadOnlyProperty<bool> OnlineMode() const = 0;
  virtual ReadOnlyProperty<bool> UpdatingState() const = 0;
  virtual Observable<std::vector<ExpeditionTicketDto>> ExpeditionTickets() const = 0;
  virtual Observable<std::vector<ExpeditionDto>> ExpeditionsToJoin() const = 0;
  // Every applied answer's active expedition, null included; not the one current at subscription.
  virtual Observable<std::shared_ptr<ExpeditionDto>> ActiveExpedition() const = 0;
  virtual Observable<std::int64_t> SecondsRemainingToReroll() const = 0;
  // No value until the first answer.
  virtual ReadOnlyProperty<int> MaxExpeditionsPerDay() const = 0;
  virtual ReadOnlyProperty<int> ExpeditionsStartedToday() const = 0;
  virtual ReadOnlyProperty<std::int64_t> SecondsRemainingToCapReset() const = 0;

  // Each game build hands over the current savegame's record; no state is fetched before.
  virtual void InitExpeditionState(ExpeditionSystemStateSavegame& record) = 0;

  // The calls fail when the server refuses them or cannot be reached.
  virtual Observable<Unit> GrantTutorialExpeditionTicket() = 0;
  virtual Observable<ExpeditionSystemStateDto> RerollAllExpeditionTickets() = 0;
  virtual Observable<ExpeditionSystemStateDto> StartExpedition(const IExpeditionTicketModel& ticket) = 0;
  virtual Observable<Unit> JoinExpedition(const ExpeditionModel& expedition) = 0;
  virtual Observable<Unit> CollectExpeditionRewards(int completedExpeditions) = 0;
};

class ExpeditionBackend final : public Implements<IExpeditionBackend, ICheatExpeditionBackend> {
 public:
  static constexpr double RefreshTimeInSeconds = 10;
  static constexpr double BufferTimeForMapOpening = 30;

  LW_INJECT(ExpeditionBackend(IExpeditionConnection& connection, ILoginService& login, IEventBus& bus,
                              IDispatcher& dispatcher, IDisposer& disposer, ILogger& logger));

  ReadOnlyProperty<bool> OnlineMode() const override { return onlineMode_; }
  ReadOnlyProperty<bool> UpdatingState() const override { return updatingState_; }
  Observable<std::vector<ExpeditionTicketDto>> ExpeditionTickets() const override;
  Observable<std::vector<ExpeditionDto>> ExpeditionsToJoin() const override;
  Observable<std::shared_ptr<ExpeditionDto>> ActiveExpedition() const override {
    return activeExpedition_.SkipLatestValueOnSubscribe();
  }
  Observable<std::int64_t> SecondsRemainingToReroll() const override;
  ReadOnlyProperty<int> MaxExpeditionsPerDay() const override { return maxPerDay_; }
  ReadOnlyProperty<int> ExpeditionsStartedToday() const override { return startedToday_; }
  ReadOnlyProperty<std::int64_t> SecondsRemainingToCapReset() const override { return secondsToCapReset_; }

  void InitExpeditionState(ExpeditionSystemStateSavegame& record) override;

  Observable<Unit> GrantTutorialExpeditionTicket() override;
  Observable<ExpeditionSystemStateDto> RerollAllExpeditionTickets() override;
  Observable<ExpeditionSystemStateDto> StartExpedition(const IExpeditionTicketModel& ticket) override;
  Observable<Unit> JoinExpedition(const ExpeditionModel& expedition) override;
  Observable<Unit> CollectExpeditionRewards(int completedExpeditions) override;

  Observable<Unit> ResetExpeditionsRerollTimer() override;
  Observable<Unit> GrantRarerExpeditionTickets() override;
  Observable<Unit> CancelExpedition() override;
  Observable<Unit> LeaveExpedition() override;
  Observable<Unit> FastForwardActiveExpedition() override;
  Observable<Unit> FastForwardActiveExpedition(std::int64_t seconds) override;
  Observable<Unit> GrantQuickExpeditionTicket() override;
  Observable<Unit> ResetExpeditionCap() override;
  Observable<Unit> MaxOutExpeditionCap() override;

 private:
  void WatchTriggers();
  void RequestState();
  void StartRefreshTick();
  void UpdateEverything(const ExpeditionSystemStateDto& answer);
  void ReplaceTickets(const std::vector<ExpeditionTicketDto>& tickets);
  std::string StoredHash() const;
  // Sends the call once online and logged in, applies its answer and passes it on; a call that ends without an
  // answer fails.
  template <class T>
  Observable<T> Action(const std::string& name, Callback<Observable<T>()> call, Callback<void(const T&)> apply);
  Observable<ExpeditionSystemStateDto> LeaveFirst();
  Observable<ExpeditionSystemStateDto> StateAction(const std::string& name,
                                                   Callback<Observable<ExpeditionSystemStateDto>()> call);

  IExpeditionConnection& connection_;
  ILoginService& login_;
  IEventBus& bus_;
  IDispatcher& dispatcher_;
  IDisposer& disposer_;
  ILogger& logger_;
  ICustomLifecycle& refreshTick_;
  ExpeditionSystemStateSavegame* record_ = nullptr;
  ReactiveProperty<bool> requestsAllowed_{false};
  ReactiveProperty<bool> responseReceived_{false};
  ReactiveProperty<bool> onlineMode_{false};
  ReactiveProperty<bool> updatingState_{false};
  ReactiveProperty<std::shared_ptr<std::vector<ExpeditionTicketDto>>> tickets_;
  ReactiveProperty<std::shared_ptr<std::vector<ExpeditionDto>>> toJoin_;
  ReactiveProperty<std::shared_ptr<ExpeditionDto>> activeExpedition_;
  ReactiveProperty<std::int64_t> secondsToReroll_{0};
  ReactiveProperty<int> maxPerDay_ = ReactiveProperty<int>::WithoutValue();
  ReactiveProperty<int> startedToday_ = ReactiveProperty<int>::WithoutValue();
  ReactiveProperty<std::int64_t> secondsToCapReset_ = ReactiveProperty<std::int64_t>::WithoutValue();
  // Counts the applied action answers; a state answer to a request of an older count is stale.
  std::int64_t appliedActions_ = 0;
  int pendingStateRequests_ = 0;
};

}  // namespace lw

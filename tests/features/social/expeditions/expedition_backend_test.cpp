/*
 * Tests how ExpeditionBackend takes over the server's state when answers come late, out of order
 * or not at all. The fake connection holds every state and collect request open as a Subject, and
 * the test decides when and in which order to answer. Logging in sends the first state request,
 * and a reload event on the bus asks for another. What the backend publishes is gathered in
 * actives_ and ticketLists_, while the hash it accepted is read from the savegame record.
 */
#include "features/social/expeditions/expedition_backend.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "backend/backend_events.h"
#include "backend/connections/connectivity.h"
#include "backend/connections/login.h"
#include "engine/core/disposable.h"
#include "engine/reactive/subject.h"
#include "framework/events/dispatcher.h"
#include "framework/events/event_bus.h"
#include "savegame/model/social_records.h"
#include "support/test_support.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

// Reports a connection from the start, so setting the backend id is all the login still needs to
// be online.
struct OnlineConnection final : IConnectionService {
  ReadOnlyProperty<bool> IsConnected() const override { return Connected; }
  ReadOnlyProperty<lw::ConnectionState> ConnectionState() const override { return State; }
  ReactiveProperty<bool> Connected{true};
  ReactiveProperty<lw::ConnectionState> State{lw::ConnectionState::Connected};
};

// Every call waits until the test answers it, or lets it end without an answer as a refused call does.
class PendingExpeditionConnection final : public IExpeditionConnection {
 public:
  // Requests are kept in the order they went out: States[0] is the one the login caused, States[1]
  // the first after it. OnNext answers a request, and OnCompleted without a value ends it
  // unanswered.
  std::vector<Subject<ExpeditionSystemStateDto>> States;
  std::vector<Subject<ExpeditionSystemStateDto>> Collects;

  Observable<ExpeditionSystemStateDto> GetExpeditionState(const std::string&) override { return Pending(States); }
  Observable<ExpeditionSystemStateDto> CollectExpeditionRewards(int) override { return Pending(Collects); }
  Observable<std::vector<ExpeditionTicketDto>> GrantTutorialExpeditionTicket() override { return {}; }
  Observable<ExpeditionSystemStateDto> RerollAllExpeditionTickets() override { return {}; }
  Observable<ExpeditionSystemStateDto> StartExpedition(const std::string&, const std::string&) override { return {}; }
  Observable<ExpeditionSystemStateDto> JoinExpedition(const std::string&, const std::string&) override { return {}; }
  Observable<ExpeditionSystemStateDto> ResetExpeditionsRerollTimer() override { return {}; }
  Observable<std::vector<ExpeditionTicketDto>> GrantRarerExpeditionTickets() override { return {}; }
  Observable<std::vector<ExpeditionTicketDto>> GrantQuickExpeditionTicket() override { return {}; }
  Observable<ExpeditionSystemStateDto> ResetExpeditionCap(const std::string&) override { return {}; }
  Observable<ExpeditionSystemStateDto> MaxOutExpeditionCap(const std::string&) override { return {}; }
  Observable<ExpeditionSystemStateDto> CancelExpedition() override { return {}; }
  Observable<ExpeditionSystemStateDto> LeaveExpedition() override { return {}; }
  Observable<ExpeditionDto> FastForwardActiveExpedition() override { return {}; }
  Observable<ExpeditionDto> FastForwardActiveExpedition(std::int64_t) override { return {}; }

 private:
  static Observable<ExpeditionSystemStateDto> Pending(std::vector<Subject<ExpeditionSystemStateDto>>& calls) {
    // Defer makes the Subject at the subscription and not at the call, so the size of the list
    // counts requests that somebody really waits for. First ends the observable after one value,
    // as a server call has one answer.
    return Observable<ExpeditionSystemStateDto>::Defer([&calls] {
      calls.emplace_back();
      return calls.back().First();
    });
  }
};

ExpeditionSystemStateDto Running(const std::string& id, std::int64_t secondsRemaining) {
  ExpeditionSystemStateDto state;
  state.ActiveExpedition = std::make_shared<ExpeditionDto>();
  state.ActiveExpedition->SharedGroupId = id;
  state.ActiveExpedition->SecondsRemaining = secondsRemaining;
  return state;
}

// ActiveExpedition stays null, which is how an answer says that no expedition runs. The tickets
// differ in their id alone, so a test recognises a list by its ids.
ExpeditionSystemStateDto Idle(const std::string& hash, std::vector<std::string> ticketIds) {
  ExpeditionSystemStateDto state;
  state.ExpeditionTicketsHash = hash;
  for (const std::string& id : ticketIds)
    state.ExpeditionTickets.push_back({.TicketID = id, .Rarity = 1, .Duration = 1800});
  return state;
}

class ExpeditionServerState : public testing::Test {
 protected:
  ExpeditionServerState() {
    // Both subscriptions stand before the login, so that the lists hold everything the first
    // request leads to. Being in the constructor's body they also run after actives_ and
    // ticketLists_ are built, although those are declared last.
    backend_.ActiveExpedition().Subscribe(owner_, [this](const auto& dto) { actives_.push_back(dto); });
    backend_.ExpeditionTickets().Subscribe(owner_, [this](const auto& tickets) { ticketLists_.push_back(tickets); });
    backend_.InitExpeditionState(record_);
    login_.SetBackendId("1D000001");  // online: the first state request goes out
  }

  CompositeDisposable owner_;
  ReactiveEventBus bus_;
  ReactiveDispatcher dispatcher_;
  OnlineConnection network_;
  LoginService login_{network_, owner_};
  PendingExpeditionConnection connection_;
  ExpeditionSystemStateSavegame record_;
  Logger logger_{"Expeditions"};
  ExpeditionBackend backend_{connection_, login_, bus_, dispatcher_, owner_, logger_};
  std::vector<std::shared_ptr<ExpeditionDto>> actives_;
  std::vector<std::vector<ExpeditionTicketDto>> ticketLists_;
};

// A state answer that was under way while the collect was answered still names the ended expedition; taking it over
// would bring that expedition back uncollected, and pay it again.
TEST_F(ExpeditionServerState, AStateAnswerSentBeforeTheCollectsAnswerIsDropped) {
  ASSERT_EQ(connection_.States.size(), 1u);
  backend_.CollectExpeditionRewards(1).Subscribe(owner_, [](Unit) {});
  ASSERT_EQ(connection_.Collects.size(), 1u);
  // The order matters: the state request went out first but is answered second. The collect's
  // answer already says that nothing runs, so EX1, with 0 seconds left, is out of date when it
  // arrives.
  connection_.Collects[0].OnNext(Idle("H2", {"T4"}));
  connection_.States[0].OnNext(Running("EX1", 0));

  ASSERT_FALSE(actives_.empty());
  EXPECT_EQ(actives_.back(), nullptr);
  // Dropping the content still counts as an answer: the update ends and the backend is online. If
  // the update stayed open, the game would go on waiting for a state that has already come.
  EXPECT_TRUE(backend_.OnlineMode().Value());
  EXPECT_FALSE(backend_.UpdatingState().Value());

  // The drop covers requests sent before the collect was answered. This one goes out afterwards,
  // so its expedition is taken over as usual.
  bus_.Publish(ExpeditionReloadRequestedEvent{});
  ASSERT_EQ(connection_.States.size(), 2u);
  connection_.States[1].OnNext(Running("EX2", 50));
  EXPECT_EQ(actives_.back()->SharedGroupId, "EX2");
}

TEST_F(ExpeditionServerState, AStateRequestWithoutAnswerEndsTheUpdateAndALaterTriggerAsksAgain) {
  EXPECT_TRUE(backend_.UpdatingState().Value());
  // Ends the request without a value, as a refused call would. The backend must leave the updating
  // state here, and it does not count as online because no answer has reached it.
  connection_.States[0].OnCompleted();
  EXPECT_TRUE(actives_.empty());  // before any answer there is nothing to say, not even that none runs
  EXPECT_FALSE(backend_.UpdatingState().Value());
  EXPECT_FALSE(backend_.OnlineMode().Value());

  bus_.Publish(ExpeditionReloadRequestedEvent{});
  EXPECT_EQ(connection_.States.size(), 2u);
  EXPECT_TRUE(backend_.UpdatingState().Value());
}

TEST_F(ExpeditionServerState, TicketsAreTakenOverOnlyWithoutAnActiveExpeditionAndUnderANewHash) {
  connection_.States[0].OnNext(Idle("H1", {"T1", "T2"}));
  ASSERT_EQ(ticketLists_.size(), 1u);
  EXPECT_EQ(record_.ExpeditionTicketsHash, "H1");

  // The event makes the backend send a new state request, which is therefore the last in the list
  // when it is answered.
  const auto answer = [this](const ExpeditionSystemStateDto& state) {
    bus_.Publish(ExpeditionReloadRequestedEvent{});
    connection_.States.back().OnNext(state);
  };
  answer(Idle("H1", {"T9"}));  // the same hash: the list stands
  ExpeditionSystemStateDto running = Running("EX1", 100);
  running.ExpeditionTicketsHash = "H7";
  running.ExpeditionTickets = Idle("H7", {"T8"}).ExpeditionTickets;
  answer(running);  // a running expedition: its answer's tickets are not the player's to start
  EXPECT_EQ(ticketLists_.size(), 1u);
  // The hash of the running answer must not be recorded either. With H7 in the record, a later
  // idle answer under H7 would look unchanged and its tickets would never be taken over.
  EXPECT_EQ(record_.ExpeditionTicketsHash, "H1");

  answer(Idle("H3", {"T5"}));
  // Of the four answers two brought a list: H1 at the start and H3 here. The repeated H1 and the
  // answer with a running expedition added none.
  ASSERT_EQ(ticketLists_.size(), 2u);
  EXPECT_EQ(ticketLists_.back()[0].TicketID, "T5");
  EXPECT_EQ(record_.ExpeditionTicketsHash, "H3");
}

TEST_F(ExpeditionServerState, AnActionThatIsNotAnsweredFails) {
  bool failed = false;
  backend_.CollectExpeditionRewards(1).Subscribe(
      owner_, [](Unit) {}, [&failed](const Failure&) { failed = true; });
  // The collect ends without a value. That has to reach the subscriber as a failure, since a quiet
  // end would leave the caller without a result.
  connection_.Collects[0].OnCompleted();
  EXPECT_TRUE(failed);
}

}  // namespace
}  // namespace lw

/*
 * Sends the expedition calls to the server and holds the last state it answered. The connection
 * turns each call into one cloud function request; the backend decides when to fetch the state,
 * sends actions through the login service and publishes the answers in reactive properties. State
 * answers go through UpdateEverything, except that of the leave ahead of a ticket grant; granted
 * tickets go through ReplaceTickets, and a fast forward sets the active expedition alone. Fetches
 * and actions share a counter that exposes late state answers. InitExpeditionState must hand over
 * the savegame's record before a fetch can go out.
 */
#include "features/social/expeditions/expedition_backend.h"

#include "backend/backend_events.h"
#include "backend/connections/login.h"
#include "backend/connections/request_ids.h"
#include "features/social/expeditions/expedition_models.h"
#include "features/social/expeditions/expedition_parser.h"
#include "framework/events/dispatcher.h"
#include "framework/events/event_bus.h"
#include "framework/lifetime/disposer.h"
#include "framework/panels/panel_view.h"
#include "map/model/map_events.h"
#include "savegame/model/social_records.h"

namespace lw {
namespace {

// False for a null panel and for one of another kind, since the cast gives null for both.
bool KeepsStateFresh(BasePanelView* panel) {
  const auto* statePanel = dynamic_cast<const IExpeditionStatePanel*>(panel);
  return statePanel && statePanel->KeepsStateFresh();
}

// Wider than KeepsStateFresh: a state panel that answers false there still gets a fetch on
// opening, but no refresh tick.
bool FetchesState(BasePanelView* panel) {
  return dynamic_cast<const IExpeditionStatePanel*>(panel) != nullptr;
}

template <class T>
Observable<std::vector<T>> NonNull(const ReadOnlyProperty<std::shared_ptr<std::vector<T>>>& lists) {
  // The list properties hold null until a first answer fills them. The filter keeps that null from
  // being dereferenced, and subscribers receive a copy of the list, not the shared one.
  return lists.IfNotNull().Select([](const std::shared_ptr<std::vector<T>>& list) { return *list; });
}

}  // namespace

// The connection: one cloud function per call.

Observable<std::vector<ExpeditionTicketDto>> ExpeditionConnection::GrantedTickets(const char* function) const {
  return SendRequest<std::vector<ExpeditionTicketDto>>(function).Select(
      [this, function](std::vector<ExpeditionTicketDto> tickets) {
        // A grant answers with a bare ticket list that does not pass through
        // BoundedExpeditionState, so the bound is applied here. The tickets past it are cut from
        // the end: if the bound were 10, an answer of 12 would keep the first 10 and log 2 as left
        // out.
        constexpr size_t Bound = ExpeditionListBounds::Tickets;
        if (tickets.size() > Bound) {
          Logger().Warning("The answer of {0} left out {1} tickets past the first {2}", function,
                           tickets.size() - Bound, Bound);
          tickets.resize(Bound);
        }
        return tickets;
      });
}

Observable<ExpeditionSystemStateDto> ExpeditionConnection::GetExpeditionState(const std::string& ticketsHash) {
  // With no hash stored, a default Json goes out instead of an empty string.
  return SendRequest<ExpeditionSystemStateDto>("getExpeditionState", ticketsHash.empty() ? Json() : Json(ticketsHash));
}

Observable<std::vector<ExpeditionTicketDto>> ExpeditionConnection::GrantTutorialExpeditionTicket() {
  return GrantedTickets("grantTutorialExpeditionTicket");
}

Observable<ExpeditionSystemStateDto> ExpeditionConnection::RerollAllExpeditionTickets() {
  return SendRequest<ExpeditionSystemStateDto>("rerollAllExpeditionTickets");
}

Observable<ExpeditionSystemStateDto> ExpeditionConnection::StartExpedition(const std::string& ticketId,
                                                                           const std::string& oldHash) {
  return SendRequest<ExpeditionSystemStateDto>("startExpedition", StartExpeditionRequest{ticketId, oldHash},
                                               {.AmountOfPlayerUpdates = 1});
}

Observable<ExpeditionSystemStateDto> ExpeditionConnection::JoinExpedition(const std::string& sharedGroupId,
                                                                          const std::string& oldHash) {
  // The one call here with a failure type of its own, which lets the caller tell a full expedition
  // from an expired one or one of a different version.
  return SendFailibleRequest<JoinExpeditionCall, ExpeditionSystemStateDto, ExpeditionJoiningFailureDto>(
      "joinExpedition", JoinExpeditionRequest{sharedGroupId, oldHash}, true, {}, 1);
}

Observable<ExpeditionSystemStateDto> ExpeditionConnection::CollectExpeditionRewards(int completedExpeditions) {
  return SendRequest<ExpeditionSystemStateDto>("collectExpeditionRewards", Json(completedExpeditions),
                                               {.AmountOfPlayerUpdates = 1});
}

Observable<ExpeditionSystemStateDto> ExpeditionConnection::ResetExpeditionsRerollTimer() {
  return SendRequest<ExpeditionSystemStateDto>("resetRerollTimer", nullptr, {.AmountOfPlayerUpdates = 1});
}

Observable<std::vector<ExpeditionTicketDto>> ExpeditionConnection::GrantRarerExpeditionTickets() {
  return GrantedTickets("grantRarerExpeditionTickets");
}

Observable<std::vector<ExpeditionTicketDto>> ExpeditionConnection::GrantQuickExpeditionTicket() {
  return GrantedTickets("grantQuickExpeditionTicket");
}

Observable<ExpeditionSystemStateDto> ExpeditionConnection::ResetExpeditionCap(const std::string& oldHash) {
  return SendRequest<ExpeditionSystemStateDto>("resetExpeditionCap", ExpeditionCapRequest{oldHash},
                                               {.AmountOfPlayerUpdates = 1});
}

Observable<ExpeditionSystemStateDto> ExpeditionConnection::MaxOutExpeditionCap(const std::string& oldHash) {
  return SendRequest<ExpeditionSystemStateDto>("maxOutExpeditionCap", ExpeditionCapRequest{oldHash},
                                               {.AmountOfPlayerUpdates = 1});
}

Observable<ExpeditionSystemStateDto> ExpeditionConnection::CancelExpedition() {
  return SendRequest<ExpeditionSystemStateDto>("cancelExpedition", nullptr, {.AmountOfPlayerUpdates = 1});
}

Observable<ExpeditionSystemStateDto> ExpeditionConnection::LeaveExpedition() {
  return SendRequest<ExpeditionSystemStateDto>("leaveExpedition", nullptr, {.AmountOfPlayerUpdates = 1});
}

Observable<ExpeditionDto> ExpeditionConnection::FastForwardActiveExpedition() {
  return SendRequest<ExpeditionDto>("fastForwardActiveExpedition");
}

Observable<ExpeditionDto> ExpeditionConnection::FastForwardActiveExpedition(std::int64_t seconds) {
  // A double holds whole numbers exactly up to 2^53, so seconds below that are sent unrounded.
  return SendRequest<ExpeditionDto>("fastForwardActiveExpeditionSeconds", Json(static_cast<double>(seconds)));
}

// The backend.

ExpeditionBackend::ExpeditionBackend(IExpeditionConnection& connection, ILoginService& login, IEventBus& bus,
                                     IDispatcher& dispatcher, IDisposer& disposer, ILogger& logger)
    : connection_(connection),
      login_(login),
      bus_(bus),
      dispatcher_(dispatcher),
      disposer_(disposer),
      logger_(logger),
      refreshTick_(CustomLifecycle::Create(disposer)) {
  requestsAllowed_.Follow(disposer_, login_.IsConnectedAndLoggedIn());
  // Being logged in is not enough for online mode: a state answer must have arrived too. With
  // allowed true and received false the mode stays false until RequestState gets its answer.
  onlineMode_.Follow(disposer_, CombineLatest(responseReceived_, requestsAllowed_,
                                              [](bool received, bool allowed) { return received && allowed; }));
  // After a pause the earlier answer no longer counts as proof of a connection, so online mode is
  // off until the next state answer, even if the login has lasted.
  dispatcher_.OnApplicationPauseLeave().Subscribe(disposer_, [this] { responseReceived_.Set(false); });
  WatchTriggers();
}

void ExpeditionBackend::WatchTriggers() {
  const Observable<Unit> panelOpened =
      bus_.OnEvent<OpenPanelEvent>()
          .Where([](const OpenPanelEvent& event) { return FetchesState(event.OpeningPanel); })
          .AsUnit();
  // Only the map openings are throttled: two of them 10 s apart make one request at most, while
  // reloads and panel openings pass each time.
  const Observable<Unit> triggers =
      MergeAsUnit(bus_.OnEvent<OpenMapCommand>().AsUnit().ThrottleSinceLast(BufferTimeForMapOpening),
                  bus_.OnEvent<ExpeditionReloadRequestedEvent>().AsUnit(), panelOpened, requestsAllowed_.AsUnit());
  triggers.Subscribe(disposer_, [this] {
    // The merged triggers carry no value, so the change of requestsAllowed_ to false arrives here
    // as well and has to be filtered out. A trigger that fails this check is dropped, not kept for
    // later.
    if (record_ && requestsAllowed_.Value()) RequestState();
  });
  bus_.OnEvent<OpenPanelEvent>().Subscribe(disposer_, [this](const OpenPanelEvent& event) {
    if (KeepsStateFresh(event.OpeningPanel)) StartRefreshTick();
  });
  // Closing a state panel that does not keep the state fresh leaves a running tick alone.
  bus_.OnEvent<ClosePanelEvent>().Subscribe(disposer_, [this](const ClosePanelEvent& event) {
    if (KeepsStateFresh(event.ClosingPanel)) refreshTick_.Reset();
  });
}

void ExpeditionBackend::StartRefreshTick() {
  // Ends the tick of an earlier opening, so that two openings in a row do not leave two intervals
  // running.
  refreshTick_.Reset();
  // The first tick is passed over; the panel's opening already asks for the state through
  // WatchTriggers.
  Interval(RefreshTimeInSeconds).Skip(1).Subscribe(refreshTick_, [this] {
    // A tick is skipped while a request is under way, so slow answers do not pile up requests. The
    // triggers in WatchTriggers have no such check, which is why several requests can still
    // overlap.
    if (!updatingState_.Value() && record_ && requestsAllowed_.Value()) RequestState();
  });
}

void ExpeditionBackend::RequestState() {
  // A count rather than a flag, because requests can overlap: with two under way the first to end
  // leaves 1 and updatingState_ stays true, and the second leaves 0 and clears it.
  ++pendingStateRequests_;
  updatingState_.Set(true);
  // Remembers how many action answers were applied when the request left. Sent at 4 and answered
  // after an action has raised the count to 5, the state is dropped as stale.
  const std::int64_t sentAfter = appliedActions_;
  // Shared, because the value and completion callbacks both need it after this method has
  // returned.
  auto answered = std::make_shared<bool>(false);
  const auto finish = [this] {
    if (--pendingStateRequests_ == 0) updatingState_.Set(false);
  };
  connection_.GetExpeditionState(StoredHash())
      .Subscribe(
          disposer_,
          [this, sentAfter, answered](const ExpeditionSystemStateDto& answer) {
            *answered = true;
            if (sentAfter == appliedActions_) {
              UpdateEverything(answer);
            } else {
              logger_.Info("An expedition state sent before the last action's answer is dropped");
            }
            // Set for a dropped answer too: it is stale as a state, but it still shows that the
            // server responds.
            responseReceived_.SetValueAndForceNotify(true);
          },
          [this, finish](const Failure& failure) {
            logger_.Warning("The expedition state could not be fetched: {0}", failure.Message());
            finish();
          },
          [this, answered, finish] {
            // A refused or unreachable call may complete without a value instead of failing, so a
            // completion with no answer is logged as a failure too.
            if (!*answered) logger_.Warning("The expedition state could not be fetched");
            finish();
          });
}

// Keeps a pointer, not a copy, since UpdateEverything writes the new hash into the record. The
// record must therefore stay alive until the next one is handed over. Nothing is fetched here; the
// next trigger does that.
void ExpeditionBackend::InitExpeditionState(ExpeditionSystemStateSavegame& record) {
  record_ = &record;
}

std::string ExpeditionBackend::StoredHash() const {
  return record_ ? record_->ExpeditionTicketsHash : std::string();
}

Observable<std::vector<ExpeditionTicketDto>> ExpeditionBackend::ExpeditionTickets() const {
  return NonNull(tickets_);
}

Observable<std::vector<ExpeditionDto>> ExpeditionBackend::ExpeditionsToJoin() const {
  return NonNull(toJoin_);
}

Observable<std::int64_t> ExpeditionBackend::SecondsRemainingToReroll() const {
  // The property starts at 0, which is no answer of the server, so the value held at subscription
  // is skipped. A late subscriber also misses a real value already held and waits for the next
  // change.
  return secondsToReroll_.SkipLatestValueOnSubscribe();
}

void ExpeditionBackend::UpdateEverything(const ExpeditionSystemStateDto& sent) {
  const ExpeditionSystemStateDto answer = BoundedExpeditionState(sent, logger_);
  // Forced, so that an answer without an expedition is announced even when the previous one had
  // none either.
  activeExpedition_.SetValueAndForceNotify(answer.ActiveExpedition);
  // What the answer leaves out, or gives unreadable, stays as the game holds it.
  const auto setGiven = [this](auto& property, const auto& answered, const char* what) {
    if (const auto given = answered.OrNone(what, logger_)) property.Set(*given);
  };
  setGiven(secondsToReroll_, answer.SecondsRemainingToReroll, "the expeditions' wait for a reroll");
  setGiven(maxPerDay_, answer.MaxExpeditionsPerDay, "the expeditions' daily cap");
  setGiven(startedToday_, answer.ExpeditionsStartedToday, "the expeditions' count of the day");
  setGiven(secondsToCapReset_, answer.SecondsRemainingToCapReset, "the expeditions' wait for the cap");
  // While an expedition runs, the tickets, their hash and the list to join are left alone. The
  // stored hash thus keeps matching the tickets held, and the first answer after the expedition is
  // compared with the right one.
  if (answer.ActiveExpedition) return;
  // Without a hash nothing tells that the tickets are the ones held, so they are taken.
  if (record_ &&
      (answer.ExpeditionTicketsHash != record_->ExpeditionTicketsHash || answer.ExpeditionTicketsHash.empty())) {
    // Hash and tickets change together. With "a1" stored, an answer of "a1" keeps the tickets and
    // "b2" replaces them; an empty one replaces them and leaves an empty hash, so the next fetch
    // sends none.
    record_->ExpeditionTicketsHash = answer.ExpeditionTicketsHash;
    ReplaceTickets(answer.ExpeditionTickets);
  }
  // Replaced whatever the hash says, since the hash covers the tickets only.
  toJoin_.Set(std::make_shared<std::vector<ExpeditionDto>>(answer.ExpeditionsToJoin));
}

// Leaves the stored hash as it is, because a grant's answer is a bare list that brings none.
void ExpeditionBackend::ReplaceTickets(const std::vector<ExpeditionTicketDto>& tickets) {
  tickets_.Set(std::make_shared<std::vector<ExpeditionTicketDto>>(tickets));
}

// Nothing is sent until the result is subscribed to, and each subscription sends the call again.
// The request id, however, is taken when Action is called.
template <class T>
Observable<T> ExpeditionBackend::Action(const std::string& name, Callback<Observable<T>()> call,
                                        Callback<void(const T&)> apply) {
  // A call made for an identified request carries its id also when it goes out after the next login.
  return Observable<T>::Create([this, name, call, apply, request = RequestIdScope::Current()](const Observer<T>& out) {
    auto answered = std::make_shared<bool>(false);
    // Deferred, so that the call is built only when it can go out. The lambdas that read
    // StoredHash() then send the hash held at that moment, not the one from when the player acted.
    login_
        .DoOnNextLogin(Observable<T>::Defer([call, request] {
          const RequestIdScope scope(request);
          return call();
        }))
        .Subscribe(
            out.Owner(),
            [this, answered, apply, out](const T& answer) {
              *answered = true;
              // Raised before the answer is applied and passed on: a state request sent by a
              // subscriber in reaction then carries the new count. Raised later, it would make
              // that request's answer look stale.
              ++appliedActions_;
              apply(answer);
              out.OnNext(answer);
            },
            [out](const Failure& failure) { out.OnError(failure); },
            [name, answered, out] {
              // The connection ends without a value when a call was refused or not reached. Only a
              // completion after an answer counts as success; the other becomes an error, so that
              // callers do not take silence for a result.
              if (*answered) return out.OnCompleted();
              out.OnError(BackendException("The expedition call " + name + " was not answered"));
            });
  });
}

Observable<ExpeditionSystemStateDto> ExpeditionBackend::StateAction(
    const std::string& name, Callback<Observable<ExpeditionSystemStateDto>()> call) {
  // The properties are updated before the caller receives the answer, so its handler already reads
  // the new state.
  return Action<ExpeditionSystemStateDto>(name, std::move(call),
                                          [this](const ExpeditionSystemStateDto& answer) { UpdateEverything(answer); });
}

// A ticket grant leaves the running expedition first; what the leave answers is not taken over.
Observable<ExpeditionSystemStateDto> ExpeditionBackend::LeaveFirst() {
  // The answer is ignored but still raises appliedActions_, so a state requested before the leave
  // cannot bring the old expedition back.
  return Action<ExpeditionSystemStateDto>(
      "leaveExpedition", [this] { return connection_.LeaveExpedition(); }, [](const ExpeditionSystemStateDto&) {});
}

Observable<Unit> ExpeditionBackend::GrantTutorialExpeditionTicket() {
  // The grant goes out only after the leave was answered. If the leave fails, the grant is not
  // sent and the caller gets the leave's error.
  return LeaveFirst()
      .SelectMany([this](const ExpeditionSystemStateDto&) {
        return Action<std::vector<ExpeditionTicketDto>>(
            "grantTutorialExpeditionTicket", [this] { return connection_.GrantTutorialExpeditionTicket(); },
            [this](const std::vector<ExpeditionTicketDto>& tickets) { ReplaceTickets(tickets); });
      })
      .AsUnit();
}

Observable<ExpeditionSystemStateDto> ExpeditionBackend::RerollAllExpeditionTickets() {
  return StateAction("rerollAllExpeditionTickets", [this] { return connection_.RerollAllExpeditionTickets(); });
}

Observable<ExpeditionSystemStateDto> ExpeditionBackend::StartExpedition(const IExpeditionTicketModel& ticket) {
  // Copied now, since the call may wait for a login and the ticket reference need not live that
  // long.
  const std::string ticketId = ticket.TicketID().Value();
  return StateAction("startExpedition",
                     [this, ticketId] { return connection_.StartExpedition(ticketId, StoredHash()); });
}

Observable<Unit> ExpeditionBackend::JoinExpedition(const ExpeditionModel& expedition) {
  // Taken by value for the same reason as the ticket's id in StartExpedition.
  const std::string id = expedition.SharedGroupId().Value();
  return StateAction("joinExpedition", [this, id] { return connection_.JoinExpedition(id, StoredHash()); }).AsUnit();
}

Observable<Unit> ExpeditionBackend::CollectExpeditionRewards(int completedExpeditions) {
  return StateAction(
             "collectExpeditionRewards",
             [this, completedExpeditions] { return connection_.CollectExpeditionRewards(completedExpeditions); })
      .AsUnit();
}

Observable<Unit> ExpeditionBackend::ResetExpeditionsRerollTimer() {
  return StateAction("resetRerollTimer", [this] { return connection_.ResetExpeditionsRerollTimer(); }).AsUnit();
}

Observable<Unit> ExpeditionBackend::GrantRarerExpeditionTickets() {
  // Unlike the tutorial and quick grants, this one does not leave the running expedition first.
  return Action<std::vector<ExpeditionTicketDto>>(
             "grantRarerExpeditionTickets", [this] { return connection_.GrantRarerExpeditionTickets(); },
             [this](const std::vector<ExpeditionTicketDto>& tickets) { ReplaceTickets(tickets); })
      .AsUnit();
}

Observable<Unit> ExpeditionBackend::GrantQuickExpeditionTicket() {
  // Same order as the tutorial grant: the leave must be answered before the grant is sent.
  return LeaveFirst()
      .SelectMany([this](const ExpeditionSystemStateDto&) {
        return Action<std::vector<ExpeditionTicketDto>>(
            "grantQuickExpeditionTicket", [this] { return connection_.GrantQuickExpeditionTicket(); },
            [this](const std::vector<ExpeditionTicketDto>& tickets) { ReplaceTickets(tickets); });
      })
      .AsUnit();
}

Observable<Unit> ExpeditionBackend::CancelExpedition() {
  return StateAction("cancelExpedition", [this] { return connection_.CancelExpedition(); }).AsUnit();
}

Observable<Unit> ExpeditionBackend::LeaveExpedition() {
  // Unlike LeaveFirst, this applies the answer, so the end of the expedition reaches the
  // subscribers.
  return StateAction("leaveExpedition", [this] { return connection_.LeaveExpedition(); }).AsUnit();
}

Observable<Unit> ExpeditionBackend::FastForwardActiveExpedition() {
  // The answer is the expedition alone, so the tickets, the counts and the waiting times stay as
  // they were until the next state answer.
  return Action<ExpeditionDto>(
             "fastForwardActiveExpedition", [this] { return connection_.FastForwardActiveExpedition(); },
             [this](const ExpeditionDto& answer) {
               activeExpedition_.SetValueAndForceNotify(std::make_shared<ExpeditionDto>(answer));
             })
      .AsUnit();
}

Observable<Unit> ExpeditionBackend::FastForwardActiveExpedition(std::int64_t seconds) {
  return Action<ExpeditionDto>(
             "fastForwardActiveExpeditionSeconds",
             [this, seconds] { return connection_.FastForwardActiveExpedition(seconds); },
             [this](const ExpeditionDto& answer) {
               // Wrapped in a new shared pointer, so holders of the previous expedition keep
               // theirs unchanged.
               activeExpedition_.SetValueAndForceNotify(std::make_shared<ExpeditionDto>(answer));
             })
      .AsUnit();
}

Observable<Unit> ExpeditionBackend::ResetExpeditionCap() {
  // The hash is read inside the lambda, at sending. The answer is then treated like any state: the
  // counts are taken over, and the tickets only if no expedition runs and the hash differs or is
  // empty.
  return StateAction("resetExpeditionCap", [this] { return connection_.ResetExpeditionCap(StoredHash()); }).AsUnit();
}

Observable<Unit> ExpeditionBackend::MaxOutExpeditionCap() {
  return StateAction("maxOutExpeditionCap", [this] { return connection_.MaxOutExpeditionCap(StoredHash()); }).AsUnit();
}

}  // namespace lw

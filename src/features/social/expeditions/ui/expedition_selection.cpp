/*
 * Runs the choice of an expedition, the confirmation before a reroll and the rules page, each
 * opened by its own event. The choice keeps one controller per ticket and follows the ticket
 * collection of the shared state. A reroll goes from its button by event to the confirmation, from
 * there to the state as a request, and comes back as tickets added to that collection. The
 * bindings made in InitializeView belong to the view's disposer and end with it.
 */
#include "features/social/expeditions/ui/expedition_selection.h"

#include <algorithm>

#include "backend/backend_events.h"
#include "features/social/expeditions/expedition_cap_model.h"
#include "features/social/expeditions/expedition_state_model.h"
#include "features/social/expeditions/ui/expedition_ui_events.h"
#include "features/social/social_network_login.h"
#include "framework/events/ui_events.h"
#include "framework/loading/loading_foreground.h"
#include "localization/script_localization.h"
#include "tutorial_flags/tutorial_flags.h"
#include "utility/formatting/number_formatter.h"

namespace lw {

SelectExpeditionPanelController::SelectExpeditionPanelController(ViewMaker<SelectExpeditionPanelView> createView,
                                                                 ExpeditionSystemStateModel& state,
                                                                 const ExpeditionItems& items, ITutorialModel& tutorial,
                                                                 IExpeditionCapModel& cap,
                                                                 const SocialNetworkLoginService& socialNetwork)
    : LegacyLazyPanelController(std::move(createView)),
      state_(state),
      items_(items),
      tutorial_(tutorial),
      cap_(cap),
      socialNetwork_(socialNetwork) {
  Subscribe<OpenSelectExpeditionPanelEvent>([this] { OnOpenPanelEvent(); });
}

SelectExpeditionPanelController::~SelectExpeditionPanelController() = default;

// The box and the scroll offset are set before OpenPanel, so the panel appears with both in place.
// The connection is read once per opening and not followed afterwards.
void SelectExpeditionPanelController::OnOpenPanelEvent() {
  // Connected as everywhere else: a sign-in that has not run out, whose link to the account settled.
  Panel().ConnectToFacebookInfoBox.SetActive(!socialNetwork_.IsConnected());
  Panel().Scroll.SetOffset({});
  OpenPanel();
}

void SelectExpeditionPanelController::InitializeView() {
  SelectExpeditionPanelView& view = Panel();
  IDisposer& owner = ViewDisposer();
  items_.CreateReloadButton(view.ReloadButtonParent, owner);
  CombineLatest(cap_.ExpeditionsStartedToday(), cap_.MaxExpeditionsPerDay(), [](int started, int max) {
    return ScriptLocalization::Get("ExpeditionCounter", started, max);
  }).Subscribe(owner, [&view](const std::string& text) { view.SetRemainingExpeditions(text); });
  // The event reports whichever panel closes; the cast yields null for any other type, which is
  // ignored.
  OnEvent<ClosePanelEvent>().Subscribe(owner, [this](const ClosePanelEvent& event) {
    if (dynamic_cast<ExpeditionPanelView*>(event.ClosingPanel)) ClosePanel();
  });
  state_.ActiveExpedition().Subscribe(owner, [this](const ExpeditionPtr& active) {
    if (active) ClosePanel();
  });
  // The loop covers the tickets already present, the two observers those that come and go later.
  for (const ExpeditionTicketPtr& ticket : state_.ExpeditionTickets()) CreateStartableExpedition(ticket);
  state_.ExpeditionTickets().ObserveAdd().Subscribe(
      owner, [this](const CollectionItem<ExpeditionTicketPtr>& added) { CreateStartableExpedition(added.Value); });
  state_.ExpeditionTickets().ObserveRemove().Subscribe(
      owner, [this](const CollectionItem<ExpeditionTicketPtr>& removed) { RemoveStartableExpedition(removed.Value); });
  state_.OnlineMode().IfFalse().Subscribe(owner, [this] {
    if (IsVisible()) Panel().OnCloseButtonPressed();
  });
  SetUpRerollButton();
  // Item controllers hold plain references to their views, so they are dropped when the panel's
  // view goes.
  owner.OnDisposal([this] { startable_.clear(); });
}

// New tickets are read from the top.
void SelectExpeditionPanelController::CreateStartableExpedition(const ExpeditionTicketPtr& ticket) {
  startable_.push_back(items_.CreateStartable(Panel().ExpeditionsToStartLayoutGroup, ticket));
  Panel().Scroll.SetOffset({});
}

// Tickets are matched by ID, so another object with the same ID still finds its item. An unknown
// ticket changes nothing.
void SelectExpeditionPanelController::RemoveStartableExpedition(const ExpeditionTicketPtr& ticket) {
  const auto found = std::ranges::find_if(startable_, [&ticket](const auto& item) {
    return item->Ticket()->TicketID().Value() == ticket->TicketID().Value();
  });
  if (found == startable_.end()) return;
  (*found)->DestroyExpeditionView();
  // The controller refers to its view without owning it, so erasing alone would leave the view in
  // the layout; DestroyExpeditionView has to run while the controller still exists.
  startable_.erase(found);
}

void SelectExpeditionPanelController::SetUpRerollButton() {
  SelectExpeditionPanelView& view = Panel();
  IDisposer& owner = ViewDisposer();
  tutorial_.ExpeditionTutorialIsActive().Subscribe(owner, [&view](bool tutorialActive) {
    view.RerollButton.GetNode().SetActive(!tutorialActive);
    view.SetExpeditionsToJoinVisible(!tutorialActive);
  });
  // Command and label share one threshold: with 1 second left the button is disabled and shows the
  // time, with 0 it is enabled and offers the reroll.
  const ReactiveCommand<> reroll(owner, state_.SecondsRemainingToReroll().Select([](std::int64_t s) { return s < 1; }));
  state_.SecondsRemainingToReroll().Subscribe(owner, [&view](std::int64_t seconds) {
    view.SetRerollButtonText(seconds < 1 ? ScriptLocalization::Get("Reroll Expeditions")
                                         : NumberFormatter::ConvertTimeToString(static_cast<double>(seconds)));
  });
  // The command's condition looks at the countdown alone, so a tap can arrive while offline and
  // gets the banner instead of the confirmation.
  reroll.Subscribe(owner, [this] {
    if (state_.OnlineMode().Value()) {
      Publish(OpenExpeditionConfirmRerollPanelEvent{});
    } else {
      Publish(ConnectivityIssuesBannerEvent{});
    }
  });
  BindTo(owner, reroll, view.RerollButton);
}

ExpeditionConfirmRerollPanelController::ExpeditionConfirmRerollPanelController(
    ExpeditionSystemStateModel& state, ViewMaker<ExpeditionConfirmRerollPanelView> createView)
    : LegacyLazyPanelController(std::move(createView)), state_(state) {
  Subscribe<OpenExpeditionConfirmRerollPanelEvent>([this] { OpenPanel(); });
}

void ExpeditionConfirmRerollPanelController::InitializeView() {
  ExpeditionConfirmRerollPanelView& view = Panel();
  IDisposer& owner = ViewDisposer();
  const ReactiveCommand<> reroll(owner, state_.SecondsRemainingToReroll().Select([](std::int64_t s) { return s < 1; }));
  reroll.Subscribe(owner, [this] { RerollExpeditions(); });
  BindTo(owner, reroll, view.ConfirmButton);
  // A tap on the disabled button is answered only while time is left; for whole seconds, above 0
  // is the exact opposite of the command's below 1.
  view.ConfirmButton.OnPointerUpNonInteractableAsObservable().Subscribe(owner, [this] {
    if (state_.SecondsRemainingToReroll().Value() > 0) Publish(OpenTextBannerEvent{"You can reroll only once a day"});
  });
  // This runs for each added ticket; the visibility check ignores arrivals while the panel is
  // hidden.
  state_.ExpeditionTickets().ObserveAdd().Subscribe(owner, [this] {
    if (IsVisible()) Panel().OnCloseButtonPressed();
  });
}

// Connectivity is checked again because it can drop between opening the confirmation and the tap.
// The event carries a handler for failure alone, since on success the added tickets close the
// panel.
void ExpeditionConfirmRerollPanelController::RerollExpeditions() {
  if (!state_.OnlineMode().Value()) {
    Publish(ConnectivityIssuesBannerEvent{});
    return;
  }
  Publish(
      PendingConnectionStartedEvent{.ConnectionObservable = state_.RerollExpeditions(), .OnError = [](const Failure&) {
                                      Publish(AlertEvent{ScriptLocalization::Get("Facebook error headline"),
                                                         ScriptLocalization::Get("ExpeditionConnectionError")});
                                    }});
}

ExpeditionInfoPanelController::ExpeditionInfoPanelController(ViewMaker<ExpeditionInfoPanelView> createView,
                                                             IExpeditionCapModel& cap)
    : LegacyLazyPanelController(std::move(createView)), cap_(cap) {
  Subscribe<ExpeditionInfoButtonClickedEvent>([this] { OpenPanel(); });
}

// The limit is followed, not read once: a change from 3 to 4 rewrites the tip with 4.
void ExpeditionInfoPanelController::InitializeView() {
  cap_.MaxExpeditionsPerDay().Subscribe(ViewDisposer(), [this](int max) {
    Panel().ExpeditionInfoOne.SetText(ScriptLocalization::Get("ExpeditionTipDaily", max));
  });
}

}  // namespace lw

/*
 * Wires expedition debug actions to the server, the local cap model and the removal test. Server
 * actions look up the cheat backend when pressed and pass the returned call to Send, which
 * subscribes to it and swallows a refusal. The cap actions and the two switches work locally and
 * bypass Send.
 */
#include "devtools/options/expedition_options.h"

#include "features/social/expeditions/expeditions_interfaces.h"
#include "framework/loading/loading_foreground.h"
#include "player_services/player_test_interfaces.h"

namespace lw {

DebugOptionsExpeditionsContainer::DebugOptionsExpeditionsContainer() : AbstractDebugOptionsContainer("Expeditions") {
  // A lambda rather than a stored pointer, so the backend is looked up at each press and need not
  // be registered when this container is built.
  const auto server = [] { return &GetRegisteredInstance<ICheatExpeditionBackend>(); };
  AddAction("ResetRerollTimer", [this, server] { Send(server()->ResetExpeditionsRerollTimer()); }).Sorted(0);
  AddValue<bool>(
      "ForceConnectionError", [] { return LoadingForegroundController::ForceConnectionError(); },
      [](bool on) { LoadingForegroundController::ForceConnectionError() = on; })
      .Sorted(1);
  AddAction("GrantRarerExpeditionTickets", [this, server] { Send(server()->GrantRarerExpeditionTickets()); }).Sorted(2);
  AddAction("GrantQuickExpeditionTicket", [this, server] { Send(server()->GrantQuickExpeditionTicket()); }).Sorted(3);
  AddAction("FastForwardToEnd", [this, server] { Send(server()->FastForwardActiveExpedition()); }).Sorted(4);
  // Seconds, minutes and hours all edit the one fastForwardSeconds_ that FastForward sends; the
  // neighbouring entries leave positions 5 to 7 free for them.
  AddDuration(fastForwardSeconds_, 5, 1, {.Seconds = "FFSeconds", .Minutes = "FFMinutes", .Hours = "FFHours"});
  AddAction("FastForward", [this, server] {
    Send(server()->FastForwardActiveExpedition(fastForwardSeconds_));
  }).Sorted(8);
  AddAction("CancelActiveExpedition", [this, server] { Send(server()->CancelExpedition()); }).Sorted(9);
  AddAction("LeaveActiveExpedition", [this, server] { Send(server()->LeaveExpedition()); }).Sorted(10);
  AddAction("ResetCap", [] { GetRegisteredInstance<ICheatExpeditionCapModel>().ResetExpeditionCap(); }).Sorted(12);
  AddAction("MaxOutCap", [] { GetRegisteredInstance<ICheatExpeditionCapModel>().MaxOutCap(); }).Sorted(13);
  AddValue<bool>(
      "ExpeditionsDisabled", [this] { return disabled_.Get(); },
      [this](bool disabled) {
        // The preference is what the option reads back, while the test object is told separately,
        // so both must be set together to agree.
        disabled_.Set(disabled);
        GetRegisteredInstance<ICheatExpeditionRemovalAbTest>().SetExpeditionsDisabled(disabled);
      })
      .Sorted(14);
}

// The server may refuse a debug call; that changes nothing.
void DebugOptionsExpeditionsContainer::Send(Observable<Unit> call) {
  // The subscription is kept in calls_, which ties it to this container's lifetime. The empty
  // failure handler is what makes a refusal harmless here.
  call.Subscribe(
      calls_, [](Unit) {}, [](const Failure&) {});
}

}  // namespace lw

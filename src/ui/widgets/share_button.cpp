/*
 * Wires a button to a share and keeps its surroundings in step while the share runs. A click hides
 * the button, announces the start and begins the share; success and failure both run the same
 * restore. If the owner ends first, its disposal hook brings back only the tap marker and does not
 * call the popup's callback.
 */
#include "ui/widgets/share_button.h"

#include <memory>

#include "engine/scene/node.h"
#include "framework/events/event_bus.h"
#include "ui/input/input_events.h"
#include "ui/widgets/vtl_button.h"

namespace lw {
namespace {

struct OfferedShare {
  FeedbackShare Share;
  Callback<void(bool)> WhileSharing;
  bool Running = false;

  void SetRunning(IEventBus& bus, bool running) {
    Running = running;
    bus.Publish(ChangeMouseClickVisibility{.Visible = !running});
    if (WhileSharing) WhileSharing(running);
  }
};

}  // namespace

void OfferShare(IDisposer& owner, VtlButton& button, IFeedbackSharing& sharing, IEventBus& bus, FeedbackShare share,
                Callback<void(bool)> whileSharing) {
  // Shared by the click handler, the restore action and the disposal hook, which must all see the
  // same Running flag.
  auto offered = std::make_shared<OfferedShare>(OfferedShare{std::move(share), std::move(whileSharing)});
  button.OnClick().Subscribe(owner, [&owner, &button, &sharing, &bus, offered] {
    // Keeps a second click from starting another share before the first has settled.
    if (offered->Running) return;
    button.GetNode().SetActive(false);
    offered->SetRunning(bus, true);
    const Action restore = [&button, &bus, offered] {
      button.GetNode().SetActive(true);
      offered->SetRunning(bus, false);
    };
    sharing.Share(offered->Share).Then(owner, restore, restore);
  });
  // A popup that closes while its share still runs gives the tap marker back all the same.
  owner.OnDisposal([&bus, offered] {
    if (offered->Running) bus.Publish(ChangeMouseClickVisibility{.Visible = true});
    offered->Running = false;
  });
}

}  // namespace lw

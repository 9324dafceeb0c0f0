/*
 * Collects card events from the bus while a chest opens and turns them into one popup after the
 * opening animation has finished. Add gathers the cards in entries_, and ShowFeedback empties that
 * list into strategies for the popup, whose context open_ then holds. Completion of the chain is
 * published at once for an empty list, otherwise when open_ is disposed.
 */
#include "features/collection/ui/card_feedback.h"

#include <algorithm>

#include "engine/container/container.h"
#include "features/collection/collection_events.h"
#include "framework/events/event_bus.h"
#include "shop/offer_views/offer_views_events.h"
#include "ui/feedback/feedback_panel.h"
#include "ui/feedback/generic_feedback.h"

namespace lw {

CollectibleFeedbackController::CollectibleFeedbackController(IViewContextFactory<GenericFeedbackPanelInstaller>& popups,
                                                             Container& level, IEventBus& bus, IDisposer& disposer)
    : popups_(popups), level_(level), bus_(bus) {
  bus.OnEvent<CollectibleUnlockedEvent>().Subscribe(
      disposer, [this](const CollectibleUnlockedEvent& e) { Add(e.Collectible, false); });
  bus.OnEvent<CollectibleLeveledUpEvent>().Subscribe(
      disposer, [this](const CollectibleLeveledUpEvent& e) { Add(e.Collectible, true); });
  bus.OnEvent<OpenChestAnimationFinishedEvent>().Subscribe(disposer, [this] { ShowFeedback(); });
  // A scene that ends takes its popup along without completing the chain.
  Disposable([this] {
    // Set before the dispose, because disposing open_ runs the callback that publishes completion
    // unless ending_ is true.
    ending_ = true;
    open_.Dispose();
  }).AddTo(disposer);
}

void CollectibleFeedbackController::Add(ICollectible* card, bool leveledUp) {
  if (!card) return;
  const bool known =
      std::ranges::any_of(entries_, [card](const Entry& entry) { return entry.Card->Id() == card->Id(); });
  if (!known) entries_.push_back({card, leveledUp});
}

void CollectibleFeedbackController::ShowFeedback() {
  if (entries_.empty()) {
    bus_.Publish(PopupChainCompletedEvent{});
    return;
  }
  const auto& strategies = level_.Resolve<Factory<IFeedbackStrategy(CollectibleFeedback)>>();
  FeedbackStrategies list;
  // The exchange leaves entries_ empty before the popup is created, so the next chest does not
  // list these cards again.
  for (const Entry& entry : std::exchange(entries_, {})) {
    list.List.push_back(&strategies.Create(CollectibleFeedback{*entry.Card, entry.IsLeveledUp}));
  }
  open_ = popups_.Create(std::move(list));
  open_.Add(Disposable([this] {
    if (!ending_) bus_.Publish(PopupChainCompletedEvent{});
  }));
}

}  // namespace lw

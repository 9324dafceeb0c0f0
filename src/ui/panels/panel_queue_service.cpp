/*
 * Grants waiting subscribers their chance to open a popup, one at a time. Subscribing inserts an
 * entry by priority, and the first entry gets a timer while the game is initialized and no panel
 * is open. A change in either condition, or of the first entry, starts its delay again from zero.
 * When the timer fires, the entry leaves the list and its subscriber gets one unit and completion.
 */
#include "ui/panels/panel_queue_service.h"

#include <algorithm>

#include "engine/reactive/timers.h"
#include "framework/panels/open_panel_count.h"
#include "framework/scenes/game_state.h"

namespace lw {

void PanelQueueService::Initialize() {
  MergeAsUnit(gameState_.Initialized(), panels_.OpenPanelCount()).Subscribe(subscriptions_, [this] { TrySchedule(); });
}

void PanelQueueService::Dispose() {
  // Cleared first, because disposing the subscriptions runs Remove for the entries, which would
  // otherwise start the timer for the next in line.
  queuedPanels_.clear();
  subscriptions_.Dispose();
  timer_.Dispose();
}

Observable<Unit> PanelQueueService::OnPanelOpenOpportunity(PanelQueuePriority priority, float panelDelay) {
  return Observable<Unit>::Create([this, priority, panelDelay](Observer<Unit> observer) {
    const int id = ++lastId_;
    Add({id, observer, priority, panelDelay});
    observer.Owner().Add(Disposable([this, id] { Remove(id); }).AddTo(subscriptions_));
  });
}

void PanelQueueService::Add(PanelQueueEntry entry) {
  // Stops at the first lower priority, so equals keep their order: a new 500 in a line of 500 and
  // 200 goes between them. In an empty line the end is also the beginning, so the entry counts as
  // first.
  const auto place =
      std::ranges::find_if(queuedPanels_, [&](const auto& queued) { return queued.Priority < entry.Priority; });
  const bool isFirst = place == queuedPanels_.begin();
  queuedPanels_.insert(place, std::move(entry));
  if (isFirst) TrySchedule();
}

void PanelQueueService::Remove(int id) {
  const bool wasFirst = !queuedPanels_.empty() && queuedPanels_.front().Id == id;
  queuedPanels_.remove_if([id](const PanelQueueEntry& entry) { return entry.Id == id; });
  if (wasFirst) TrySchedule();
}

bool PanelQueueService::CouldOpen() const {
  return !queuedPanels_.empty() && panels_.OpenPanelCount().Value() == 0 && gameState_.Initialized().Value();
}

void PanelQueueService::TrySchedule() {
  timer_.Clear();
  if (CouldOpen()) After(timer_, queuedPanels_.front().PanelDelay, [this] { OpenNext(); });
}

// The next turn is scheduled first, so that a subscriber that throws cannot stall the line. A popup that does open
// cancels that turn again.
void PanelQueueService::OpenNext() {
  if (!CouldOpen()) return;
  // Copied out, because pop_front destroys the entry. If the subscription ends later, Remove finds
  // no such id and changes nothing.
  const Observer<Unit> granted = queuedPanels_.front().Subscriber;
  queuedPanels_.pop_front();
  TrySchedule();
  granted.OnNext(Unit{});
  granted.OnCompleted();
}

}  // namespace lw

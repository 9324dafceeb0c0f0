/*
 * Tells the player which rewards were granted automatically. A collection event first waits in
 * waiting_ for a turn of the panel queue, then Show turns the item ids into counted lines, fills
 * the view and opens it. What one showing starts, its timer and its button click, lives in
 * showing_ until the panel closes or the next showing begins.
 */
#include "features/events/rewards/ui/auto_collect_notice.h"

#include "engine/core/errors.h"
#include "engine/core/ordered_map.h"
#include "engine/reactive/timers.h"
#include "engine/ui/label.h"
#include "items/consumables/consumable_texts.h"
#include "items/items_interfaces.h"
#include "localization/script_localization.h"
#include "ui/panels/panel_queue_service.h"
#include "utility/text/format.h"

namespace lw {

void RewardsAutoCollectInfoPanelView::SetRewardSource(RewardSource value, const std::vector<std::string>& collected) {
  // The terms are chosen before any label is touched, so an unknown source throws and leaves the
  // view as it was.
  const auto terms = [value]() -> std::pair<const char*, const char*> {
    switch (value) {
      case RewardSource::EventMine: return {"EMCollectionPanelName", "EMCollectionPanelDescription"};
      case RewardSource::EventSeason: return {"ESCollectionPanelName", "ESCollectionPanelDescription"};
    }
    throw ArgumentOutOfRangeError("value");
  }();
  Headline()->SetText(ScriptLocalization::Get(terms.first));
  std::string text = ScriptLocalization::Get(terms.second);
  if (!collected.empty()) text += "\n" + ScriptLocalization::Get("YouReceived");
  for (const std::string& line : collected) text += "\n" + line;
  description_.SetText(text);
}

RewardsAutoCollectInfoPanelController::RewardsAutoCollectInfoPanelController(
    ViewMaker<RewardsAutoCollectInfoPanelView> createView, IPanelQueueService& queue,
    Lazy<IConsumableItemModelPool> items)
    // Shown once in a while, so its view goes once closed.
    : LegacyLazyPanelController(std::move(createView), ClosedView::Released),
      queue_(queue),
      items_(std::move(items)),
      waiting_(Make<CompositeDisposable>(Disposer())),
      showing_(Make<CompositeDisposable>(Disposer())) {
  Subscribe<RewardsAutoCollectedEvent>([this](const RewardsAutoCollectedEvent& collected) {
    waiting_.Clear();
    queue_.OnPanelOpenOpportunity(PanelQueuePriority::EventSeasonAutoCollect, 0)
        .First()
        .Subscribe(waiting_, [this, collected] { Show(collected); });
  });
}

std::vector<std::string> RewardsAutoCollectInfoPanelController::CollectedLines(
    const std::vector<int>& consumableIds) const {
  // Equal ids share a line: 7, 9, 7 counts 7 twice and 9 once and gives two lines, with 7 first.
  OrderedMap<int, int> counts;
  for (const int id : consumableIds) ++counts[id];
  std::vector<std::string> lines;
  for (const auto& [id, count] : counts) {
    const IConsumableItem* item = items_->GetConsumableItem(id);
    // An id that the pool does not resolve gets no line; the others still show.
    if (!item) continue;
    const std::string description = ConsumableTexts::GetDescription(item->Consumable());
    lines.push_back(ConsumableTexts::Counted(count, description));
  }
  return lines;
}

void RewardsAutoCollectInfoPanelController::Show(const RewardsAutoCollectedEvent& collected) {
  RewardsAutoCollectInfoPanelView& view = Panel();
  // Ends the timer and click of an earlier showing, so that they cannot act on the new one.
  showing_.Clear();
  view.SetRewardSource(collected.RewardSource, CollectedLines(collected.CollectedConsumableIds));
  view.ClosableByTap = false;
  // For the first second only the confirm button closes the panel, so a stray tap does not dismiss
  // it unread.
  After(showing_, 1.0, [&view] { view.ClosableByTap = true; });
  view.ConfirmButton.OnClick().First().Subscribe(showing_, [&view] { view.ClosePanelWithAnimation(); });
  OpenPanel();
}

// What one showing wired to the view ends with it, before a released view goes.
void RewardsAutoCollectInfoPanelController::OnPanelClosed() {
  showing_.Clear();
  LegacyLazyPanelController::OnPanelClosed();
}

}  // namespace lw

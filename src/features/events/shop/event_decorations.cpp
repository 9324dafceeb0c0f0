/*
 * Matches the current event's decoration offer to a decoration, puts that decoration into the
 * warehouse view and lets a tap open its offer. The constructor does this for an event that is
 * already there and again when the events change. Show first drops through shown_ what the former
 * event set up, so two events' taps never add up.
 */
#include "features/events/shop/event_decorations.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "features/events/events_interfaces.h"
#include "framework/events/event_bus.h"
#include "items/decorations/decorations_interfaces.h"
#include "shop/offer_views/offer_views_interfaces.h"
#include "utility/logging/logger.h"

namespace lw {

EventMineWarehouseDecorationsController::EventMineWarehouseDecorationsController(
    WarehouseDecorationsView& view, IEventMineService& events, IDecorationData& data, IDecorationsConfig& config,
    DecorationModelPool& models, IFullscreenOfferDoor& offers, DecorationBuilder& builder)
    : view_(view), data_(data), config_(config), models_(models), offers_(offers), builder_(builder) {
  view.SetDecorationButtonActive(false);
  if (const IEventDataModel* current = events.CurrentEvent()) Show(*current);
  events.Changed().Subscribe(Disposer(), [this, &events] {
    if (const IEventDataModel* current = events.CurrentEvent()) Show(*current);
  });
}

void EventMineWarehouseDecorationsController::Show(const IEventDataModel& event) {
  shown_.Clear();
  view_.SetDecorationButtonActive(false);
  const int offerId = std::abs(event.DecorationOfferId());
  if (offerId == 0) return;
  const std::vector<int>& ids = data_.GetIds();
  // Both ids are compared without their sign, so an event's -310 finds a decoration whose offer is
  // 310. The unlock type is tested first, so only Iap decorations are asked for an offer id.
  const auto id = std::ranges::find_if(ids, [this, offerId](int decoration) {
    return data_.UnlockType(decoration) == CosmeticUnlockType::Iap && std::abs(data_.GetOfferId(decoration)) == offerId;
  });
  const IDecorationConfigEntry* entry = id == ids.end() ? nullptr : config_.GetDecorationData(*id);
  if (!entry) {
    Logger("Decorations").Error("Decorations config for ID {0} is not set up yet.", id == ids.end() ? -1 : *id);
    return;
  }
  WarehouseDecorationModel* model = models_.Get(*id);
  view_.SetDecorationButtonActive(true);
  view_.DecorationButton.OnClick().Subscribe(shown_, [this, model, offerId] {
    // Read at the tap, so a decoration unlocked since Show ran no longer opens the offer. A null
    // model counts as locked.
    if (model && model->IsUnlocked().Value()) return;
    offers_.Open(offerId);
  });
  builder_.Build(*entry, view_.Decoration, shown_);
}

}  // namespace lw

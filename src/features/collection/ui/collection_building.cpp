/*
 * Binds the workshop on the map to the collection: sign colour and padlock follow the same unlock
 * flag, and the arrow follows the model. A tap only plays a sound and publishes an event, so the
 * panel is not opened from here directly.
 */
#include "features/collection/ui/collection_building.h"

#include "features/collection/ui/collection_config.h"
#include "features/collection/ui/collection_ui_events.h"
#include "framework/events/event_bus.h"
#include "map/view/map_building.h"
#include "ui/audio/sound_service.h"

namespace lw {

void CollectionBuilding::Dress(MapBuildingView& view, IDisposer& owner) {
  tutorial_.CollectionFeatureUnlocked().Subscribe(owner, [this, &view](bool unlocked) {
    view.SetHeaderColor(config_.GetBuildingBannerColor(unlocked));
    view.SetIsPadlockIconVisible(!unlocked);
  });
  model_.ShouldShowCollectionBuildingArrow().Subscribe(owner, [&view](bool shown) { view.SetIsTutorialActive(shown); });
}

void CollectionBuilding::Attach(const Observable<Unit>& taps, IDisposer& owner) {
  // The tap is not held back while the collection is locked.
  taps.Subscribe(owner, [this] {
    SoundService::PlaySfxButtonGeneral();
    bus_.Publish(OpenCollectionPanelEvent{.Destination = CloseToDestination::Map});
  });
}

}  // namespace lw

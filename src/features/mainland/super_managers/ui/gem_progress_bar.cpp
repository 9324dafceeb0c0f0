/*
 * Supplies the price of the next hire to the HUD and wires the gem bar in its two forms. A full
 * bar gets a button that opens the super managers panel, while a toaster hides that button and
 * follows the flights of gem particles instead. The toaster's slides and its closing timer share
 * one slot, which is cleared before each new use.
 */
#include "features/mainland/super_managers/ui/gem_progress_bar.h"

#include "engine/reactive/timers.h"
#include "engine/ui/button.h"
#include "features/mainland/super_managers/ui/super_managers_ui_events.h"
#include "framework/events/event_bus.h"
#include "ui/feedback/particle_events.h"

namespace lw {

SuperManagerPurchaseCostSource::SuperManagerPurchaseCostSource(ISuperManagerUnlockModel& unlock, IDisposer& disposer)
    : cost_(
          CombineLatest(unlock.NextUnlockCost(), unlock.UnlockState(), [](double cost, SuperManagerUnlockState state) {
            // The cost property may still hold a price when nobody is left to hire, so the state
            // decides.
            return state == SuperManagerUnlockState::MoreComingSoon ? 0.0 : cost;
          }).ToReadOnlyProperty(disposer)) {}

void GemHudProgressBarSubscriptionStrategy::SetupSubscriptions(IDisposer& lifecycle, IResourceView& view,
                                                               const ResourceConfig& resource) {
  if (resource.ComparisonResource != HudResourceType::SuperManagerPurchaseCost) return;
  if (resource.Toaster) return SetupToaster(lifecycle, view);
  view.GoTo().OnClick().Subscribe(
      lifecycle, [this] { bus_.Publish(OpenSuperManagersPanelCommand{.Destination = CloseToDestination::Map}); });
}

void GemHudProgressBarSubscriptionStrategy::SetupToaster(IDisposer& lifecycle, IResourceView& view) {
  view.GoTo().GetNode().SetActive(false);
  // One slide or timer at a time: a new flight ends a pending slide out, and completes a slide that still runs.
  auto& slot = Make<SerialDisposable>(lifecycle);
  bus_.OnEvent<PlayBufferedParticleAttractorAnimation>()
      .Where([](const PlayBufferedParticleAttractorAnimation& flight) {
        return flight.Flight.ParticleType == ParticleType::Gems;
      })
      .Subscribe(lifecycle, [&view, &slot, &lifecycle](const PlayBufferedParticleAttractorAnimation& flight) {
        slot.Clear();
        view.ToastIn(slot);
        // A cancelled flight counts as ended too; otherwise the toaster would stay in view after
        // it.
        MergeAsUnit(flight.Flight.OnAllParticlesHit, flight.Flight.OnParticlesCancelled)
            .First()
            .Subscribe(lifecycle, [&view, &slot] {
              slot.Clear();
              // The timer sits in the slot, so a flight that starts 0.3 seconds into the 0.5 drops
              // it and the toaster stays.
              After(slot, K_timeAfterLastParticleHitBeforeToasterDisappears,
                    [&view, &slot] { view.ToastOut(slot, false); });
            });
      });
  view.ToastOut(lifecycle, true);
}

}  // namespace lw

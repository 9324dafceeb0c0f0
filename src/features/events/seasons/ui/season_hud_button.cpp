/*
 * Turns the season's reactive values into the HUD button's visibility, picture and badge. The
 * subscriptions made once in the constructor live as long as the controller, except the one behind
 * the badge count: it belongs to one season's record and sits in a lifetime of its own, which is
 * reset whenever that record or the visibility changes. A tap leads to the overview panel.
 */
#include "features/events/seasons/ui/season_hud_button.h"

#include <string>

#include "domain/hud_resource_type.h"
#include "features/events/seasons/season_interfaces.h"
#include "features/events/seasons/ui/season_overview.h"
#include "framework/lifetime/disposer.h"
#include "map/model/map_events.h"
#include "tutorial_flags/tutorial_flags.h"
#include "ui/feedback/particle_targets.h"

namespace lw {

void EventSeasonHudButtonView::SetNotificationCount(int count) {
  badge_.SetActive(count > 0);
  count_.SetText(std::to_string(count));
}

EventSeasonHudButtonController::EventSeasonHudButtonController(
    EventSeasonHudButtonView& view, IEventSeasonModel& season, ITutorialModel& tutorial,
    IEventSeasonRewardsModel& rewards, IEventSeasonProxy& proxy, IParticleTargetService& targets,
    IViewContextFactory<EventSeasonOverviewPanelInstaller>& overview)
    : view_(view), rewards_(rewards), overview_(overview), persistenceLifecycle_(CustomLifecycle::Create(Disposer())) {
  // Hidden first, because the combined condition below delivers nothing until both the season
  // state and the map flag have a value.
  ToggleEventHudButtonState(false);
  proxy.Config().Subscribe(Disposer(), [this](const std::shared_ptr<const IEventSeasonConfiguration>& config) {
    if (config) view_.PassButton.Icon.SetSprite(config->GetCurrencySprite(true));
  });
  const Observable<bool> shouldShow = CombineLatest(
      season.SeasonState(), tutorial.IsMapUnlocked(),
      [](EventSeasonState state, bool mapUnlocked) { return state != EventSeasonState::NoSeason && mapUnlocked; });
  shouldShow.Subscribe(Disposer(), [this](bool show) { ToggleEventHudButtonState(show); });
  view_.PassButton.Button.OnClick().Subscribe(Disposer(), [this] { OpenEventSeasonOverviewPanel(); });

  // While the button is hidden the season is passed on as null, which ends the counting and clears
  // the badge.
  CombineLatest(season.LatestEventSeason(), shouldShow, [](IEventSeasonPersistence* latest, bool show) {
    return show ? latest : nullptr;
  }).Subscribe(Disposer(), [this](IEventSeasonPersistence* latest) {
    // Must come before the new subscription: otherwise the record of an earlier season would go on
    // writing its count to the badge.
    persistenceLifecycle_.Reset();
    if (!latest) {
      SetNotificationNumber(0);
      return;
    }
    const auto count = [this, latest] {
      SetNotificationNumber(static_cast<int>(rewards_.GetAllAvailableRewards(*latest).size()));
    };
    // A collected reward, new experience or the bought pass can each change what is claimable, so
    // each of them has the whole list counted again.
    MergeAsUnit(latest->CollectedRewards().ObserveCountChanged(true), latest->ExperiencePoints(),
                latest->IsPremiumOfferBought())
        .Subscribe(persistenceLifecycle_, count);
  });
  targets.RegisterTarget(HudResourceType::SeasonPassHudBubble, view_.PassButton.Icon).AddTo(Disposer());
}

void EventSeasonHudButtonController::OpenEventSeasonOverviewPanel() {
  overview_.Create(CloseToDestination::Mine);
}

}  // namespace lw

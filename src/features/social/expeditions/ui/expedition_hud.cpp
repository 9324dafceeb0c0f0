/*
 * Connects expeditions to what the player sees outside the panel: the round button, the bubble,
 * the camp on the map and the reward popup. The views listen to shared state, tutorial flags and
 * the switch-off test, and answer taps by publishing the event that opens the panel, with the
 * place to return to. The countdowns are nested subscriptions: a change of the active expedition
 * clears the old one before a new one starts. Rewards go the other way, from collected events
 * through a small gathering map to the popup.
 */
#include "features/social/expeditions/ui/expedition_hud.h"

#include "engine/reactive/timers.h"

#include "engine/ui/label.h"
#include "features/social/expeditions/expedition_state_model.h"
#include "features/social/expeditions/expeditions_events.h"
#include "features/social/expeditions/ui/expedition_config.h"
#include "framework/panels/open_panel_count.h"
#include "items/items_interfaces.h"
#include "localization/script_localization.h"
#include "map/view/map_building.h"
#include "mine/production/tier/tier_events.h"
#include "player_services/player_test_interfaces.h"
#include "tutorial_flags/tutorial_flags.h"
#include "ui/audio/sound_service.h"
#include "ui/feedback/generic_feedback.h"
#include "ui/hud/hud_view.h"
#include "utility/formatting/number_formatter.h"
#include "utility/reactive/reactive_extensions.h"

namespace lw {

ExpeditionHudButtonController::ExpeditionHudButtonController(ExpeditionRoundButtonView& view, ITutorialModel& tutorial,
                                                             IExpeditionRemovalAbTest& removal) {
  CombineLatest(tutorial.IsMapUnlocked(), removal.ExpeditionsDisabled(), [](bool mapUnlocked, bool disabled) {
    return mapUnlocked && !disabled;
  }).Subscribe(Disposer(), [&view](bool shown) { view.SetActive(shown); });
  view.Button.OnClickAsObservable().Subscribe(Disposer(), [] {
    SoundService::PlaySfxButtonGeneral();
    Publish(OpenExpeditionPanelEvent{.Destination = CloseToDestination::Mine});
  });
}

ExpeditionHudController::ExpeditionHudController(ExpeditionSystemStateModel& state, HudBubble& bubble,
                                                 ITutorialModel& tutorial, IExpeditionRemovalAbTest& removal)
    : state_(state), bubble_(bubble), tutorial_(tutorial), removal_(removal), check_(bubble.GetNode().Find("Check")) {
  Disposer().Add(Disposable::Of(countdown_));
  bubble.SetVisible(false);
  state.ShouldShowExpeditionNotification().Subscribe(Disposer(),
                                                     [this](bool shown) { bubble_.SetNotification(shown); });
  // Also at once: a bubble waiting since the last game shows from the start.
  CombineAsUnit(state.ActiveExpedition(), OnEvent<TierNewCorridorUnlockedEvent>().AsUnit().StartWith(Unit{}),
                removal.ExpeditionsDisabled(), state.HasPressedHudButton())
      .Subscribe(Disposer(), [this] { Update(); });
  bubble.Button().OnClick().Subscribe(Disposer(), [this] {
    // The first press counts as the visit; later ones just open the panel. Collecting an
    // expedition sets the flag back to false, so the next press counts again.
    if (!state_.HasPressedHudButton().Value()) {
      state_.HasPressedHudButton().Set(true);
      bubble_.SetVisible(false);
      state_.VisitedExpedition();
    }
    Publish(OpenExpeditionPanelEvent{.Destination = CloseToDestination::Mine});
  });
}

void ExpeditionHudController::Update() {
  // The old countdown goes first, on each path: otherwise the seconds of a replaced or ended
  // expedition would go on setting the bubble.
  countdown_.Clear();
  if (removal_.ExpeditionsDisabled().Value()) return UpdateBubble(false, false);
  if (const ExpeditionPtr& active = state_.ActiveExpedition().Value()) {
    countdown_.Add(active->SecondsRemaining().Subscribe(Disposer(), [this](std::int64_t seconds) {
      UpdateBubble(seconds == 0 && tutorial_.IsExpeditionFeatureUnlocked(), true);
    }));
    return;
  }
  // IsExpeditionFeatureUnlocked is read as a plain value here, which is why the constructor also
  // calls Update when a new corridor is unlocked.
  UpdateBubble(!state_.HasPressedHudButton().Value() && tutorial_.IsExpeditionFeatureUnlocked(), false);
}

void ExpeditionHudController::UpdateBubble(bool visible, bool isChecked) {
  bubble_.SetVisible(visible);
  // A bubble without a node named Check still works, just with no mark.
  if (check_) check_->SetActive(isChecked);
}

ExpeditionBuilding::ExpeditionBuilding(ExpeditionSystemStateModel& state, ITutorialModel& tutorial,
                                       IExpeditionRemovalAbTest& removal, const ExpeditionConfig& config,
                                       IEventBus& bus, IDisposer& disposer)
    : state_(state),
      tutorial_(tutorial),
      removal_(removal),
      config_(config),
      bus_(bus),
      visible_(removal.ExpeditionsDisabled().Negate().ToReadOnlyProperty(disposer)) {}

void ExpeditionBuilding::Dress(MapBuildingView& view, IDisposer& owner) {
  tutorial_.ShouldShowExpeditionTutorial().Subscribe(owner, [&view](bool shown) { view.SetIsTutorialActive(shown); });
  Node* timer = view.GetNode().Find("TimerGroup");
  Label* endsIn = timer ? timer->Find("EndsInText")->Get<Label>() : nullptr;
  Label* value = timer ? timer->Find("EndsInValue")->Get<Label>() : nullptr;
  // Shared so that it outlives this call together with the subscription that captures it.
  auto countdown = std::make_shared<SerialDisposable>();
  owner.Add(Disposable::Of(*countdown));
  state_.ActiveExpedition().Subscribe(
      owner, [this, timer, endsIn, value, countdown, &owner](const ExpeditionPtr& active) {
        countdown->Clear();
        if (timer) timer->SetActive(active != nullptr);
        if (!active || !timer) return;
        countdown->Add(active->SecondsRemaining().Subscribe(owner, [this, endsIn, value](std::int64_t seconds) {
          // At 1 second the count still runs; at 0 or below the label takes the done colour and
          // text, and the value is emptied.
          const bool done = seconds < 1;
          endsIn->SetColor(ExpeditionConfig::ColorOf(done ? config_.TimerDoneColor : config_.TimerTextColor));
          endsIn->SetText(ScriptLocalization::Get(done ? "Done" : "Event ends in"));
          value->SetText(done ? "" : NumberFormatter::ConvertTimeToString(static_cast<double>(seconds)));
        }));
      });
  // Unlocking is a plain value, so it is read again at each new corridor and when expeditions are
  // switched on. The lambda sets a copy of this property, and the banner hears of it because
  // copies share one value.
  const ReactiveProperty<bool> unlocked(tutorial_.IsExpeditionFeatureUnlocked());
  MergeAsUnit(bus_.OnEvent<TierNewCorridorUnlockedEvent>().AsUnit(), removal_.ExpeditionsDisabled().IfFalse().AsUnit())
      .Subscribe(owner, [this, unlocked] { unlocked.Set(tutorial_.IsExpeditionFeatureUnlocked()); });
  unlocked.Subscribe(owner, [this, &view](bool open) {
    view.SetHeaderColor(
        ExpeditionConfig::ColorOf(open ? config_.BuildingBannerColorUnlocked : config_.BuildingBannerColorLocked));
  });
}

void ExpeditionBuilding::Attach(const Observable<Unit>& taps, IDisposer& owner) {
  taps.Subscribe(owner, [this] {
    // Map as the destination makes the panel ask for the map again when it closes.
    bus_.Publish(OpenExpeditionPanelEvent{.Destination = CloseToDestination::Map});
    SoundService::PlaySfxButtonGeneral();
  });
}

ExpeditionRewardCollectFeedbackController::ExpeditionRewardCollectFeedbackController(IOpenPanelCountService& panels,
                                                                                     IGenericFeedbackFactory& feedback)
    : panels_(panels), feedback_(feedback) {
  Disposer().Add(Disposable::Of(wait_));
  Subscribe<ExpeditionRewardCollectedEvent>(
      [this](const ExpeditionRewardCollectedEvent& reward) { OnRewardCollected(reward); });
}

void ExpeditionRewardCollectFeedbackController::OnRewardCollected(const ExpeditionRewardCollectedEvent& reward) {
  if (!reward.Consumable || reward.Amount < 1) return;
  // An empty map means that no popup is waiting, so just the first reward of a batch schedules
  // one; the rest add to it.
  if (collected_.empty()) {
    // A collect's rewards come together and show as one: once the loading overlay that covers a tapped collect's call
    // is gone, or in the next frame for a collect that settled without it (asked again at a start, or as the panel
    // opens).
    const ReadOnlyProperty<bool> overlay = panels_.LoadingScreenActive();
    if (overlay.Value()) {
      wait_.Add(overlay.SkipLatestValueOnSubscribe().IfFalse().First().Subscribe(Disposer(), [this] { ShowPopup(); }));
    } else {
      wait_.Add(Post(Disposer(), [this] { ShowPopup(); }));
    }
  }
  // A missing entry starts at 0: an item received as 2 and then as 3 stands at 5.
  collected_[reward.Consumable] += reward.Amount;
}

void ExpeditionRewardCollectFeedbackController::ShowPopup() {
  for (const auto& [consumable, amount] : collected_) {
    // The item's own amount times the number received: an amount of 50 received 3 times shows 150.
    // The cast drops any fraction.
    const double counted = consumable->Amount() * amount;
    feedback_.ShowFeedbackForConsumable(*consumable, ScriptLocalization::Get("Reward"), static_cast<int>(counted),
                                        false);
  }
  // An emptied map lets the next reward schedule a popup; left filled, it would keep later rewards
  // from showing.
  collected_.Clear();
}

}  // namespace lw

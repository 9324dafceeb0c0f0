/*
 * Runs the panel that shows the event mine's reward tiers and offers to enter the mine or claim. A
 * command opens it; the panel then follows the island's state, remaining time and reward container
 * until it closes. HandleState rewires the buttons at each state change and tells the cards to
 * refresh, while UpdateTime rewrites the texts that depend on time and, in some states, has the
 * last word on which buttons are usable. A claim goes to the island, and its result is published
 * for others to show.
 */
#include "features/events/rewards/ui/event_reward_panel.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/reactive/timers.h"
#include "features/events/island/event_island_interfaces.h"
#include "features/events/rewards/ui/event_reward_cards.h"
#include "features/events/rewards/ui/event_reward_texts.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "localization/script_localization.h"
#include "map/drawers/map_drawer_view.h"
#include "map/model/map_events.h"
#include "shop/offer_views/offer_views_interfaces.h"
#include "ui/audio/sound_service.h"
#include "ui/lists/scroll_helpers.h"
#include "ui/widgets/button_feedback.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/colors.h"
#include "utility/text/format.h"
#include "utility/text/text_helpers.h"

namespace lw {

namespace {

std::string DurationOfSeconds(std::int64_t seconds) {
  return EventDuration(TimeSpan{seconds * TimeSpan::TicksPerSecond});
}

// Empty while no theme is known, so the texts built with it then lack the name.
std::string EventMineName(const IEventMineProxyService& proxy) {
  const std::optional<EventMineResource> theme = proxy.EventMineResource();
  return theme ? GetLocalizedMineName(*theme) : std::string();
}

}  // namespace

std::vector<std::type_index> EventMineRewardPanelView::ParentViewTypes() const {
  return MapAndDrawerViewTypes();
}

void EventMineRewardPanelView::SetClaimable(bool claimable) {
  Child("Buttons/ClaimButton/Shine").SetActive(claimable);
  // Only the usable face changes: a claim that cannot be made yet keeps the grey of a disabled button.
  SetButtonSprite(ClaimRewardsButton.Button, claimable ? "ui/button_green" : "ui/button_blue");
}

// The row that holds both buttons goes only when neither is shown.
void EventMineRewardPanelView::SetButtonsVisible(bool enter, bool claim) {
  EnterMineButton.Button.GetNode().SetActive(enter);
  ClaimRewardsButton.Button.GetNode().SetActive(claim);
  Child("Buttons").SetActive(enter || claim);
}

// The room for the arrows is likewise kept while at least one of them shows.
void EventMineRewardPanelView::SetTutorialArrows(bool enter, bool claim) {
  EnterTutorialArrow.SetActive(enter);
  CollectTutorialArrow.SetActive(claim);
  Child("ArrowRoom").SetActive(enter || claim);
}

// Subscriptions are held by how long they last: opening_ until the panel closes or opens anew,
// buttons_ until the next state, rewards_ until the container changes. A subscription put in the
// wrong holder either piles up or ends too early.
EventMineRewardPanelController::EventMineRewardPanelController(ViewMaker<EventMineRewardPanelView> createView,
                                                               IEventIslandModel& island, EventRewardCards& cards,
                                                               IEventMineProxyService& proxy,
                                                               const IEventBadgesConfig& badges,
                                                               IOfferToasterHost* toasters, IEventBus& bus)
    // The cards' pictures and nodes go once the panel has closed: the island opens it rarely, the mine hardly again.
    : LegacyLazyPanelController(std::move(createView), ClosedView::Released),
      island_(island),
      cards_(cards),
      proxy_(proxy),
      badges_(badges),
      toasters_(toasters),
      bus_(bus),
      opening_(Make<CompositeDisposable>(Disposer())),
      buttons_(Make<CompositeDisposable>(Disposer())),
      rewards_(Make<CompositeDisposable>(Disposer())),
      scroll_(Make<SerialDisposable>(Disposer())) {
  Subscribe<OpenEventRewardPanelCommand>(
      [this](const OpenEventRewardPanelCommand& command) { Open(command.HideButtons); });
}

void EventMineRewardPanelController::InitializeView() {
  // There may be no toaster host; the attachment ends with the view, not with the controller.
  if (toasters_) toasters_->Attach(ViewDisposer(), OfferToasterType::EventMine, Panel().PanelParent());
}

// The subscriptions capture the view by reference, so they end before the base class may release
// it. The card pointers are dropped too, as rewards_ has just destroyed their nodes.
void EventMineRewardPanelController::OnPanelClosed() {
  opening_.Clear();
  buttons_.Clear();
  rewards_.Clear();
  scroll_.Clear();
  cardViews_.clear();
  LegacyLazyPanelController::OnPanelClosed();
}

void EventMineRewardPanelController::Open(bool hideButtons) {
  EventMineRewardPanelView& view = Panel();
  opening_.Clear();
  // Set before the subscriptions below, because HandleState reads it and may run as soon as the
  // state is subscribed to.
  hideButtons_ = hideButtons;
  proxy_.EventMineConfig().Subscribe(opening_, [this, &view](const std::shared_ptr<const IEventMineConfig>& config) {
    // The pictures and the headline wait for a config; when one arrives later, this runs again and
    // fills them in.
    if (!config) return;
    view.EventMineIcon.SetSprite(proxy_.GetEventBuildingSprite());
    view.BadgeIconImage.SetSprite(proxy_.GetEventBuildingSprite());
    UpdateHeadline();
  });
  island_.CurrentState().Subscribe(opening_, [this](EventIslandState state) { HandleState(state); });
  island_.RemainingFinishedSeconds().Subscribe(opening_, [this] { UpdateTime(); });
  island_.EventRewards().Subscribe(opening_, [this](IEventRewardModelContainer* tiers) { RefreshRewards(tiers); });
  view.DescriptionText.SetText(ScriptLocalization::Get("EventRewardDescription", EventMineName(proxy_)));
  IEventRewardModelContainer* tiers = island_.EventRewards().Value();
  // The caption is chosen once for each opening. A claim made here closes the panel, so the next
  // opening shows the new word.
  view.ClaimRewardsButton.Caption.SetText(
      ScriptLocalization::Get(tiers && tiers->Collected().Value() ? "Claimed" : "Claim"));
  OpenPanel();
  // UpdateTime does nothing while the panel is hidden, so the calls made by the subscriptions
  // above may have had no effect. This one fills in the times once the panel is open.
  UpdateTime();
  // The cards were made only just now, and scrolling needs the places that the layout gives them,
  // so it waits a frame.
  NextFrame().First().Subscribe(opening_, [this] { ScrollToLastReward(); });
}

// Clearing rewards_ destroys the old cards together with their click and refresh subscriptions,
// which point into the old container. The raw pointers are reset with them, so a null container
// leaves no card and no Elite tier behind.
void EventMineRewardPanelController::RefreshRewards(IEventRewardModelContainer* tiers) {
  rewards_.Clear();
  cardViews_.clear();
  eliteTier_ = nullptr;
  if (!tiers) return;
  for (IEventRewardModel* tier : tiers->EventRewardModels()) {
    if (tier->Badge() == EventBadgeType::Elite) {
      eliteTier_ = tier;
      break;
    }
  }
  cardViews_ = cards_.Create(Panel().RewardLayout, *tiers, refresh_, rewards_);
}

void EventMineRewardPanelController::HandleState(EventIslandState state) {
  EventMineRewardPanelView& view = Panel();
  // Drops the click handlers of the previous state; otherwise one tap would run the old and the
  // new ones together.
  buttons_.Clear();
  // Claiming starts disabled at every state change, and only the branches that allow it turn it on
  // again.
  view.ClaimRewardsButton.Button.SetInteractable(false);
  // With the buttons hidden, ApplyState is skipped, so no captions are set and no clicks are
  // wired.
  if (hideButtons_) {
    view.SetButtonsVisible(false, false);
  } else {
    view.SetButtonsVisible(true, state != EventIslandState::Locked);
    ApplyState(state);
  }
  view.EliteTimeLeftText.GetNode().SetActive(hideButtons_ || state != EventIslandState::Locked);
  view.EnterMineButton.Button.SetInteractable(state == EventIslandState::Unlocked ||
                                              state == EventIslandState::Extendable);
  // The enter arrow goes once the mine has been entered. The claim arrow shows after the event,
  // and already during it when the reward state is AllUnlocked.
  view.SetTutorialArrows(!hideButtons_ && island_.CanStartEvent() && !island_.EventMineEntered(),
                         !hideButtons_ && (state == EventIslandState::Reward ||
                                           island_.RewardState() == EventMineRewardState::AllUnlocked));
  UpdateHeadline();
  UpdateTime();
  // Makes the existing cards read their state again without being rebuilt.
  refresh_.OnNext();
}

// The welcome is for an event that runs or is coming; once it is over the headline says so.
void EventMineRewardPanelController::UpdateHeadline() {
  Label* headline = Panel().Headline();
  // Leaving early is harmless for a missing config, since its arrival calls this method again.
  if (!headline || !proxy_.EventMineConfig().Value()) return;
  const EventIslandState state = island_.CurrentState().Value();
  // An event that is still Unlocked but whose rewards are Claimed counts as over too. The reward
  // state is asked for only when there is an event model.
  const bool over = state == EventIslandState::Reward || state == EventIslandState::Extendable ||
                    (island_.EventDataModel() && island_.RewardState() == EventMineRewardState::Claimed);
  headline->SetText(ScriptLocalization::Get(over ? "EventMineEndedHeadline" : "WelcomeToThe", EventMineName(proxy_)));
}

void EventMineRewardPanelController::ApplyState(EventIslandState state) {
  EventMineRewardPanelView& view = Panel();
  switch (state) {
    case EventIslandState::Disabled: return;
    case EventIslandState::Locked:
      view.EnterMineButton.Caption.SetText(ScriptLocalization::Get("Locked"));
      // The enter button is not interactable in this state, so the banner has to listen for taps
      // on a disabled button.
      view.EnterMineButton.Button.OnClickNonInteractableAsObservable().Subscribe(
          buttons_, [this] { Banner(ScriptLocalization::Get("EventMineLockedButtonBanner")); });
      return;
    case EventIslandState::Unlocked:
    case EventIslandState::Extendable: return HandleUnlocked(state);
    case EventIslandState::Reward: return HandleReward();
    default: throw ArgumentOutOfRangeError("state");
  }
}

// Wires the claim button by what has been reached, then the enter button. It serves both the
// running event and the one that can be extended, which differ mainly in whether some rewards are
// enough to claim.
void EventMineRewardPanelController::HandleUnlocked(EventIslandState state) {
  EventMineRewardPanelView& view = Panel();
  switch (island_.RewardState()) {
    case EventMineRewardState::NoRewards: SetupOpenBannerCommand(false); break;
    case EventMineRewardState::SomeUnlocked:
      // The claim is wired here but the button stays disabled; UpdateTime enables it once the
      // player has dismissed the extra time offer.
      if (state == EventIslandState::Extendable) {
        SetupCollectRewardsAndCloseCommand();
      } else {
        SetupOpenBannerCommand(false);
      }
      break;
    case EventMineRewardState::AllUnlocked:
      // With everything reached the player need not wait for the end. In the Extendable state
      // UpdateTime may disable the button again until the offer is dismissed.
      view.ClaimRewardsButton.Button.SetInteractable(true);
      SetupCollectRewardsAndCloseCommand();
      break;
    case EventMineRewardState::Claimed: SetupOpenBannerCommand(true); break;
  }
  view.EnterMineButton.Caption.SetText(ScriptLocalization::Get("Enter Mine"));
  // The state is read at the tap, not taken from the argument. An extendable event publishes its
  // end instead of being entered; a player already in the mine is taken back by closing the panels
  // and the map; otherwise the mine is entered if the button is usable, and a banner explains it
  // if not.
  view.EnterMineButton.Button.OnClickInteractable().Subscribe(buttons_, [this, &view](bool interactable) {
    if (island_.CurrentState().Value() == EventIslandState::Extendable) {
      bus_.Publish(EndEventMineEvent{});
      UpdateTime();
    } else if (island_.IsInsideEventMine()) {
      bus_.Publish(CloseAllMinePanelsCommand{});
      view.OnCloseButtonPressed();
      bus_.Publish(RequestHideMapEvent{});
    } else if (interactable) {
      view.OnCloseButtonPressed();
      island_.EnterEventMine();
    } else {
      Banner(ScriptLocalization::Get("CheckInternetConnectionAndDeviceTimeSettings"));
    }
    SoundService::PlaySfxButtonGeneral();
  });
}

void EventMineRewardPanelController::HandleReward() {
  EventMineRewardPanelView& view = Panel();
  view.ClaimRewardsButton.Button.SetInteractable(true);
  view.EnterMineButton.Caption.SetText(ScriptLocalization::Get("Enter Mine"));
  SetupCollectRewardsAndCloseCommand();
  // UpdateTime and HandleState both keep the enter button disabled in this state, so a tap arrives
  // as a non-interactable one.
  view.EnterMineButton.Button.OnClickNonInteractableAsObservable().Subscribe(
      buttons_, [this] { Banner(ScriptLocalization::Get("Event Ended")); });
}

// Explains a claim button that cannot be used: everything is already claimed, or how long is left
// until claiming. The time is read at the tap, so the banner is current however long ago this was
// wired.
void EventMineRewardPanelController::SetupOpenBannerCommand(bool finished) {
  Panel().ClaimRewardsButton.Button.OnClickNonInteractableAsObservable().Subscribe(buttons_, [this, finished] {
    // No countdown applies once the event's time has run out, so the tap gives neither banner nor
    // sound.
    if (island_.CurrentState().Value() == EventIslandState::Extendable) return;
    Banner(finished ? ScriptLocalization::Get("EventMineComplete")
                    : ScriptLocalization::Get("YouCanClaimYourRewardsIn",
                                              DurationOfSeconds(island_.RemainingFinishedSeconds().Value())));
    SoundService::PlaySfxButtonUnclickable();
  });
}

void EventMineRewardPanelController::SetupCollectRewardsAndCloseCommand() {
  Panel().ClaimRewardsButton.Button.OnClickAsObservable().Subscribe(buttons_, [this] {
    // Passing false marks a claim by the player, which leaves chests to be opened by the popups.
    // Rewards collected before give an empty list, which is published all the same.
    std::vector<EventReward> collected = island_.CollectRewardsIfNotAlreadyCollected(false);
    bus_.Publish(CollectEventRewardsEvent{std::move(collected)});
    // Closing comes last, because it ends buttons_ and with it the subscription that is running.
    Panel().ClosePanelWithAnimation();
  });
}

// Called for each change of the remaining seconds and of the state. The order of the branches
// matters, as the first match gives the text; a state without a branch leaves it empty.
void EventMineRewardPanelController::UpdateTime() {
  if (!IsVisible()) return;
  EventMineRewardPanelView& view = Panel();
  const EventIslandState state = island_.CurrentState().Value();
  std::string time;
  if (state == EventIslandState::Locked) {
    time = Format(
        "{0}\n{1}", ScriptLocalization::Get("Event Starts In"),
        RichTextStringHelper::Colorize(DurationOfSeconds(island_.RemainingStartSeconds().Value()), VTLColor::Red));
  } else if (island_.EventDataModel() && island_.RewardState() == EventMineRewardState::Claimed) {
    // Checked before the running states, so a player who claimed early sees that the event is
    // complete instead of a countdown.
    time = ScriptLocalization::Get("EventMineComplete");
  } else if (state == EventIslandState::Unlocked) {
    time = Format(
        "{0}\n{1}", ScriptLocalization::Get("Event ends in"),
        RichTextStringHelper::Colorize(DurationOfSeconds(island_.RemainingFinishedSeconds().Value()), VTLColor::Green));
  } else if (state == EventIslandState::Extendable) {
    const bool dismissed = island_.EventDataModel() && island_.EventDataModel()->ExtraTimeOfferDismissedByUser();
    // Claiming waits for the player's answer to the extra time offer. With hidden buttons it stays
    // disabled.
    if (!hideButtons_) view.ClaimRewardsButton.Button.SetInteractable(dismissed);
    time = ScriptLocalization::Get(dismissed ? "CollectYourRewards" : "Event Ended");
  } else if (state == EventIslandState::Reward) {
    time = ScriptLocalization::Get("CollectYourRewards");
    view.EnterMineButton.Button.SetInteractable(false);
  }
  view.TimeLeftText.SetText(time);
  view.EliteTimeLeftText.SetText(EliteBadgeText());
  view.BadgeImage.SetSprite(BadgeSprite());
  // Comes after the branches above, since the shine and colour follow the interactable state that
  // they may have changed.
  view.SetClaimable(view.ClaimRewardsButton.Button.IsInteractable().Value());
}

// Picks the first text that applies: the time the Elite badge took, the time left for it, or the
// count of reached tiers. It is empty without an Elite tier or without a time limit.
std::string EventMineRewardPanelController::EliteBadgeText() const {
  if (!eliteTier_ || !eliteTier_->TimeLeftToComplete()) return {};
  const IEventDataModel* event = island_.EventDataModel();
  if (eliteTier_->IsRewardUnlocked().Value() && event) {
    // From participation at 10:00 to completion at 13:30 the text names three and a half hours.
    return Format(
        "{0}\n{1}", ScriptLocalization::Get("EliteBadgeAchievedIn"),
        RichTextStringHelper::Colorize(
            RichTextStringHelper::NonBreaking(EventDuration(event->CompletionTime() - event->ParticipationTime())),
            VTLColor::Yellow));
  }
  if (eliteTier_->IsAchievable()) {
    // The event may end before the Elite limit does. With five hours left on the limit and 7200
    // seconds left in the event, two hours are shown.
    const TimeSpan left = std::min(*eliteTier_->TimeLeftToComplete(),
                                   TimeSpan{island_.RemainingFinishedSeconds().Value() * TimeSpan::TicksPerSecond});
    return Format("{0}:\n{1}", ScriptLocalization::Get("EliteBadge"),
                  RichTextStringHelper::Colorize(EventDuration(left), VTLColor::Yellow));
  }
  // The Elite tier is left out of the total: with ten tiers, four of them reached, the text ends
  // in 4/9.
  const IEventRewardModelContainer* tiers = island_.EventRewards().Value();
  return tiers ? Format("{0}\n{1}/{2}", ScriptLocalization::Get("RewardTier"), tiers->UnlockedRewards(),
                        tiers->TotalRewards() - 1)
               : std::string();
}

// Shows the Elite badge as the goal while it can be achieved or no Elite tier is known, and after
// that the best badge reached. Without a container the sprite is empty.
Sprite EventMineRewardPanelController::BadgeSprite() const {
  if (!eliteTier_ || eliteTier_->IsAchievable()) return badges_.GetEventBadgeGraphic(EventBadgeType::Elite).BadgeSprite;
  const IEventRewardModelContainer* tiers = island_.EventRewards().Value();
  return tiers ? badges_.GetEventBadgeGraphic(tiers->CurrentBadge()).BadgeSprite : Sprite();
}

void EventMineRewardPanelController::ScrollToLastReward() {
  const IEventRewardModelContainer* tiers = island_.EventRewards().Value();
  if (!tiers || cardViews_.empty()) return;
  // With no tier reached the tier is -1, which is raised to 0 so that the first card is the
  // target. Tiers count from 0 and the cards stand in tier order, so the number serves as the
  // index.
  const auto index = static_cast<std::size_t>(std::max(tiers->HighestUnlockedRewardTier(), 0));
  if (index >= cardViews_.size()) return;
  // The tween is held by scroll_, so closing the panel stops it before its target card is gone.
  Tween tween = TweenScrollToChildVertical(scroll_, Panel().Scroll, cardViews_[index]->GetNode(), 0.5, -5);
  tween.SetEase(Ease::OutBack);
}

void EventMineRewardPanelController::Banner(const std::string& text) {
  bus_.Publish(OpenTextBannerEvent{text});
}

}  // namespace lw

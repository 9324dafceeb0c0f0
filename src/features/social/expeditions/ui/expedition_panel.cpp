/*
 * Runs the expeditions panel, from the event that opens it to the items shown inside. The panel
 * controller sets up its bindings when the view is initialized and then follows the state model: a
 * running expedition gets an item with countdown, invitation and collect button, and without one
 * the button to the ticket selection shows. Item controllers keep their subscriptions in one
 * place, to be ended before their node is destroyed. Starting and collecting both check the online
 * mode first and then hand the server call to the pending-connection event, together with what to
 * do on an error.
 */
#include "features/social/expeditions/ui/expedition_panel.h"

#include <algorithm>

#include "backend/backend_events.h"
#include "backend/connections/connectivity.h"
#include "engine/core/strings.h"
#include "engine/ui/image.h"
#include "features/events/seasons/season_interfaces.h"
#include "features/social/expeditions/expedition_cap_model.h"
#include "features/social/expeditions/expedition_state_model.h"
#include "features/social/expeditions/expedition_tutorial_model.h"
#include "features/social/expeditions/expeditions_events.h"
#include "features/social/expeditions/ui/expedition_config.h"
#include "features/social/expeditions/ui/expedition_ui_events.h"
#include "features/social/player_data.h"
#include "features/tutorials/tutorial_events.h"
#include "framework/events/ui_events.h"
#include "framework/loading/loading_foreground.h"
#include "items/consumables/consumable_texts.h"
#include "items/items_interfaces.h"
#include "localization/script_localization.h"
#include "map/model/map_events.h"
#include "tutorial_flags/tutorial_flags.h"
#include "ui/audio/sound_service.h"
#include "utility/formatting/number_formatter.h"
#include "utility/reactive/reactive_extensions.h"
#include "utility/text/inline_sprites.h"

namespace lw {
namespace {

// A name short enough for its place in the row.
std::string ShortName(const std::string& name) {
  // Up to eight characters stay as they are; a longer name keeps seven and gets the ellipsis as
  // its eighth. "Benjamin" is unchanged, "Alexander" becomes "Alexand…". Equal sizes mean that
  // nothing was cut off.
  constexpr int Shown = 8;
  const std::string trimmed = TrimmedDisplayName(name);
  if (FirstCharacters(trimmed, Shown).size() == trimmed.size()) return trimmed;
  return std::string(FirstCharacters(trimmed, Shown - 1)) + "\u2026";
}

// What a reward shown by its kind's picture alone is: the kind, and not yet which of it.
std::string KindName(ConsumableType type) {
  switch (type) {
    case ConsumableType::Boost: return ScriptLocalization::Get("BoostName");
    case ConsumableType::Chest: return ScriptLocalization::Get("Chest");
    case ConsumableType::InstantCash: return ScriptLocalization::Get("Instant Cash Item");
    case ConsumableType::SuperCash: return ScriptLocalization::Get("Super Cash");
    case ConsumableType::SkillPoint: return ScriptLocalization::Get("Skillpoints");
    // Types without a kind name of their own fall back to the general word, so the description is
    // not left blank.
    default: return ScriptLocalization::Get("Reward");
  }
}

void ShowConnectionError(IEventBus& bus) {
  bus.Publish(AlertEvent{ScriptLocalization::Get("Facebook error headline"),
                         ScriptLocalization::Get("ExpeditionConnectionError")});
}

}  // namespace

// Reward icons.

ExpeditionRewardIcons::ExpeditionRewardIcons(IViewFactory<ExpeditionRewardIconView>& icons,
                                             const IConsumableSpriteService& sprites, const ExpeditionConfig& config)
    : icons_(icons), sprites_(sprites), config_(config) {}

// Adds one icon per reward to the layout, in the order of the list, and removes none: a second
// call on the same layout would double the row. How much an icon reveals depends on its distance
// from the end of the list.
void ExpeditionRewardIcons::Create(Node& layout, const std::vector<ExpeditionRewardModel>& rewards,
                                   ExpeditionRarity rarity) const {
  const ExpeditionRarityLook& look = config_.Look(static_cast<int>(rarity));
  const int count = static_cast<int>(rewards.size());
  for (int i = 0; i < count; ++i) {
    const ExpeditionRewardModel& reward = rewards[static_cast<std::size_t>(i)];
    ExpeditionRewardIconView& icon = icons_.Instantiate(layout);
    // Counts this reward too, so the last one has 1. With 7 rewards, 2 generic and 1 hidden, the
    // first four (7 to 4) show in full, the next two (3 and 2) by kind, and the last (1) is
    // hidden. If the two numbers add up to the list's length or more, none shows in full.
    const int fromHere = count - i;
    if (fromHere > look.GenericRewards + look.HiddenRewards) {
      icon.SetConsumableImage(sprites_.GetConsumableSprite(reward.Consumable->Id()), true);
      // True means that the description already includes the amount, so a count beside it would
      // state it twice.
      if (!SetUpDetails(icon, reward)) icon.SetCount(reward.Amount);
    } else if (fromHere > look.HiddenRewards) {
      icon.SetConsumableImage(sprites_.GetGenericConsumableSprite(reward.Consumable->Type()), true);
      icon.SetDescription(KindName(reward.Consumable->Type()));
    } else {
      icon.SetConsumableImage(sprites_.GetGenericConsumableSprite(reward.Consumable->Type()), false);
      icon.SetHidden();
    }
  }
}

// Fills in the text that suits the item's type and returns whether reward.Amount is already part
// of it. A new type that multiplies the amount into its description must return true, or Create
// adds the count as well.
bool ExpeditionRewardIcons::SetUpDetails(ExpeditionRewardIconView& icon, const ExpeditionRewardModel& reward) const {
  IConsumable& item = *reward.Consumable;
  switch (item.Type()) {
    case ConsumableType::Boost:
      // A boost that reports no income factor is shown with 1, which changes nothing.
      icon.SetIncreaseFactor(item.IncomeFactor().value_or(1));
      icon.SetTime(ConsumableTexts::GetDurationIfTimed(item));
      return false;
    case ConsumableType::InstantCash: icon.SetDescription(ConsumableTexts::GetDurationIfTimed(item)); return false;
    case ConsumableType::SuperCash:
      // The tier is looked up for the whole reward: 2 items of 30 make 60, and with tiers 50 and
      // 100 the text names 100.
      icon.SetDescription(ScriptLocalization::Get(
          "UpToSupercashAmount",
          NumberFormatter::MinifySuperCash(config_.GetSuperCashRewardTier(item.Amount() * reward.Amount))));
      return true;
    case ConsumableType::SkillPoint:
      icon.SetDescription(NumberFormatter::MinifySuperCashValue(item.Amount() * reward.Amount));
      return true;
    case ConsumableType::Chest: icon.SetDescription(ConsumableTexts::GetDescription(item)); return false;
    default: icon.SetDetailsVisible(false); return false;
  }
}

// The trail and the troop.

ExpeditionPanelAnimationManager::ExpeditionPanelAnimationManager(
    ExpeditionPanelView& view, IViewFactory<ExpeditionAnimatedBackgroundView>& backgrounds,
    ExpeditionSystemStateModel& state, IViewFactory<ExpeditionWalkerAnimation>& walkers, IDisposer& disposer)
    : view_(view), background_(backgrounds.Instantiate(view.BackgroundTransform)), walkerFactory_(walkers) {
  PlayWalkingAnimation(false);
  state.ActiveExpedition().Subscribe(disposer, [this](const ExpeditionPtr& active) {
    // One walker stands on the trail whether or not an expedition runs; what changes is whether it
    // walks. Repeating the call with the same amount does nothing.
    SetWorkerAmount(1);
    PlayWalkingAnimation(active != nullptr);
  });
}

void ExpeditionPanelAnimationManager::PlayWalkingAnimation(bool play) {
  // The running item calls this at each change of its seconds, so an unchanged state must return
  // here rather than start the animation again.
  if (play == isPlaying_) return;
  play ? background_.StartAnimation() : background_.StopAnimation();
  // Walkers and background switch together; isPlaying_ keeps the state for walkers that are added
  // later.
  for (ExpeditionWalkerAnimation* walker : walkers_) walker->SetWalking(play);
  isPlaying_ = play;
}

void ExpeditionPanelAnimationManager::SetWorkerAmount(int amount) {
  // AddWalker indexes the slots by the number of walkers, so the amount may not exceed the slots:
  // with 5 slots, 9 becomes 5, and -1 becomes 0. The loops then add or remove one at a time until
  // the number fits.
  amount = std::clamp(amount, 0, static_cast<int>(view_.WalkerSlots().size()));
  while (static_cast<int>(walkers_.size()) < amount) AddWalker();
  while (static_cast<int>(walkers_.size()) > amount) RemoveWorker();
}

void ExpeditionPanelAnimationManager::AddWalker() {
  // Read before the new walker is stored, so the size is the index of the next free slot. The
  // caller must have made sure that there is one.
  Node& slot = *view_.WalkerSlots()[walkers_.size()];
  ExpeditionWalkerAnimation& walker = walkerFactory_.Instantiate(slot);
  walkers_.push_back(&walker);
  // The size now includes the new walker: the first gets sorting order 1 and character 0, the
  // second 2 and 1. Moving these lines above push_back would shift both.
  walker.SetSortingOrder(static_cast<int>(walkers_.size()));
  walker.SetCharacterType(static_cast<ExpeditionCharacter>(walkers_.size() - 1));
  // A walker that joins in the middle of a walk has to start in the current state, because
  // PlayWalkingAnimation returns early while that state stays the same.
  walker.SetWalking(isPlaying_);
}

void ExpeditionPanelAnimationManager::RemoveWorker() {
  if (walkers_.empty()) return;
  // The list holds plain pointers, so the node is destroyed through the last one before the
  // pointer is dropped. Taking from the back keeps slots, sorting orders and characters without
  // gaps.
  walkers_.back()->GetNode().Destroy();
  walkers_.pop_back();
}

// Items.

ExpeditionItemController::ExpeditionItemController(ExpeditionView& view) : view_(view) {
  // Hidden for both kinds of item; only the running expedition shows it again, when its state
  // allows invitations.
  view.InviteFriendsButton.GetNode().SetActive(false);
}

void ExpeditionItemController::DestroyExpeditionView() {
  // The subscriptions end first, as their callbacks write to the view and must not run once its
  // node is destroyed.
  subscriptions_.Dispose();
  view_.GetNode().Destroy();
}

ActiveExpeditionController::ActiveExpeditionController(
    ExpeditionView& view, ExpeditionPtr model, ExpeditionSystemStateModel& state, const ExpeditionRewardIcons& icons,
    ExpeditionPanelAnimationManager& animation, ITutorialModel& tutorial, bool fromSavegame,
    const ExpeditionConfig& config, const IPremiumVisualsService& visuals, IEventBus& bus)
    : ExpeditionItemController(view),
      model_(std::move(model)),
      state_(state),
      animation_(animation),
      tutorial_(tutorial),
      bus_(bus),
      rewardsCollected_(state.RewardsCollected()) {
  // A reduction is shown at once only for an expedition that came up while the panel's view was
  // there. One that was already running when the view was set up has nothing new to announce.
  if (!fromSavegame && model_->LastDiscount().Value() > 0) view.ShowReductionInSeconds(model_->LastDiscount().Value());
  // The current value was dealt with just above; without the skip the same reduction would show
  // twice. Later values of 0 or less announce nothing.
  model_->LastDiscount().SkipLatestValueOnSubscribe().Subscribe(Subscriptions(), [this](std::int64_t discount) {
    if (discount > 0) View().ShowReductionInSeconds(discount);
  });
  // Has to come before SetUpCollectButton, which subscribes to and binds the collect_ command that
  // is created here.
  SetUpConditions();
  view.SetJoinableActiveContentVisible(true);
  view.SetButtonText(ScriptLocalization::Get("Collect"));
  SetUpCollectButton();
  // The running expedition has no name of its own: its title is the one of the template.
  model_->Rarity().Subscribe(Subscriptions(), [this, &config](ExpeditionRarity rarity) {
    View().SetRarity(static_cast<int>(rarity), config.GetColor(static_cast<int>(rarity)));
  });
  // Built once from the current values, since Create adds icons without clearing the old ones.
  icons.Create(view.RewardsLayout, model_->Rewards().Value(), model_->Rarity().Value());
  view.SetPlayerCount(model_->Attendance().Value(), ExpeditionSystemStateModel::KMaximumAttendingPlayers);
  ShowParticipants(visuals);
  // Drives the timer text, the progress bar and the walking animation together. The tutorial flag
  // is read at each change of the seconds, and the arrow appears once less than 1 second is left.
  model_->SecondsRemaining().Subscribe(Subscriptions(), [this](std::int64_t seconds) {
    UpdateTimer(seconds);
    View().TutorialArrow.SetActive(seconds < 1 && tutorial_.ExpeditionTutorialIsActive().Value());
  });
}

void ActiveExpeditionController::ShowParticipants(const IPremiumVisualsService& visuals) {
  // The season signal carries no data; it is combined in so that the names are built again and
  // their colours, which come from the visuals service, are asked for anew.
  CombineLatest(model_->Participants(), visuals.EventSeasonChanged(),
                [](const std::vector<ExpeditionParticipant>& participants, Unit) { return participants; })
      .Subscribe(Subscriptions(), [this, &visuals](const std::vector<ExpeditionParticipant>& participants) {
        std::vector<ExpeditionView::ParticipantName> names;
        for (const ExpeditionParticipant& participant : participants) {
          std::string name = ShortName(participant.Name);
          // A participant whose name is empty after trimming gets no entry, so the list can be
          // shorter than the attendance.
          if (name.empty()) continue;
          const int pass = participant.LastPurchasedEventSeasonPass;
          names.push_back({std::move(name), visuals.GetTopColor(pass), visuals.GetBottomColor(pass)});
        }
        View().SetParticipants(names);
      });
}

// The starter of an expedition that others can still join is asked to invite friends to it.
void ActiveExpeditionController::SetUpConditions() {
  const Observable<bool> timerIsZero = model_->SecondsRemaining().Select([](std::int64_t s) { return s < 1; });
  const Observable<bool> full = model_->Attendance().Select(
      [](int attendance) { return attendance >= ExpeditionSystemStateModel::KMaximumAttendingPlayers; });
  const Observable<ActiveExpeditionState> state =
      CombineLatest(rewardsCollected_, timerIsZero, tutorial_.ExpeditionTutorialIsActive(), model_->IsOwnExpedition(),
                    full, [](bool collected, bool timeIsUp, bool tutorialActive, bool own, bool atMaximumParticipants) {
                      // The order decides: an unfinished collect comes before an invitation, so an
                      // own expedition with free seats still offers its rewards at 0 seconds. With
                      // 40 seconds left the same expedition invites friends, unless the tutorial
                      // is active. Once collected, it falls through to Participating.
                      if (!collected && timeIsUp) return ActiveExpeditionState::CanCollectRewards;
                      if (own && !atMaximumParticipants && !tutorialActive && !collected) {
                        return ActiveExpeditionState::CanInviteFriends;
                      }
                      return ActiveExpeditionState::Participating;
                    });
  // Tied to the state, so that setting rewardsCollected_ alone is enough to disable the button,
  // and setting it back enables it again.
  collect_ = ReactiveCommand<>(
      Subscriptions(),
      state.Select([](ActiveExpeditionState s) { return s == ActiveExpeditionState::CanCollectRewards; }), false);
  // The two buttons take turns: the main one is hidden just while friends can be invited, and
  // otherwise stays visible, even when it cannot be pressed.
  state.Subscribe(Subscriptions(), [this](ActiveExpeditionState s) {
    const bool canInvite = s == ActiveExpeditionState::CanInviteFriends;
    View().InviteFriendsButton.GetNode().SetActive(canInvite);
    View().Button.GetNode().SetActive(!canInvite);
  });
  View().InviteFriendsButton.OnClick().Subscribe(Subscriptions(), [this] {
    bus_.Publish(InviteFriendsButtonClickedEvent{.Origin = FriendInvitationOrigin::Expedition});
  });
}

void ActiveExpeditionController::SetUpCollectButton() {
  // A tap on the disabled button is answered only while time is left. At 0 seconds it is disabled
  // because the rewards were collected, and "unfinished" would be wrong.
  View().Button.OnPointerUpNonInteractableAsObservable().Subscribe(Subscriptions(), [this] {
    if (model_->SecondsRemaining().Value() > 0) {
      bus_.Publish(OpenTextBannerEvent{ScriptLocalization::Get("ExpeditionUnfinished")});
    }
  });
  collect_.Subscribe(Subscriptions(), [this] { CollectRewards(); });
  BindTo(Subscriptions(), collect_, View().Button);
}

void ActiveExpeditionController::UpdateTimer(std::int64_t seconds) {
  View().SetRemainingTime(seconds);
  // Progress is the share of time already passed: 90 seconds left of 360 give 1 - 0.25 = 0.75. The
  // check for a positive total also keeps the division from dividing by zero.
  const std::int64_t total = model_->TotalDuration().Value();
  // An expedition that the server gave no length counts as done.
  const double progress = total > 0 ? 1 - static_cast<double>(seconds) / static_cast<double>(total) : 1;
  View().SetExpeditionProgressBar(progress, true, 0);
  // The animation manager starts the walk for any active expedition; this stops it when the time
  // is up, while the expedition still waits to be collected.
  animation_.PlayWalkingAnimation(seconds > 0);
}

void ActiveExpeditionController::CollectRewards() {
  // Checked before anything is changed, so an offline tap leaves the flag and the button as they
  // were.
  if (!state_.OnlineMode().Value()) {
    bus_.Publish(ConnectivityIssuesBannerEvent{});
    return;
  }
  // Set before the call, so the button is disabled while the answer is pending and a second tap
  // cannot collect again. On a failure the flag is read back from the state model rather than
  // simply set to false.
  rewardsCollected_.Set(true);
  const Observable<Unit> call = state_.CollectRewards();
  // A collect that never reached the server leaves the expedition to collect again.
  call.Subscribe(
      Subscriptions(), [](Unit) {}, [this](const Failure&) { rewardsCollected_.Set(state_.RewardsCollected()); });
  // Opens the HUD's bubble again for the next round: it may invite the player once more when no
  // expedition is active.
  state_.HasPressedHudButton().Set(false);
  // The error callback captures the bus and not this controller, which the panel deletes as soon
  // as the active expedition is gone, possibly before the call has ended.
  IEventBus& bus = bus_;
  bus_.Publish(PendingConnectionStartedEvent{.ConnectionObservable = call,
                                             .OnError = [&bus](const Failure&) { ShowConnectionError(bus); }});
}

StartableExpeditionController::StartableExpeditionController(ExpeditionView& view, ExpeditionTicketPtr ticket,
                                                             ExpeditionSystemStateModel& state,
                                                             const ExpeditionRewardIcons& icons,
                                                             const ExpeditionTutorialModel& tutorial,
                                                             const ExpeditionConfig& config, IEventBus& bus)
    : ExpeditionItemController(view), ticket_(std::move(ticket)), state_(state), bus_(bus) {
  ticket_->Name().Subscribe(Subscriptions(), [this](const std::string& name) { View().SetTitle(name); });
  view.SetRemainingTime(ticket_->Duration().Value().WholeSeconds());
  view.SetExpeditionProgressBar(0, false, 0);
  // A ticket can be started only while no expedition runs; the button follows by itself when that
  // changes.
  const ReactiveCommand<> start(Subscriptions(),
                                state.ActiveExpedition().Select([](const ExpeditionPtr& active) { return !active; }));
  start.Subscribe(Subscriptions(), [this] { StartExpedition(); });
  BindTo(Subscriptions(), start, view.Button);
  view.SetButtonText(ScriptLocalization::Get("ExpeditionStart"));
  const int rarity = static_cast<int>(ticket_->Rarity().Value());
  view.SetRarity(rarity, config.GetColor(rarity));
  icons.Create(view.RewardsLayout, ticket_->Rewards().Value(), ticket_->Rarity().Value());
  tutorial.OffersTheTutorialTicketAlone().Subscribe(Subscriptions(), [this](bool tutorialTicketAlone) {
    const bool isTutorialTicket = ticket_->IsTutorialTicket().Value();
    // Shown when both flags agree: if the tutorial ticket is offered alone, the ordinary tickets
    // hide, and otherwise the tutorial ticket hides. Both flags true or both false show this
    // ticket; a mix hides it.
    View().GetNode().SetActive(isTutorialTicket == tutorialTicketAlone);
    View().TutorialArrow.SetActive(isTutorialTicket);
  });
  // Nobody attends an expedition that has not started, so the count begins at 0.
  view.SetPlayerCount(0, ExpeditionSystemStateModel::KMaximumAttendingPlayers);
}

void StartableExpeditionController::StartExpedition() {
  if (!state_.OnlineMode().Value()) {
    bus_.Publish(ConnectivityIssuesBannerEvent{});
    return;
  }
  // As with collecting, the callbacks hold the bus alone, since this item may be gone when the
  // answer arrives.
  IEventBus& bus = bus_;
  bus_.Publish(PendingConnectionStartedEvent{.ConnectionObservable = state_.StartExpedition(*ticket_),
                                             .OnSuccess =
                                                 [&bus](const Unit&) {
                                                   // Sound and event belong to the success callback: a
                                                   // failed call must not announce a start, and shows
                                                   // the connection error instead.
                                                   SoundService::PlaySfxExpeditionStarted();
                                                   bus.Publish(ExpeditionStartedEvent{});
                                                 },
                                             .OnError = [&bus](const Failure&) { ShowConnectionError(bus); }});
}

ExpeditionItems::ExpeditionItems(IViewFactory<ExpeditionView>& views, IViewFactory<ExpeditionRoundButtonView>& reloads,
                                 const ExpeditionRewardIcons& icons, ExpeditionSystemStateModel& state,
                                 ITutorialModel& tutorial, const ExpeditionTutorialModel& expeditionTutorial,
                                 const ExpeditionConfig& config, const IPremiumVisualsService& visuals, IEventBus& bus)
    : views_(views),
      reloads_(reloads),
      icons_(icons),
      state_(state),
      tutorial_(tutorial),
      expeditionTutorial_(expeditionTutorial),
      config_(config),
      visuals_(visuals),
      bus_(bus) {}

// The caller owns the returned controller, while the view hangs in the parent's tree. Call
// DestroyExpeditionView before letting go of the controller, so that the node goes too.
std::unique_ptr<ActiveExpeditionController> ExpeditionItems::CreateActive(Node& parent, ExpeditionPtr model,
                                                                          ExpeditionPanelAnimationManager& animation,
                                                                          bool fromSavegame) const {
  return std::make_unique<ActiveExpeditionController>(views_.Instantiate(parent), std::move(model), state_, icons_,
                                                      animation, tutorial_, fromSavegame, config_, visuals_, bus_);
}

std::unique_ptr<StartableExpeditionController> ExpeditionItems::CreateStartable(Node& parent,
                                                                                ExpeditionTicketPtr ticket) const {
  return std::make_unique<StartableExpeditionController>(views_.Instantiate(parent), std::move(ticket), state_, icons_,
                                                         expeditionTutorial_, config_, bus_);
}

void ExpeditionItems::CreateReloadButton(Node& parent, IDisposer& owner) const {
  VtlButton& button = reloads_.Instantiate(parent).Button;
  // Disabled while an update runs, so that taps do not pile up further reload requests.
  state_.UpdatingExpeditionState().Subscribe(owner, [&button](bool updating) { button.SetInteractable(!updating); });
  button.OnClickAsObservable().Subscribe(owner, [this] { bus_.Publish(ExpeditionReloadRequestedEvent{}); });
}

// The panel.

ExpeditionPanelController::ExpeditionPanelController(ViewMaker<ExpeditionPanelView> createView,
                                                     ExpeditionSystemStateModel& state, IExpeditionCapModel& cap,
                                                     IConnectionService& connection,
                                                     ExpeditionTutorialModel& expeditionTutorial,
                                                     ITutorialModel& tutorial, const ExpeditionItems& items,
                                                     IViewFactory<ExpeditionAnimatedBackgroundView>& backgrounds,
                                                     IViewFactory<ExpeditionWalkerAnimation>& walkers)
    : LegacyLazyPanelController(std::move(createView)),
      state_(state),
      cap_(cap),
      connection_(connection),
      expeditionTutorial_(expeditionTutorial),
      tutorial_(tutorial),
      items_(items),
      backgrounds_(backgrounds),
      walkers_(walkers),
      openPanelLifecycle_(CustomLifecycle::Create(Disposer())) {
  // Listens from construction on, as the view is made lazily and the event is what brings the
  // panel up.
  Subscribe<OpenExpeditionPanelEvent>(
      [this](const OpenExpeditionPanelEvent& event) { OpenExpeditionPanel(event.Destination); });
}

ExpeditionPanelController::~ExpeditionPanelController() = default;

void ExpeditionPanelController::OpenExpeditionPanel(CloseToDestination destination) {
  openPanelLifecycle_.Reset();
  closeToDestination_ = destination;
  // Has to be read before OpenPanel, which makes the panel visible. A request to a panel that is
  // already open just changes where closing leads, and does not ask to hide the map a second time.
  const bool wasOpen = IsVisible();
  OpenPanel();
  if (!wasOpen) Publish(RequestHideMapEvent{});
}

void ExpeditionPanelController::CloseExpeditionPanel() {
  if (!IsVisible()) return;
  // The map is asked back only if the panel was opened for it; with the destination Mine it stays
  // hidden.
  if (closeToDestination_ == CloseToDestination::Map) Publish(RequestUnhideMapEvent{});
  Panel().ClosePanelWithAnimation();
}

void ExpeditionPanelController::InitializeView() {
  ExpeditionPanelView& view = Panel();
  IDisposer& owner = ViewDisposer();
  // Comes before FollowActiveExpedition, which hands *animation_ to the item of a running
  // expedition. Being subscribed first, it also lets that item have the last word on whether the
  // troop walks.
  animation_ = std::make_unique<ExpeditionPanelAnimationManager>(view, backgrounds_, state_, walkers_, owner);
  items_.CreateReloadButton(view.ReloadButtonParent, owner);
  view.SetUnlockTier(tutorial_.ExpeditionUnlockTier());
  // The selection opens only with both a connection and an expedition left for today. The command
  // also drives the button and the tutorial arrow, so the three cannot disagree.
  const ReactiveCommand<> openSelection(
      owner, CombineLatest(state_.OnlineMode(), cap_.CanStillDoExpeditionsToday(), std::logical_and()));
  openSelection.Subscribe(owner, [this] { Publish(OpenSelectExpeditionPanelEvent{}); });
  BindTo(owner, openSelection, view.ExpeditionsButton);
  if (Button* close = view.CloseButton()) {
    close->OnClick().Subscribe(owner, [this] { CloseExpeditionPanel(); });
  }
  // The disabled button explains itself only when offline; a spent daily limit has its own sign,
  // set in FollowCapSign.
  view.ExpeditionsButton.OnPointerUpNonInteractableAsObservable().Subscribe(owner, [this] {
    if (!state_.OnlineMode().Value()) Publish(ConnectivityIssuesBannerEvent{});
  });
  state_.OnlineMode().Subscribe(owner, [&view](bool online) {
    view.ShinyEffect.SetActive(online);
    view.ReloadButtonParent.SetActive(online);
    view.NoInternetIcon.SetActive(!online);
  });
  CombineLatest(cap_.ExpeditionsStartedToday(), cap_.MaxExpeditionsPerDay(), [](int started, int max) {
    return ScriptLocalization::Get("ExpeditionCounter", started, max);
  }).Subscribe(owner, [&view](const std::string& text) { view.RemainingExpeditionsText.SetText(text); });
  state_.UpdatingExpeditionState().Subscribe(owner, [&view](bool updating) { view.LoadingIcon.SetActive(updating); });
  view.InfoButton.OnClickAsObservable().Subscribe(owner, [this] { Publish(ExpeditionInfoButtonClickedEvent{}); });
  // The arrow waits until the button can be pressed, so the tutorial does not point at a disabled
  // one.
  CombineLatest(tutorial_.ShouldShowExpeditionTutorial(), openSelection.CanExecute(), std::logical_and())
      .Subscribe(owner, [&view](bool shown) { view.TutorialArrow.SetActive(shown); });
  FollowActiveExpedition();
  FollowCapSign();
  expeditionTutorial_.IsExpeditionFeatureUnlockedReactive().Subscribe(
      owner, [&view](bool unlocked) { view.LockedView.SetActive(!unlocked); });
}

void ExpeditionPanelController::FollowActiveExpedition() {
  ExpeditionPanelView& view = Panel();
  // The lambda keeps its own copy and is mutable in order to change it. The value that is present
  // at subscription counts as restored; from then on the copy is false, and a newly started
  // expedition may show its reduction.
  bool fromSavegame = true;
  state_.ActiveExpedition().Subscribe(ViewDisposer(), [this, &view, fromSavegame](const ExpeditionPtr& active) mutable {
    view.ExpeditionsButton.GetNode().SetActive(!active);
    // Acts only on a change between none and one. While an item exists, updates reach it through
    // the properties of its model, and no second view is created.
    if (active && !active_) {
      active_ = items_.CreateActive(view.ActiveExpeditionParent, active, *animation_, fromSavegame);
    } else if (!active && active_) {
      active_->DestroyExpeditionView();
      active_.reset();
    }
    fromSavegame = false;
  });
  // The item refers to nodes of this view and may not outlast it. With active_ empty, a later
  // InitializeView builds a fresh one.
  ViewDisposer().OnDisposal([this] { active_.reset(); });
}

void ExpeditionPanelController::FollowCapSign() {
  ExpeditionPanelView& view = Panel();
  // The three sources serve as signals, and the callback reads their current values itself. The
  // seconds are among them so that the text counts down.
  CombineAsUnit(cap_.CanStillDoExpeditionsToday(), state_.ActiveExpedition(), cap_.CurrentRemainingSeconds())
      .Subscribe(ViewDisposer(), [this, &view] {
        const bool canStill = cap_.CanStillDoExpeditionsToday().Value();
        const bool active = state_.ActiveExpedition().Value() != nullptr;
        view.CapReachedText.SetText(FormatRemainingSeconds(cap_.CurrentRemainingSeconds().Value()));
        view.WalkerParent.SetActive(active || canStill);
        view.SelectionArea.SetActive(active || canStill);
        // The sign needs both: no expedition running and none left for today. If the last one of
        // the day still runs, the trail and the selection area stay and the sign waits until it is
        // gone.
        view.CapReachedSign.SetActive(!active && !canStill);
      });
}

std::string ExpeditionPanelController::FormatRemainingSeconds(std::int64_t seconds) const {
  // Without a connection a count at 0 says nothing about a new day, so the text names the missing
  // connection. While seconds remain, the countdown goes on even offline.
  if (seconds < 1 && !connection_.IsConnected().Value()) return ScriptLocalization::Get("NoInternetConnection");
  const std::string left =
      NumberFormatter::ConvertTimeToString(static_cast<double>(std::max<std::int64_t>(seconds, 0)));
  // Negative seconds were raised to 0 above, so -3 reads like 0. The line break puts the clock and
  // the time on a line of their own.
  return ScriptLocalization::Get("ExpeditionLimitReached",
                                 "\r\n" + InLineStringSpriteService::GetClockIcon() + " " + left);
}

}  // namespace lw

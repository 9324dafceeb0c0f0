/*
 * Watches game starts, expedition starts and corridor counts, and signals when a threshold is met
 * so that an invite popup can open. InviteMoments builds the strategy for a moment;
 * FriendInviteIncentiveController keeps those the config lists and passes their signals to the
 * panel controller, which looks up the moment's sprites and texts and fills the view before
 * opening it. The game start and expedition strategies also write saved state when they fire, and
 * that state picks the next threshold. The popup's button sends the invitation on as an event.
 */
#include "features/social/ui/invite_incentive.h"

#include <algorithm>

#include "engine/clock/clock.h"
#include "engine/container/container.h"
#include "engine/core/errors.h"
#include "features/impossible_island/impossible_island_interfaces.h"
#include "features/social/expeditions/expeditions_events.h"
#include "features/social/expeditions/expeditions_interfaces.h"
#include "features/tutorials/tutorial_events.h"
#include "framework/events/event_bus.h"
#include "framework/scenes/game_state.h"
#include "localization/script_localization.h"
#include "savegame/model/social_records.h"
#include "tutorial_flags/tutorial_flags.h"
#include "ui/panels/panel_queue_service.h"
#include "utility/text/format.h"

namespace lw {

// Counts the whole list instead of stopping at the first match, so a moment mapped twice fails
// just like one with no mapping. The reference returned points into data_.
const FriendInviteIncentiveMapping& PlayWithFriendsConfig::Mapping(InviteMoment type) const {
  const auto isType = [type](const FriendInviteIncentiveMapping& m) { return m.Type == type; };
  const auto count = std::ranges::count_if(data_.FriendInviteIncentiveMappings, isType);
  if (count != 1) {
    throw ContentError("config/play_with_friends.json", 0,
                       EnumName(type) + (count == 0 ? " has no incentive" : " has more than one incentive"));
  }
  return *std::ranges::find_if(data_.FriendInviteIncentiveMappings, isType);
}

std::vector<Sprite> PlayWithFriendsConfig::GetIncentiveSprites(InviteMoment type) const {
  std::vector<Sprite> sprites;
  for (const std::string& name : Mapping(type).IncentiveSprites) sprites.push_back(Sprite::Named(name));
  return sprites;
}

std::vector<std::string> PlayWithFriendsConfig::GetHeaderTexts(InviteMoment type) const {
  std::vector<std::string> texts;
  for (const std::string& term : Mapping(type).HeaderTerms) texts.push_back(ScriptLocalization::Get(term));
  return texts;
}

std::string PlayWithFriendsConfig::GetDescriptionText(InviteMoment type) const {
  return ScriptLocalization::Get(Mapping(type).DescriptionTerm);
}

GameStartFriendInviteIncentiveTriggerStrategy::GameStartFriendInviteIncentiveTriggerStrategy(
    PlayWithFriendsSavegame& record, const IGameStateProvider& gameState, const IPlayWithFriendsConfig& config,
    const ITutorialModel& tutorial, IPanelQueueService& panels, IDisposer& disposer)
    : record_(record), config_(config) {
  // Runs on firing, whether or not a popup follows. The time is stamped in both cases, but a
  // player who has not completed the tutorial stays on the initial waiting time.
  fired_.IfTrue().Subscribe(disposer, [this, &tutorial] {
    record_.GameStartFriendInvitationIncentiveTime.Time = Clock::UtcNow();
    record_.GameStartFriendInvitationIncentiveShown = tutorial.PlayWithFriendsTutorialCompleted().Value();
  });
  gameState.OnFirstGameStart().Subscribe(disposer, [this, &panels, &disposer] {
    // Being due is judged at the game start, while the firing waits for the first panel
    // opportunity after it. If none comes, nothing is stamped.
    if (!IsDue(record_, config_, Clock::UtcNow())) return;
    panels.OnPanelOpenOpportunity(PanelQueuePriority::FriendInviteIncentive, 0).First().Subscribe(disposer, [this] {
      fired_.Set(true);
    });
  });
}

bool GameStartFriendInviteIncentiveTriggerStrategy::IsDue(const PlayWithFriendsSavegame& record,
                                                          const IPlayWithFriendsConfig& config, DateTime now) {
  if (record.LastReferredFriends != 0 || record.AmountOfFriends >= K_maxFriends) return false;
  const int allowedDays = record.GameStartFriendInvitationIncentiveShown ? config.AllowedDaysWithoutFriends()
                                                                         : config.InitialAllowedDaysWithoutFriends();
  // Days count in fractions: with the default initial wait of 3, a stamp 2.5 days old is not due,
  // while one exactly 3 days old is. After a firing with the tutorial completed, the default wait
  // is 7.
  const double daysSince = (now - record.GameStartFriendInvitationIncentiveTime.Time).TotalSeconds() / (24 * 60 * 60);
  return daysSince >= allowedDays;
}

ExpeditionFriendInviteIncentiveTriggerStrategy::ExpeditionFriendInviteIncentiveTriggerStrategy(
    const IPlayWithFriendsConfig& config, IExpeditionSystemStatePersistence& expeditions, IEventBus& bus,
    IDisposer& disposer) {
  // The count restarts from 0 and the flag selects the other threshold for later checks: with the
  // defaults, 3 solo expeditions the first time and 5 after that.
  fired_.IfTrue().Subscribe(disposer, [&expeditions] {
    expeditions.ContinuousSoloExpeditions().Set(0);
    expeditions.SetExpeditionFriendInviteIncentiveShown(true);
  });
  bus.OnEvent<ExpeditionStartedEvent>().Subscribe(disposer, [this, &config, &expeditions] {
    const int allowed = expeditions.ExpeditionFriendInviteIncentiveShown() ? config.ContinuousSoloExpeditions()
                                                                           : config.InitialContinuousSoloExpeditions();
    if (expeditions.ContinuousSoloExpeditions().Value() >= allowed) fired_.Set(true);
  });
}

ProgressFriendInviteIncentiveTriggerStrategy::ProgressFriendInviteIncentiveTriggerStrategy(
    const IPlayWithFriendsConfig& config, const ISelectedMineStateModel& mine, IPanelQueueService& panels,
    IDisposer& disposer) {
  const int level = config.ProgressTriggerCorridorUnlockLevel();
  const bool onTriggerMine = mine.MineId() == config.ProgressTriggerMineId();
  // In these cases nothing is subscribed, so Trigger() stays silent for the life of this object.
  if (!onTriggerMine || mine.CorridorCount().Value() >= level || mine.PrestigeCount() > 0) return;
  mine.CorridorCount().Subscribe(disposer, [this, &panels, &disposer, level](int corridors) {
    // The count must equal the level: with the default 5, a step from 4 to 5 asks for a panel
    // opportunity, while one from 4 to 6 does not.
    if (corridors != level) return;
    panels.OnPanelOpenOpportunity(PanelQueuePriority::FriendInviteIncentive, 0).First().Subscribe(disposer, [this] {
      fired_.OnNext();
    });
  });
}

FriendInviteIncentivePanelView::FriendInviteIncentivePanelView() {
  for (Node* display : Child("Incentives").Children())
    incentives_.push_back(&display->Add<FriendInviteIncentiveDisplayView>());
}

void FriendInviteIncentivePanelView::UpdateIncentiveViews(const std::vector<Sprite>& sprites,
                                                          const std::vector<std::string>& headers) {
  // Checked before any display changes, so too many entries leave the popup as it was. The limit
  // is the number of children under the Incentives node.
  if (std::max(sprites.size(), headers.size()) > incentives_.size()) {
    throw ContentError("config/play_with_friends.json", 0, "an incentive has more pictures or headers than the popup");
  }
  // Unused displays are set too, so nothing lingers from an earlier moment. With 2 sprites and 3
  // headers, the third display shows its text with the image node off, and the description
  // background is hidden.
  for (std::size_t i = 0; i < incentives_.size(); ++i) {
    FriendInviteIncentiveDisplayView& display = *incentives_[i];
    display.SetActive(i < sprites.size() || i < headers.size());
    display.IncentiveImage.GetNode().SetActive(i < sprites.size());
    if (i < sprites.size()) display.IncentiveImage.SetSprite(sprites[i]);
    display.IncentiveText.SetText(i < headers.size() ? headers[i] : std::string());
  }
  DescriptionBackground.SetActive(sprites.size() != 3 && headers.size() != 3);
}

FriendInviteIncentivePanelController::FriendInviteIncentivePanelController(
    ViewMaker<FriendInviteIncentivePanelView> createView, const IPlayWithFriendsConfig& config)
    : LegacyLazyPanelController(std::move(createView), ClosedView::Released), config_(config) {}

void FriendInviteIncentivePanelController::InitializeView() {
  // The popup closes before the event goes out, since the handler may show a banner or start a
  // share that opens the channel panel.
  Panel().InviteButton.OnClick().Subscribe(ViewDisposer(), [this] {
    Panel().ClosePanelWithAnimation();
    Publish(InviteFriendsButtonClickedEvent{.Origin = FriendInvitationOrigin::FriendInviteIncentive});
  });
}

// Strategies subscribe with the container's IDisposer and capture their own address, so the caller
// has to keep the returned object for as long as those subscriptions live.
std::unique_ptr<ITriggerStrategy> InviteMoments::Make(InviteMoment moment) const {
  switch (moment) {
    case InviteMoment::GameStartInviteIncentive:
      return std::make_unique<GameStartFriendInviteIncentiveTriggerStrategy>(
          game_.Resolve<PlayWithFriendsSavegame>(), game_.Resolve<IGameStateProvider>(),
          game_.Resolve<IPlayWithFriendsConfig>(), game_.Resolve<ITutorialModel>(), game_.Resolve<IPanelQueueService>(),
          game_.Resolve<IDisposer>());
    case InviteMoment::ExpeditionInviteIncentive:
      return std::make_unique<ExpeditionFriendInviteIncentiveTriggerStrategy>(
          game_.Resolve<IPlayWithFriendsConfig>(), game_.Resolve<IExpeditionSystemStatePersistence>(),
          game_.Resolve<IEventBus>(), game_.Resolve<IDisposer>());
    case InviteMoment::ProgressInviteIncentive:
      return std::make_unique<ProgressFriendInviteIncentiveTriggerStrategy>(
          game_.Resolve<IPlayWithFriendsConfig>(), game_.Resolve<ISelectedMineStateModel>(),
          game_.Resolve<IPanelQueueService>(), game_.Resolve<IDisposer>());
    // BoostInviteIncentive ends up here as well, so listing it in the config makes the constructor
    // of FriendInviteIncentiveController throw.
    default: break;
  }
  throw ArgumentOutOfRangeError(
      Format("The invite moment {0} ({1}) has no strategy", EnumName(moment), static_cast<int>(moment)));
}

void FriendInviteIncentivePanelController::Open(InviteMoment type) {
  FriendInviteIncentivePanelView& view = Panel();
  // Filling comes before OpenPanel, so a ContentError leaves the popup unopened.
  view.UpdateIncentiveViews(config_.GetIncentiveSprites(type), config_.GetHeaderTexts(type));
  view.IncentiveDescription.SetText(config_.GetDescriptionText(type));
  OpenPanel();
}

FriendInviteIncentiveController::FriendInviteIncentiveController(const InviteMoments& moments,
                                                                 const IPlayWithFriendsConfig& config,
                                                                 const ITutorialModel& tutorial,
                                                                 FriendInviteIncentivePanelController& panel,
                                                                 IDisposer& disposer) {
  for (const InviteMoment type : config.FriendInviteIncentiveStrategies()) {
    // Held by pointer because the strategies' callbacks capture their address, which must not move
    // when the vector grows.
    strategies_.push_back(moments.Make(type));
    strategies_.back()->Trigger().Subscribe(disposer, [&tutorial, &panel, type] {
      // Read at the signal, not when arming, so a tutorial completed during play counts.
      if (tutorial.PlayWithFriendsTutorialCompleted().Value()) panel.Open(type);
    });
  }
}

}  // namespace lw

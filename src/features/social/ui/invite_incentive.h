#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/clock/date_time.h"
#include "engine/container/inject.h"
#include "engine/json/fields.h"
#include "engine/reactive/property.h"
#include "engine/reactive/subject.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "framework/panels/panel_controller.h"
#include "framework/panels/panel_view.h"
#include "shop/offers/offers_interfaces.h"
#include "ui/widgets/vtl_button.h"

// The friends' invite incentive: at chosen moments of play a popup asks the player to invite friends. Which moments,
// their thresholds and what the popup shows for each come from content/config/play_with_friends.json.
namespace lw {

class Container;
class IEventBus;
class IExpeditionSystemStatePersistence;
class IGameStateProvider;
class IPanelQueueService;
class ISelectedMineStateModel;
class ITutorialModel;
struct PlayWithFriendsSavegame;

// The moments at which the invite incentive may ask the player to invite friends.
LW_ENUM(InviteMoment, ExpeditionInviteIncentive = 10, GameStartInviteIncentive = 20, BoostInviteIncentive = 30,
        ProgressInviteIncentive = 40);

// What the popup shows for one moment.
struct FriendInviteIncentiveMapping {
  InviteMoment Type = InviteMoment::GameStartInviteIncentive;
  std::vector<std::string> IncentiveSprites;
  std::vector<std::string> HeaderTerms;
  std::string DescriptionTerm;
  LW_FIELDS(Type, IncentiveSprites, HeaderTerms, DescriptionTerm)
};

struct PlayWithFriendsConfigData {
  int FriendViewHeight = 76;
  int InitialAllowedDaysWithoutFriends = 3;
  int InitialContinuousSoloExpeditions = 3;
  int AllowedDaysWithoutFriends = 7;
  int ContinuousSoloExpeditions = 5;
  // The moments that are on, in order.
  std::vector<InviteMoment> FriendInviteIncentiveStrategies;
  int ProgressTriggerMineId = 2;
  int ProgressTriggerCorridorUnlockLevel = 5;
  std::vector<FriendInviteIncentiveMapping> FriendInviteIncentiveMappings;
  LW_FIELDS(FriendViewHeight, InitialAllowedDaysWithoutFriends, InitialContinuousSoloExpeditions,
            AllowedDaysWithoutFriends, ContinuousSoloExpeditions, FriendInviteIncentiveStrategies,
            ProgressTriggerMineId, ProgressTriggerCorridorUnlockLevel, FriendInviteIncentiveMappings)
};

class IPlayWithFriendsConfig {
 public:
  virtual ~IPlayWithFriendsConfig() = default;

  virtual int FriendViewHeight() const = 0;
  virtual const std::vector<InviteMoment>& FriendInviteIncentiveStrategies() const = 0;
  // Until a popup has been shown to a player who had invited before, the first thresholds hold.
  virtual int InitialAllowedDaysWithoutFriends() const = 0;
  virtual int InitialContinuousSoloExpeditions() const = 0;
  virtual int AllowedDaysWithoutFriends() const = 0;
  virtual int ContinuousSoloExpeditions() const = 0;
  // The moment of progress: that many shafts in that mine, before its first prestige.
  virtual int ProgressTriggerMineId() const = 0;
  virtual int ProgressTriggerCorridorUnlockLevel() const = 0;

  // What the popup shows for a moment. ContentError for a moment with no mapping, or more than one.
  virtual std::vector<Sprite> GetIncentiveSprites(InviteMoment type) const = 0;
  virtual std::vector<std::string> GetHeaderTexts(InviteMoment type) const = 0;
  virtual std::string GetDescriptionText(InviteMoment type) const = 0;
};

class PlayWithFriendsConfig final : public Implements<IPlayWithFriendsConfig> {
 public:
  LW_INJECT(PlayWithFriendsConfig(const PlayWithFriendsConfigData& data)) : data_(data) {}

  int FriendViewHeight() const override { return data_.FriendViewHeight; }
  const std::vector<InviteMoment>& FriendInviteIncentiveStrategies() const override {
    return data_.FriendInviteIncentiveStrategies;
  }
  int InitialAllowedDaysWithoutFriends() const override { return data_.InitialAllowedDaysWithoutFriends; }
  int InitialContinuousSoloExpeditions() const override { return data_.InitialContinuousSoloExpeditions; }
  int AllowedDaysWithoutFriends() const override { return data_.AllowedDaysWithoutFriends; }
  int ContinuousSoloExpeditions() const override { return data_.ContinuousSoloExpeditions; }
  int ProgressTriggerMineId() const override { return data_.ProgressTriggerMineId; }
  int ProgressTriggerCorridorUnlockLevel() const override { return data_.ProgressTriggerCorridorUnlockLevel; }
  std::vector<Sprite> GetIncentiveSprites(InviteMoment type) const override;
  std::vector<std::string> GetHeaderTexts(InviteMoment type) const override;
  std::string GetDescriptionText(InviteMoment type) const override;

 private:
  const FriendInviteIncentiveMapping& Mapping(InviteMoment type) const;

  const PlayWithFriendsConfigData& data_;
};

// Fires once, at the first start of a run, for a player who has referred nobody, counts fewer than 20 friends and
// has gone long enough without being asked; it then waits for a popup's turn. Its firing stamps the time, and whether
// the player had invited before, which decides the next wait.
class GameStartFriendInviteIncentiveTriggerStrategy final : public ITriggerStrategy {
 public:
  static constexpr int K_maxFriends = 20;

  GameStartFriendInviteIncentiveTriggerStrategy(PlayWithFriendsSavegame& record, const IGameStateProvider& gameState,
                                                const IPlayWithFriendsConfig& config, const ITutorialModel& tutorial,
                                                IPanelQueueService& panels, IDisposer& disposer);

  Observable<Unit> Trigger() const override { return fired_.IfTrue().AsUnit(); }

  // Whether a start at `now` asks.
  static bool IsDue(const PlayWithFriendsSavegame& record, const IPlayWithFriendsConfig& config, DateTime now);

 private:
  PlayWithFriendsSavegame& record_;
  const IPlayWithFriendsConfig& config_;
  ReactiveProperty<bool> fired_{false};
};

// Fires once a game level, when an expedition starts after enough expeditions alone in a row; its firing starts the
// count again.
class ExpeditionFriendInviteIncentiveTriggerStrategy final : public ITriggerStrategy {
 public:
  ExpeditionFriendInviteIncentiveTriggerStrategy(const IPlayWithFriendsConfig& config,
                                                 IExpeditionSystemStatePersistence& expeditions, IEventBus& bus,
                                                 IDisposer& disposer);

  Observable<Unit> Trigger() const override { return fired_.IfTrue().AsUnit(); }

 private:
  ReactiveProperty<bool> fired_{false};
};

// Fires at the next popup's turn after the trigger mine, before its first prestige, reaches the configured number of
// shafts; never on another mine, nor once that number is passed.
class ProgressFriendInviteIncentiveTriggerStrategy final : public ITriggerStrategy {
 public:
  ProgressFriendInviteIncentiveTriggerStrategy(const IPlayWithFriendsConfig& config,
                                               const ISelectedMineStateModel& mine, IPanelQueueService& panels,
                                               IDisposer& disposer);

  Observable<Unit> Trigger() const override { return fired_; }

 private:
  Subject<Unit> fired_;
};

// Makes the strategy that waits for a moment, anew for each who asks (game level).
class InviteMoments {
 public:
  LW_INJECT(InviteMoments(Container& game)) : game_(game) {}

  // Throws ArgumentOutOfRangeError for a moment that this game does not arm.
  std::unique_ptr<ITriggerStrategy> Make(InviteMoment moment) const;

 private:
  Container& game_;
};

// The popup: up to three pictures with their headers, the moment's description, and the invitation.
class FriendInviteIncentiveDisplayView final : public View {
 public:
  Image& IncentiveImage = Child<Image>("IncentiveImage");
  Label& IncentiveText = Child<Label>("IncentiveText");
};

class FriendInviteIncentivePanelView final : public PanelView {
 public:
  FriendInviteIncentivePanelView();

  const std::vector<FriendInviteIncentiveDisplayView*>& IncentiveViews() const { return incentives_; }
  Label& IncentiveDescription = Child<Label>("IncentiveDescription");
  Node& DescriptionBackground = Child("DescriptionBackground");
  VtlButton& InviteButton = Child<VtlButton>("InviteButton");

  // A display per picture or header; the description hides beside three of them.
  void UpdateIncentiveViews(const std::vector<Sprite>& sprites, const std::vector<std::string>& headers);

 private:
  std::vector<FriendInviteIncentiveDisplayView*> incentives_;
};

class FriendInviteIncentivePanelController final : public LegacyLazyPanelController<FriendInviteIncentivePanelView> {
 public:
  LW_INJECT(FriendInviteIncentivePanelController(ViewMaker<FriendInviteIncentivePanelView> createView,
                                                 const IPlayWithFriendsConfig& config));

  void Open(InviteMoment type);

 private:
  void InitializeView() override;

  const IPlayWithFriendsConfig& config_;
};

// Arms the configured moments, and opens the popup at each of them for a player who has invited friends before. The
// moments that come earlier are still recorded by their strategies.
class FriendInviteIncentiveController {
 public:
  LW_INJECT(FriendInviteIncentiveController(const InviteMoments& moments, const IPlayWithFriendsConfig& config,
                                            const ITutorialModel& tutorial, FriendInviteIncentivePanelController& panel,
                                            IDisposer& disposer));

 private:
  std::vector<std::unique_ptr<ITriggerStrategy>> strategies_;
};

}  // namespace lw

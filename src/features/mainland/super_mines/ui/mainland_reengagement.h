#pragma once

#include <string>

#include "engine/container/inject.h"
#include "engine/json/fields.h"
#include "engine/reactive/property.h"
#include "framework/contexts/view_context.h"
#include "framework/lifetime/base_classes.h"
#include "ui/popups/feature_popups.h"

namespace lw {

class HudBubble;
class IEventBus;
class IMainlandData;
class IMainlandSystemStateModel;
class IMineIdentifierData;
class IMineSwitchService;
class IScreenFadingService;
class ISuperFeatureSavegamePersistence;
struct MineSavegame;

// How long the mainland waits, in hours, before it invites the player back, and between reminders.
struct ReengagementDurationSettings {
  int HoursOfInactivityToReengage = 24;
  int HoursUntilReengagementReminder = 48;
  LW_FIELDS(HoursOfInactivityToReengage, HoursUntilReengagementReminder)
};

// content/config/mainland_reengagement.json. Early players have finished fewer than three mainland levels.
struct MainlandReengagementConfig {
  ReengagementDurationSettings EarlyPlayerDurationSettings;
  ReengagementDurationSettings LatePlayerDurationSettings;
  std::string ReengagementSprite;
  std::string BackgroundSprite;
  std::string BubbleSprite;
  LW_FIELDS(EarlyPlayerDurationSettings, LatePlayerDurationSettings, ReengagementSprite, BackgroundSprite, BubbleSprite)

  const ReengagementDurationSettings& GetDurationSettings(bool earlyPlayer) const {
    return earlyPlayer ? EarlyPlayerDurationSettings : LatePlayerDurationSettings;
  }
};

// Whether to invite back a player who has stayed away from the mainland: one who has ended a completed super mine,
// not yet reached the last, and not played one for the configured hours, or since the last invitation's reminder time.
// Leaving a super mine, or a game scene built in one, counts as playing it.
class MainlandReengagementModel final : public AbstractModel {
 public:
  LW_INJECT(MainlandReengagementModel(const MainlandReengagementConfig& config,
                                      ISuperFeatureSavegamePersistence& record, IMainlandSystemStateModel& mainland,
                                      IMainlandData& data, const IMineIdentifierData& mines,
                                      IMineSwitchService& switches, const MineSavegame& mine));

  bool ShouldReengage() const;
  void MarkReengagementPanelShown();
  ReadOnlyProperty<bool> ShouldShowBubble() const;
  void DismissBubble();

 private:
  DateTime NextReengagementTime() const;

  const MainlandReengagementConfig& config_;
  ISuperFeatureSavegamePersistence& record_;
  IMainlandSystemStateModel& mainland_;
  IMainlandData& data_;
  const IMineIdentifierData& mines_;
  int selectedMine_;
};

// The invitation: the simple popup, whose button leads to the mainland on the map.
class MainlandReengagementInterstitialFactory {
 public:
  LW_INJECT(MainlandReengagementInterstitialFactory(MainlandReengagementModel& model,
                                                    const MainlandReengagementConfig& config,
                                                    IViewContextFactory<SimpleInterstitialPanelInstaller>& popups,
                                                    IScreenFadingService& fading, IEventBus& bus, IDisposer& disposer))
      : model_(model), config_(config), popups_(popups), fading_(fading), bus_(bus), disposer_(disposer) {}

  void Create();

 private:
  MainlandReengagementModel& model_;
  const MainlandReengagementConfig& config_;
  IViewContextFactory<SimpleInterstitialPanelInstaller>& popups_;
  IScreenFadingService& fading_;
  IEventBus& bus_;
  IDisposer& disposer_;
  SubContext open_;
};

// Shows the invitation when the map opens and it is due.
class MainlandReengagementInterstitialScheduler final : public AbstractController {
 public:
  LW_INJECT(MainlandReengagementInterstitialScheduler(MainlandReengagementModel& model,
                                                      MainlandReengagementInterstitialFactory& factory));
};

// The HUD's bubble that repeats the invitation until it is tapped or a super mine is played.
class MainlandReengagementBubbleController final : public AbstractController {
 public:
  LW_INJECT(MainlandReengagementBubbleController(HudBubble& bubble, MainlandReengagementModel& model,
                                                 MainlandReengagementInterstitialFactory& factory,
                                                 const MainlandReengagementConfig& config));
};

}  // namespace lw

#pragma once

#include <string>

#include "engine/clock/date_time.h"
#include "engine/container/inject.h"
#include "engine/json/fields.h"
#include "engine/reactive/property.h"
#include "framework/lifetime/base_classes.h"

namespace lw {

class IMainlandData;
class IMainlandSystemStateModel;
class IMineIdentifierData;
class IMineSwitchService;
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

}  // namespace lw

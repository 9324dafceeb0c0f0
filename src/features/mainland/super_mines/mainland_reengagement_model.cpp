/*
 * Decides whether to invite the player back by comparing the clock with a due time worked out from
 * two stored moments: the last engagement and the last showing of the panel. Building the model in
 * a super mine, or closing one, renews the first moment. Marking the panel shown renews the second
 * and raises the bubble, which stays up until it is dismissed.
 */
#include "features/mainland/super_mines/mainland_reengagement_model.h"

#include "domain/mine_identifier.h"
#include "engine/clock/clock.h"
#include "features/mainland/super_mines/super_mines_interfaces.h"
#include "map/model/mine_switch.h"
#include "savegame/model/mine_records.h"

namespace lw {

namespace {

constexpr int EarlyPlayerLevels = 3;

}  // namespace

MainlandReengagementModel::MainlandReengagementModel(const MainlandReengagementConfig& config,
                                                     ISuperFeatureSavegamePersistence& record,
                                                     IMainlandSystemStateModel& mainland, IMainlandData& data,
                                                     const IMineIdentifierData& mines, IMineSwitchService& switches,
                                                     const MineSavegame& mine)
    : config_(config),
      record_(record),
      mainland_(mainland),
      data_(data),
      mines_(mines),
      selectedMine_(mine.MineNumber) {
  const auto engaged = [this](int closedMine) {
    if (mines_.IsMainlandMine(closedMine)) record_.ResetLastEngagedTime();
  };
  // Covers the mine this scene was built in; the subscription below covers the mines closed later.
  engaged(selectedMine_);
  switches.MineClosedObservable().Subscribe(Disposer(), engaged);
}

DateTime MainlandReengagementModel::NextReengagementTime() const {
  const bool early = mainland_.AmountOfCompletedMainlandLevels().Value() < EarlyPlayerLevels;
  const ReengagementDurationSettings& hours = config_.GetDurationSettings(early);
  const DateTime due = record_.LastEngagedTime().Value().AddHours(hours.HoursOfInactivityToReengage);
  const DateTime shown = record_.ReengagementPanelLastShownTimestamp().Value();
  // A showing before the due time belongs to an earlier absence and is ignored. With 24 and 48
  // hours and an engagement on Monday at 10:00, the invitation is due on Tuesday at 10:00; once
  // shown on Tuesday at 12:00, it is next due on Thursday at 12:00.
  return shown < due ? due : shown.AddHours(hours.HoursUntilReengagementReminder);
}

bool MainlandReengagementModel::ShouldReengage() const {
  // The invitation needs an ordinary mine as the selected one, and it ends as soon as the last
  // super mine is unlocked, even if that one is not completed.
  return record_.IsTutorialMainlandMineEnded().Value() && Clock::UtcNow() >= NextReengagementTime() &&
         mines_.IsNormalMine(selectedMine_) &&
         mainland_.HighestUnlockedSuperMineId().Value() != data_.GetLastSuperMineId();
}

void MainlandReengagementModel::MarkReengagementPanelShown() {
  record_.ShowReengagementBubble().Set(true);
  record_.MarkReengagementPanelShown();
}

ReadOnlyProperty<bool> MainlandReengagementModel::ShouldShowBubble() const {
  return record_.ShowReengagementBubble();
}

void MainlandReengagementModel::DismissBubble() {
  record_.ShowReengagementBubble().Set(false);
}

}  // namespace lw

/*
 * Writes the current savegame through each saver, on timers and on game events. Every trigger ends
 * in Save for one saver, which brings the timestamps and list sizes into order, writes, and then
 * updates the list of failing savers. That list decides when the player hears of a failure or of a
 * recovery. Timers may fire from construction on, but nothing is written until a savegame is there
 * and the game scene has been initialized.
 */
#include "savegame/storage/savers.h"

#include <algorithm>

#include "engine/clock/clock.h"
#include "engine/core/engine_log.h"
#include "engine/reactive/timers.h"
#include "framework/events/dispatcher.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "savegame/model/list_bounds.h"
#include "savegame/model/mine_records.h"
#include "savegame/model/records.h"
#include "savegame/model/savegame.h"
#include "savegame/model/savegame_events.h"
#include "savegame/model/savegame_provider.h"
#include "savegame/storage/savegame_files.h"
#include "savegame/storage/savegame_json.h"
#include "savegame/storage/savegame_logger.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

// The open mine has earned up to this moment, so its idle time starts here, or later, where a clock set back left it.
void AdjustSaveTimestamps(Savegame& savegame) {
  savegame.SavedTimestamp.Time = Clock::UtcNow();
  if (savegame.Mines.empty()) return;
  // With no mine selected the first one stands in, which is why an empty list returns earlier. A
  // mine paid until 12:00 moves to 12:05 when saved then, but stays at 12:00 if the clock now says
  // 11:00, so the same hour is not paid twice.
  const auto selected = FindRecord(savegame.Mines, &MineSavegame::Selected, true);
  DateTime& paidUntil = (selected ? selected : savegame.Mines.front())->LastDollarCollectTimestamp.Time;
  paidUntil = std::max(paidUntil, savegame.SavedTimestamp.Time);
}

}  // namespace

void LocalSaver::Save(const Savegame& savegame) {
  writer_.WriteJsonFile(serializer_.Serialize(savegame).value_or(""));
}

void BackupSaver::Save(const Savegame& savegame) {
  writer_.WriteBackupFile(serializer_.Serialize(savegame).value_or(""));
}

SavegameScheduler::SavegameScheduler(All<ISavegameSaver> savers, IEventBus& bus, ISavegameProvider& provider,
                                     IDispatcher& dispatcher, IDisposer& disposer)
    : savers_(std::move(savers)), bus_(bus), provider_(provider), dispatcher_(dispatcher), disposer_(disposer) {
  // With due times of 0 and 30 seconds and an interval of 60, the local file is due at 0, 60 and
  // 120 seconds and the backup at 30, 90 and 150.
  for (ISavegameSaver* saver : savers_) {
    Timer(saver->DueTime().TotalSeconds(), saver->Interval().TotalSeconds()).Subscribe(disposer_, [this, saver] {
      Save(*saver);
    });
  }
}

void SavegameScheduler::Initialize() {
  dispatcher_.OnApplicationPauseEnter().Subscribe(disposer_, [this] { SaveOnExit(); });
  dispatcher_.OnApplicationQuit().Subscribe(disposer_, [this] { SaveOnExit(); });
  provider_.Savegame().Subscribe(disposer_, [this](const std::shared_ptr<Savegame>& savegame) {
    // Must be set before the save, which would otherwise write the savegame that was just
    // replaced.
    savegame_ = savegame;
    SaveDefaults();
  });
  bus_.OnEvent<GameSceneInitializedEvent>().Subscribe(disposer_, [this] { isSavingAllowed_ = true; });
  bus_.OnEvent<SaveSavegameNowCommand>().Subscribe(disposer_, [this] { SaveDefaults(); });
  bus_.OnEvent<IapPurchaseCompletedEvent>().Subscribe(disposer_, [this](const IapPurchaseCompletedEvent& purchase) {
    if (purchase.Successful) SaveDefaults();
  });
}

bool SavegameScheduler::Save(ISavegameSaver& saver) {
  if (!CanSave()) return false;
  AdjustSaveTimestamps(*savegame_);
  // The bounds that a start holds hold for each save too, so that no list or text that grew in play, or came from a
  // server, makes a savegame that cannot be written; within them every savegame is shorter than a start reads.
  Logger logger("SavegameScheduler");
  KeepEveryListWithin(*savegame_, logger);
  try {
    saver.Save(*savegame_);
  } catch (const std::exception& error) {
    OnFailed(saver, error);
    return false;
  }
  OnSaved(saver);
  return true;
}

void SavegameScheduler::OnFailed(ISavegameSaver& saver, const std::exception& error) {
  // Read before this saver is added, since afterwards the list is never empty. If the local saver
  // fails and then the backup saver too, only the first failure is announced.
  const bool wasSaving = failing_.empty();
  if (std::ranges::find(failing_, &saver) == failing_.end()) failing_.push_back(&saver);
  if (!wasSaving) return;
  SavegameLogger::LogWritingFileError(error);
  bus_.Publish(SavegameNotSavedEvent{.TooLarge = dynamic_cast<const SavegameTooLargeError*>(&error) != nullptr});
}

void SavegameScheduler::OnSaved(ISavegameSaver& saver) {
  // Silent for a saver that was not failing, and as long as another still is: after two failures,
  // only the second recovery is announced.
  if (std::erase(failing_, &saver) == 0 || !failing_.empty()) return;
  EngineLog::Info("The savegame is written again");
  bus_.Publish(SavegameSavedAgainEvent{});
}

bool SavegameScheduler::SaveDefaults() {
  bool all = true;
  // Save stands on the left of && so that it runs even after an earlier saver has failed.
  for (ISavegameSaver* saver : savers_) all = Save(*saver) && all;
  return all;
}

void SavegameScheduler::SaveOnExit() {
  // Checked here as well as in Save, because the next line already dereferences the savegame.
  if (!CanSave()) return;
  savegame_->AppQuitTimestamp.Time = savegame_->MineQuitTimestamp.Time = Clock::UtcNow();
  SaveDefaults();
}

}  // namespace lw

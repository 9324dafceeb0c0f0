#pragma once

#include <optional>

#include "domain/event_types.h"
#include "engine/container/inject.h"
#include "engine/reactive/property.h"
#include "savegame/model/event_records.h"
#include "savegame/model/mine_records.h"

namespace lw {

class IMineIdentifierData;
class ISavegameProvider;

// Which mine of the current savegame is the open one, and how far the player has come.
class ISelectedSavegameService {
 public:
  virtual ~ISelectedSavegameService() = default;

  // Takes the first mine whose `Selected` flag is set. Without one, or when that is the event mine and the event is not
  // running, the first normal mine is selected instead. Without a given state the event island is asked for its own.
  virtual void UpdateSelectedMine(std::optional<EventIslandState> state = std::nullopt) = 0;

  // The open mine as of the last update; the property holds null before the first.
  virtual ReadOnlyProperty<std::shared_ptr<MineSavegame>> SelectedMineRx() const = 0;
  MineSavegame& SelectedMine() const;
  int SelectedMineNumber() const { return SelectedMine().MineNumber; }
  int SelectedMinePrestige() const { return SelectedMine().PrestigeCount; }

  // The highest normal mine and its number of shafts, and the highest super mine.
  virtual int HighestUnlockedMineNumber() const = 0;
  virtual int HighestUnlockedCorridor() const = 0;
  virtual int HighestUnlockedSuperMineId() const = 0;

  virtual RecordList<MineSavegame>& Mines() const = 0;
};

// What the event mines tell this service. Where nothing is bound as this, the event island is disabled.
class IEventIslandStateProvider {
 public:
  virtual ~IEventIslandStateProvider() = default;
  virtual EventIslandState GetEventIslandState(const RecordList<MineSavegame>& mines,
                                               const RecordList<EventSavegame>& events, DateTime utcNow) const = 0;
};

// Follows the current savegame for the whole run.
class SelectedSavegameService final : public Implements<ISelectedSavegameService> {
 public:
  LW_INJECT(SelectedSavegameService(ISavegameProvider& provider, IMineIdentifierData& identity,
                                    IEventIslandStateProvider* eventIsland, IDisposer& disposer));

  void UpdateSelectedMine(std::optional<EventIslandState> state = std::nullopt) override;
  ReadOnlyProperty<std::shared_ptr<MineSavegame>> SelectedMineRx() const override { return selected_; }
  int HighestUnlockedMineNumber() const override { return HighestNormalMine().MineNumber; }
  int HighestUnlockedCorridor() const override;
  int HighestUnlockedSuperMineId() const override;
  RecordList<MineSavegame>& Mines() const override;

 private:
  bool CanBeOpened(int mineNumber, std::optional<EventIslandState> state) const;
  RecordList<MineSavegame> NormalMines() const;
  const MineSavegame& HighestNormalMine() const;

  ISavegameProvider& provider_;
  IMineIdentifierData& identity_;
  IEventIslandStateProvider* eventIsland_;
  ReactiveProperty<std::shared_ptr<MineSavegame>> selected_;
};

}  // namespace lw

#pragma once

#include "domain/mine_types.h"
#include "engine/container/inject.h"
#include "engine/reactive/subject.h"
#include "map/model/map_events.h"

namespace lw {

class EconomyLedger;
class IEventBus;
class IMilestoneTrackingService;
class IMineIdentifierData;
class IMineLevelData;
class IMineProgressionPersistence;
class IMineSavegameFactory;
struct Savegame;

// Gives a mine its record, and publishes MineUnlockedEvent. It takes no money, and the caller makes sure that the mine
// has no record yet.
class IMineUnlockService {
 public:
  virtual ~IMineUnlockService() = default;

  // These two also select the mine; the caller closes the open one and reloads.
  virtual void UnlockNormalMine(int mineId) = 0;
  virtual void UnlockEventMine() = 0;
  // A continent is unlocked with its first mine.
  virtual void UnlockNewContinent(ContinentType continentType) = 0;
  virtual void UnlockSuperMine(int superMineId) = 0;
  virtual void UnlockImpossibleMine(int mineId) = 0;

  virtual bool MineAlreadyUnlocked(int mineId) const = 0;
};

// The unlocks by kind. Each comes after the event on the bus.
class IMineUnlockProvider {
 public:
  virtual ~IMineUnlockProvider() = default;

  virtual Observable<MineUnlockedEvent> NormalMineUnlocked() const = 0;
  virtual Observable<MineUnlockedEvent> EventMineEntered() const = 0;
  virtual Observable<MineUnlockedEvent> SuperMineEntered() const = 0;
  virtual Observable<MineUnlockedEvent> NewContinentMineUnlocked() const = 0;
  virtual Observable<MineUnlockedEvent> ImpossibleMineUnlocked() const = 0;
};

class ICheatUnlockMineService {
 public:
  virtual ~ICheatUnlockMineService() = default;
  virtual void UnlockAllMinesInNormalContinents() = 0;
};

class MineUnlockService final : public Implements<IMineUnlockService, IMineUnlockProvider, ICheatUnlockMineService> {
 public:
  LW_INJECT(MineUnlockService(Savegame& savegame, IMineSavegameFactory& records, IMineIdentifierData& mines,
                              IMineLevelData& levels, IMineProgressionPersistence& progression,
                              IMilestoneTrackingService& milestones, EconomyLedger& ledger, IEventBus& bus));

  void UnlockNormalMine(int mineId) override;
  void UnlockEventMine() override;
  void UnlockNewContinent(ContinentType continentType) override;
  void UnlockSuperMine(int superMineId) override;
  void UnlockImpossibleMine(int mineId) override;
  bool MineAlreadyUnlocked(int mineId) const override;
  void UnlockAllMinesInNormalContinents() override;

  Observable<MineUnlockedEvent> NormalMineUnlocked() const override { return normalMineUnlocked_; }
  Observable<MineUnlockedEvent> EventMineEntered() const override { return eventMineEntered_; }
  Observable<MineUnlockedEvent> SuperMineEntered() const override { return superMineEntered_; }
  Observable<MineUnlockedEvent> NewContinentMineUnlocked() const override { return newContinentMineUnlocked_; }
  Observable<MineUnlockedEvent> ImpossibleMineUnlocked() const override { return impossibleMineUnlocked_; }

 private:
  struct RecordFlags {
    bool Selected = false;
    bool ShowPopup = true;
  };

  void HandleMineUnlock(int mineId, RecordFlags flags, const Subject<MineUnlockedEvent>& stream);
  void RecordPurchase(int mineId);

  Savegame& savegame_;
  const IMineSavegameFactory& records_;
  const IMineIdentifierData& mines_;
  const IMineLevelData& levels_;
  IMineProgressionPersistence& progression_;
  IMilestoneTrackingService& milestones_;
  const EconomyLedger& ledger_;
  IEventBus& bus_;

  Subject<MineUnlockedEvent> normalMineUnlocked_;
  Subject<MineUnlockedEvent> eventMineEntered_;
  Subject<MineUnlockedEvent> superMineEntered_;
  Subject<MineUnlockedEvent> newContinentMineUnlocked_;
  Subject<MineUnlockedEvent> impossibleMineUnlocked_;
};

class IMinePrestigeService {
 public:
  virtual ~IMinePrestigeService() = default;

  // Replaces the mine's record by a fresh, selected one with that count, at the end of the list.
  virtual void PrestigeMine(int mineId, int prestigeCount) = 0;
};

class MinePrestigeService final : public Implements<IMinePrestigeService> {
 public:
  LW_INJECT(MinePrestigeService(Savegame& savegame, IMineSavegameFactory& records,
                                IMilestoneTrackingService& milestones));

  void PrestigeMine(int mineId, int prestigeCount) override;

 private:
  Savegame& savegame_;
  const IMineSavegameFactory& records_;
  IMilestoneTrackingService& milestones_;
};

// The largest id among the savegame's normal mines. Throws InvalidOperationError when there is none.
int HighestNormalMineId(const Savegame& savegame, const IMineIdentifierData& mines);

}  // namespace lw

#pragma once

#include <vector>

#include "engine/core/ordered_map.h"
#include "framework/lifetime/base_classes.h"
#include "mine/economy/mine_models.h"

namespace lw {

class IMinePrestigeService;
class IMineSwitchService;
class IMineUnlockService;

// How far the player has come among the normal mines, read from the savegame at each call.
class IHighestContinentTypeProvider {
 public:
  virtual ~IHighestContinentTypeProvider() = default;

  virtual ContinentType HighestUnlockedContinentType() const = 0;
  virtual int HighestUnlockedMineNumber() const = 0;
  // The deepest shaft of that mine, or 0.
  virtual int HighestUnlockedMineShaft() const = 0;
};

class ISelectedMineProvider {
 public:
  virtual ~ISelectedMineProvider() = default;

  virtual SelectedMineModel& SelectedMine() const = 0;
};

class IClosedMineModelsProvider {
 public:
  virtual ~IClosedMineModelsProvider() = default;
  virtual const std::vector<ClosedMineModel*>& ClosedMineModels() const = 0;
};

class IAllUnlockedMineModelDataProvider {
 public:
  virtual ~IAllUnlockedMineModelDataProvider() = default;

  // The closed mines, then the open one.
  virtual std::vector<UnlockedMineModel*> AllUnlockedMineModels() const = 0;
};

class IAllMinesIdleCashProvider {
 public:
  virtual ~IAllMinesIdleCashProvider() = default;

  // By mine id.
  virtual OrderedMap<int, IIdleCashPerSecondProvider*> AllMinesIdleCash() const = 0;
};

class IUnlockedCashTypesProvider {
 public:
  virtual ~IUnlockedCashTypesProvider() = default;

  // The currencies of the normal mines: each once, ascending.
  virtual std::vector<CashType> AllUnlockedCashTypes() const = 0;
};

// The mines that the player owns, and the ways of buying and entering one. Every change of the open mine ends in a
// reload of the game scene, and with it of this model. Buying a continent alone does not: its first mine then has a
// record, while its model is still that of the next mine.
class MapModel final
    : public Implements<AbstractModel, IHighestContinentTypeProvider, ISelectedMineProvider, IClosedMineModelsProvider,
                        IAllUnlockedMineModelDataProvider, IAllMinesIdleCashProvider, IUnlockedCashTypesProvider> {
 public:
  // `clearUiHistory` drops what the back key remembers.
  LW_INJECT(MapModel(Action clearUiHistory, Savegame& savegame, IMineModelContainer& models, ICashModel& cash,
                     IMineIdentifierData& mines, IMineLevelData& levels, IMineUnlockService& unlocks,
                     IMinePrestigeService& prestige, IMineSwitchService& switches));

  ContinentType HighestUnlockedContinentType() const override;
  int HighestUnlockedMineNumber() const override;
  int HighestUnlockedMineShaft() const override;
  std::vector<CashType> AllUnlockedCashTypes() const override;
  CashType HighestUnlockedCashType() const { return AllUnlockedCashTypes().back(); }

  SelectedMineModel& SelectedMine() const override { return models_.SelectedMineModel(); }
  int SelectedMineNumber() const { return SelectedMine().MineNumber(); }
  const std::vector<ClosedMineModel*>& ClosedMineModels() const override { return models_.ClosedMineModels(); }
  std::vector<UnlockedMineModel*> AllUnlockedMineModels() const override { return models_.AllUnlockedMineModels(); }
  std::vector<UnlockedMineModel*> AllUnlockedNormalMineModels() const;
  OrderedMap<int, IIdleCashPerSecondProvider*> AllMinesIdleCash() const override;

  // The next mine. The command pays for it and enters it.
  bool HasNextMine() const { return models_.NextMineModel() != nullptr; }
  ReadOnlyProperty<bool> UnlockingNextMineIsPossible() const { return unlockingNextMineIsPossible_; }
  ReactiveCommand<> UnlockNewMineCommand() const { return unlockNewMine_; }

  // The next continent, which is bought by publishing ContinentUnlockedEvent.
  bool HasNextContinent() const;
  ContinentType NextContinent() const;
  bool IsContinentUnlocked(ContinentType continent) const { return HighestUnlockedContinentType() >= continent; }
  double ContinentUnlockCost(ContinentType continent) const;
  // Whether the highest mine is the last of its continent.
  bool AllMinesOfContinentUnlocked() const;
  ReadOnlyProperty<bool> UnlockingNextContinentIsPossible() const { return unlockingNextContinentIsPossible_; }

  // Entering a mine by its id. One without a record throws ArgumentError, and nothing changes.
  ReactiveCommand<int> EnterMineCommand() const { return enterMine_; }
  void EnterFallBackMine() { enterMine_.Execute(IMineIdentifierData::CoalMineId); }
  // These unlock the mine first, if need be.
  void EnterEventMine();
  void EnterSuperMine(int superMineId);
  void EnterImpossibleMine(int mineId);

  // Forgets the super mines, and puts their currencies back to the starting cash.
  void ResetSuperMineSavegame();

 private:
  Observable<bool> WatchNextMine() const;
  Observable<bool> WatchNextContinent() const;

  void UnlockNewMine();
  void UnlockContinent(ContinentType continent);
  void BuyNewMine();
  void SelectMine(int mineId);
  void OnPrestige(const OnPrestigeEvent& event);
  void ReloadGameScene();

  Action clearUiHistory_;
  Savegame& savegame_;
  const IMineModelContainer& models_;
  const ICashModel& cash_;
  const IMineIdentifierData& mines_;
  const IMineLevelData& levels_;
  IMineUnlockService& unlocks_;
  IMinePrestigeService& prestige_;

  ReactiveProperty<bool> allMinesOfCurrentContinentUnlocked_;
  ReadOnlyProperty<bool> unlockingNextContinentIsPossible_;
  ReadOnlyProperty<bool> unlockingNextMineIsPossible_;
  ReactiveCommand<> unlockNewMine_;
  ReactiveCommand<int> enterMine_;
};

}  // namespace lw

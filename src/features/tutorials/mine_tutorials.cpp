/*
 * Derives the early hints of a mine from its saved state and from the events that change it. Each
 * model takes a starting value from a record or a balance and then follows events or properties,
 * so a loaded game and a running one pass through the same conditions. The elevator model builds
 * on the corridor count published by CorridorTutorialModel, and the manager hiring model chains
 * three steps, each of which waits for those before it.
 */
#include "features/tutorials/mine_tutorials.h"

#include "domain/mine_identifier.h"
#include "engine/core/errors.h"
#include "features/tutorials/tutorial_config.h"
#include "framework/events/event_bus.h"
#include "framework/scenes/game_state.h"
#include "managers/area/manager_events.h"
#include "mine/economy/cash_model.h"
#include "mine/economy/economy_data.h"
#include "mine/economy/prestige.h"
#include "mine/production/corridor/corridor_events.h"
#include "mine/production/elevator/elevator_events.h"
#include "mine/production/tier/tier_events.h"
#include "savegame/model/mine_records.h"
#include "tutorial_flags/tutorial_persistence.h"
#include "utility/reactive/reactive_extensions.h"

namespace lw {
namespace {

constexpr int LevelStartsHiringTutorial = 10;
// Must not be lower than any level that a gate waits for. If hiring began at level 12 while this
// stayed 10, the tracking below would end at level 11 and the gate would not open.
constexpr int LastGatedLevel = 10;

}  // namespace

CorridorTutorialModel::CorridorTutorialModel(MineSavegame& mine, IGameStateProvider& gameState, IEventBus& bus,
                                             IDisposer& disposer) {
  // The event only prompts a recount of the record, so a new corridor has to be in the record
  // before its event is published.
  const auto count = [&mine] { return static_cast<int>(mine.Tier.Corridors.size()); };
  currentCorridor_.Follow(disposer, bus.OnEvent<TierNewCorridorUnlockedEvent>().Select(count).StartWith(count()));
  gameState.OnInitialize().Subscribe(disposer,
                                     [this] { currentCorridor_.SetValueAndForceNotify(currentCorridor_.Value()); });
  anyCorridorUnlocked_ =
      currentCorridor_.Select([](int corridors) { return corridors > 0; }).ToReadOnlyProperty(disposer);

  const auto first = FindRecord(mine.Tier.Corridors, &CorridorSavegame::Tier, 1);
  // Without a record for tier 1 the level counts as 1.
  firstCorridorLevel_.Set(first ? first->Level : 1);
  // Skip(1) drops the value already set above, so a mine loaded at level 25 still listens until
  // its next change. After a step from 10 to 11 the property stays at 11, so it is no source for
  // the real level beyond the gates.
  bus.OnEvent<CorridorLevelChangedEvent>()
      .TakeUntil(firstCorridorLevel_.Skip(1).Where([](int level) { return level > LastGatedLevel; }))
      .Subscribe(disposer, [this](const CorridorLevelChangedEvent& change) {
        if (change.Tier == 1) firstCorridorLevel_.Set(change.NewLevel);
      });
}

ElevatorTutorialModel::ElevatorTutorialModel(const TutorialConfig& config, MineSavegame& mine,
                                             CorridorTutorialModel& corridors, IEventBus& bus, IDisposer& disposer) {
  const bool isFirstMine = mine.MineNumber == IMineIdentifierData::CoalMineId && !mine.HasPrestige();
  const Observable<int> levels = bus.OnEvent<ElevatorLevelChangedEvent>()
                                     .Select([](const ElevatorLevelChangedEvent& change) { return change.NewLevel; })
                                     .StartWith(mine.Elevator.Level);
  // Builds one hint from two limits, the lower one inclusive and the upper one exclusive: with 2
  // and 5, two corridors and elevator level 4 show it, and level 5 hides it. The inner lambda
  // copies what it uses because it outlives this constructor.
  const auto hint = [&](int fromCorridors, int untilLevel) {
    const auto shows = [=](int count, int level) {
      return isFirstMine && count >= fromCorridors && level < untilLevel;
    };
    return CombineLatest(corridors.CurrentCorridor(), levels, shows).ToReadOnlyProperty(disposer);
  };
  showUpgradeTutorial_ = hint(config.ElevatorTutorialMinCorridor, config.ElevatorTutorialMaxElevatorLevel);
  showGuide_ = hint(config.ElevatorGuideMinCorridor, config.ElevatorGuideMaxElevatorLevel);
}

// The price is fixed at construction and only the balance is followed; a balance equal to the
// price is enough.
GoldMineUnlockTutorialModel::GoldMineUnlockTutorialModel(ICashModel& cash, IMineIdentifierData& mines,
                                                         IMineLevelData& prices, IDisposer& disposer)
    : HasEnoughCashToUnlock(cash.GetCash(mines.GetCashTypeForMineUnlock(IMineIdentifierData::GoldMineId))
                                .Select([price = prices.DollarToUnlock(IMineIdentifierData::GoldMineId)](
                                            double balance) { return balance >= price; })
                                .ToReadOnlyProperty(disposer)) {}

ManagerHiringTutorialModel::ManagerHiringTutorialModel(GeneralTutorialPersistence& persistence,
                                                       ITutorialModel& tutorial, IEventBus& bus, IDisposer& disposer)
    : corridor_{persistence.IsCorridorManagerHiringTutorialComplete},
      elevator_{persistence.IsElevatorManagerHiringTutorialComplete},
      warehouse_{persistence.IsWarehouseManagerHiringTutorialComplete} {
  const ReadOnlyProperty<bool> started = tutorial.FirstCorridorLevel()
                                             .Select([](int level) { return level >= LevelStartsHiringTutorial; })
                                             .ToReadOnlyProperty(disposer);
  // A manager hired out of turn is remembered: if the elevator's comes first after the start, the
  // corridor step stays active, and completing it moves straight on to the warehouse.
  corridor_.Active.Follow(disposer, CombineUsingAnd(started, corridor_.Complete.Negate()));
  elevator_.Active.Follow(disposer, CombineUsingAnd(corridor_.Complete, elevator_.Complete.Negate()));
  warehouse_.Active.Follow(disposer,
                           CombineUsingAnd(corridor_.Complete, elevator_.Complete, warehouse_.Complete.Negate()));

  bus.OnEvent<ManagerUnlockedEvent>().Subscribe(disposer, [this, started](const ManagerUnlockedEvent& hire) {
    started.Value() ? StepOf(hire.ManagerArea).Complete.Set(true) : Skip();
  });
  MergeAsUnit(bus.OnEvent<OnPrestigeEvent>(), tutorial.IsMapUnlocked().IfTrue()).Subscribe(disposer, [this] {
    Skip();
  });
}

// The switch has no default, so a compiler can warn when an area is added without a step; a value
// outside the enum ends in the throw.
const ManagerHiringTutorialModel::Step& ManagerHiringTutorialModel::StepOf(ManagerArea area) const {
  switch (area) {
    case ManagerArea::Corridor: return corridor_;
    case ManagerArea::Elevator: return elevator_;
    case ManagerArea::Ground: return warehouse_;
  }
  throw ArgumentOutOfRangeError("area");
}

// From the last step back, so that no arrow shows on the way.
void ManagerHiringTutorialModel::Skip() const {
  // With the corridor first, its Complete flag would switch elevator_.Active on until the
  // elevator's own flag was set.
  for (const Step* step : {&warehouse_, &elevator_, &corridor_}) step->Complete.Set(true);
}

}  // namespace lw

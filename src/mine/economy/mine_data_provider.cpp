/*
 * Turns the imported level, region and difficulty tables into the area data that each mine is
 * asked for by id. A first request makes sure that the tables of the mine's kind are read, picks
 * the source of its difficulty, and builds a set of thin adapters over both. Later requests get
 * the same set back. The adapters copy no rows: they look up the shared tables at each call and
 * multiply costs and build times by the mine's own factors. Tables may be read on other threads,
 * but the maps that hold the results are changed only by the caller's thread.
 */
#include "mine/economy/mine_data_provider.h"

#include "domain/mine_identifier.h"
#include "engine/core/errors.h"
#include "framework/tables/abstract_importer.h"
#include "mine/economy/area_importers.h"
#include "mine/economy/difficulty_override.h"
#include "mine/economy/economy_interfaces.h"
#include "mine/economy/table_lookup.h"

namespace lw {
namespace {

// The factors of one mine that has a row in a difficulty table. Adapters keep a reference to it,
// so overrides attached later still reach prices that are asked for afterwards.
class TableDifficultyProvider final : public IMineDifficultyProvider {
 public:
  TableDifficultyProvider(double price, double time) : price_(price), time_(time) {}

  void FollowOverrides(const MineDifficultyOverride* overrides, ContinentType continent) {
    overrides_ = overrides;
    continent_ = continent;
  }

  // The override is looked up at each call, so a changed one counts from the next price on.
  // Without overrides, or with none for this continent, the table's factor stands. The time factor
  // is never overridden.
  double Difficulty() const override {
    return overrides_ ? overrides_->GetDifficultyOverride(continent_).value_or(price_) : price_;
  }
  double TimeDifficulty() const override { return time_; }

 private:
  double price_;
  double time_;
  const MineDifficultyOverride* overrides_ = nullptr;
  ContinentType continent_{};
};

// Only the normal mines' table is asked for a time factor; other kinds build at the plain time, a
// factor of 1.
std::map<int, TableDifficultyProvider> ImportDifficulties(MineType kind) {
  return IndexRows(Table::Load(EnumName(kind) + "MineDifficulty"), "MineId", [kind](const TableRow& row) {
    return TableDifficultyProvider(row.Double("Difficulty"), kind == MineType::Normal ? row.Double("TimeDiff") : 1);
  });
}

// One object answers for the corridor's levels, its workers and the regions. Difficulty touches
// only costs and build times; gains, capacities and speeds come straight from the tables.
class CorridorImporterAdapter final : public ICorridorData, public ICorridorWorkerData, public IMineRegionData {
 public:
  CorridorImporterAdapter(const AreaImporters& importers, const IMineDifficultyProvider& difficulty)
      : levels_(importers.Corridor), regions_(importers.Regions), difficulty_(difficulty) {}

  int MaxLevel() const override { return levels_.MaxLevel(); }
  // The eased factor applies here, by level and tier, whereas opening a region costs the full
  // difficulty.
  double Cost(int level, int tier) const override {
    return levels_.At(level, tier).Cost * difficulty_.GetScaledDifficulty(level, tier);
  }
  int NumberOfWorkers(int level, int tier) const override { return levels_.At(level, tier).NumberOfWorkers; }
  int StartLength() const override { return startLength_; }
  int MaxLength() const override { return maxLength_; }
  bool IsBigUpgrade(int level, int tier) const override { return levels_.At(level, tier).BigUpdate; }
  int NextBigUpgrade(int level, int tier) const override { return levels_.NextBigUpgrade(level, tier); }
  int LastBigUpgrade(int level, int tier) const override { return levels_.LastBigUpgrade(level, tier); }
  // The interface takes the tier first and the importer takes it last. All three are ints, so a
  // mix-up would compile unnoticed.
  double SuperCashGain(int tier, int level, int prestigeLevel) const override {
    return levels_.SuperCashGain(level, prestigeLevel, tier);
  }

  double GainPerSecond(int level, int tier) const override { return levels_.At(level, tier).GainPerSecondPerWorker; }
  double Capacity(int level, int tier) const override { return levels_.At(level, tier).CapacityPerWorker; }
  int WalkingSpeedPerSecond(int level, int tier) const override {
    return levels_.At(level, tier).WorkerWalkingSpeedPerSecond;
  }

  int MaxOrder() const override { return regions_.MaxOrder(); }
  int OrderOf(int tier) const override { return regions_.OrderOf(tier); }
  int FromTier(int region) const override { return regions_.At(region).FromTier; }
  int ToTier(int region) const override { return regions_.At(region).ToTier; }
  double Cost(int region) const override { return regions_.At(region).Cost * difficulty_.Difficulty(); }
  double BuildTimeInSeconds(int region) const override {
    return regions_.At(region).BuildTimeInSeconds * difficulty_.TimeDifficulty();
  }
  int SecondsReducedPerVideoWatched(int region) const override {
    return regions_.At(region).SecondsReducedPerVideoWatched;
  }
  int MaxNumberOfVideosPerHour(int region) const override { return regions_.At(region).MaxNumberOfVideosPerHour; }
  double BarrierSkipCostFactor(int region) const override { return regions_.At(region).BarrierSkipCostFactor; }

 private:
  const CorridorImporter& levels_;
  const MineRegionImporter& regions_;
  const IMineDifficultyProvider& difficulty_;
  int startLength_ = AbstractImporter::MiscParam("CorridorStartLength");
  int maxLength_ = AbstractImporter::MiscParam("CorridorMaxLength");
};

// What the elevator and the ground share: one area per mine, so rows are found by level alone.
// Costs take the full difficulty from level 1, with no easing and no floor.
template <class Interface, class Row>
class SingleAreaAdapter : public Interface {
 public:
  SingleAreaAdapter(const AreaImporter<Row>& levels, const IMineDifficultyProvider& difficulty)
      : levels_(levels), difficulty_(difficulty) {}

  using Interface::Cost;
  int MaxLevel() const override { return levels_.MaxLevel(); }
  double Cost(int level) const override { return At(level).Cost * difficulty_.Difficulty(); }
  bool IsBigUpgrade(int level) const override { return At(level).BigUpdate; }
  int NextBigUpgrade(int level) const override { return levels_.NextBigUpgrade(level); }
  int LastBigUpgrade(int level) const override { return levels_.LastBigUpgrade(level); }
  double SuperCashGain(int level, int prestigeLevel) const override {
    return levels_.SuperCashGain(level, prestigeLevel);
  }

 protected:
  const Row& At(int level) const { return levels_.At(level); }

 private:
  const AreaImporter<Row>& levels_;
  const IMineDifficultyProvider& difficulty_;
};

class ElevatorImporterAdapter final : public SingleAreaAdapter<IElevatorData, ElevatorRow> {
 public:
  using SingleAreaAdapter::SingleAreaAdapter;

  double Capacity(int level) const override { return At(level).Capacity; }
  double SpeedInTiersPerSecond(int level) const override { return At(level).Speed; }
  double LoadingPerSecond(int level) const override { return At(level).LoadingPerSecond; }
};

// Serves both the area and its workers, which is why it fills two places in the mine's data.
class GroundImporterAdapter final : public SingleAreaAdapter<IGroundData, GroundRow>, public IGroundWorkerData {
 public:
  using SingleAreaAdapter::SingleAreaAdapter;

  int NumberOfWorkers(int level) const override { return At(level).NumberOfWorkers; }
  int GroundLength() const override { return length_; }
  double Capacity(int level) const override { return At(level).CapacityPerWorker; }
  int WalkingSpeedPerSecond(int level) const override { return At(level).WorkerWalkingSpeedPerSecond; }
  double LoadingPerSecond(int level) const override { return At(level).LoadingPerSecond; }

 private:
  int length_ = AbstractImporter::MiscParam("GroundLength");
};

}  // namespace

// Any difficulty up to 1 counts as 1 here, so 0.5 leaves corridor prices as the table has them.
double IMineDifficultyProvider::GetScaledDifficulty(int level, int tier) const {
  const double difficulty = Difficulty();
  return difficulty <= 1 ? 1 : EasedDifficulty(difficulty, level, tier);
}

// Rises in a straight line from 1 at level 1 to the full difficulty at level 10, for tier 1 only.
// With a difficulty of 10, level 1 gives 1, level 2 gives 9 / 9 * 1 + 1 = 2, and level 10 gives
// 10. Levels are taken to start at 1: level 0 would give 0.
double IMineDifficultyProvider::EasedDifficulty(double difficulty, int level, int tier) {
  constexpr int EasedLevels = 10;
  if (level > EasedLevels || tier != 1) return difficulty;
  return (difficulty - 1) / (EasedLevels - 1) * (level - 1) + 1;
}

MainlandMineDifficultyProvider::MainlandMineDifficultyProvider(const ISuperMineLevels& mainland, int superMineId)
    : mainland_(mainland), superMineId_(superMineId) {}

double MainlandMineDifficultyProvider::Difficulty() const {
  return mainland_.GetDifficulty(superMineId_);
}

double MainlandMineDifficultyProvider::TimeDifficulty() const {
  return mainland_.GetTimeDifficulty(superMineId_);
}

// With a difficulty of 0.1, level 2 gives -0.9 / 9 * 1 + 1 = 0.9, and level 10 gives 0.1.
double MainlandMineDifficultyProvider::GetScaledDifficulty(int level, int tier) const {
  return EasedDifficulty(Difficulty(), level, tier);
}

// Everything read for one kind of mine. It may be built on a background thread, so its constructor
// depends on nothing but the type. Mainland and event mines get an empty map, since their
// difficulty comes from providers outside these tables.
struct MineDataProvider::Kind {
  explicit Kind(MineType type)
      : Importers(type),
        Difficulties(type == MineType::Mainland || type == MineType::Event ? decltype(Difficulties){}
                                                                           : ImportDifficulties(type)) {}

  AreaImporters Importers;
  std::map<int, TableDifficultyProvider> Difficulties;
};

struct MineDataProvider::Adapters {
  Adapters(const AreaImporters& importers, const IMineDifficultyProvider& difficulty)
      : Corridor(importers, difficulty),
        Elevator(importers.Elevator, difficulty),
        Ground(importers.Ground, difficulty),
        Data{Corridor, Corridor, Corridor, Elevator, Ground, Ground, difficulty} {}

  CorridorImporterAdapter Corridor;
  ElevatorImporterAdapter Elevator;
  GroundImporterAdapter Ground;
  // Set up from the three adapters above, so it must stay declared after them: members are built
  // in the order of declaration.
  MineData Data;
};

MineDataProvider::MineDataProvider(IMineIdentifierData& mines, MineDifficultyOverride* overrides,
                                   ISuperMineLevels* mainland, IEventMineDifficultyProvider* eventDifficulty)
    : mines_(mines), overrides_(overrides), mainland_(mainland), eventDifficulty_(eventDifficulty) {
  // Read on a thread of their own while the rest of the game is built and the loading screen drawn. The thread reads
  // the shared table of parameters, which is made here first; an error in the tables shows where they are asked for.
  try {
    AbstractImporter::MiscParam("MaxCorridorLevel");
  } catch (const ContentError&) {
    // With the flag left false no thread is started, and the first request reads the tables on the
    // caller's thread, where an error can be caught.
    return;
  }
  parametersRead_ = true;
  BeginReading(MineType::Normal);
}

// Defined here because the maps' unique pointers need the complete Kind and Adapters to destroy
// them.
MineDataProvider::~MineDataProvider() = default;

void MineDataProvider::BeginReading(MineType type) const {
  // Checked before the emplace, whose arguments would start another read even if the key were
  // already there.
  if (kinds_.contains(type) || reading_.contains(type)) return;
  // The task captures the type alone and no provider, so the maps need no lock.
  reading_.emplace(type, BackgroundThreads::Get().Run([type] { return std::make_unique<Kind>(type); }));
}

void MineDataProvider::ReadAhead(const std::vector<int>& mineIds) const {
  // Without the shared parameters, which every kind's thread reads, the error is left to the first request.
  if (!parametersRead_) return;
  for (const int mineId : mineIds) {
    // Several mines of one kind start a single read, as the later ones find it under way.
    if (MineDataExistsForMineId(mineId)) BeginReading(mines_.GetMineType(mineId));
  }
}

MineDataProvider::Kind& MineDataProvider::KindOf(MineType type) const {
  if (const auto known = kinds_.find(type); known != kinds_.end()) return *known->second;
  std::unique_ptr<Kind> kind;
  if (const auto pending = reading_.find(type); pending != reading_.end()) {
    // Taken out first: an error in the tables comes out of Take(), and the next request reads them afresh.
    BackgroundResult<std::unique_ptr<Kind>> read = std::move(pending->second);
    reading_.erase(pending);
    kind = read.Take();
  } else {
    kind = std::make_unique<Kind>(type);
  }
  // Entered only once the read has succeeded, so a failure leaves no empty entry behind.
  return *kinds_.emplace(type, std::move(kind)).first->second;
}

// The optional sources are tested here, and operator[] relies on that when it dereferences them.
bool MineDataProvider::MineDataExistsForMineId(int mineId) const {
  return mines_.IsNormalMine(mineId) || mines_.IsImpossibleMine(mineId) ||
         (mainland_ && mines_.IsMainlandMine(mineId)) || (eventDifficulty_ && mines_.IsEventMine(mineId));
}

// The reference stays good as long as the provider lives: entries sit behind unique pointers and
// are never removed or replaced.
const MineData& MineDataProvider::operator[](int mineId) const {
  if (const auto known = adapters_.find(mineId); known != adapters_.end()) return known->second->Data;
  if (!MineDataExistsForMineId(mineId))
    throw KeyNotFoundError("There is no data for the mine " + std::to_string(mineId));

  const MineType type = mines_.GetMineType(mineId);
  Kind& kind = KindOf(type);
  if (type == MineType::Mainland) {
    // The adapters refer to this provider, so it is kept for good, and on the heap so that its
    // address holds while the vector grows.
    auto& difficulty =
        mainlandDifficulties_.emplace_back(std::make_unique<MainlandMineDifficultyProvider>(*mainland_, mineId));
    return adapters_.emplace(mineId, std::make_unique<Adapters>(kind.Importers, *difficulty)).first->second->Data;
  }
  if (type == MineType::Event)
    return adapters_.emplace(mineId, std::make_unique<Adapters>(kind.Importers, *eventDifficulty_)).first->second->Data;
  // The adapters refer to the map's own entry, which the next step changes in place. The row is
  // looked up here first, so the at() below finds it.
  auto adapters =
      std::make_unique<Adapters>(kind.Importers, RowAt(kind.Difficulties, mineId, "difficulty for the mine"));
  // Only normal mines follow the overrides, each by its continent.
  if (type == MineType::Normal)
    kind.Difficulties.at(mineId).FollowOverrides(overrides_, mines_.GetContinentType(mineId));
  return adapters_.emplace(mineId, std::move(adapters)).first->second->Data;
}

int MineDataProvider::MaxCountTiers() const {
  return AbstractImporter::MiscParam("MaxCountTiers");
}

}  // namespace lw

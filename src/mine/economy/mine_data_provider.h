#pragma once

#include <map>
#include <memory>
#include <vector>

#include "domain/mine_types.h"
#include "engine/container/inject.h"
#include "engine/core/background.h"
#include "mine/economy/area_data.h"

namespace lw {

class ISuperMineLevels;
class IMineIdentifierData;
class MineDifficultyOverride;

// A super mine's factors, from the mainland's tables. Its ramp over the first shaft's first levels has no floor: a
// difficulty below 1 lowers those prices too.
class MainlandMineDifficultyProvider final : public IMineDifficultyProvider {
 public:
  MainlandMineDifficultyProvider(const ISuperMineLevels& mainland, int superMineId);

  double Difficulty() const override;
  double TimeDifficulty() const override;
  double GetScaledDifficulty(int level, int tier) const override;

 private:
  const ISuperMineLevels& mainland_;
  int superMineId_;
};

// The area data of the normal, impossible, super and event mines. All mines of a kind share one set of tables, read
// beside the game on a thread of their own: the normal mines' from the start, another kind's once a savegame is known
// to hold it, or else when the first of them is asked for. Super mines are served only where the mainland's tables are
// bound, and the event mine only where its difficulty is.
class MineDataProvider final : public Implements<IMineDataProvider, ITierData> {
 public:
  LW_INJECT(MineDataProvider(IMineIdentifierData& mines, MineDifficultyOverride* overrides, ISuperMineLevels* mainland,
                             IEventMineDifficultyProvider* eventDifficulty));
  ~MineDataProvider() override;

  // Begins reading the tables of these mines' kinds on threads of their own, so that the first request for one of them
  // finds them read or nearly so. Kinds already read or being read, and mines without data, are passed over.
  void ReadAhead(const std::vector<int>& mineIds) const;

  bool MineDataExistsForMineId(int mineId) const override;
  const MineData& operator[](int mineId) const override;
  int MaxCountTiers() const override;

 private:
  struct Kind;
  struct Adapters;

  const IMineIdentifierData& mines_;
  const MineDifficultyOverride* overrides_;
  const ISuperMineLevels* mainland_;
  const IEventMineDifficultyProvider* eventDifficulty_;
  mutable std::vector<std::unique_ptr<MainlandMineDifficultyProvider>> mainlandDifficulties_;
  // Reads the kind's tables on a thread of its own, unless they are read or being read.
  void BeginReading(MineType type) const;
  Kind& KindOf(MineType type) const;

  mutable std::map<MineType, std::unique_ptr<Kind>> kinds_;
  // The kinds being read, the normal mines' from the start: the longest tables, which every game reads soon after.
  mutable std::map<MineType, BackgroundResult<std::unique_ptr<Kind>>> reading_;
  mutable std::map<int, std::unique_ptr<Adapters>> adapters_;
  bool parametersRead_ = false;
};

}  // namespace lw

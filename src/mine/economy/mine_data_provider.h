#pragma once

#include <map>
#include <memory>

#include "domain/mine_types.h"
#include "engine/container/inject.h"
#include "mine/economy/area_data.h"

namespace lw {

class IMineIdentifierData;
class MineDifficultyOverride;

// The area data of the normal and the impossible mines. All mines of a kind share one set of tables, which is read
// when the first of them is asked for.
class MineDataProvider final : public Implements<IMineDataProvider, ITierData> {
 public:
  LW_INJECT(MineDataProvider(IMineIdentifierData& mines, MineDifficultyOverride* overrides));
  ~MineDataProvider() override;

  bool MineDataExistsForMineId(int mineId) const override;
  const MineData& operator[](int mineId) const override;
  int MaxCountTiers() const override;

 private:
  struct Kind;
  struct Adapters;

  const IMineIdentifierData& mines_;
  const MineDifficultyOverride* overrides_;
  mutable std::map<MineType, std::unique_ptr<Kind>> kinds_;
  mutable std::map<int, std::unique_ptr<Adapters>> adapters_;
};

}  // namespace lw

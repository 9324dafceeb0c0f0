#pragma once

#include <map>
#include <optional>

#include "engine/container/inject.h"
#include "framework/lifetime/base_classes.h"
#include "mine/economy/mine_resources.h"

namespace lw {

class IMineIdentifierData;

// The looks of the impossible mines: each district has its own colours of the mine's buildings ("district1", ...),
// each mine its own ore. The mine being entered is announced by the scene's build, but its look is asked for before:
// a district's look is made on first request and kept.
class ImpossibleMineProxyService final : public Implements<AbstractService, IImpossibleMineLook> {
 public:
  LW_INJECT(ImpossibleMineProxyService(const IMineIdentifierData& mines));

  const ContinentResourceEntity* DistrictLook(int impossibleMineId) override;
  // Of the last impossible mine entered; null before the first.
  const ContinentResourceEntity* CurrentDistrictResourceEntity() const;
  const MineResourceEntity* CurrentImpossibleMineResourceEntity() const;

  // "District1" for a mine of district 1.
  static std::string DistrictFolderName(int districtId);

 private:
  void Setup() override;

  const IMineIdentifierData& mines_;
  std::map<int, ContinentResourceEntity> districts_;
  std::optional<int> currentMine_;
  std::optional<MineResourceEntity> ore_;
};

}  // namespace lw

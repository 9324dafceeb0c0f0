/*
 * Keeps one look per district, filled by DistrictLook, and the ore of the impossible mine last
 * entered, replaced on a mine switching event. The two paths are independent: the current
 * district's look is found only once DistrictLook was asked for a mine of that district.
 */
#include "features/impossible_island/island_looks.h"

#include "domain/mine_identifier.h"
#include "engine/core/strings.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"

namespace lw {

ImpossibleMineProxyService::ImpossibleMineProxyService(const IMineIdentifierData& mines) : mines_(mines) {}

void ImpossibleMineProxyService::Setup() {
  GlobalBus().OnEvent<MineSwitchingEvent>().Subscribe(Disposer(), [this](const MineSwitchingEvent& event) {
    // Entering an ordinary mine changes nothing, so the getters go on answering for the last
    // impossible one.
    if (!mines_.IsImpossibleMine(event.MineId)) return;
    currentMine_ = event.MineId;
    ore_ = MineResourceEntity::Load(mines_.GetMineResource(event.MineId));
  });
}

std::string ImpossibleMineProxyService::DistrictFolderName(int districtId) {
  return "District" + std::to_string(districtId);
}

const ContinentResourceEntity* ImpossibleMineProxyService::DistrictLook(int impossibleMineId) {
  if (!mines_.IsImpossibleMine(impossibleMineId)) return nullptr;
  const int district = mines_.GetDistrictIdForImpossibleMine(impossibleMineId);
  auto found = districts_.find(district);
  if (found == districts_.end())
    found =
        districts_.emplace(district, ContinentResourceEntity::LoadLook(ToLower(DistrictFolderName(district)))).first;
  // A map's elements stay in place when others are added, and none is erased here, so the pointer
  // holds for the service's lifetime.
  return &found->second;
}

const ContinentResourceEntity* ImpossibleMineProxyService::CurrentDistrictResourceEntity() const {
  if (!currentMine_) return nullptr;
  const auto found = districts_.find(mines_.GetDistrictIdForImpossibleMine(*currentMine_));
  return found == districts_.end() ? nullptr : &found->second;
}

const MineResourceEntity* ImpossibleMineProxyService::CurrentImpossibleMineResourceEntity() const {
  return ore_ ? &*ore_ : nullptr;
}

}  // namespace lw

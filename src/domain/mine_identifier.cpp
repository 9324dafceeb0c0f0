#include "domain/mine_identifier.h"

#include <algorithm>

#include "engine/core/errors.h"

namespace lw {

const MineIdentity* IMineIdentifierData::Find(int mineId) const {
  for (const MineIdentity& mine : Mines()) {
    if (mine.Id == mineId) return &mine;
  }
  return nullptr;
}

const MineIdentity& IMineIdentifierData::Get(int mineId) const {
  if (const MineIdentity* mine = Find(mineId)) return *mine;
  throw KeyNotFoundError("There is no mine with the id " + std::to_string(mineId));
}

CashType IMineIdentifierData::GetCashTypeForMineUnlock(int mineId) const {
  if (IsEventMine(mineId)) throw ArgumentError("The event mine is not unlocked with cash");
  return Get(mineId).UnlockCash;
}

int IMineIdentifierData::GetDistrictIdForImpossibleMine(int mineId) const {
  if (!IsImpossibleMine(mineId)) throw KeyNotFoundError("No district holds the mine " + std::to_string(mineId));
  return Get(mineId).District;
}

bool IMineIdentifierData::IsFirstMineOfContinent(int mineId) const {
  const MineIdentity* mine = Find(mineId);
  return mine && FirstMineOfContinent(mine->Continent) == mineId;
}

bool IMineIdentifierData::IsLastMineOnContinent(int mineId) const {
  const MineIdentity* mine = Find(mineId);
  return mine && LastMineOfContinent(mine->Continent) == mineId;
}

std::vector<int> IMineIdentifierData::GetImpossibleMinesForDistrictId(int districtId) const {
  std::vector<int> ids = ImpossibleMineIds();
  std::erase_if(ids, [&](int id) { return Get(id).District != districtId; });
  if (ids.empty()) throw KeyNotFoundError("There is no district " + std::to_string(districtId));
  return ids;
}

std::vector<ContinentType> IMineIdentifierData::AllContinents() const {
  std::vector<ContinentType> continents;
  for (const MineIdentity& mine : Mines()) {
    if (std::ranges::count(continents, mine.Continent) == 0) continents.push_back(mine.Continent);
  }
  return continents;
}

int IMineIdentifierData::NormalContinentCount() const {
  const auto isNormal = [this](ContinentType continent) { return IsNormalContinent(continent); };
  return static_cast<int>(std::ranges::count_if(AllContinents(), isNormal));
}

CashType IMineIdentifierData::GetCashTypeForContinentUnlock(ContinentType continent) const {
  if (continent <= ContinentType::Regular || !IsNormalContinent(continent))
    throw ArgumentOutOfRangeError("continentType");
  return GetCashTypeForMineUnlock(FirstMineOfContinent(continent));
}

std::vector<SkillCashContinentMapping> IMineIdentifierData::SkillCashContinentMappings() const {
  std::vector<SkillCashContinentMapping> mappings;
  for (const ContinentType continent : AllContinents()) {
    if (IsNormalContinent(continent))
      mappings.push_back({static_cast<SkillType>(continent), GetCashType(continent), continent});
  }
  return mappings;
}

bool IMineIdentifierData::Is(int mineId, MineType type) const {
  const MineIdentity* mine = Find(mineId);
  return mine && mine->Type == type;
}

std::vector<int> IMineIdentifierData::IdsOf(MineType type) const {
  std::vector<int> ids;
  for (const MineIdentity& mine : Mines()) {
    if (mine.Type == type) ids.push_back(mine.Id);
  }
  return ids;
}

std::vector<int> IMineIdentifierData::IdsOn(ContinentType continent) const {
  std::vector<int> ids;
  for (const MineIdentity& mine : Mines()) {
    if (mine.Continent == continent) ids.push_back(mine.Id);
  }
  if (ids.empty()) throw KeyNotFoundError("There is no mine on the continent " + EnumName(continent));
  std::ranges::sort(ids);
  return ids;
}

}  // namespace lw

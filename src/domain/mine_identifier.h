#pragma once

#include <string>
#include <vector>

#include "domain/cash_type.h"
#include "domain/mine_types.h"
#include "domain/skill_type.h"

namespace lw {

// One row of the table "MineIdentifier".
struct MineIdentity {
  int Id = 0;
  MineType Type = MineType::Normal;
  MineResource Resource = MineResource::Coal;
  ContinentType Continent = ContinentType::Regular;
  CashType Cash = CashType::Regular;
  CashType UnlockCash = CashType::Regular;
  int District = 0;
  std::string NameTerm;
};

// What belongs to one normal continent.
struct SkillCashContinentMapping {
  lw::SkillType SkillType = lw::SkillType::Regular;
  lw::CashType CashType = lw::CashType::Regular;
  lw::ContinentType ContinentType = lw::ContinentType::Regular;
};

// Says what a mine id stands for. Every answer follows from `Mines`. The Is... questions are false for an unknown id;
// all others throw KeyNotFoundError.
class IMineIdentifierData {
 public:
  static constexpr int CoalMineId = 1;
  static constexpr int GoldMineId = 2;

  virtual ~IMineIdentifierData() = default;

  // In table order.
  virtual const std::vector<MineIdentity>& Mines() const = 0;
  const MineIdentity* Find(int mineId) const;
  const MineIdentity& Get(int mineId) const;

  // One mine's row.
  MineType GetMineType(int mineId) const { return Get(mineId).Type; }
  MineResource GetMineResource(int mineId) const { return Get(mineId).Resource; }
  ContinentType GetContinentType(int mineId) const { return Get(mineId).Continent; }
  int GetContinentId(int mineId) const { return static_cast<int>(GetContinentType(mineId)); }
  CashType GetCashType(int mineId) const { return Get(mineId).Cash; }
  // Throws ArgumentError for the event mine, which is not bought.
  CashType GetCashTypeForMineUnlock(int mineId) const;
  int GetDistrictIdForImpossibleMine(int mineId) const;

  // Its kind and place.
  bool IsNormalMine(int mineId) const { return Is(mineId, MineType::Normal); }
  bool IsEventMine(int mineId) const { return Is(mineId, MineType::Event); }
  bool IsMainlandMine(int mineId) const { return Is(mineId, MineType::Mainland); }
  bool IsImpossibleMine(int mineId) const { return Is(mineId, MineType::Impossible); }
  bool IsCoalMine(int mineId) const { return mineId == CoalMineId; }
  bool IsGoldMine(int mineId) const { return mineId == GoldMineId; }
  bool IsFirstMineOfContinent(int mineId) const;
  bool IsLastMineOnContinent(int mineId) const;

  // Ids by kind, in table order.
  std::vector<int> NormalMineIds() const { return IdsOf(MineType::Normal); }
  std::vector<int> MainlandMineIds() const { return IdsOf(MineType::Mainland); }
  std::vector<int> ImpossibleMineIds() const { return IdsOf(MineType::Impossible); }
  std::vector<int> GetImpossibleMinesForDistrictId(int districtId) const;
  int EventMineId() const { return IdsOf(MineType::Event).at(0); }
  int FirstMainlandMineId() const { return MainlandMineIds().at(0); }

  // Continents. A continent is bought by buying its first mine, with the currency of the continent before it.
  std::vector<ContinentType> AllContinents() const;
  int NormalContinentCount() const;
  bool IsNormalContinent(ContinentType continent) const { return continent < ContinentType::Event; }
  int FirstMineOfContinent(ContinentType continent) const { return IdsOn(continent).front(); }
  int LastMineOfContinent(ContinentType continent) const { return IdsOn(continent).back(); }
  CashType GetCashType(ContinentType continent) const { return GetCashType(FirstMineOfContinent(continent)); }
  int GetMineIdForContinentUnlock(ContinentType continent) const { return FirstMineOfContinent(continent); }
  CashType GetCashTypeForContinentUnlock(ContinentType continent) const;
  std::vector<SkillCashContinentMapping> SkillCashContinentMappings() const;

  // Names, in the current language.
  virtual std::string GetMineName(int mineId) const = 0;
  virtual std::string GetLocalizedResourceName(MineResource resource) const = 0;
  virtual std::string GetLocalizedContinentName(ContinentType continent) const = 0;
  virtual std::string GetMineTypeLocalizedString(MineType type) const = 0;

 private:
  bool Is(int mineId, MineType type) const;
  std::vector<int> IdsOf(MineType type) const;
  // Ascending, and never empty.
  std::vector<int> IdsOn(ContinentType continent) const;
};

}  // namespace lw

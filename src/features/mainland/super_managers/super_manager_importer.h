/*
 * Answers balancing questions about super managers from tables that a loader fetches by name. The
 * Read methods take that loader, or tables already fetched, and the results are kept in maps and
 * vectors. Getters for a manager's fixed traits go through Row, while promotions, passive
 * strengths and hire rolls have lookup helpers of their own. The getters have nothing to answer
 * from until the tables are read, and since they are const they leave the stored rows as they are.
 */
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/callback.h"
#include "features/mainland/super_managers/super_managers_interfaces.h"
#include "framework/tables/abstract_importer.h"

namespace lw {

// A forward declaration is enough here, because Table appears only by reference and as the return
// type in a callback signature. Code that calls the loader needs the full type.
class Table;

// The nine super-manager tables, read once and never changed.
class SuperManagerImporter final : public Implements<AbstractImporter, ISuperManagerData> {
 public:
  using TableLoader = Callback<Table(std::string_view)>;

  LW_INJECT(SuperManagerImporter());
  // Reads its tables through `load`, as a test does with its own.
  explicit SuperManagerImporter(TableLoader load);

  // Returns a copy, so a caller may sort or filter its list without touching the stored ids.
  std::vector<int> GetSuperManagerIds() const override { return ids_; }
  std::vector<int> GetSuperManagersPurchasableWithGems() const override;

  std::string GetNameTermKey(int id) const override { return Row(id).NameKey; }
  ManagerArea GetArea(int id) const override { return Row(id).Area; }
  lw::Gender GetGender(int id) const override { return Row(id).Gender; }
  SuperManagerRarity GetRarity(int id) const override { return Row(id).Rarity; }
  int GetMaxLevel(int id) const override { return Row(id).MaxLevel; }
  int GetMaxPromotions(int id) const override { return Row(id).MaxPromotions; }
  bool CanBeBoughtWithGems(int id) const override { return Row(id).CanBeBoughtWithGems; }
  bool IsRentable(int id) const override { return Row(id).IsRentable; }

  // The strength depends on the level, while the duration and cooldown below are fixed for each
  // manager.
  double GetActiveStrength(int id, int level) const override;
  double GetActiveDuration(int id) const override { return Row(id).Duration; }
  double GetActiveCooldown(int id) const override { return Row(id).Cooldown; }

  std::vector<SuperManagerPassiveType> GetPassives(int id) const override;
  int GetPassiveUnlockLevel(int id, SuperManagerPassiveType passive) const override;
  std::vector<int> GetPassiveUnlockPromotions(int id) const override;
  int GetPassiveLevel(int id, int level, SuperManagerPassiveType passive) const override;
  int GetPromotionLevelOfPassiveUnlock(int id, SuperManagerPassiveType passive) const override;
  // Takes no manager id, so two managers of the same rarity share the strength of a passive at the
  // same promotion.
  double GetPassiveStrength(SuperManagerPassiveType passive, SuperManagerRarity rarity, int promotion) const override;
  bool HasPassiveStrength(SuperManagerPassiveType passive, int promotion) const override;

  std::vector<int> GetPromotionLevels(int id) const override;
  int GetLevelMilestoneForPromotion(int id, int promotion) const override;
  int GetPromotionForLevel(int id, int level) const override;

  double GetPromotionCost(int id, int promotion) const override;
  double GetUnlockCost(int n) const override;
  double GetSuperManagerUpgradeCostForRarity(int level, SuperManagerRarity rarity) const override;
  std::int64_t GetRerollSuperCashCost(int n) const override;
  // The limit is the number of entries in the cost map: with costs stored for 3 rerolls the answer
  // is 3. Another entry in the table therefore also raises the limit.
  int GetMaxRerollCount() const override { return static_cast<int>(rerollCosts_.size()); }

  int GetRollWeightOfRarity(SuperManagerRarity rarity) const override;
  std::vector<SuperManagerRarity> AllSuperManagerRarities() const override { return rarities_; }
  bool IsSeededRoll(int n) const override;
  int SeededSuperManagerIdOfRoll(int n) const override;
  SuperManagerRarity SeededSuperManagerRarityOfRoll(int n) const override;

  double GetHiddenPassiveEffectBonus(int id, int promotion) const override;

 private:
  struct Manager {
    std::string NameKey;
    // Written with lw:: because the member takes the same name as its type and would hide it
    // inside the struct.
    lw::Gender Gender{};
    ManagerArea Area{};
    double Duration = 0;
    double Cooldown = 0;
    bool CanBeBoughtWithGems = false;
    bool IsRentable = false;
    SuperManagerRarity Rarity{};
    int MaxLevel = 0;
    int MaxPromotions = 0;
  };
  struct Promotion {
    int SuperManagerId = 0;
    int Level = 0;
    int Number = 0;
    double Cost = 0;
    // Passive holds a value even in a row that unlocks nothing, so this flag has to be checked
    // before Passive is read.
    bool UnlocksPassive = false;
    SuperManagerPassiveType Passive{};
  };
  // The four strengths and the four idle multipliers, by rarity from Common.
  struct PassiveStrength {
    SuperManagerPassiveType Passive{};
    int Promotion = 0;
    // A plain array with no bounds check, so its index must be from 0 to 3. RarityColumn gives 0
    // for Common and throws for a value that has no column.
    double Strength[4]{};
    double HiddenIdleMultiplier[4]{};
  };
  struct SeededRoll {
    bool Seeded = false;
    int SuperManagerId = 0;
    int Rarity = 0;
  };

  void Setup() override;
  void Read(const TableLoader& load);
  void ReadManagers(const Table& table);
  void ReadActiveStrengths(const Table& table);
  void ReadPromotions(const Table& table);
  void ReadPassiveStrengths(const Table& table);
  void ReadCosts(const TableLoader& load);
  void ReadRolls(const Table& hireRolls, const Table& seededRolls);

  const Manager& Row(int id) const;
  // The pointers lead into promotions_ and stay valid only while that vector is neither grown nor
  // reordered.
  std::vector<const Promotion*> PromotionsOf(int id) const;
  // The single row that matches; throws KeyNotFoundError for none and InvalidOperationError for several.
  const Promotion& SinglePromotion(int id, std::string_view what,
                                   const Callback<bool(const Promotion&)>& matches) const;
  const PassiveStrength& StrengthRow(SuperManagerPassiveType passive, int promotion) const;
  const SeededRoll& Roll(int n) const;
  double HiddenPassiveStrength(SuperManagerPassiveType passive, SuperManagerRarity rarity, int promotion) const;

  // managers_ iterates by ascending id, so any other order of the managers can be kept only in
  // this list.
  std::vector<int> ids_;
  std::map<int, Manager> managers_;
  std::map<std::pair<int, int>, double> activeStrengths_;
  std::vector<Promotion> promotions_;
  std::vector<PassiveStrength> passiveStrengths_;
  std::map<int, double> unlockCosts_;
  std::map<int, std::vector<double>> upgradeCosts_;
  // Whole 64-bit amounts, unlike the unlock and upgrade costs, which are doubles.
  std::map<int, std::int64_t> rerollCosts_;
  std::vector<SuperManagerRarity> rarities_;
  std::map<SuperManagerRarity, int> rollWeights_;
  std::map<int, SeededRoll> seededRolls_;
};

// The index of a rarity's column, from 0 for Common. Throws ArgumentOutOfRangeError for another value.
int RarityColumn(SuperManagerRarity rarity);

}  // namespace lw

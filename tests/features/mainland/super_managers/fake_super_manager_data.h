/*
 * Answers questions about super managers from a hand-filled list of rows, so a test states just
 * the ids and the two flags it cares about. The id lists are collected in row order, while the
 * flags and the name key of one super manager go through a single lookup that throws for an id
 * without a row. The remaining answers ignore the rows: they are fixed values or a throw, which
 * makes an unexpected balancing question fail the test instead of feeding it an invented number.
 */
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/errors.h"
#include "features/mainland/super_managers/super_managers_interfaces.h"

namespace lw {

// A few super managers: who they are and whether gems can hire them and whether they are rented. The balancing
// questions that these tests do not ask throw.
struct FakeSuperManagerData final : ISuperManagerData {
  // The defaults let a test name the leading fields alone: {10001, true} is hireable with gems and
  // not rentable.
  struct Row {
    int Id = 0;
    bool Gems = true;
    bool Rentable = false;
  };
  std::vector<Row> Rows;

  // Takes the first row with the id, so a duplicate further down is ignored. The reference points
  // into Rows and does not survive adding a row.
  const Row& At(int id) const {
    const auto row = std::ranges::find(Rows, id, &Row::Id);
    if (row == Rows.end()) throw KeyNotFoundError("no such super manager");
    return *row;
  }
  // Being noreturn, it lets the overrides that return a value consist of this call alone.
  [[noreturn]] static void NotAsked() { throw InvalidOperationError("not asked by these tests"); }

  std::vector<int> GetSuperManagerIds() const override {
    std::vector<int> ids;
    for (const Row& row : Rows) ids.push_back(row.Id);
    return ids;
  }
  std::vector<int> GetSuperManagersPurchasableWithGems() const override {
    std::vector<int> ids;
    for (const Row& row : Rows)
      if (row.Gems) ids.push_back(row.Id);
    return ids;
  }
  // Goes through At, so an id without a row throws instead of getting a key.
  std::string GetNameTermKey(int id) const override { return "SuperManager_" + std::to_string(At(id).Id); }
  ManagerArea GetArea(int) const override { return ManagerArea::Corridor; }
  lw::Gender GetGender(int) const override { return lw::Gender{}; }
  SuperManagerRarity GetRarity(int) const override { return SuperManagerRarity::Rare; }
  int GetMaxLevel(int) const override { return 100; }
  int GetMaxPromotions(int) const override { return 5; }
  bool CanBeBoughtWithGems(int id) const override { return At(id).Gems; }
  bool IsRentable(int id) const override { return At(id).Rentable; }
  double GetActiveStrength(int, int) const override { NotAsked(); }
  double GetActiveDuration(int) const override { NotAsked(); }
  double GetActiveCooldown(int) const override { NotAsked(); }
  std::vector<SuperManagerPassiveType> GetPassives(int) const override { return {}; }
  int GetPassiveUnlockLevel(int, SuperManagerPassiveType) const override { NotAsked(); }
  std::vector<int> GetPassiveUnlockPromotions(int) const override { return {}; }
  int GetPassiveLevel(int, int, SuperManagerPassiveType) const override { NotAsked(); }
  int GetPromotionLevelOfPassiveUnlock(int, SuperManagerPassiveType) const override { NotAsked(); }
  double GetPassiveStrength(SuperManagerPassiveType, SuperManagerRarity, int) const override { NotAsked(); }
  bool HasPassiveStrength(SuperManagerPassiveType, int) const override { NotAsked(); }
  std::vector<int> GetPromotionLevels(int) const override { return {}; }
  int GetLevelMilestoneForPromotion(int, int) const override { NotAsked(); }
  int GetPromotionForLevel(int, int) const override { return 0; }
  double GetPromotionCost(int, int) const override { NotAsked(); }
  double GetUnlockCost(int) const override { NotAsked(); }
  double GetSuperManagerUpgradeCostForRarity(int, SuperManagerRarity) const override { NotAsked(); }
  std::int64_t GetRerollSuperCashCost(int) const override { NotAsked(); }
  int GetMaxRerollCount() const override { NotAsked(); }
  int GetRollWeightOfRarity(SuperManagerRarity) const override { NotAsked(); }
  std::vector<SuperManagerRarity> AllSuperManagerRarities() const override { NotAsked(); }
  bool IsSeededRoll(int) const override { NotAsked(); }
  int SeededSuperManagerIdOfRoll(int) const override { NotAsked(); }
  SuperManagerRarity SeededSuperManagerRarityOfRoll(int) const override { NotAsked(); }
  // 1 is the neutral bonus, in line with the empty list of passives above.
  double GetHiddenPassiveEffectBonus(int, int) const override { return 1; }
};

}  // namespace lw

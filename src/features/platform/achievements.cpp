/*
 * Turns levels reached in the game into achievements unlocked on the platform. A fixed list of
 * steps is joined with the store ids from the table to make the catalogue, one sorted list per
 * category. AchievementModel then works in two ways: a level event goes through Reach, which
 * raises the category's stored step and reports one achievement, while the button's event rebuilds
 * the stored steps from the mine records and reports everything they cover. Both ways share the
 * stored steps of the savegame, and both leave out mines that are not normal.
 */
#include "features/platform/achievements.h"

#include <algorithm>

#include <fmt/core.h>

#include "domain/mine_identifier.h"
#include "engine/core/errors.h"
#include "engine/tables/table.h"
#include "framework/events/game_events.h"
#include "map/model/map_events.h"
#include "mine/production/elevator/elevator_events.h"
#include "mine/production/ground/ground_events.h"
#include "mine/production/tier/tier_events.h"
#include "savegame/model/mine_records.h"
#include "savegame/model/player_records.h"

namespace lw {
namespace {

// TextForm is a format string whose one placeholder receives the step; each pair holds the
// achievement's id first and its step second.
struct CategoryDefinition {
  AchievementCategory Category;
  const char* TextForm;
  std::vector<std::pair<int, int>> IdsAndSteps;
};

// The entries must stand in the order of the AchievementCategory values, because
// AchievementCatalogue::Of uses the value as index: Barrier is 0 and Mine is 4. Each id must also
// exist in the table, or building the catalogue throws.
std::vector<CategoryDefinition> Definitions() {
  std::vector<std::pair<int, int>> mines;
  // Id 1 goes with step 2 and id 29 with step 30, so unlocking mine 1 earns nothing.
  for (int id = 1; id <= 29; ++id) mines.emplace_back(id, id + 1);
  const std::vector<std::pair<int, int>> levels{{1, 100}, {2, 200}, {3, 400}, {4, 800}, {5, 1600}, {6, 2000}};
  // from(100) gives ids 101 to 106 and from(200) gives 201 to 206, both with the steps 100 to
  // 2000.
  const auto from = [&levels](int base) {
    std::vector<std::pair<int, int>> list;
    for (const auto& [offset, step] : levels) list.emplace_back(base + offset, step);
    return list;
  };
  return {{AchievementCategory::Barrier, "Barrier {}", {{301, 1}, {302, 4}}},
          {AchievementCategory::Elevator, "Elevator {}", from(100)},
          {AchievementCategory::Warehouse, "Warehouse {}", from(200)},
          {AchievementCategory::Shaft, "Shaft {}", {{401, 10}, {402, 20}, {403, 25}}},
          {AchievementCategory::Mine, "Mine {}", mines}};
}

}  // namespace

AchievementImporter::AchievementImporter() {
  for (TableRow row : Table::Load("Achievements"))
    rows_[row.Int("Id")] = {.PlayStoreId = row.Text("PlaystoreId"), .AppleStoreId = row.Text("AppleStoreId")};
}

const AchievementImporter::Ids& AchievementImporter::Row(int id) const {
  const auto found = rows_.find(id);
  if (found == rows_.end()) throw KeyNotFoundError(fmt::format("The table Achievements has no achievement {}", id));
  return found->second;
}

AchievementCatalogue::AchievementCatalogue(const IAchievementData& data) {
  for (const CategoryDefinition& definition : Definitions()) {
    std::vector<Achievement>& list = lists_.emplace_back();
    for (const auto& [id, step] : definition.IdsAndSteps) {
      list.push_back({.Id = id,
                      .StepThatUnlocksAchievement = step,
                      .Text = fmt::format(fmt::runtime(definition.TextForm), step),
                      .PlayStoreId = data.PlayStoreId(id),
                      .AppleStoreId = data.AppleStoreId(id)});
    }
    // GetLastAchievementForLevel keeps the last match it meets, so it finds the highest step only
    // in an ascending list.
    std::stable_sort(list.begin(), list.end(), [](const Achievement& a, const Achievement& b) {
      return a.StepThatUnlocksAchievement < b.StepThatUnlocksAchievement;
    });
  }
}

const std::vector<Achievement>& AchievementCatalogue::Of(AchievementCategory category) const {
  return lists_.at(static_cast<size_t>(category));
}

// The result points into `list`, so it is valid only while that list lives unchanged. For level
// 450 in the elevator list the entries 100, 200 and 400 match in turn, and the one for 400 is
// returned.
const Achievement* AchievementCatalogue::GetLastAchievementForLevel(int level, const std::vector<Achievement>& list) {
  const Achievement* last = nullptr;
  for (const Achievement& achievement : list) {
    if (achievement.IsUnlocked(level)) last = &achievement;
  }
  return last;
}

// Zero stands for nothing reached; it cannot be mistaken for a step, since the smallest step in
// the definitions is 1.
int AchievementCatalogue::GetLastAchievementStep(int level, const std::vector<Achievement>& list) {
  const Achievement* last = GetLastAchievementForLevel(level, list);
  return last ? last->StepThatUnlocksAchievement : 0;
}

AchievementModel::AchievementModel(AchievementSavegame& steps, RecordList<MineSavegame>& mines,
                                   const IMineIdentifierData& mineData, const IAchievementData& achievementData,
                                   ISocialPlatformService& platform)
    : steps_(steps), mines_(mines), mineData_(mineData), catalogue_(achievementData), platform_(platform) {
  Subscribe<ElevatorLevelChangedEvent>([this](const ElevatorLevelChangedEvent& changed) {
    if (IsNormalMine(changed.MineNumber))
      Reach(changed.NewLevel, AchievementCategory::Elevator, steps_.ElevatorUnlockedAchievementStep);
  });
  Subscribe<GroundLevelChangedEvent>([this](const GroundLevelChangedEvent& changed) {
    if (IsNormalMine(changed.MineNumber))
      Reach(changed.NewLevel, AchievementCategory::Warehouse, steps_.WarehouseUnlockedAchievementStep);
  });
  // The mine's id serves as the level here: unlocking mine 5 reaches step 5, which is the
  // achievement with id 4.
  Subscribe<MineUnlockedEvent>([this](const MineUnlockedEvent& unlocked) {
    if (IsNormalMine(unlocked.MineId))
      Reach(unlocked.MineId, AchievementCategory::Mine, steps_.MineUnlockAchievementStep);
  });
  Subscribe<CorridorUnlockEvent>([this](const CorridorUnlockEvent& built) {
    if (IsNormalMine(built.Mine)) Reach(built.Tier, AchievementCategory::Shaft, steps_.TierUnlockAchievementStep);
  });
  Subscribe<MineRegionUnlockNewRegionEvent>([this](const MineRegionUnlockNewRegionEvent& region) {
    if (IsNormalMine(region.MineId))
      Reach(region.MineRegionOrder, AchievementCategory::Barrier, steps_.BarrierUnlockAchievementStep);
  });
  Subscribe<AchievementsButtonClickedEvent>([this] { RecalculateAllAchievements(); });
}

// A number that the mine data does not know counts as not normal, so its events and records are
// left out.
bool AchievementModel::IsNormalMine(int mineNumber) const {
  const MineIdentity* mine = mineData_.Find(mineNumber);
  return mine && mine->Type == MineType::Normal;
}

// Only the highest achievement that one step reaches is reported now; those it jumped over come with the next
// recalculation.
void AchievementModel::Reach(int level, AchievementCategory category, int& storedStep) {
  const Achievement* reached = AchievementCatalogue::GetLastAchievementForLevel(level, catalogue_.Of(category));
  // With 200 stored, level 450 goes on to 400, while level 250 stops here because its step 200 is
  // already stored.
  if (!reached || storedStep >= reached->StepThatUnlocksAchievement) return;
  // The step is stored whether or not the platform takes the report: SocialPlatformService drops
  // it while the player is signed out, and RecalculateAllAchievements is what sends it again.
  storedStep = reached->StepThatUnlocksAchievement;
  platform_.UnlockAchievement(*reached);
}

// The stored steps are set to what the records reach now, which may be lower than before (after a prestige).
void AchievementModel::RecalculateAllAchievements() {
  std::vector<const MineSavegame*> normal;
  for (const auto& mine : mines_) {
    if (mine && IsNormalMine(mine->MineNumber)) normal.push_back(mine.get());
  }
  // Without a normal mine in the records the stored steps stay as they are and are still reported
  // below.
  if (!normal.empty()) {
    // Starts from 0, so a category in which no mine has got anywhere yields step 0 and reports
    // nothing.
    const auto highest = [&normal](auto measure) {
      int best = 0;
      for (const MineSavegame* mine : normal) best = std::max(best, measure(*mine));
      return best;
    };
    const auto step = [this](int level, AchievementCategory category) {
      return AchievementCatalogue::GetLastAchievementStep(level, catalogue_.Of(category));
    };
    steps_.ElevatorUnlockedAchievementStep =
        step(highest([](const MineSavegame& mine) { return mine.Elevator.Level; }), AchievementCategory::Elevator);
    steps_.BarrierUnlockAchievementStep = step(
        highest([](const MineSavegame& mine) { return mine.MineRegion.CurrentOrder; }), AchievementCategory::Barrier);
    steps_.TierUnlockAchievementStep = step(highest([](const MineSavegame& mine) {
                                              int tier = 0;
                                              for (const auto& shaft : mine.Tier.Corridors)
                                                if (shaft) tier = std::max(tier, shaft->Tier);
                                              return tier;
                                            }),
                                            AchievementCategory::Shaft);
    steps_.MineUnlockAchievementStep =
        step(highest([](const MineSavegame& mine) { return mine.MineNumber; }), AchievementCategory::Mine);
    steps_.WarehouseUnlockedAchievementStep =
        step(highest([](const MineSavegame& mine) { return mine.Ground.Level; }), AchievementCategory::Warehouse);
  }
  RecalculateAchievements(AchievementCategory::Elevator, steps_.ElevatorUnlockedAchievementStep);
  RecalculateAchievements(AchievementCategory::Barrier, steps_.BarrierUnlockAchievementStep);
  RecalculateAchievements(AchievementCategory::Mine, steps_.MineUnlockAchievementStep);
  RecalculateAchievements(AchievementCategory::Shaft, steps_.TierUnlockAchievementStep);
  RecalculateAchievements(AchievementCategory::Warehouse, steps_.WarehouseUnlockedAchievementStep);
}

// The stored step is used as the level, so 400 reports the achievements for 100, 200 and 400. That
// repeats earlier reports and also sends those that Reach jumped over.
void AchievementModel::RecalculateAchievements(AchievementCategory category, int storedStep) {
  for (const Achievement& achievement : catalogue_.Of(category)) {
    if (achievement.IsUnlocked(storedStep)) platform_.UnlockAchievement(achievement);
  }
}

}  // namespace lw

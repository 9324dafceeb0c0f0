#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "backend/features/account/platform_games.h"
#include "engine/container/inject.h"
#include "features/platform/platform_events.h"
#include "framework/lifetime/base_classes.h"
#include "savegame/model/record.h"

namespace lw {

class IMineIdentifierData;
struct AchievementSavegame;
struct MineSavegame;

// The ids of each achievement on the two phone platforms, from the table "Achievements".
class IAchievementData {
 public:
  virtual ~IAchievementData() = default;

  // Each throws KeyNotFoundError for an id that the table lacks.
  virtual const std::string& PlayStoreId(int id) const = 0;
  virtual const std::string& AppleStoreId(int id) const = 0;
};

class AchievementImporter final : public Implements<IAchievementData> {
 public:
  AchievementImporter();

  const std::string& PlayStoreId(int id) const override { return Row(id).PlayStoreId; }
  const std::string& AppleStoreId(int id) const override { return Row(id).AppleStoreId; }

 private:
  struct Ids {
    std::string PlayStoreId;
    std::string AppleStoreId;
  };
  const Ids& Row(int id) const;

  std::unordered_map<int, Ids> rows_;
};

// The categories of achievements, each its steps in ascending order.
enum class AchievementCategory { Barrier, Elevator, Warehouse, Shaft, Mine };

// The 46 achievements, as the table gives their ids. Made once a run.
class AchievementCatalogue {
 public:
  explicit AchievementCatalogue(const IAchievementData& data);

  // Ascending by step.
  const std::vector<Achievement>& Of(AchievementCategory category) const;

  // The highest achievement of the list that `level` reaches, if any.
  static const Achievement* GetLastAchievementForLevel(int level, const std::vector<Achievement>& list);
  static int GetLastAchievementStep(int level, const std::vector<Achievement>& list);

 private:
  std::vector<std::vector<Achievement>> lists_;
};

// Reports each achievement to the platform when its category's stored step first reaches it, and all that the normal
// mines' records reach whenever the achievements button is pressed. Game level.
class AchievementModel final : public AbstractModel {
 public:
  LW_INJECT(AchievementModel(AchievementSavegame& steps, RecordList<MineSavegame>& mines,
                             const IMineIdentifierData& mineData, const IAchievementData& achievementData,
                             ISocialPlatformService& platform));

  void RecalculateAllAchievements();

 private:
  void Reach(int level, AchievementCategory category, int& storedStep);
  void RecalculateAchievements(AchievementCategory category, int storedStep);
  bool IsNormalMine(int mineNumber) const;

  AchievementSavegame& steps_;
  RecordList<MineSavegame>& mines_;
  const IMineIdentifierData& mineData_;
  AchievementCatalogue catalogue_;
  ISocialPlatformService& platform_;
};

}  // namespace lw

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "currency/balance.h"
#include "domain/hud_resource_type.h"
#include "domain/mine_types.h"
#include "domain/skill_type.h"
#include "engine/container/inject.h"
#include "engine/reactive/property.h"
#include "engine/reactive/subject.h"

namespace lw {

class IAllUnlockedCashTypeProvider;
class IMineIdentifierData;
class ITransactionDataGenerator;
struct Savegame;

// The points of each continent's skill tree. Every change is written to the savegame at once. A value that names no
// tree throws ArgumentOutOfRangeError, here and in the functions below.
class ISkillPointsModel {
 public:
  virtual ~ISkillPointsModel() = default;

  // Whoever grants points raises the unspent ones, and one of the two counts: bought with cash, or got otherwise. A
  // skill is bought through the balance's TrySpend.
  virtual CountBalance GetSkillPoints(SkillType type) const = 0;
  virtual ReactiveProperty<std::int64_t> GetPurchasedSkillPoints(SkillType type) const = 0;
  virtual ReactiveProperty<std::int64_t> GetDailyRewardSkillPoints(SkillType type) const = 0;

  // The two counts together, and what is gone of that.
  virtual ReadOnlyProperty<std::int64_t> GetPossessedSkillPoints(SkillType type) const = 0;
  virtual ReadOnlyProperty<std::int64_t> GetSpentSkillPointsOfType(SkillType type) const = 0;
  virtual ReadOnlyProperty<bool> HasAnySkillPointsSpentOfType(SkillType type) const = 0;
  virtual ReadOnlyProperty<bool> AnySkillPointsSpent() const = 0;

  // Whether the player has reached the tree's continent.
  virtual bool IsSkillTypeUnlocked(SkillType type) const = 0;
  // The unspent points of a tree have risen.
  virtual Observable<Unit> SkillPointIncreasedStream() const = 0;
};

class SkillPointsModel final : public Implements<ISkillPointsModel> {
 public:
  LW_INJECT(SkillPointsModel(Savegame& savegame, IMineIdentifierData& mines, IAllUnlockedCashTypeProvider& unlocked,
                             ITransactionHandlerService& reports, ITransactionDataGenerator& lines,
                             IDisposer& disposer));

  CountBalance GetSkillPoints(SkillType type) const override { return Of(type).Unspent; }
  ReactiveProperty<std::int64_t> GetPurchasedSkillPoints(SkillType type) const override { return Of(type).Purchased; }
  ReactiveProperty<std::int64_t> GetDailyRewardSkillPoints(SkillType type) const override { return Of(type).Rewarded; }
  ReadOnlyProperty<std::int64_t> GetPossessedSkillPoints(SkillType type) const override { return Of(type).Possessed; }
  ReadOnlyProperty<std::int64_t> GetSpentSkillPointsOfType(SkillType type) const override { return Of(type).Spent; }
  ReadOnlyProperty<bool> HasAnySkillPointsSpentOfType(SkillType type) const override { return Of(type).HasSpent; }
  ReadOnlyProperty<bool> AnySkillPointsSpent() const override { return anySpent_; }
  bool IsSkillTypeUnlocked(SkillType type) const override { return Of(type).IsUnlocked; }
  Observable<Unit> SkillPointIncreasedStream() const override { return increased_; }

 private:
  struct Tree {
    CountBalance Unspent;
    ReactiveProperty<std::int64_t> Purchased, Rewarded;
    ReadOnlyProperty<std::int64_t> Possessed, Spent;
    ReadOnlyProperty<bool> HasSpent;
    bool IsUnlocked = false;
  };

  const Tree& Of(SkillType type) const;

  std::vector<Tree> trees_;
  ReadOnlyProperty<bool> anySpent_;
  Subject<> increased_;
};

ContinentType ToContinentType(SkillType type);
HudResourceType ToResourceHudType(SkillType type);
std::string GetLocalizedSkillpointName(SkillType type);
// The same name for several points.
std::string GetLocalizedSkillpointsName(SkillType type);

}  // namespace lw

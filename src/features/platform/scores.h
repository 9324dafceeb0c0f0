#pragma once

#include "engine/container/inject.h"
#include "engine/reactive/property.h"
#include "framework/lifetime/base_classes.h"
#include "savegame/model/record.h"

namespace lw {

class INetworthProvider;
class ISocialPlatformService;
struct MineSavegame;

// One number for how far the player has come.
class IScoreCalculator {
 public:
  virtual ~IScoreCalculator() = default;
  virtual int CalculateScore() const = 0;
};

class IReactiveScoreCalculator : public IScoreCalculator {
 public:
  // None until the score can be told.
  virtual ReadOnlyProperty<int> CurrentScore() const = 0;
};

// The sum of every shaft's, elevator's and warehouse's level in every mine, less one for each mine whose shafts, and
// one for each whose warehouse, has never earned. Worked out at each call. Savegame level.
class TotalLevelScoreCalculator final : public Implements<IScoreCalculator> {
 public:
  LW_INJECT(TotalLevelScoreCalculator(RecordList<MineSavegame>& mines)) : mines_(mines) {}

  int CalculateScore() const override;

 private:
  RecordList<MineSavegame>& mines_;
};

// The sum of the whole orders of magnitude of every positive net worth, as the net worths rise. Game level.
class NetWorthScoreCalculator final : public Implements<AbstractModel, IReactiveScoreCalculator> {
 public:
  LW_INJECT(NetWorthScoreCalculator(const INetworthProvider& netWorths));

  int CalculateScore() const override;
  ReadOnlyProperty<int> CurrentScore() const override { return currentScore_; }

 private:
  const INetworthProvider& netWorths_;
  ReactiveProperty<int> currentScore_ = ReactiveProperty<int>::WithoutValue();
};

// Hands the platform's leaderboard the player's total level at each press of the leaderboard button. Game level.
class LeaderBoardModel final : public AbstractModel {
 public:
  LW_INJECT(LeaderBoardModel(const IScoreCalculator& score, ISocialPlatformService& platform));
};

}  // namespace lw

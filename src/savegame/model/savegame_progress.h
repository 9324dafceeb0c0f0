#pragma once

#include <vector>

#include "engine/clock/date_time.h"
#include "engine/container/inject.h"

namespace lw {

class IMineIdentifierData;
struct Savegame;

// One savegame condensed into a number, by which two can be compared, and the counts that it is made of.
class ISavegameProgressCalculator {
 public:
  virtual ~ISavegameProgressCalculator() = default;

  // Fixed when the calculator is made. The time is local.
  virtual double TotalProgressValue() const = 0;
  virtual DateTime LastSavedTime() const = 0;
  virtual int MainlandStarsAcquired() const = 0;
  virtual const std::vector<double>& NetWorthsNormalized() const = 0;

  // Read from the savegame as it is now.
  virtual const std::vector<double>& NetWorths() const = 0;
  virtual int EventBadgesCount() const = 0;
  virtual int HiredSuperManagers() const = 0;
  virtual int IapCount() const = 0;
  virtual int MedalsCount() const = 0;
  virtual int PermanentBoostCount() const = 0;
  virtual bool SeasonPassActive() const = 0;
  virtual double OverallPlayTimeInHours() const = 0;
  virtual int OverallPlayTimeInSeconds() const = 0;

  // What the counts weigh in the total.
  int HiredSuperManagersNormalized() const { return Saturate<int>(4.0 * HiredSuperManagers()); }
  int IapCountNormalized() const { return Saturate<int>(8.0 * IapCount()); }
  int MedalsCountNormalized() const { return Saturate<int>(5.0 * MedalsCount()); }
};

// The savegame must outlive it.
class SavegameProgress final : public Implements<ISavegameProgressCalculator> {
 public:
  LW_INJECT(SavegameProgress(const Savegame& savegame, const IMineIdentifierData& identity));
  // For one who keeps the identity's MainlandMineIds, which every construction would otherwise gather.
  SavegameProgress(const Savegame& savegame, const std::vector<int>& mainlandMineIds);

  double TotalProgressValue() const override { return total_; }
  DateTime LastSavedTime() const override { return lastSavedTime_; }
  int MainlandStarsAcquired() const override { return mainlandStars_; }
  const std::vector<double>& NetWorthsNormalized() const override { return netWorthsNormalized_; }

  const std::vector<double>& NetWorths() const override;
  int EventBadgesCount() const override;
  int HiredSuperManagers() const override;
  int IapCount() const override;
  int MedalsCount() const override;
  int PermanentBoostCount() const override;
  bool SeasonPassActive() const override;
  double OverallPlayTimeInHours() const override;
  int OverallPlayTimeInSeconds() const override;

 private:
  const Savegame& savegame_;
  DateTime lastSavedTime_;
  int mainlandStars_;
  std::vector<double> netWorthsNormalized_;
  double total_ = 0;
};

}  // namespace lw

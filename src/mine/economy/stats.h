#pragma once

#include <optional>
#include <vector>

#include "engine/reactive/property.h"

namespace lw {

class IBonusNode;

// One number of an area, such as a capacity or a speed.
class IStatValue {
 public:
  virtual ~IStatValue() = default;

  // The value at the area's level, and what it would be at another with the present bonuses.
  virtual ReadOnlyProperty<double> CurrentValue() const = 0;
  virtual double ValueAtLevel(int level) const = 0;

  virtual ReadOnlyProperty<bool> IsBoostedByManager() const = 0;
};

// A shaft, the elevator or the warehouse as a row of the mine overview: what it moves per second.
class IMineOverviewStat {
 public:
  virtual ~IMineOverviewStat() = default;

  virtual ReadOnlyProperty<double> CurrentValue() const = 0;
  virtual ReadOnlyProperty<bool> IsBoostedByManager() const = 0;
  virtual int Level() const = 0;
};

// A stat that follows a level. Its properties are made at first use, and follow their sources until `owner` ends.
class AbstractStatValue : public IStatValue {
 public:
  AbstractStatValue(const AbstractStatValue&) = delete;
  AbstractStatValue& operator=(const AbstractStatValue&) = delete;

  ReadOnlyProperty<double> CurrentValue() const final;
  ReadOnlyProperty<bool> IsBoostedByManager() const final;

 protected:
  AbstractStatValue(IDisposer& owner, ReadOnlyProperty<int> level) : owner_(owner), level_(std::move(level)) {}

  // What changes the value besides the level, and the flags of which any makes it boosted.
  virtual std::vector<Observable<Unit>> Changes() const = 0;
  virtual std::vector<Observable<bool>> BoostFlags() const = 0;

  int CurrentLevel() const { return level_.Value(); }

 private:
  IDisposer& owner_;
  ReadOnlyProperty<int> level_;
  mutable std::optional<ReadOnlyProperty<double>> currentValue_;
  mutable std::optional<ReadOnlyProperty<bool>> isBoosted_;
};

// A table value times the complete factor of a bonus node. It is boosted while that node or its parent is.
class AbstractBoostableStat : public AbstractStatValue {
 public:
  double ValueAtLevel(int level) const final;

 protected:
  AbstractBoostableStat(IDisposer& owner, ReadOnlyProperty<int> level, const IBonusNode& node);

  virtual double GetImportedValue(int level) const = 0;

 private:
  std::vector<Observable<Unit>> Changes() const final;
  std::vector<Observable<bool>> BoostFlags() const final;

  const IBonusNode& node_;
};

//   BoostableStat capacity{disposer, level, node, [&data](int level) { return data.Capacity(level); }};
class BoostableStat final : public AbstractBoostableStat {
 public:
  BoostableStat(IDisposer& owner, ReadOnlyProperty<int> level, const IBonusNode& node,
                Callback<double(int level)> importedValue);

 private:
  double GetImportedValue(int level) const override { return importedValue_(level); }

  Callback<double(int)> importedValue_;
};

// A stat that is calculated from the level and from any number of other stats, and boosted while one of those is.
// `alsoOn` is whatever else the formula reads.
//
//   DerivedStat oneWay{disposer, level, {&length, &speed},
//                      [this](int level) { return length.ValueAtLevel(level) / speed.ValueAtLevel(level); }};
class DerivedStat final : public AbstractStatValue {
 public:
  DerivedStat(IDisposer& owner, ReadOnlyProperty<int> level, std::vector<const IStatValue*> inputs,
              Callback<double(int level)> calculateValue, Observable<Unit> alsoOn = {});

  double ValueAtLevel(int level) const override { return calculateValue_(level); }

 private:
  std::vector<Observable<Unit>> Changes() const override;
  std::vector<Observable<bool>> BoostFlags() const override;

  std::vector<const IStatValue*> inputs_;
  Callback<double(int)> calculateValue_;
  Observable<Unit> alsoOn_;
};

}  // namespace lw

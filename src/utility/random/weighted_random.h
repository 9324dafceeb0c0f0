#pragma once

#include <utility>
#include <vector>

#include "engine/container/inject.h"

namespace lw {

class IRandomRangeProvider {
 public:
  virtual ~IRandomRangeProvider() = default;
  virtual int Range(int inclusiveMinValue, int exclusiveMaxValue) = 0;
};

// Draws from the game's one source of chance.
class RandomRangeProviderService final : public Implements<IRandomRangeProvider> {
 public:
  int Range(int inclusiveMinValue, int exclusiveMaxValue) override;
};

namespace detail {

// The weights of a RandomGenerator. Each owns the next numbers after those before it.
class WeightTable {
 public:
  void Add(int weight);
  std::size_t Draw(IRandomRangeProvider& provider) const;

 private:
  std::vector<int> runningSums_;
};

std::size_t ChooseProportion(const std::vector<double>& proportions, double roll);
std::size_t ChooseProportion(const std::vector<double>& proportions);
std::size_t ChooseIndex(std::size_t count);

}  // namespace detail

// Draws with replacement; an outcome's chance is its share of all weights.
template <class T>
class RandomGenerator {
 public:
  explicit RandomGenerator(IRandomRangeProvider& randomRangeProvider) : randomRangeProvider_(randomRangeProvider) {}

  void AddOutcome(T item, int weight) {
    weights_.Add(weight);
    items_.push_back(std::move(item));
  }
  T GetRandom() const { return items_[weights_.Draw(randomRangeProvider_)]; }

 private:
  IRandomRangeProvider& randomRangeProvider_;
  detail::WeightTable weights_;
  std::vector<T> items_;
};

// An entry of a probability table, whose proportions add up to 1.
template <class T>
struct ProportionValue {
  double Proportion = 0;
  T Value{};
};

template <class T>
T ChooseByRandom(const std::vector<ProportionValue<T>>& table) {
  std::vector<double> proportions;
  for (const auto& entry : table) proportions.push_back(entry.Proportion);
  return table[detail::ChooseProportion(proportions)].Value;
}

// One element, all with equal chance.
template <class T>
const T& RandomElement(const std::vector<T>& elements) {
  return elements[detail::ChooseIndex(elements.size())];
}

}  // namespace lw

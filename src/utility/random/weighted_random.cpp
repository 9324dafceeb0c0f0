#include "utility/random/weighted_random.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/core/random.h"
#include "utility/collections/sequences.h"

namespace lw {

int RandomRangeProviderService::Range(int inclusiveMinValue, int exclusiveMaxValue) {
  return Random::Range(inclusiveMinValue, exclusiveMaxValue);
}

void detail::WeightTable::Add(int weight) {
  if (weight < 0) throw InvalidOperationError(Format("Invalid weight: {0}", weight));
  runningSums_.push_back((runningSums_.empty() ? 0 : runningSums_.back()) + weight);
}

std::size_t detail::WeightTable::Draw(IRandomRangeProvider& provider) const {
  const int weightSum = runningSums_.empty() ? 0 : runningSums_.back();
  if (weightSum <= 0) throw InvalidOperationError("Add Outcomes before trying to get a random Element");
  const int hit = provider.Range(1, weightSum + 1);
  if (hit < 1 || hit > weightSum) {
    throw InvalidOperationError(
        Format("Hit: 1 <= {0} <= {1} with possible Outcomes: {2}", hit, weightSum, ToPrettyString(runningSums_)));
  }
  return std::lower_bound(runningSums_.begin(), runningSums_.end(), hit) - runningSums_.begin();
}

std::size_t detail::ChooseProportion(const std::vector<double>& proportions, double roll) {
  double sum = 0;
  std::size_t lastPossible = 0;
  for (std::size_t i = 0; i < proportions.size(); ++i) {
    if (proportions[i] > 0) lastPossible = i;
    if (roll < (sum += proportions[i])) return i;
  }
  // Rounding may leave a complete table just short of 1.
  if (sum >= 1 - 1e-9) return lastPossible;
  throw InvalidOperationError("The proportions in the collection do not add up to 1.");
}

std::size_t detail::ChooseProportion(const std::vector<double>& proportions) {
  return ChooseProportion(proportions, Random::Value());
}

std::size_t detail::ChooseIndex(std::size_t count) {
  if (count == 0) throw ArgumentOutOfRangeError("Array needs at least one entry to call Random()");
  return count == 1 ? 0 : Random::Range(0, static_cast<int>(count));
}

}  // namespace lw

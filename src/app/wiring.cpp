#include "app/wiring.h"

#include <algorithm>
#include <numeric>

#include <fmt/core.h>

#include "engine/core/errors.h"
#include "engine/core/random.h"

namespace lw {

Wiring::Turn& Wiring::Turn::After(std::string_view feature) {
  wiring_.precedences_.push_back({phase_, pass_, std::string(feature), wiring_.features_[feature_]});
  return *this;
}

Wiring::Turn& Wiring::Turn::Before(std::string_view feature) {
  wiring_.precedences_.push_back({phase_, pass_, wiring_.features_[feature_], std::string(feature)});
  return *this;
}

void Wiring::Add(std::string_view name, Feature feature) {
  if (std::ranges::find(features_, name) != features_.end()) {
    throw ArgumentError(fmt::format("The feature {} is wired twice", name));
  }
  features_.emplace_back(name);
  adding_ = static_cast<int>(features_.size()) - 1;
  feature(*this);
  adding_.reset();
}

Wiring::Turn Wiring::AddStep(Phase phase, Pass pass, Step step) {
  if (!adding_) throw InvalidOperationError("A step belongs to a feature: add it in the feature's function");
  steps_.push_back({*adding_, phase, pass, std::move(step)});
  return Turn(*this, *adding_, phase, pass);
}

int Wiring::FeatureNamed(std::string_view name) const {
  const auto found = std::ranges::find(features_, name);
  if (found == features_.end()) throw ArgumentError(fmt::format("A declared order names no feature: {}", name));
  return static_cast<int>(found - features_.begin());
}

std::vector<bool> Wiring::HasSteps(Phase phase, Pass pass) const {
  std::vector<bool> hasSteps(features_.size());
  for (const Entry& step : steps_) {
    if (step.At == phase && step.In == pass) hasSteps[step.Feature] = true;
  }
  return hasSteps;
}

// Each feature's place among those that may go next: its place in the list, or in one drawn for this pass.
std::vector<int> Wiring::Ranks(Phase phase, Pass pass) const {
  std::vector<int> rank(features_.size());
  std::iota(rank.begin(), rank.end(), 0);
  if (shuffleSeed_) {
    RandomSource chance(*shuffleSeed_ * 0x100 + static_cast<std::uint64_t>(static_cast<int>(phase) + 8) * 2 +
                        static_cast<std::uint64_t>(pass));
    for (int i = static_cast<int>(rank.size()) - 1; i > 0; --i) std::swap(rank[i], rank[chance.Range(0, i + 1)]);
  }
  return rank;
}

// For each feature, those that are declared to come before it here; an order between features without steps here
// does not bind.
std::vector<std::vector<int>> Wiring::DeclaredFirsts(Phase phase, Pass pass, const std::vector<bool>& hasSteps) const {
  std::vector<std::vector<int>> firsts(features_.size());
  for (const Precedence& rule : precedences_) {
    const int first = FeatureNamed(rule.First);
    const int then = FeatureNamed(rule.Then);
    if (rule.At == phase && rule.In == pass && hasSteps[first] && hasSteps[then]) firsts[then].push_back(first);
  }
  return firsts;
}

// The features that have steps here, each after all that are declared to come first. Of those that may go next, the
// one that comes first in the list of features goes, or, when shuffled, the first in a list drawn for this pass.
std::vector<int> Wiring::Turns(Phase phase, Pass pass) const {
  const int count = static_cast<int>(features_.size());
  const std::vector<bool> hasSteps = HasSteps(phase, pass);
  const std::vector<int> rank = Ranks(phase, pass);
  const std::vector<std::vector<int>> firsts = DeclaredFirsts(phase, pass, hasSteps);

  std::vector<int> order;
  std::vector<bool> placed(count);
  const auto isDue = [&](int feature) {
    return hasSteps[feature] && !placed[feature] &&
           std::ranges::all_of(firsts[feature], [&](int first) { return placed[first]; });
  };
  const int due = static_cast<int>(std::ranges::count(hasSteps, true));
  while (static_cast<int>(order.size()) < due) {
    int next = -1;
    for (int feature = 0; feature < count; ++feature) {
      if (isDue(feature) && (next < 0 || rank[feature] < rank[next])) next = feature;
    }
    if (next < 0) {
      std::string waiting;
      for (int feature = 0; feature < count; ++feature) {
        if (hasSteps[feature] && !placed[feature]) waiting += " " + features_[feature];
      }
      throw InvalidOperationError(fmt::format("The declared orders of phase {} go round in a circle among:{}",
                                              static_cast<int>(phase), waiting));
    }
    placed[next] = true;
    order.push_back(next);
  }
  return order;
}

std::vector<std::string> Wiring::TurnOrder(Phase phase, Pass pass) const {
  std::vector<std::string> names;
  for (const int feature : Turns(phase, pass)) names.push_back(features_[feature]);
  return names;
}

void Wiring::Run(Phase phase, Pass pass, Container& level) const {
  for (const int feature : Turns(phase, pass)) {
    for (const Entry& step : steps_) {
      if (step.Feature == feature && step.At == phase && step.In == pass) step.Action(level);
    }
  }
}

}  // namespace lw

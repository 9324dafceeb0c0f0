#pragma once

#include <map>
#include <optional>

#include "domain/mine_types.h"
#include "player_services/ab_test_features.h"

namespace lw {

// Lets a feature test replace the factor on the prices of all normal mines of a continent. The payload is a JSON object
// such as {"Ice": 2.5}; one that cannot be read is logged, and leaves no override.
class MineDifficultyOverride final : public Implements<IAbTestFeature> {
 public:
  LW_INJECT(MineDifficultyOverride(ILogger& logger)) : logger_(logger) {}

  AbTestFeatureType Feature() const override { return AbTestFeatureType::NormalMineDifficultyOverride; }
  void ActivateFeature(const std::string& payload) override;
  void DeactivateFeature() override { difficultyOverrides_.clear(); }

  std::optional<double> GetDifficultyOverride(ContinentType continent) const;

 private:
  ILogger& logger_;
  std::map<ContinentType, double> difficultyOverrides_;
};

}  // namespace lw

#pragma once

#include <unordered_map>

#include "engine/container/inject.h"
#include "features/impossible_island/forge/key_forge_interfaces.h"

namespace lw {

// content/tables/KeyDuration.csv; of two rows of one key the first counts. Every key kind needs a row.
class KeyDurationImporter final : public Implements<IKeyDurationData> {
 public:
  KeyDurationImporter();
  std::int64_t GetKeyDuration(KeyResourceType type) const override;

 private:
  std::unordered_map<int, std::int64_t> seconds_;
};

// content/tables/MineKeyCost.csv; of two rows of one mine the first counts.
class MineKeyCostImporter final : public Implements<IMineKeyCostData> {
 public:
  MineKeyCostImporter();
  KeyCost GetKeyCost(int mineId) const override;
  KeyCost GetReplayKeyCost(int mineId) const override;

 private:
  std::unordered_map<int, std::pair<KeyCost, KeyCost>> costs_;
};

}  // namespace lw

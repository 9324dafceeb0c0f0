#pragma once

#include <cstdint>
#include <map>

#include "engine/container/inject.h"

namespace lw {

// What melting one boost item in the key forge takes off the forge's time.
class IBoostTimeReductionData {
 public:
  virtual ~IBoostTimeReductionData() = default;

  // Throws ContentError for an item that the table lacks: every boost item has a row.
  virtual std::int64_t GetTimeReduction(int itemId) const = 0;
};

// content/tables/BoostTimeReduction.csv.
class BoostTimeReductionImporter final : public Implements<IBoostTimeReductionData> {
 public:
  BoostTimeReductionImporter();

  std::int64_t GetTimeReduction(int itemId) const override;

 private:
  std::map<int, std::int64_t> seconds_;
};

}  // namespace lw

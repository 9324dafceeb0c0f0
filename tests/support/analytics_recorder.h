#pragma once

#include <vector>

#include "analytics/analytics_bus.h"
#include "engine/container/inject.h"

namespace lw {

// Takes the data platform's place, and keeps the payloads.
struct AnalyticsRecorder final : Implements<IAnalyticsBus> {
  void Publish(const std::string&, Json payload) override { Payloads.push_back(std::move(payload)); }

  std::vector<Json> Payloads;
};

}  // namespace lw

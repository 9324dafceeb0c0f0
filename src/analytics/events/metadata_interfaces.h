#pragma once

#include <optional>

#include "engine/reactive/observable.h"
#include "savegame/model/service_records.h"

namespace lw {

// Takes the feature test that the player is in, for the metadata of every event, for as long as `owner` lasts.
class IAbTestMetadataServiceUpdater {
 public:
  virtual ~IAbTestMetadataServiceUpdater() = default;
  virtual void FollowActiveAbTest(IDisposer& owner, const Observable<std::optional<AbTestDataSavegame>>& test) = 0;
};

}  // namespace lw

#pragma once

#include "devtools/options_container.h"

namespace lw {

struct MediationConfig;

// Where rewarded videos come from, and how they end. The application adds the switches of its ad network.
class DebugOptionsAdsContainer : public AbstractDebugOptionsContainer {
 protected:
  explicit DebugOptionsAdsContainer(const MediationConfig& mediation, ICheatPlayerPrefs& prefs);

 private:
  void AddDummyProviderOptions();
  void AddTestAdUnitOptions();
  void SelectTestAdUnit(int index);

  const MediationConfig& mediation_;
  bool useDummyProvider_ = false;
  int testAdUnit_ = 0;
};

}  // namespace lw

/*
 * Builds the ads page from callbacks that read and write the adapters' shared cheat values or look
 * up a registered service when called. The container remembers the provider switch and the index
 * of the test unit. SelectTestAdUnit turns that index into the ad unit id that the mediation
 * adapter gets.
 */
#include "devtools/options/ads_options.h"

#include <algorithm>

#include "ads/ads_persistence.h"
#include "ads/fallback_ad.h"
#include "ads/mediation_adapter.h"
#include "ads/video_events.h"

namespace lw {

DebugOptionsAdsContainer::DebugOptionsAdsContainer(const MediationConfig& mediation, ICheatPlayerPrefs& prefs)
    : AbstractDebugOptionsContainer("Ads"), mediation_(mediation) {
  AddDummyProviderOptions();
  AddPreference("FallbackAdDisabled_Persistent", prefs.FallbackAdDisabled);
  AddField("OverrideFallbackAdDuration", FallbackAdModel::Cheats().CheatOverrideFallbackAdDuration);
  AddField("CheatFallbackAdDuration", FallbackAdModel::Cheats().CheatFallbackAdDuration);
  AddValue<bool>(
      "AdsDisabled", [] { return GetRegisteredInstance<INoAdsPersistence>().AreAdsDisabled().Value(); },
      [](bool disabled) { GetRegisteredInstance<INoAdsPersistence>().SetAdsDisabled(disabled); });
  StartCategory("Mediation");
  AddTestAdUnitOptions();
}

void DebugOptionsAdsContainer::AddDummyProviderOptions() {
  const auto switchProvider = [this](bool useDummy) {
    useDummyProvider_ = useDummy;
    // Changing the provider reloads the game; the event with the choice goes out before that.
    Publish(ForceDummyAdProviderEvent{useDummy});
    SafeReloadGame();
  };
  AddValue<bool>(
      "DebugAdResults", [this] { return useDummyProvider_; }, switchProvider)
      .ShownAs("Enable Debug Ad Provider");

  auto& dummy = DummyRewardedVideoAdapter::Cheats();
  AddField("DummyVideoResult", dummy.DummyVideoResult).ShownAs("Debug Ad Result");
  AddValue<bool>(
      "DummyProviderReadyState", [&dummy] { return dummy.DummyIsReady.Value(); },
      [&dummy](bool ready) { dummy.DummyIsReady.Set(ready); })
      .ShownAs("Debug Ad Is Available");
}

void DebugOptionsAdsContainer::AddTestAdUnitOptions() {
  AddValue<bool>(
      "ForceTestAdUnit", [] { return MediationRewardedVideoAdapter::Cheats().CheatForceTestAdUnit; },
      [this](bool force) {
        // Handing over the unit first gives the adapter an id by the time it is forced to use one,
        // even if nobody has picked a unit. With no units in the config, the id stays as it was.
        SelectTestAdUnit(testAdUnit_);
        MediationRewardedVideoAdapter::Cheats().CheatForceTestAdUnit = force;
      });
  AddValue<int>(
      "TestAdUnitId", [this] { return testAdUnit_; }, [this](int index) { SelectTestAdUnit(index); });
  AddValue<std::string>("TestAdUnitName", [this]() -> std::string {
    const auto& units = mediation_.TestRewardedAdUnitConfigs();
    if (units.empty()) return "No Test Ad Units set in the config";
    // The index starts at 0 and SelectTestAdUnit clamps it, so it fits a list that isn't empty.
    return Format("{0} - {1}", units[testAdUnit_].Name, units[testAdUnit_].RewardedAdUnitId);
  });
}

void DebugOptionsAdsContainer::SelectTestAdUnit(int index) {
  const auto& units = mediation_.TestRewardedAdUnitConfigs();
  // An empty list has to leave here, since the upper bound would be -1, below the lower one. With
  // three units, 7 becomes 2 and -1 becomes 0.
  if (units.empty()) return;
  testAdUnit_ = std::clamp(index, 0, static_cast<int>(units.size()) - 1);
  MediationRewardedVideoAdapter::Cheats().CheatAdUnitId = units[testAdUnit_].RewardedAdUnitId;
}

}  // namespace lw

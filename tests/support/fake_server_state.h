/*
 * Keeps a server state in memory, so that code written against IInitialServerState can run with no
 * server behind it. A test writes the public reactive fields, and the getters hand them out as
 * read-only properties. Answer() covers the AB test and the feature tests; the other values are
 * set directly on their fields.
 */
#pragma once

#include "backend/features/server_state_interfaces.h"

namespace lw {

// The server state as a test sets it: Answer() sets the given fields, then IsInitialized, as an answer does.
struct FakeServerState final : Implements<IInitialServerState> {
  // Leaving out featureTests sets Features to nullopt, so a second Answer(test) also clears the
  // feature tests an earlier call gave.
  void Answer(std::optional<AbTestDto> test, std::optional<std::vector<FeatureTestDto>> featureTests = {}) {
    AbTest.SetValueAndForceNotify(std::move(test));
    Features.SetValueAndForceNotify(std::move(featureTests));
    // Comes last, so that whoever reacts to IsInitialized turning true finds both values already
    // in place.
    Initialized.Set(true);
  }

  ReadOnlyProperty<bool> IsInitialized() const override { return Initialized; }
  ReadOnlyProperty<std::optional<AbTestDto>> AbTestGroup() const override { return AbTest; }
  // A getter that returns {} has no field behind it, so a test cannot set its value here.
  ReadOnlyProperty<std::optional<std::vector<SegmentedOfferDto>>> SegmentedOffers() const override { return {}; }
  ReadOnlyProperty<std::optional<std::vector<SegmentedFeatureDto>>> SegmentedFeatures() const override { return {}; }
  ReadOnlyProperty<std::optional<std::vector<TimeLimitedOfferDto>>> TimeLimitedOffers() const override { return {}; }
  ReadOnlyProperty<std::optional<std::vector<ItemTicketDto>>> ItemTickets() const override { return {}; }
  ReadOnlyProperty<std::optional<GetActiveEventResult>> ActiveEvent() const override { return Event; }
  ReadOnlyProperty<std::optional<GetEventSeasonsResult>> EventSeasons() const override { return Seasons; }
  ReadOnlyProperty<std::optional<std::vector<AssetBundleEntry>>> AssetBundles() const override { return Bundles; }
  // The type needs its lw:: because inside the struct the bare name means this method.
  ReadOnlyProperty<std::optional<lw::AssetBundlesToDownload>> AssetBundlesToDownload() const override {
    return ToDownload;
  }
  ReadOnlyProperty<std::optional<ForgingStateDto>> ForgingState() const override { return {}; }
  ReadOnlyProperty<std::optional<ClientVersionBlockingDto>> VersionBlocking() const override { return Versions; }
  ReadOnlyProperty<std::optional<BackendStatisticsDto>> Statistics() const override { return {}; }
  ReadOnlyProperty<std::optional<std::vector<LuckyDrawData>>> LuckyDraws() const override { return {}; }
  ReadOnlyProperty<std::optional<std::vector<LuckyWheelData>>> LuckyWheels() const override { return {}; }
  ReadOnlyProperty<std::optional<FriendReferralDto>> FriendReferrals() const override { return Referrals; }
  ReadOnlyProperty<std::optional<std::vector<FeatureTestDto>>> FeatureTests() const override { return Features; }

  ReactiveProperty<bool> Initialized{false};
  ReactiveProperty<std::optional<AbTestDto>> AbTest;
  ReactiveProperty<std::optional<std::vector<FeatureTestDto>>> Features;
  // Answer() leaves this field and those below it alone. What must be there when IsInitialized
  // turns true has to be set before that call.
  ReactiveProperty<std::optional<ClientVersionBlockingDto>> Versions;
  ReactiveProperty<std::optional<std::vector<AssetBundleEntry>>> Bundles;
  ReactiveProperty<std::optional<GetActiveEventResult>> Event;
  ReactiveProperty<std::optional<GetEventSeasonsResult>> Seasons;
  ReactiveProperty<std::optional<lw::AssetBundlesToDownload>> ToDownload;
  ReactiveProperty<std::optional<FriendReferralDto>> Referrals;
};

}  // namespace lw

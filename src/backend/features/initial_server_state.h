#pragma once

#include <optional>
#include <vector>

#include "backend/features/server_state_records.h"
#include "engine/clock/date_time.h"
#include "engine/container/inject.h"
#include "engine/reactive/property.h"

// The values that the backend hands out for the logged-in player. Every server-driven feature reads its part here.

namespace lw {

// A lucky draw's or wheel's window, in UTC.
struct TimeWindowData {
  int Id = 0;
  DateTime Start;
  DateTime End;
  bool operator==(const TimeWindowData&) const = default;
};

// One property per field of the answer; each is empty until an answer has carried it. Every answer sets every field
// anew, so a reader hears of each answer even when nothing changed, and a field that it leaves out becomes empty.
// The answer's fields are set in the order below, and IsInitialized last: who waits for it finds the rest in place.
class IInitialServerState {
 public:
  virtual ~IInitialServerState() = default;

  // False until the first answer has been applied, then true for the rest of the run.
  virtual ReadOnlyProperty<bool> IsInitialized() const = 0;

  virtual ReadOnlyProperty<std::optional<AbTestDto>> AbTestGroup() const = 0;
  virtual ReadOnlyProperty<std::optional<std::vector<SegmentedOfferDto>>> SegmentedOffers() const = 0;
  virtual ReadOnlyProperty<std::optional<std::vector<SegmentedFeatureDto>>> SegmentedFeatures() const = 0;
  virtual ReadOnlyProperty<std::optional<std::vector<TimeLimitedOfferDto>>> TimeLimitedOffers() const = 0;
  virtual ReadOnlyProperty<std::optional<std::vector<ItemTicketDto>>> ItemTickets() const = 0;
  // Null when the answer carried none.
  virtual ReadOnlyProperty<Json> ActiveEvent() const = 0;
  virtual ReadOnlyProperty<Json> EventSeasons() const = 0;
  virtual ReadOnlyProperty<std::optional<std::vector<AssetBundleEntry>>> AssetBundles() const = 0;
  virtual ReadOnlyProperty<std::optional<lw::AssetBundlesToDownload>> AssetBundlesToDownload() const = 0;
  virtual ReadOnlyProperty<std::optional<ForgingStateDto>> ForgingState() const = 0;
  virtual ReadOnlyProperty<std::optional<ClientVersionBlockingDto>> VersionBlocking() const = 0;
  virtual ReadOnlyProperty<std::optional<BackendStatisticsDto>> Statistics() const = 0;
  // Converted on receipt; a window whose times cannot be is left out.
  virtual ReadOnlyProperty<std::optional<std::vector<TimeWindowData>>> LuckyDraws() const = 0;
  virtual ReadOnlyProperty<std::optional<std::vector<TimeWindowData>>> LuckyWheels() const = 0;
  virtual ReadOnlyProperty<std::optional<FriendReferralDto>> FriendReferrals() const = 0;
  virtual ReadOnlyProperty<std::optional<std::vector<FeatureTestDto>>> FeatureTests() const = 0;
};

// For the developer tools.
class ICheatInitialServerState {
 public:
  virtual ~ICheatInitialServerState() = default;
  // Asks for the values at once, if the player is logged in and a savegame is loaded.
  virtual void ForceInitializeCall() = 0;
};

}  // namespace lw

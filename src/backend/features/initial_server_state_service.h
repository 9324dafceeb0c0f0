#pragma once

#include "backend/connections/backend_connection.h"
#include "backend/connections/login.h"
#include "backend/features/server_state_interfaces.h"
#include "savegame/model/record.h"

namespace lw {

class IBuildInfoProvider;
struct MineSavegame;

// What the game tells the backend when it asks for the values.
struct InitialStateRequest {
  std::string Platform;
  // True for a player who is past the start of the game, and so no longer put into player tests.
  bool ExcludedFromAbTest = false;
  std::string Version;
  LW_FIELDS(Platform, ExcludedFromAbTest, Version)
};

class IInitialServerStateConnection {
 public:
  virtual ~IInitialServerStateConnection() = default;
  // "getInitialState". A failed call ends without a value.
  virtual Observable<InitializeResult> GetInitialState(const InitialStateRequest& request) = 0;
};

class InitialServerStateConnection final : public Implements<AbstractBackendConnection, IInitialServerStateConnection> {
 public:
  LW_INJECT(InitialServerStateConnection(IBackendClient& client, IAnalyticsBus& analytics, ILogger& logger))
      : Implements(client, analytics, logger) {}

  Observable<InitializeResult> GetInitialState(const InitialStateRequest& request) override {
    return SendRequest<InitializeResult>("getInitialState", request);
  }
};

// Asks after login once the savegame is there, then every 300 seconds while the player is online and logged in, at
// every later login, when a feature asks again and when the developer tools say so: a start asks once. Asks are not
// merged, and answers apply in the order in which they arrive; a failed one changes nothing, and the next trigger asks
// again.
class InitialServerState final
    : public Implements<IInitialServerState, IServerStateRequests, ICheatInitialServerState, IInitializable> {
 public:
  static constexpr double RepeatSeconds = 300;

  LW_INJECT(InitialServerState(ILoginService& login, IInitialServerStateConnection& connection,
                               const IBuildInfoProvider& build, IDisposer& disposer, ILogger& logger));

  void Initialize() override;
  void AskAgain() override { RequestInitialValues(); }
  void ForceInitializeCall() override { RequestInitialValues(); }

  // The mines of the loaded savegame, which the request needs; null while no savegame level stands.
  void UseMines(const RecordList<MineSavegame>* mines) { mines_.Set(mines); }

  // Whether a savegame keeps the player out of player tests: one past its first mine, or with more than this many
  // shafts in it.
  static constexpr int ShaftsBeforeExclusion = 10;
  static bool ExcludedFromAbTest(const RecordList<MineSavegame>& mines);

  ReadOnlyProperty<bool> IsInitialized() const override { return isInitialized_; }
  ReadOnlyProperty<std::optional<AbTestDto>> AbTestGroup() const override { return abTestGroup_; }
  ReadOnlyProperty<std::optional<std::vector<SegmentedOfferDto>>> SegmentedOffers() const override {
    return segmentedOffers_;
  }
  ReadOnlyProperty<std::optional<std::vector<SegmentedFeatureDto>>> SegmentedFeatures() const override {
    return segmentedFeatures_;
  }
  ReadOnlyProperty<std::optional<std::vector<TimeLimitedOfferDto>>> TimeLimitedOffers() const override {
    return timeLimitedOffers_;
  }
  ReadOnlyProperty<std::optional<std::vector<ItemTicketDto>>> ItemTickets() const override { return itemTickets_; }
  ReadOnlyProperty<std::optional<GetActiveEventResult>> ActiveEvent() const override { return activeEvent_; }
  ReadOnlyProperty<std::optional<GetEventSeasonsResult>> EventSeasons() const override { return eventSeasons_; }
  ReadOnlyProperty<std::optional<std::vector<AssetBundleEntry>>> AssetBundles() const override { return assetBundles_; }
  ReadOnlyProperty<std::optional<lw::AssetBundlesToDownload>> AssetBundlesToDownload() const override {
    return assetBundlesToDownload_;
  }
  ReadOnlyProperty<std::optional<ForgingStateDto>> ForgingState() const override { return forgingState_; }
  ReadOnlyProperty<std::optional<ClientVersionBlockingDto>> VersionBlocking() const override {
    return versionBlocking_;
  }
  ReadOnlyProperty<std::optional<BackendStatisticsDto>> Statistics() const override { return statistics_; }
  ReadOnlyProperty<std::optional<std::vector<LuckyDrawData>>> LuckyDraws() const override { return luckyDraws_; }
  ReadOnlyProperty<std::optional<std::vector<LuckyWheelData>>> LuckyWheels() const override { return luckyWheels_; }
  ReadOnlyProperty<std::optional<FriendReferralDto>> FriendReferrals() const override { return friendReferrals_; }
  ReadOnlyProperty<std::optional<std::vector<FeatureTestDto>>> FeatureTests() const override { return featureTests_; }

  // A window as the game keeps it: the start and the end, each the UTC now plus the server's seconds; none when a
  // time lies beyond what a date holds.
  static std::optional<LuckyDrawData> DeserializeLuckyDraw(const LuckyDrawDto& draw);
  static std::optional<LuckyWheelData> DeserializeLuckyWheel(const LuckyWheelDto& wheel);

 private:
  void RequestInitialValues();
  void Apply(const InitializeResult& answer);
  // Cut to the bounds of its lists, with a line for each list cut.
  template <class Record>
  Record Bounded(Record record, const char* what) const;
  std::optional<GetActiveEventResult> EventOf(const Json& event);
  std::optional<GetEventSeasonsResult> SeasonsOf(const Json& seasons);
  // Each window on the clock of its receipt; one whose times lie beyond what a date holds is left out with a line.
  template <class Data, class Dto>
  std::optional<std::vector<Data>> Windows(const std::vector<Dto>* windows, const char* what);
  // Publishes the value even when it seems unchanged, except from none to none. What a reader throws is logged, so
  // that the readers of the later fields still hear of the answer.
  template <class T>
  void Republish(const char* field, const ReactiveProperty<T>& property, const T& value);

  ILoginService& login_;
  IInitialServerStateConnection& connection_;
  // Whether the 300-second cycle has asked once; until then, a new login is the one that it asks for.
  bool cycleHasBegun_ = false;
  ReactiveProperty<const RecordList<MineSavegame>*> mines_{nullptr};
  const IBuildInfoProvider& build_;
  IDisposer& disposer_;
  ILogger& logger_;

  ReactiveProperty<bool> isInitialized_{false};
  ReactiveProperty<std::optional<AbTestDto>> abTestGroup_;
  ReactiveProperty<std::optional<std::vector<SegmentedOfferDto>>> segmentedOffers_;
  ReactiveProperty<std::optional<std::vector<SegmentedFeatureDto>>> segmentedFeatures_;
  ReactiveProperty<std::optional<std::vector<TimeLimitedOfferDto>>> timeLimitedOffers_;
  ReactiveProperty<std::optional<std::vector<ItemTicketDto>>> itemTickets_;
  ReactiveProperty<std::optional<GetActiveEventResult>> activeEvent_;
  ReactiveProperty<std::optional<GetEventSeasonsResult>> eventSeasons_;
  ReactiveProperty<std::optional<std::vector<AssetBundleEntry>>> assetBundles_;
  ReactiveProperty<std::optional<lw::AssetBundlesToDownload>> assetBundlesToDownload_;
  ReactiveProperty<std::optional<ForgingStateDto>> forgingState_;
  ReactiveProperty<std::optional<ClientVersionBlockingDto>> versionBlocking_;
  ReactiveProperty<std::optional<BackendStatisticsDto>> statistics_;
  ReactiveProperty<std::optional<std::vector<LuckyDrawData>>> luckyDraws_;
  ReactiveProperty<std::optional<std::vector<LuckyWheelData>>> luckyWheels_;
  ReactiveProperty<std::optional<FriendReferralDto>> friendReferrals_;
  ReactiveProperty<std::optional<std::vector<FeatureTestDto>>> featureTests_;
};

// Lends the server state the savegame's mines while the savegame level lasts. Bound at that level.
class InitialServerStateSavegame final {
 public:
  LW_INJECT(InitialServerStateSavegame(InitialServerState& state, const RecordList<MineSavegame>& mines,
                                       IDisposer& disposer));
};

}  // namespace lw

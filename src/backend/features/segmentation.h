#pragma once

#include <string>
#include <vector>

#include "backend/connections/backend_connection.h"
#include "backend/connections/login.h"
#include "backend/features/server_state_interfaces.h"
#include "engine/reactive/collection.h"

// The segments that the backend puts the player in: which segmented offers the shop may show, by store id, and which
// segmented features are on, by name ("conversionAd").

namespace lw {

class IBuildInfoProvider;
class IGameStateProvider;
class IInitialServerState;

class ISegmentationBackend {
 public:
  virtual ~ISegmentationBackend() = default;
  virtual ReadOnlyCollection<std::string> AvailableSegmentedOffers() const = 0;
  virtual ReadOnlyCollection<std::string> AvailableSegmentedFeatures() const = 0;
};

// For the developer tools: changes that last until the next answer.
class ICheatSegmentationBackend {
 public:
  virtual ~ICheatSegmentationBackend() = default;
  virtual void AddOfferToSegmentation(const std::string& storeId) = 0;
  virtual void RemoveAllSegmentedOffers() = 0;
  virtual void AddFeatureToSegmentation(const std::string& featureName) = 0;
  virtual void RemoveAllSegmentedFeatures() = 0;
};

struct GetSegmentedDataRequestDto {
  std::string Version;
  LW_FIELDS(Version)
};

// Missing lists count as empty.
struct SegmentationDataDto {
  static constexpr ListBound ListBounds[] = {{"Offers", ServerListBounds::Offers},
                                             {"Features", ServerListBounds::SegmentedFeatures}};
  std::vector<SegmentedOfferDto> Offers;
  std::vector<SegmentedFeatureDto> Features;
  LW_FIELDS(Offers, Features)
};

class ISegmentationConnection {
 public:
  virtual ~ISegmentationConnection() = default;
  // "getSegmentedData". A failed call ends without a value.
  virtual Observable<SegmentationDataDto> GetSegmentationData() = 0;
};

class SegmentationConnection final : public Implements<VersionedBackendConnection, ISegmentationConnection> {
 public:
  LW_INJECT(SegmentationConnection(IBackendClient& client, IAnalyticsBus& analytics, ILogger& logger,
                                   const IBuildInfoProvider& build))
      : Implements(client, analytics, logger, build) {}

  Observable<SegmentationDataDto> GetSegmentationData() override {
    return SendVersionRequest<SegmentationDataDto, GetSegmentedDataRequestDto>("getSegmentedData");
  }
};

// Asks once the player has logged in and the game is playable, then every 5 minutes counted from its making, at most
// once in 30 seconds. Each answer, together with the segments of the server state, becomes the two collections: ids
// no longer sent are removed, those sent again replaced in place, new ones appended.
class SegmentationBackend final : public Implements<ISegmentationBackend, ICheatSegmentationBackend> {
 public:
  static constexpr double SecondsThrottleBetweenUpdateCalls = 30;
  static constexpr double MinutesUpdateCallInterval = 5;

  LW_INJECT(SegmentationBackend(ISegmentationConnection& connection, ILoginService& login,
                                IGameStateProvider& gameState, IInitialServerState& server, IDisposer& disposer));

  ReadOnlyCollection<std::string> AvailableSegmentedOffers() const override { return offers_; }
  ReadOnlyCollection<std::string> AvailableSegmentedFeatures() const override { return features_; }

  void AddOfferToSegmentation(const std::string& storeId) override { offers_.Add(storeId); }
  void RemoveAllSegmentedOffers() override { offers_.Clear(); }
  void AddFeatureToSegmentation(const std::string& featureName) override { features_.Add(featureName); }
  void RemoveAllSegmentedFeatures() override { features_.Clear(); }

 private:
  void UpdatedLocal(const SegmentationDataDto& answer);

  IInitialServerState& server_;
  ReactiveCollection<std::string> offers_;
  ReactiveCollection<std::string> features_;
};

}  // namespace lw

#pragma once

#include "analytics/data_platform/event_cache.h"
#include "analytics/data_platform/event_hub.h"
#include "analytics/data_platform/metadata.h"
#include "utility/logging/logger.h"

namespace lw {

class IDataPlatformSdk {
 public:
  virtual ~IDataPlatformSdk() = default;
  // The payload may be null. The event is on disk when this returns; nothing that goes wrong reaches the caller.
  virtual void Publish(const std::string& eventName, Json payload) = 0;
};

// Wraps each payload in its metadata and caches it. While it is online, knows the hub and has the essential metadata,
// it sends what is cached, and deletes what the hub accepts. What fails is sent again with the next event, or when
// sending becomes possible again.
class DataPlatformSdk final : public Implements<IDataPlatformSdk> {
 public:
  struct Surroundings {
    WebService EndpointService;
    WebService GeoIp;
    ReadOnlyProperty<bool> Online;
    std::string DataFolder;
  };

  DataPlatformSdk(const Surroundings& surroundings, const DataPlatformConfig& config, MetadataProviders providers,
                  IDisposer& owner);

  void Publish(const std::string& eventName, Json payload) override;

 private:
  void ProcessEvents();
  void SendDueEvents();
  void Send(EventCache::SharedEvent event);

  Logger logger_{"DataPlatform"};
  GeoIpClient geo_;
  EventHubClient hub_;
  MetadataModel metadata_;
  EventCache cache_;
  ReadOnlyProperty<bool> canSend_;
  int sendsUnderWay_ = 0;
};

}  // namespace lw

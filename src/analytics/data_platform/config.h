#pragma once

#include <string>

#include "engine/json/fields.h"

namespace lw {

class IHttpClient;

// content/config/data_platform.json
struct DataPlatformConfig {
  std::string GeoIpAccessKey;
  // The least time that must be left of an attempt's minute for another to follow, and the most attempts of one send.
  int TimerToleranceSeconds = 0;
  int MaximumRetryCount = 0;
  // When, after the start, to look once more for metadata that was missing.
  int MetadataCheckIntervalSeconds = 0;
  int DefaultRetryMinimumBackoffSeconds = 0;
  int DefaultRetryMaximumBackoffSeconds = 0;
  // The file in the data folder, and the number of events beyond which it forgets the oldest.
  std::string EventCacheFileName;
  int MaximumCachedEvents = 2000;
  LW_FIELDS(GeoIpAccessKey, TimerToleranceSeconds, MaximumRetryCount, MetadataCheckIntervalSeconds,
            DefaultRetryMinimumBackoffSeconds, DefaultRetryMaximumBackoffSeconds, EventCacheFileName,
            MaximumCachedEvents)
};

// An outside service: its address, and the way there.
struct WebService {
  IHttpClient& Http;
  std::string Url;
};

}  // namespace lw

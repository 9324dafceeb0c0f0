#pragma once

#include <string>
#include <vector>

#include "devtools/options_container.h"
#include "domain/event_types.h"
#include "engine/clock/date_time.h"
#include "engine/container/inject.h"

namespace lw {

class IDisposer;
class ILogger;

// Stages an event mine without the backend: its data put together here and handed to the event mine service as if
// the server had sent it. The offers, tuning and bundle key are device preferences, so they outlive a restart.
class DebugOptionsEventMineContainer final : public AbstractDebugOptionsContainer {
 public:
  LW_INJECT(DebugOptionsEventMineContainer(ILogger& logger, IDisposer& disposer));

  // "month/day/year hour:minute:second", 24-hour time, as the start and end are written.
  static std::string FormatTime(DateTime time);
  // Throws FormatError for a text not in that form.
  static DateTime ParseTime(const std::string& text);
  // The theme to take for a written one: the nearest, in the direction of the step from `current`, whose name ends
  // one of `keys` (in lower case); `written` itself when no theme has a bundle.
  static EventMineResource NearestThemeWithBundle(EventMineResource written, EventMineResource current,
                                                  const std::vector<std::string>& keys);

 private:
  void WriteResource(EventMineResource written);
  EventMineResource BadgeResource() const { return overrideBadgeResource_ ? badgeResource_ : resource_; }
  void SendEventMineInfo();
  void SetFiveSecondsToEventStart();
  void SetFiveSecondsToEventEnd();
  void SetRewardTier(int tier);
  // The keys of the bundles the device holds, then those the server lists.
  static std::vector<std::string> AvailableBundleKeys();

  ILogger& logger_;
  bool activeOnServer_ = true;
  int eventId_ = 0;
  EventMineResource resource_ = EventMineResource::Candy;
  std::string startTime_;
  std::string endTime_;
  bool overrideBadgeResource_ = false;
  EventMineResource badgeResource_ = EventMineResource::Candy;
  int rewardTier_ = 1;

  Preference<std::string> assetBundleKey_{"DebugEventMineAssetBundleKey"};
  Preference<int> smallOfferId_{"DebugSmallOffer", 20003};
  Preference<int> bigOfferId_{"DebugBigOffer", 20004};
  Preference<int> hugeOfferId_{"DebugHugeOffer", 20008};
  Preference<int> decorationOfferId_{"DebugDecorationOfferId", 0};
  Preference<float> difficulty_{"DebugDifficulty", 1.0F};
  Preference<int> offerType_{"DebugOfferType", static_cast<int>(EventOfferType::NoOffer)};
  Preference<int> rewardRotation_{"DebugRewardRotation", 1};
  Preference<int> eliteBadgeTime_{"DebugEliteBadgeTime", 172800};
};

}  // namespace lw

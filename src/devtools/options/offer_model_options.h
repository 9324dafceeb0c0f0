#pragma once

#include <string>
#include <vector>

#include "backend/features/time_limited_offers.h"
#include "devtools/options_container.h"

namespace lw {

class ILogger;
struct OfferData;

// The offer models of the shop: time-limited offers simulated in place of the backend's,
// segmented offers and features, the special offer of the day and the limited offers, the starter package's end and
// its player test, and the scheduled offers. Times are local, written "2026-01-05T10:00:00".
class DebugOptionsOfferModelsContainer final : public AbstractDebugOptionsContainer {
 public:
  LW_INJECT(DebugOptionsOfferModelsContainer(ILogger& logger));

 private:
  void AddTimeLimitedOfferOptions();
  void AddStarterPackageTestOptions();
  void AddSegmentedOfferOptions();
  void AddSpecialOfferOptions();
  void AddScheduledOfferOptions();

  // The store ids of the enabled offers with settings whose settings pass the test, by kind and then table order.
  static std::vector<std::string> StoreIdsWhere(bool (*test)(const OfferData&));
  static std::string StoreIdAt(bool (*test)(const OfferData&), int position);
  std::string TimeLimitedStoreId() const;
  void SetTimes(DateTime start, DateTime end);
  void AddTimeLimitedOffer();
  void SendCheatOffers();

  ILogger& logger_;
  std::vector<TimeLimitedOfferData> cheatOffers_;
  bool blockOfferBackend_ = false;
  int iapProductId_ = 0;
  std::string startTime_;
  std::string endTime_;
  std::string regularSaleStartTime_;
  int availableStock_ = 1;
  bool hasRegularSale_ = false;
  bool shouldShowOnStartup_ = false;
  bool starterPackageAbTestOn_ = false;
  int segmentedId_ = 0;
};

}  // namespace lw

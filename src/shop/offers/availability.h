#pragma once

#include <string>

#include "engine/container/inject.h"
#include "shop/offers/offers_interfaces.h"

namespace lw {

class IDisposer;
class ISegmentationBackend;
class IShopReductionAbTest;
class ITimeLimitedOffersBackend;
struct IapSavegame;

// An offer whose store id the shop-reduction experiment lists is not sold, for as long as it is listed.
class OfferAbTestingStrategy final : public Implements<IOfferAvailabilityStrategy> {
 public:
  LW_INJECT(OfferAbTestingStrategy(IOfferDataService& offers, IShopReductionAbTest& experiment))
      : offers_(offers), experiment_(experiment) {}
  Observable<bool> OfferAvailable(int offerId, const std::string& storeId) const override;

 private:
  IOfferDataService& offers_;
  IShopReductionAbTest& experiment_;
};

// A segmented offer is sold while the backend grants its store id.
class OfferSegmentationStrategy final : public Implements<IOfferAvailabilityStrategy> {
 public:
  LW_INJECT(OfferSegmentationStrategy(IOfferDataService& offers, ISegmentationBackend& segments))
      : offers_(offers), segments_(segments) {}
  Observable<bool> OfferAvailable(int offerId, const std::string& storeId) const override;

 private:
  IOfferDataService& offers_;
  ISegmentationBackend& segments_;
};

// A time-limited offer is sold once the backend has listed it; its own model keeps to the window.
class TimeLimitedOfferStrategy final : public Implements<IOfferAvailabilityStrategy> {
 public:
  LW_INJECT(TimeLimitedOfferStrategy(IOfferDataService& offers, ITimeLimitedOffersBackend& windows))
      : offers_(offers), windows_(windows) {}
  Observable<bool> OfferAvailable(int offerId, const std::string& storeId) const override;

 private:
  IOfferDataService& offers_;
  ITimeLimitedOffersBackend& windows_;
};

// The backend's last list of segmented offers, kept in the savegame; replaced when the backend's list changes size.
class SegmentedOffersDataModel final : public Implements<ISegmentedOffersDataModel> {
 public:
  LW_INJECT(SegmentedOffersDataModel(IapSavegame& record, ISegmentationBackend& segments, IDisposer& disposer));
  ReadOnlyCollection<std::string> AvailableSegmentedOffers() const override { return offers_; }

 private:
  void Fill(const std::vector<std::string>& storeIds);

  ReactiveCollection<std::string> offers_;
};

}  // namespace lw

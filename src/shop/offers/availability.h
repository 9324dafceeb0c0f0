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

// A disabled offer is never sold; whether an enabled one is sold now is each rule's own question.
class EnabledOfferStrategy : public Implements<IOfferAvailabilityStrategy> {
 public:
  Observable<bool> OfferAvailable(int offerId, const std::string& storeId) const final;

 protected:
  explicit EnabledOfferStrategy(IOfferDataService& offers) : offers_(offers) {}

  virtual Observable<bool> EnabledOfferAvailable(const OfferData& offer, const std::string& storeId) const = 0;

 private:
  IOfferDataService& offers_;
};

// An offer whose store id the shop-reduction experiment lists is not sold, for as long as it is listed.
class OfferAbTestingStrategy final : public EnabledOfferStrategy {
 public:
  LW_INJECT(OfferAbTestingStrategy(IOfferDataService& offers, IShopReductionAbTest& experiment))
      : EnabledOfferStrategy(offers), experiment_(experiment) {}

 private:
  Observable<bool> EnabledOfferAvailable(const OfferData& offer, const std::string& storeId) const override;

  IShopReductionAbTest& experiment_;
};

// A segmented offer is sold while the backend grants its store id.
class OfferSegmentationStrategy final : public EnabledOfferStrategy {
 public:
  LW_INJECT(OfferSegmentationStrategy(IOfferDataService& offers, ISegmentationBackend& segments))
      : EnabledOfferStrategy(offers), segments_(segments) {}

 private:
  Observable<bool> EnabledOfferAvailable(const OfferData& offer, const std::string& storeId) const override;

  ISegmentationBackend& segments_;
};

// A time-limited offer is sold once the backend has listed it; its own model keeps to the window.
class TimeLimitedOfferStrategy final : public EnabledOfferStrategy {
 public:
  LW_INJECT(TimeLimitedOfferStrategy(IOfferDataService& offers, ITimeLimitedOffersBackend& windows))
      : EnabledOfferStrategy(offers), windows_(windows) {}

 private:
  Observable<bool> EnabledOfferAvailable(const OfferData& offer, const std::string& storeId) const override;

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

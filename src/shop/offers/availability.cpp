#include "shop/offers/availability.h"

#include "backend/features/segmentation.h"
#include "backend/features/time_limited_offers.h"
#include "player_services/player_tests.h"
#include "savegame/model/offer_records.h"

namespace lw {

Observable<bool> OfferAbTestingStrategy::OfferAvailable(int offerId, const std::string& storeId) const {
  if (!offers_.GetOfferData(offerId).Enabled) return Observable<bool>::Return(false);
  const ReadOnlyCollection<std::string> disabled = experiment_.DisabledOffers();
  return disabled.ObserveCountChanged(true).Select([disabled, storeId](int) { return !disabled.Contains(storeId); });
}

Observable<bool> OfferSegmentationStrategy::OfferAvailable(int offerId, const std::string& storeId) const {
  const OfferData data = offers_.GetOfferData(offerId);
  if (!data.Enabled) return Observable<bool>::Return(false);
  if (!data.Segmented) return Observable<bool>::Return(true);
  const ReadOnlyCollection<std::string> granted = segments_.AvailableSegmentedOffers();
  return granted.ObserveCountChanged(true).Select([granted, storeId](int) { return granted.Contains(storeId); });
}

Observable<bool> TimeLimitedOfferStrategy::OfferAvailable(int offerId, const std::string& storeId) const {
  const OfferData data = offers_.GetOfferData(offerId);
  if (!data.Enabled) return Observable<bool>::Return(false);
  if (!data.TimeLimited) return Observable<bool>::Return(true);
  const ReadOnlyCollection<TimeLimitedOfferData> windows = windows_.AvailableTimeLimitedOffers();
  const auto listed = [windows, storeId] {
    return std::ranges::any_of(windows,
                               [&storeId](const TimeLimitedOfferData& window) { return window.StoreId == storeId; });
  };
  // Once listed, it stays available for the game level.
  return windows.ObserveCountChanged(true).Select([listed](int) { return listed(); }).IfTrue().First().StartWith(false);
}

SegmentedOffersDataModel::SegmentedOffersDataModel(IapSavegame& record, ISegmentationBackend& segments,
                                                   IDisposer& disposer) {
  Fill(record.AvailableSegmentedOffers);
  const ReadOnlyCollection<std::string> granted = segments.AvailableSegmentedOffers();
  granted.ObserveCountChanged().Subscribe(disposer, [this, &record, granted](int) {
    record.AvailableSegmentedOffers = granted.Items();
    Fill(record.AvailableSegmentedOffers);
  });
}

void SegmentedOffersDataModel::Fill(const std::vector<std::string>& storeIds) {
  offers_.Clear();
  for (const std::string& storeId : storeIds) offers_.Add(storeId);
}

}  // namespace lw

/*
 * Decides, as streams of true and false, whether an offer may be sold. EnabledOfferStrategy rules
 * out disabled offers and passes the others to a derived rule, which looks for the store id in a
 * list from an experiment or the backend. SegmentedOffersDataModel keeps a copy of the segmented
 * list in the savegame.
 */
#include "shop/offers/availability.h"

#include "backend/features/segmentation.h"
#include "backend/features/time_limited_offers.h"
#include "player_services/player_tests.h"
#include "savegame/model/offer_records.h"

namespace lw {
namespace {

// Whether a list from elsewhere holds what an offer needs: at once, and whenever the list's size changes.
template <class T, class Holds>
Observable<bool> WhileListHolds(ReadOnlyCollection<T> list, Holds holds) {
  // The count only triggers the check and its value is ignored. An exchange that leaves the size
  // as it was goes unnoticed until the next change of size.
  return list.ObserveCountChanged(true).Select([list, holds](int) { return holds(list); });
}

}  // namespace

Observable<bool> EnabledOfferStrategy::OfferAvailable(int offerId, const std::string& storeId) const {
  // The offer's data is read once per call, so a stream already handed out doesn't follow later
  // changes to it.
  const OfferData offer = offers_.GetOfferData(offerId);
  if (!offer.Enabled) return Observable<bool>::Return(false);
  return EnabledOfferAvailable(offer, storeId);
}

Observable<bool> OfferAbTestingStrategy::EnabledOfferAvailable(const OfferData&, const std::string& storeId) const {
  // The store id is captured by value, as the stream outlives this call.
  return WhileListHolds(experiment_.DisabledOffers(), [storeId](const ReadOnlyCollection<std::string>& disabled) {
    return !disabled.Contains(storeId);
  });
}

Observable<bool> OfferSegmentationStrategy::EnabledOfferAvailable(const OfferData& offer,
                                                                  const std::string& storeId) const {
  if (!offer.Segmented) return Observable<bool>::Return(true);
  return WhileListHolds(
      segments_.AvailableSegmentedOffers(),
      [storeId](const ReadOnlyCollection<std::string>& granted) { return granted.Contains(storeId); });
}

Observable<bool> TimeLimitedOfferStrategy::EnabledOfferAvailable(const OfferData& offer,
                                                                 const std::string& storeId) const {
  if (!offer.TimeLimited) return Observable<bool>::Return(true);
  // Subscribers get false first, even for an offer already listed, and then a single true.
  const auto listed = [storeId](const ReadOnlyCollection<TimeLimitedOfferData>& windows) {
    return std::ranges::any_of(windows,
                               [&storeId](const TimeLimitedOfferData& window) { return window.StoreId == storeId; });
  };
  // Once listed, it stays available for the game level.
  return WhileListHolds(windows_.AvailableTimeLimitedOffers(), listed).IfTrue().First().StartWith(false);
}

SegmentedOffersDataModel::SegmentedOffersDataModel(IapSavegame& record, ISegmentationBackend& segments,
                                                   IDisposer& disposer) {
  // Starts from the saved list; the backend's list replaces it only at its next change of size, as
  // the subscription below doesn't ask for the present count.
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

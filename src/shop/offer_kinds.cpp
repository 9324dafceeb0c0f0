#include "shop/offer_kinds.h"

#include "engine/core/errors.h"

namespace lw {

OfferKinds::OfferKinds() {
  // The doublers and the ad removal last for good; the offers that a bubble or the carousel brings open full-screen,
  // unless their kind has a panel of its own.
  for (const IapType type : {IapType::DoubleIdleCash, IapType::DoubleCash, IapType::NoAdsOffer})
    Register(type, {.OneTime = true});
  for (const IapType type :
       {IapType::ProgressOffer, IapType::ScheduledOffer, IapType::TimeLimitedOffer, IapType::RemoteOffer})
    Register(type, {.Panel = OfferPanel::Fullscreen});
  Register(IapType::StarterPackage, {.Panel = OfferPanel::StarterPackage, .ConfirmsItself = true});
  Register(IapType::CalendarOffer, {.Panel = OfferPanel::MysteryCalendar});
  Register(IapType::TriggerOffer, {.Panel = OfferPanel::TriggerOffer});
}

void OfferKinds::Register(IapType type, OfferKind kind) {
  if (!kinds_.emplace(type, kind).second)
    throw InvalidOperationError("The offer kind " + EnumName(type) + " is registered twice");
}

OfferKind OfferKinds::Of(IapType type) const {
  const auto kind = kinds_.find(type);
  return kind == kinds_.end() ? OfferKind{} : kind->second;
}

}  // namespace lw

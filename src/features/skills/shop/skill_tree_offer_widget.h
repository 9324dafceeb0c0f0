#pragma once

#include <vector>

#include "engine/container/inject.h"
#include "engine/reactive/property.h"

namespace lw {

class ICustomLifecycle;
class IDisposer;
class IFullscreenOfferDoor;
class IIapOffer;
class IIapOfferModelPoolUpdater;
class IIapOfferModelProvider;
class IOfferDataService;
class IPurchaseInteractionTrackingService;

// The skill point offer that the research advertises.
class ISkillTreeOfferWidgetModel {
 public:
  virtual ~ISkillTreeOfferWidgetModel() = default;

  // The offer on show; null while none can be bought.
  virtual ReadOnlyProperty<const IIapOffer*> CurrentActiveWidgetOffer() const = 0;
  // Opens its full-screen panel; nothing without an offer.
  virtual void OpenActiveWidgetOffer() = 0;
};

// Of the skill point offers, the one of highest priority that can be bought now (equal priorities keep the pool's
// order). When it is bought, or can no longer be bought, the next one takes its place.
class SkillTreeOfferWidgetModel final : public Implements<ISkillTreeOfferWidgetModel, IInitializable> {
 public:
  LW_INJECT(SkillTreeOfferWidgetModel(IIapOfferModelProvider& offers, IIapOfferModelPoolUpdater& pool,
                                      const IOfferDataService& offerData,
                                      IPurchaseInteractionTrackingService& interactions, IFullscreenOfferDoor& door,
                                      IDisposer& disposer));

  void Initialize() override;
  ReadOnlyProperty<const IIapOffer*> CurrentActiveWidgetOffer() const override { return current_; }
  void OpenActiveWidgetOffer() override;

 private:
  // The offers anew, in the order of their priorities, and what they say of being for sale.
  void UpdateOffers();
  void OnOfferPurchasableChanged();

  IIapOfferModelProvider& offers_;
  IIapOfferModelPoolUpdater& pool_;
  const IOfferDataService& offerData_;
  IPurchaseInteractionTrackingService& interactions_;
  IFullscreenOfferDoor& door_;
  IDisposer& disposer_;
  ICustomLifecycle& offerLifecycle_;
  std::vector<const IIapOffer*> skillPointOffers_;
  ReactiveProperty<const IIapOffer*> current_{nullptr};
};

}  // namespace lw

#include "features/skills/shop/skill_tree_offer_widget.h"

#include <algorithm>

#include "analytics/purchase_interaction.h"
#include "framework/lifetime/disposer.h"
#include "shop/offer_views/offer_views_interfaces.h"
#include "shop/offers/offers_interfaces.h"
#include "shop/shop_interfaces.h"

namespace lw {

SkillTreeOfferWidgetModel::SkillTreeOfferWidgetModel(IIapOfferModelProvider& offers, IIapOfferModelPoolUpdater& pool,
                                                     const IOfferDataService& offerData,
                                                     IPurchaseInteractionTrackingService& interactions,
                                                     IFullscreenOfferDoor& door, IDisposer& disposer)
    : offers_(offers),
      pool_(pool),
      offerData_(offerData),
      interactions_(interactions),
      door_(door),
      disposer_(disposer),
      offerLifecycle_(CustomLifecycle::Create(disposer)) {}

void SkillTreeOfferWidgetModel::Initialize() {
  UpdateOffers();
  pool_.OnPoolChanged()
      .Where([](const IIapOffer* offer) { return offer->IapType() == IapType::SkillpointOffer; })
      .Subscribe(disposer_, [this] { UpdateOffers(); });
}

void SkillTreeOfferWidgetModel::UpdateOffers() {
  offerLifecycle_.Reset();
  current_.Set(nullptr);
  skillPointOffers_.clear();
  for (const IIapOffer* offer : offers_.IapOffers()) {
    if (offer->IapType() == IapType::SkillpointOffer) skillPointOffers_.push_back(offer);
  }
  std::ranges::stable_sort(skillPointOffers_, std::ranges::greater{},
                           [this](const IIapOffer* offer) { return offerData_.GetOfferData(offer->Id()).Priority; });
  for (const IIapOffer* offer : skillPointOffers_) {
    offer->IsPurchasable().Subscribe(offerLifecycle_, [this] { OnOfferPurchasableChanged(); });
  }
}

void SkillTreeOfferWidgetModel::OnOfferPurchasableChanged() {
  const auto first =
      std::ranges::find_if(skillPointOffers_, [](const IIapOffer* offer) { return offer->IsPurchasable().Value(); });
  current_.Set(first == skillPointOffers_.end() ? nullptr : *first);
}

void SkillTreeOfferWidgetModel::OpenActiveWidgetOffer() {
  const IIapOffer* offer = current_.Value();
  if (!offer) return;
  if (!door_.Open(offer->Id())) return;
  interactions_.StartRecording(InteractionAccessPoint::WidgetSkillTree,
                               interactions_.DataGenerator().OfferInteractionData(offer->Id()));
}

}  // namespace lw

#pragma once

#include <string>
#include <vector>

#include "engine/json/fields.h"
#include "shop/offer_views/offer_views_events.h"
#include "shop/offers/offers_interfaces.h"

namespace lw {

// content/config/offer_views.json: the pictures of the offers whose settings do not bring their own, the toasters'
// offers by place, and the look of the panels.
struct OfferViewsConfig {
  struct OfferPictures {
    int OfferId = 0;  // the table id
    lw::ShopCategoryType Category = ShopCategoryType::MostPopular;
    bool ShouldStayInShopWhenPurchased = false;
    OfferImages Images;
    LW_FIELDS(OfferId, Category, ShouldStayInShopWhenPurchased, Images)
  };
  struct ToasterOfferPriorities {
    lw::OfferToasterType Type = OfferToasterType::IdleCash;
    std::vector<int> OffersIds;  // highest priority first
    LW_FIELDS(Type, OffersIds)
  };
  struct ToasterOfferTextOverride {
    int OfferId = 0;
    std::string LocaOverride;
    LW_FIELDS(OfferId, LocaOverride)
  };

  std::vector<OfferPictures> Pictures;
  std::vector<ToasterOfferPriorities> ToasterSettings;
  // Toasters show nowhere on the first mine, before its first prestige, until it has so many shafts.
  int UnlockShaftNumber = 0;
  std::vector<ToasterOfferTextOverride> ShortTextOverrides;
  LW_FIELDS(Pictures, ToasterSettings, UnlockShaftNumber, ShortTextOverrides)
};

// The pictures of an offer: those of its settings where it has some, else those of the configuration; null when
// neither has any.
class OfferPictureLookup {
 public:
  OfferPictureLookup(const OfferViewsConfig& config, const IOfferImagesService* images)
      : config_(config), images_(images) {}

  const OfferImages* Find(int offerId) const;
  // The configuration's entry, or null.
  const OfferViewsConfig::OfferPictures* Entry(int offerId) const;

 private:
  const OfferViewsConfig& config_;
  const IOfferImagesService* images_;
};

}  // namespace lw

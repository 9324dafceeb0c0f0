#pragma once

#include <string>

#include "engine/core/enum.h"

namespace lw {

LW_ENUM(IapType, ProgressOffer = 1, StarterPackage = 2, LimitedOffer = 3, SuperCashPackage = 4, SkillpointOffer = 5,
        DoubleIdleCash = 6, SuperManagerOffer = 7, ChestOffer = 8, DailyDeliveryPackage = 9, DoubleCash = 10,
        ShortTermOffer = 11, EventOffer = 12, ScheduledOffer = 13, SuperManagerPreSaleOffer = 14,
        MainlandGemsOffer = 15, TimeLimitedOffer = 16, CalendarOffer = 17, SeasonPass = 18, DecorationsBundle = 19,
        TriggerOffer = 20, ImpossibleIslandOffer = 21, RemoteOffer = 22, NoAdsOffer = 23);
LW_ENUM(ShopCategoryType, SuperCash = 0, Chest = 1, Skillpoint = 2, Boost = 3, Events = 4, SpecialOffers = 6, Info = 7,
        None = 8, SuperManager = 9, DailyDelivery = 10, SuperManagerPreSale = 11, OfferSet = 18, MysteryCalendar = 33,
        InstantCash = 40, Decorations = 50, MostPopular = 60, Gems = 70, ImpossibleIslandOffers = 80, DailyDeals = 90,
        Generic = 99);
LW_ENUM(OfferHudPresenceType, None = 0, Bubble = 1, Widget = 2);
// How a mystery reward is granted, which says why its boost came (ConsumableContext).
LW_ENUM(MysteryRewardTicketType, Tutorial = 0, Small = 10, Big = 20);

// A product of the catalogue. Its Id is the negated table id, which keeps money offers apart from the items of the item
// shop; every comparison of offer ids compares absolute values.
struct IapProduct {
  int Id = 0;
  std::string StoreId;
  lw::IapType IapType = lw::IapType::SuperCashPackage;
  int ValueFactor = 1;

  int IapId() const { return Id < 0 ? -Id : Id; }
};

// What the store says of a product: its price as the store formats it, with its currency.
struct IapMetaData {
  std::string LocalizedDescription;
  std::string LocalizedPriceString;
  double LocalizedPrice = 0;
  std::string IsoCurrencyCode;
};

}  // namespace lw

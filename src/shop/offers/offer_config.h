#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/clock/date_time.h"
#include "engine/container/inject.h"
#include "shop/offers/offers_interfaces.h"

namespace lw {

class IEventShopOffers;

class IIapData;
class OfferKinds;
struct ShopConfig;

// When progress opens the starter package and the progress offers.
struct ProgressOfferData {
  int TierToShowStarterPackage = 3;  // the first mine's shaft counts at which a barrier activates it
  int MaxTierToShowStarterPackage = 8;
  int AdditionalTierToShowStarterPackage = 10;
  int TierToShowOtherOffers = 5;                 // the shaft whose creation unlocks a mine's progress offer
  std::int64_t StarterPackageDuration = 432000;  // seconds on sale from its activation
  std::vector<ProgressOfferExtraConfig> ExtraConfigs;
  LW_FIELDS(TierToShowStarterPackage, MaxTierToShowStarterPackage, AdditionalTierToShowStarterPackage,
            TierToShowOtherOffers, StarterPackageDuration, ExtraConfigs)

  // Throws ContentError for an offer without one.
  const ProgressOfferExtraConfig& GetExtraConfig(int offerId) const;
};

// A weekly offer: on sale for so many minutes from the first look on its local weekday (Sunday 0).
struct ScheduledOfferData {
  int Id = 0;
  int DurationInMinutes = 120;
  int DayOfTheWeek = 0;
  bool RequiresSkillTutorial = false;
  LW_FIELDS(Id, DurationInMinutes, DayOfTheWeek, RequiresSkillTutorial)
};

// An offer on sale between two local times, once per player. Written "2026-01-05T10:00:00" and read as local.
struct ShortTermOfferData {
  int IapId = 0;
  DateTime StartTime;
  DateTime EndTime;
  LW_FIELDS(IapId, StartTime, EndTime)
};

// A trigger offer: what arms it, how long it sells once it fired, and the term of its panel's text.
struct TriggerOfferData {
  int OfferId = 0;
  lw::TriggerOfferType Type = TriggerOfferType::None;
  std::int64_t OfferDurationInSeconds = 0;
  std::string OfferContentKey;
  LW_FIELDS(OfferId, Type, OfferDurationInSeconds, OfferContentKey)
};

// What a mystery reward trigger offer waits for: so many openings of a mystery reward of one of these ticket kinds.
struct MysteryBoostAdditionalTriggerData {
  struct TicketRequirement {
    lw::MysteryRewardTicketType TicketType = MysteryRewardTicketType::Small;
    int RequiredTickets = 0;
    LW_FIELDS(TicketType, RequiredTickets)
  };

  int OfferId = 0;
  std::vector<TicketRequirement> TicketRequirements;
  LW_FIELDS(OfferId, TicketRequirements)

  std::vector<lw::MysteryRewardTicketType> RequiredTicketTypes() const;
  // Throws ArgumentOutOfRangeError for a kind that it does not require.
  int GetRequiredTicketAmount(lw::MysteryRewardTicketType type) const;
};

// The offers that messages may bring: the store ids they may use, the title term when theirs has no text, and their
// pictures by asset id (letter case ignored), with fallbacks.
struct RemoteOfferConfig {
  struct ImageMapping {
    std::string AssetId;
    OfferImages Images;
    LW_FIELDS(AssetId, Images)
  };
  struct ExtraMapping {
    std::string AssetId;
    ProgressOfferExtraConfig Extra;
    LW_FIELDS(AssetId, Extra)
  };

  std::string FallbackLocalizationTerm;
  std::vector<std::string> OfferStoreIds;
  OfferImages FallbackOfferImages;
  std::vector<ImageMapping> RemoteOfferMappings;
  ProgressOfferExtraConfig FallbackOfferExtraData;
  std::vector<ExtraMapping> NonFullscreenInterstitialMappings;
  LW_FIELDS(FallbackLocalizationTerm, OfferStoreIds, FallbackOfferImages, RemoteOfferMappings, FallbackOfferExtraData,
            NonFullscreenInterstitialMappings)

  const OfferImages& GetOfferImages(const std::string& assetId) const;
  const ProgressOfferExtraConfig& GetNonFullscreenOfferExtraConfig(const std::string& assetId) const;
  // The term when it has a text in the current language, else the fallback.
  std::string GetLocalization(const std::string& term) const;
};

// The cycle of the super manager offers: how long one shows, and how long none does after it.
struct SuperManagerOfferData {
  std::int64_t ShowOfferForSeconds = 86400;
  std::int64_t HideOfferForSeconds = 172800;
  LW_FIELDS(ShowOfferForSeconds, HideOfferForSeconds)
};

// content/config/offers.json: the settings of every offer of the catalogue but the super cash packages, and the
// records of the special families. Ids are the positive table ids; look-ups take either sign.
struct IapOfferConfig final : public IIapOfferConfig {
  struct GameStartOfferInterstitialData {
    std::vector<int> OfferIds;
    LW_FIELDS(OfferIds)
  };

  std::vector<OfferSettings> Offers;
  ProgressOfferData ProgressOffer;
  std::vector<ScheduledOfferData> ScheduledOffers;
  std::vector<ShortTermOfferData> ShortTermOffers;
  std::vector<TriggerOfferData> TriggerOffers;
  std::vector<MysteryBoostAdditionalTriggerData> MysteryBoostAdditionalTriggers;
  std::vector<GameStartOfferInterstitialData> GameStartInterstitials;
  RemoteOfferConfig Remote;
  std::vector<OffersSetData> OfferSets;
  lw::SuperManagerOfferData SuperManagerOffers;
  int RentingDays = 3;  // how long a rented super manager stays
  MainlandGemOffersData MainlandGemsOffers;
  LW_FIELDS(Offers, ProgressOffer, ScheduledOffers, ShortTermOffers, TriggerOffers, MysteryBoostAdditionalTriggers,
            GameStartInterstitials, Remote, OfferSets, SuperManagerOffers, RentingDays, MainlandGemsOffers)

  bool IsOfferSettingsAvailable(int offerId) const override { return Find(offerId) != nullptr; }
  const OfferSettings& GetOfferSettings(int offerId) const override;
  lw::TriggerOfferType GetTriggerType(int offerId) const override { return Trigger(offerId).Type; }
  std::int64_t GetTriggerOfferDuration(int offerId) const override { return Trigger(offerId).OfferDurationInSeconds; }
  std::string GetTriggerOfferContentKey(int offerId) const override { return Trigger(offerId).OfferContentKey; }
  std::vector<lw::MysteryRewardTicketType> GetRequiredTicketTypes(int offerId) const override {
    return MysteryTrigger(offerId).RequiredTicketTypes();
  }
  int GetRequiredTickets(int offerId, lw::MysteryRewardTicketType type) const override {
    return MysteryTrigger(offerId).GetRequiredTicketAmount(type);
  }
  int GetGameStartInterstitialRotations() const override { return static_cast<int>(GameStartInterstitials.size()); }
  // Throws ArgumentOutOfRangeError for a rotation that does not exist.
  const std::vector<int>& GetGameStartInterstitialOfferIds(int rotation) const override;
  const OffersSetData* GetOfferSetConfigForOfferId(int offerId) const override;
  int SuperManagerRentingDays() const override { return RentingDays; }
  const MainlandGemOffersData& MainlandGemsOfferData() const override { return MainlandGemsOffers; }

  // None for an offer without one.
  const ScheduledOfferData* GetScheduledOfferData(int offerId) const;
  const ShortTermOfferData* GetShortTermOfferData(int offerId) const;
  // The settings of an offer; null for one without.
  const OfferSettings* Find(int offerId) const;
  // Throws ContentError when the catalogue's offers lack settings, a special offer its record, or an offer the
  // settings that its kind asks for (OfferKinds).
  void Check(const IIapData& catalogue, const OfferKinds& kinds) const;

 private:
  const TriggerOfferData& Trigger(int offerId) const;
  const MysteryBoostAdditionalTriggerData& MysteryTrigger(int offerId) const;
  void IndexOffers() const;

  // The offers' positions by id, made at the first look-up and anew once the list moved or changed its length: the
  // shop asks for the settings of every offer at each reorder of its categories.
  mutable std::unordered_map<int, std::size_t> offerIndex_;
  mutable const OfferSettings* indexedOffers_ = nullptr;
  mutable std::size_t indexedCount_ = 0;
};

// The settings, names and kinds of offers: of the catalogue (the super cash packages from the shop's config), or of
// messages, which go first.
class OfferDataService final : public Implements<IOfferDataService> {
 public:
  LW_INJECT(OfferDataService(const IapOfferConfig& config, const ShopConfig& shop, IIapData& catalogue,
                             IRemoteOfferDataService& remote));

  lw::IapType GetIapType(int offerId) const override;
  std::string GetStoreId(int offerId) const override;
  OfferData GetOfferData(int offerId) const override;
  std::string GetLocalizedOfferName(int offerId) const override;
  std::optional<std::string> GetOfferNameIdentifier(int offerId) const override;
  lw::ShopCategoryType GetOfferCategory(int offerId) const override;
  bool IsOfferInCategory(int offerId, lw::ShopCategoryType type, int categoryId = 0) const override;
  std::vector<int> GetIapsOfType(lw::IapType type) const override;

 private:
  const OfferSettings* Settings(int offerId) const;

  const IapOfferConfig& config_;
  const ShopConfig& shop_;
  IIapData& catalogue_;
  IRemoteOfferDataService& remote_;
};

// The pictures of an offer: a message's by its asset id, the running event's from its content for the event's offers,
// else the catalogue's settings.
class OfferImagesService final : public Implements<IOfferImagesService> {
 public:
  LW_INJECT(OfferImagesService(const IapOfferConfig& config, IRemoteOfferDataService& remote,
                               const IEventShopOffers* events));

  const OfferImages* GetOfferImages(int offerId) const override;
  std::string GetCharacterSprite(int offerId) const override;
  std::string GetInstantBuyCharacterSprite(int offerId) const override;
  std::string GetBackgroundSprite(int offerId) const override;
  std::string GetBubbleSprite(int offerId) const override;
  std::string GetWidgetSprite(int offerId) const override;
  const ProgressOfferExtraConfig& GetNonFullscreenOfferExtraConfig(int offerId) const override;

 private:
  const IapOfferConfig& config_;
  IRemoteOfferDataService& remote_;
  const IEventShopOffers* events_;
};

}  // namespace lw

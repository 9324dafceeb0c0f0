/*
 * Answers questions about offers from the loaded configuration: settings, trigger and schedule
 * records, names, categories and pictures. The config structs search their own lists, and the two
 * services on top choose between sources, asking for a message's data before the config's
 * settings. Look-ups by offer id drop the sign first, because the tables hold positive ids. A
 * missing record either throws or comes back as null, depending on the method, so callers need to
 * know which they use. Check is the pass that compares the config with the catalogue and throws at
 * the first gap.
 */
#include "shop/offers/offer_config.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/errors.h"
#include "engine/core/strings.h"
#include "localization/localization_store.h"
#include "localization/script_localization.h"
#include "shop/offer_kinds.h"
#include "shop/shop_config.h"
#include "shop/shop_interfaces.h"
#include "utility/logging/logger.h"
#include "utility/text/format.h"

namespace lw {
namespace {

constexpr auto OfferConfigFile = "config/offers.json";

ContentError OfferContentError(const std::string& problem) {
  return ContentError(OfferConfigFile, 0, problem);
}

// Lists the trigger types that need a ticket record. Check relies on it: a further mystery type
// left out here would pass Check without a record and throw only when its tickets are asked for.
bool IsMysteryRewardTrigger(TriggerOfferType type) {
  return type == TriggerOfferType::SmallMysteryRewardOffer || type == TriggerOfferType::BigMysteryRewardOffer ||
         type == TriggerOfferType::MysteryRewardOffer;
}

// Lowers both sides, so "Hat_01" and "hat_01" are the same asset.
bool SameAssetId(const std::string& a, const std::string& b) {
  return ToLower(a) == ToLower(b);
}

}  // namespace

// Searches by the positive id but puts the id as given into the message, so -15 looks for 15 and
// is reported as -15.
const ProgressOfferExtraConfig& ProgressOfferData::GetExtraConfig(int offerId) const {
  const auto found = std::ranges::find(ExtraConfigs, std::abs(offerId), &ProgressOfferExtraConfig::Id);
  if (found == ExtraConfigs.end())
    throw OfferContentError(Format("No extra progress offer config for offer id: {0}", offerId));
  return *found;
}

// The first matching mapping wins, so a later one with the same asset id in other letter case is
// never reached. An unknown asset gets the fallback, so there is always a reference to return.
const OfferImages& RemoteOfferConfig::GetOfferImages(const std::string& assetId) const {
  for (const ImageMapping& mapping : RemoteOfferMappings) {
    if (SameAssetId(mapping.AssetId, assetId)) return mapping.Images;
  }
  return FallbackOfferImages;
}

const ProgressOfferExtraConfig& RemoteOfferConfig::GetNonFullscreenOfferExtraConfig(const std::string& assetId) const {
  for (const ExtraMapping& mapping : NonFullscreenInterstitialMappings) {
    if (SameAssetId(mapping.AssetId, assetId)) return mapping.Extra;
  }
  return FallbackOfferExtraData;
}

std::string RemoteOfferConfig::GetLocalization(const std::string& term) const {
  // A term can exist and still have no text in the current language, so both are tested. The
  // result is a term in either case, not the text itself.
  if (!term.empty() && LocalizationStore::Get().HasTerm(term) && !ScriptLocalization::Get(term).empty()) return term;
  return FallbackLocalizationTerm;
}

// try_emplace keeps the first position of a repeated id: ids 7, 9, 7 give 7 at 0 and 9 at 1. The
// data pointer and length are stored last as the mark by which Find sees that the list has
// changed. It runs inside const look-ups, hence the mutable fields.
void IapOfferConfig::IndexOffers() const {
  offerIndex_.clear();
  for (std::size_t at = 0; at < Offers.size(); ++at) offerIndex_.try_emplace(Offers[at].Id, at);
  indexedOffers_ = Offers.data();
  indexedCount_ = Offers.size();
}

// The first offer of the id, as a search from the front finds it; an index whose entry no longer holds its id is made
// anew.
const OfferSettings* IapOfferConfig::Find(int offerId) const {
  const int id = std::abs(offerId);
  // Catches a list that was reallocated or changed its length. For an empty list that was never
  // indexed nothing may need building, and the search in the empty index gives null.
  if (indexedOffers_ != Offers.data() || indexedCount_ != Offers.size()) IndexOffers();
  auto found = offerIndex_.find(id);
  // Pointer and length stay the same when an entry is overwritten in place, so the id at the
  // stored position is compared too.
  if (found != offerIndex_.end() && Offers[found->second].Id != id) {
    IndexOffers();
    // Rebuilding clears the map and invalidates the old iterator, so the search has to be
    // repeated.
    found = offerIndex_.find(id);
  }
  return found == offerIndex_.end() ? nullptr : &Offers[found->second];
}

// The throwing form of Find, for callers that need settings to exist. The reference points into
// Offers and does not survive a reallocation of that vector.
const OfferSettings& IapOfferConfig::GetOfferSettings(int offerId) const {
  if (const OfferSettings* settings = Find(offerId)) return *settings;
  throw OfferContentError(Format("Wrong id: {0}", std::abs(offerId)));
}

// The getters for trigger type, duration and content key all go through here, so they throw alike
// for an offer without a record.
const TriggerOfferData& IapOfferConfig::Trigger(int offerId) const {
  const auto found = std::ranges::find(TriggerOffers, std::abs(offerId), &TriggerOfferData::OfferId);
  if (found == TriggerOffers.end()) throw OfferContentError(Format("The trigger offer {0} has no record", offerId));
  return *found;
}

const MysteryBoostAdditionalTriggerData& IapOfferConfig::MysteryTrigger(int offerId) const {
  const auto found =
      std::ranges::find(MysteryBoostAdditionalTriggers, std::abs(offerId), &MysteryBoostAdditionalTriggerData::OfferId);
  if (found == MysteryBoostAdditionalTriggers.end())
    throw OfferContentError(Format("The mystery reward trigger offer {0} has no ticket record", offerId));
  return *found;
}

// Keeps the order of the config and does not merge repeated kinds.
std::vector<MysteryRewardTicketType> MysteryBoostAdditionalTriggerData::RequiredTicketTypes() const {
  std::vector<MysteryRewardTicketType> types;
  for (const TicketRequirement& requirement : TicketRequirements) types.push_back(requirement.TicketType);
  return types;
}

// If a kind is listed twice, the first entry decides the amount.
int MysteryBoostAdditionalTriggerData::GetRequiredTicketAmount(MysteryRewardTicketType type) const {
  const auto found = std::ranges::find(TicketRequirements, type, &TicketRequirement::TicketType);
  if (found == TicketRequirements.end()) {
    throw ArgumentOutOfRangeError(
        Format("The mystery reward trigger offer {0} does not require {1} tickets", OfferId, EnumName(type)));
  }
  return found->RequiredTickets;
}

const std::vector<int>& IapOfferConfig::GetGameStartInterstitialOfferIds(int rotation) const {
  // Valid rotations run from 0 to the count less one: with three entries 0, 1 and 2 pass and 3
  // throws. With no entries every rotation throws. A negative value must be stopped before the
  // cast below, which would turn it into a huge index.
  if (rotation < 0 || rotation >= GetGameStartInterstitialRotations()) {
    throw ArgumentOutOfRangeError(Format("There is no game-start interstitial rotation {0}", rotation));
  }
  return GameStartInterstitials[static_cast<std::size_t>(rotation)].OfferIds;
}

// An offer listed in several sets belongs to the first of them. Null means that it is in no set.
const OffersSetData* IapOfferConfig::GetOfferSetConfigForOfferId(int offerId) const {
  const auto found = std::ranges::find_if(
      OfferSets, [id = std::abs(offerId)](const OffersSetData& set) { return ContainsOfferId(set.SetOffers, id); });
  return found == OfferSets.end() ? nullptr : &*found;
}

// Null is an ordinary answer here; Check is where a scheduled offer without a schedule becomes an
// error.
const ScheduledOfferData* IapOfferConfig::GetScheduledOfferData(int offerId) const {
  const auto found = std::ranges::find(ScheduledOffers, std::abs(offerId), &ScheduledOfferData::Id);
  return found == ScheduledOffers.end() ? nullptr : &*found;
}

const ShortTermOfferData* IapOfferConfig::GetShortTermOfferData(int offerId) const {
  const auto found = std::ranges::find(ShortTermOffers, std::abs(offerId), &ShortTermOfferData::IapId);
  return found == ShortTermOffers.end() ? nullptr : &*found;
}

// Throws at the first problem, so a config with several gaps reports them one run at a time.
void IapOfferConfig::Check(const IIapData& catalogue, const OfferKinds& kinds) const {
  for (const IapProduct& product : catalogue.GetIapProducts()) {
    const IapType type = product.IapType;
    // These three types may lack an entry in Offers, and the continue also skips the checks of
    // their kind.
    if (type == IapType::SuperCashPackage || type == IapType::DoubleCash || type == IapType::DoubleIdleCash) continue;
    if (!Find(product.Id)) throw OfferContentError(Format("The offer {0} has no settings", product.IapId()));
    // The result of MysteryTrigger is dropped on purpose, since the call is made for its throw.
    // Trigger throws in the same way when the trigger record itself is missing.
    if (type == IapType::TriggerOffer && IsMysteryRewardTrigger(Trigger(product.Id).Type)) MysteryTrigger(product.Id);
    if (type == IapType::ScheduledOffer && !GetScheduledOfferData(product.Id)) {
      throw OfferContentError(Format("The scheduled offer {0} has no schedule", product.IapId()));
    }
    // Also called only for its throw.
    if (type == IapType::ProgressOffer || type == IapType::StarterPackage) ProgressOffer.GetExtraConfig(product.Id);
    // A kind may have no check of its own, so it is tested before the call.
    if (const auto check = kinds.Of(type).Check) check(product, *this);
  }
  // The loops from here on look the other way: they catch config records that name an offer the
  // catalogue does not have.
  for (const ShortTermOfferData& offer : ShortTermOffers) {
    if (!catalogue.ContainsIapProduct(offer.IapId)) {
      throw OfferContentError(Format("The short-term offer {0} is not in the catalogue", offer.IapId));
    }
  }
  for (const OffersSetData& set : OfferSets) {
    for (int id : set.SetOffers) {
      if (!catalogue.ContainsIapProduct(id))
        throw OfferContentError(Format("The offer set's {0} is not in the catalogue", id));
    }
  }
}

// A gems offer is unlocked by a super mine, and its gem items read their amounts from its rewards entry.
OfferDataService::OfferDataService(const IapOfferConfig& config, const ShopConfig& shop, IIapData& catalogue,
                                   IRemoteOfferDataService& remote)
    : config_(config), shop_(shop), catalogue_(catalogue), remote_(remote) {}

// A message's settings hide the config's for the same id. Availability is asked first because
// GetOfferSettings throws, while this method promises null.
const OfferSettings* OfferDataService::Settings(int offerId) const {
  if (remote_.IsOfferDataAvailable(offerId)) return &remote_.GetOfferData(offerId);
  return config_.IsOfferSettingsAvailable(offerId) ? &config_.GetOfferSettings(offerId) : nullptr;
}

// Throws for an unknown offer, whereas GetStoreId answers the same case with an empty string.
IapType OfferDataService::GetIapType(int offerId) const {
  if (remote_.IsOfferDataAvailable(offerId)) return remote_.GetIapProduct(offerId).IapType;
  for (const IapProduct& product : catalogue_.GetIapProducts()) {
    if (product.IapId() == std::abs(offerId)) return product.IapType;
  }
  throw ArgumentOutOfRangeError(Format("There is no offer {0}", offerId));
}

std::string OfferDataService::GetStoreId(int offerId) const {
  if (remote_.IsOfferDataAvailable(offerId)) return remote_.GetIapProduct(offerId).StoreId;
  for (const IapProduct& product : catalogue_.GetIapProducts()) {
    if (product.IapId() == std::abs(offerId)) return product.StoreId;
  }
  return {};
}

// The shop's package list is asked first, even before messages, and gives only a priority; the
// other fields keep their defaults. An offer found nowhere gets its positive id as priority, so
// -42 yields 42.
OfferData OfferDataService::GetOfferData(int offerId) const {
  const auto package =
      std::ranges::find(shop_.SuperCashPackages, std::abs(offerId), &ShopConfig::SuperCashPackageSettings::ItemId);
  if (package != shop_.SuperCashPackages.end()) return {.Priority = package->Priority};
  if (const OfferSettings* settings = Settings(offerId)) return settings->Data;
  return {.Priority = std::abs(offerId)};
}

// Falls back to the key itself when the term is unknown or its text is empty, so a name comes out
// empty only for an offer without settings or with an empty key.
std::string OfferDataService::GetLocalizedOfferName(int offerId) const {
  const OfferSettings* settings = Settings(offerId);
  if (!settings) return {};
  const std::string& key = settings->LocalizationKey;
  if (!LocalizationStore::Get().HasTerm(key)) return key;
  const std::string text = ScriptLocalization::Get(key);
  return text.empty() ? key : text;
}

// Only offers brought by a message can have an identifier. An empty name is turned into nullopt,
// so callers need just one test.
std::optional<std::string> OfferDataService::GetOfferNameIdentifier(int offerId) const {
  if (!remote_.IsOfferDataAvailable(offerId)) return std::nullopt;
  const std::string& name = remote_.GetMetaData(offerId).OfferName;
  if (name.empty()) return std::nullopt;
  return name;
}

ShopCategoryType OfferDataService::GetOfferCategory(int offerId) const {
  const OfferSettings* settings = Settings(offerId);
  return settings ? settings->Category : ShopCategoryType::None;
}

bool OfferDataService::IsOfferInCategory(int offerId, ShopCategoryType type, int categoryId) const {
  const OfferSettings* settings = Settings(offerId);
  // With categoryId 0 the category type decides. With another value the type is ignored and the
  // settings' own id must match: 31 accepts only the offer whose settings have id 31.
  if (settings) return categoryId == 0 ? settings->Category == type : categoryId == settings->Id;
  // An offer without settings can only be in the super cash category, and categoryId plays no part
  // here.
  return type == ShopCategoryType::SuperCash &&
         std::ranges::find(shop_.SuperCashPackages, std::abs(offerId), &ShopConfig::SuperCashPackageSettings::ItemId) !=
             shop_.SuperCashPackages.end();
}

// Catalogue ids come first, then those of messages as positive ids that are not yet listed: {4, 9}
// and {-9, -12} give {4, 9, 12}. Because the search covers the growing list, repeats among the
// messages' ids are dropped too.
std::vector<int> OfferDataService::GetIapsOfType(IapType type) const {
  std::vector<int> ids = catalogue_.GetIapsOfType(type);
  for (const int id : remote_.GetIapsOfType(type)) {
    if (std::ranges::find(ids, std::abs(id)) == ids.end()) ids.push_back(std::abs(id));
  }
  return ids;
}

OfferImagesService::OfferImagesService(const IapOfferConfig& config, IRemoteOfferDataService& remote,
                                       const IEventShopOffers* events)
    : config_(config), remote_(remote), events_(events) {}

const OfferImages* OfferImagesService::GetOfferImages(int offerId) const {
  // The running event has first say, even over a message. events_ may be null, and a null answer
  // from it passes the question on.
  if (const OfferImages* event = events_ ? events_->EventOfferImages(offerId) : nullptr) return event;
  if (remote_.IsOfferDataAvailable(offerId))
    return &config_.Remote.GetOfferImages(remote_.GetMetaData(offerId).AssetId);
  // Null is possible only from here on, as a message's offer always gets at least the fallback
  // pictures. The sprite getters turn that null into an empty string.
  if (!config_.IsOfferSettingsAvailable(offerId)) return nullptr;
  return &config_.GetOfferSettings(offerId).Images;
}

std::string OfferImagesService::GetCharacterSprite(int offerId) const {
  const OfferImages* images = GetOfferImages(offerId);
  return images ? images->HeaderSprite : std::string();
}

std::string OfferImagesService::GetInstantBuyCharacterSprite(int offerId) const {
  const OfferImages* images = GetOfferImages(offerId);
  return images ? images->ShopPanelSprite : std::string();
}

std::string OfferImagesService::GetBackgroundSprite(int offerId) const {
  const OfferImages* images = GetOfferImages(offerId);
  return images ? images->BackgroundSprite : std::string();
}

std::string OfferImagesService::GetBubbleSprite(int offerId) const {
  const OfferImages* images = GetOfferImages(offerId);
  if (!images) return {};
  // Without a bubble picture the header picture stands in, so the result is empty only when both
  // are.
  return images->BubbleSprite.empty() ? images->HeaderSprite : images->BubbleSprite;
}

std::string OfferImagesService::GetWidgetSprite(int offerId) const {
  const OfferImages* images = GetOfferImages(offerId);
  return images ? images->WidgetSprite : std::string();
}

const ProgressOfferExtraConfig& OfferImagesService::GetNonFullscreenOfferExtraConfig(int offerId) const {
  if (remote_.IsOfferDataAvailable(offerId)) {
    return config_.Remote.GetNonFullscreenOfferExtraConfig(remote_.GetMetaData(offerId).AssetId);
  }
  // Searches the list directly, as GetExtraConfig throws for an offer without an entry and here
  // such an offer shares the fallback meant for messages. Unlike the pictures, this data is not
  // asked of the event.
  const auto& extras = config_.ProgressOffer.ExtraConfigs;
  const auto found = std::ranges::find(extras, std::abs(offerId), &ProgressOfferExtraConfig::Id);
  return found == extras.end() ? config_.Remote.FallbackOfferExtraData : *found;
}

}  // namespace lw

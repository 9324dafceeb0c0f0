/*
 * Decides whether an in-app message may become a shop offer, builds offers from messages and from
 * savegame records, and holds them in memory. A message passes Refusal, is built into an Offer,
 * reported to analytics, put into offers_ by Store and announced through received_; a save ends
 * its handling. Records take a shorter path, through AddRequiredOffers to the same Store. Offers
 * are matched by absolute id, so -7 and 7 name one offer, and both paths turn away zero and the
 * lowest int before storing. A change of savegame empties offers_.
 */
#include "shop/offers/remote_offer_data.h"

#include "savegame/model/savegame_interfaces.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/strings.h"
#include "engine/json/json.h"
#include "engine/json/read_text.h"
#include "framework/lifetime/disposer.h"
#include "items/items_interfaces.h"
#include "savegame/model/offer_records.h"
#include "savegame/model/savegame_provider.h"
#include "shop/offers/offer_config.h"
#include "shop/offers/remote_offer_analytics.h"
#include "shop/shop_interfaces.h"
#include "utility/logging/logger.h"
#include "utility/text/format.h"

namespace lw {
namespace {

// A message's bundle of consumables: "itemId:amount" texts. A bundle without its list is no bundle.
struct RemoteOfferContent {
  // 64 << 10 is 65536 bytes, the limit that ReadOfferContent hands to the reader.
  static constexpr std::size_t MostBytes = 64 << 10;
  // Optional, so that a missing list (nullopt) stays distinct from an empty one.
  // GetConsumableMapping fails on the first and returns an empty mapping for the second.
  std::optional<std::vector<std::string>> Content;
  LW_FIELDS(Content)
};

// A missing key reads the same as an empty text. Where the difference matters, as for the required
// keys in Refusal, the caller has to ask the message itself.
std::string ValueOf(const InAppMessage& message, const char* key) {
  const auto found = message.find(key);
  return found == message.end() ? std::string() : found->second;
}

int IntOr(const InAppMessage& message, const char* key, int fallback) {
  return ParseInt(ValueOf(message, key)).value_or(fallback);
}

bool BoolOr(const InAppMessage& message, const char* key, bool fallback) {
  const std::string text = ToLower(Trim(ValueOf(message, key)));
  if (text == "true") return true;
  if (text == "false") return false;
  return fallback;
}

// By name, ignoring letter case.
template <class E>
E EnumOr(const InAppMessage& message, const char* key, E fallback) {
  // Text that matches no name gives the fallback, so a message with an unknown offer type is
  // handled as a RemoteOffer, not refused.
  const std::string text = ToLower(Trim(ValueOf(message, key)));
  for (const E value : EnumValues<E>()) {
    if (ToLower(EnumName(value)) == text) return value;
  }
  return fallback;
}

// The absolute value, for every id but the lowest int, which has none.
std::optional<int> AbsoluteId(int id) {
  // std::abs of the lowest int is undefined behaviour, since its positive counterpart doesn't fit
  // in an int, so this test has to come before the call.
  if (id == INT_MIN) return std::nullopt;
  return std::abs(id);
}

}  // namespace

// Pairwise emits from the second savegame on: loading A clears nothing, and going from A to B
// clears the offers. Nulls are dropped first, so A, null, A compares A with itself and keeps them.
// The subscription captures this, so the disposer must end it before the service is destroyed.
RemoteOfferDataService::RemoteOfferDataService(const IapOfferConfig& config, IIapData& catalogue, IItemShopData& items,
                                               IRemoteOfferAnalyticsService& campaigns, ISavegameProvider& savegames,
                                               ISavegameSaving& saving, IDisposer& disposer, ILogger& logger)
    : config_(config), catalogue_(catalogue), items_(items), campaigns_(campaigns), saving_(saving), logger_(logger) {
  // Messages that come before the first savegame is loaded are that savegame's.
  savegames.Savegame()
      .IfNotNull()
      .Pairwise()
      .Where([](const auto& change) { return change.Previous != change.Current; })
      .Subscribe(disposer, [this] { offers_.clear(); });
}

std::optional<std::vector<std::string>> ReadOfferContent(std::string_view json) {
  try {
    return ReadWholeText<RemoteOfferContent>(json, RemoteOfferContent::MostBytes).Content;
  } catch (const JsonError&) {
    return std::nullopt;
  }
}

// All or nothing: one bad entry rejects the whole bundle. "12:5" maps item 12 to amount 5, while
// "12", "12:5:1" and "12:0" each give nullopt, as does an item unknown to the shop or listed
// twice. An empty list yields an empty mapping, which Refusal then turns down.
std::optional<OrderedMap<int, int>> RemoteOfferDataService::GetConsumableMapping(const std::string& json) const {
  OrderedMap<int, int> mapping;
  const std::optional<std::vector<std::string>> content = ReadOfferContent(json);
  if (!content) return std::nullopt;
  try {
    for (const std::string& entry : *content) {
      const std::vector<std::string_view> parts = Split(entry, ':');
      if (parts.size() != 2) return std::nullopt;
      const std::optional<int> itemId = ParseInt(parts[0]);
      const std::optional<int> amount = ParseInt(parts[1]);
      if (!itemId || !amount || *amount < 1 || *amount > MaxRemoteOfferAmount) return std::nullopt;
      if (!items_.Contains(*itemId) || mapping.Contains(*itemId)) return std::nullopt;
      mapping.Set(*itemId, *amount);
    }
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return mapping;
}

// An id that the catalogue doesn't know is free to use. A known one may be reused only with the
// same type, and the first product with that id decides.
bool RemoteOfferDataService::MayUseId(int offerId, IapType type) const {
  for (const IapProduct& product : catalogue_.GetIapProducts()) {
    if (product.IapId() == offerId) return product.IapType == type;
  }
  return true;
}

// Looks for another owner of the store id, first in the catalogue and then among the held offers.
// An offer's own id doesn't count, so a repeated message for the same offer passes.
bool RemoteOfferDataService::MayUseStoreId(int offerId, const std::string& storeId) const {
  for (const IapProduct& product : catalogue_.GetIapProducts()) {
    if (product.StoreId == storeId && product.IapId() != offerId) return false;
  }
  return std::ranges::none_of(offers_, [offerId, &storeId](const auto& offer) {
    return offer->Product.StoreId == storeId && std::abs(offer->Product.Id) != offerId;
  });
}

// Returns the reason for the log, or nullopt if the message is acceptable. HandleInAppMessage
// dereferences the parsed id and items without testing them again, so those checks must stay here.
std::optional<std::string> RemoteOfferDataService::Refusal(const InAppMessage& message) const {
  using namespace RemoteOfferKeys;
  if (!message.contains(StoreId) || !message.contains(Id) || !message.contains(ConsumableIds)) {
    return "it lacks its id, store id or items";
  }
  const std::string storeId = ValueOf(message, StoreId);
  if (storeId.empty() ||
      std::ranges::find(config_.Remote.OfferStoreIds, storeId) == config_.Remote.OfferStoreIds.end()) {
    return "its store id is not one that messages may use";
  }
  const std::optional<int> id = ParseInt(ValueOf(message, Id));
  // The AbsoluteId test also keeps the std::abs calls below defined.
  if (!id || *id == 0 || !AbsoluteId(*id)) return "its id is not a usable number";
  const std::optional<OrderedMap<int, int>> items = GetConsumableMapping(ValueOf(message, ConsumableIds));
  if (!items || items->empty()) return "its items are malformed, unknown, or outside 1 to 1000";
  const IapType type = EnumOr(message, OfferType, IapType::RemoteOffer);
  if (!MayUseId(std::abs(*id), type)) return "its id belongs to a catalogue offer of another kind";
  if (!MayUseStoreId(std::abs(*id), storeId)) return "its store id belongs to another offer";
  if (type == IapType::ScheduledOffer && !config_.GetScheduledOfferData(*id))
    return "it is a scheduled offer without a schedule";
  return std::nullopt;
}

bool RemoteOfferDataService::HandleInAppMessage(const InAppMessage& message) {
  using namespace RemoteOfferKeys;
  if (const std::optional<std::string> refusal = Refusal(message)) {
    logger_.Warning("An in-app message was refused: {0}", *refusal);
    // A control group's message carries no offer, so it ends up here. True tells the caller that
    // the message is dealt with, and nothing is stored or saved.
    campaigns_.SendControlGroupData(message);
    return true;
  }
  const int id = *ParseInt(ValueOf(message, Id));
  const IapType type = EnumOr(message, OfferType, IapType::RemoteOffer);
  Offer offer;
  offer.Settings = {.Id = id,
                    .LocalizationKey = config_.Remote.GetLocalization(ValueOf(message, LocalizationTerm)),
                    .Category = EnumOr(message, ShopCategory, ShopCategoryType::MostPopular),
                    .Data = {.Priority = IntOr(message, Priority, 10000),
                             .HudPresenceType = EnumOr(message, HudPresenceType, OfferHudPresenceType::None),
                             .IsInstantBuyOffer = BoolOr(message, IsInstantBuy, true),
                             .IsDismissible = true,
                             .ShowNotification = true}};
  // A value factor of 0 or -3 becomes 1, as does a missing one.
  offer.Product = {.Id = id,
                   .StoreId = ValueOf(message, StoreId),
                   .IapType = type,
                   .ValueFactor = std::max(1, IntOr(message, ValueFactor, 1))};
  offer.MetaData = {.AssetId = ValueOf(message, AssetId),
                    .OfferName = ValueOf(message, OfferName),
                    .Duration = std::max(0, IntOr(message, Duration, 0)),
                    .ShowAsPopup = BoolOr(message, ShowAsPopup, false),
                    .IsFullscreen = BoolOr(message, IsFullscreen, true),
                    .ConsumablePackages = *GetConsumableMapping(ValueOf(message, ConsumableIds)),
                    .OfferType = type};
  // Must come before Store, because the offer is moved from there.
  campaigns_.SendGroupComparisonData(message, offer.Product, offer.MetaData);
  Store(std::move(offer));
  // The offer's record is in the savegame now; only once it is on disk is the message taken.
  return saving_.SaveNow();
}

// Rebuilds offers from their savegame records and returns the ids it couldn't use, exactly as
// recorded, sign included. One unusable record doesn't stop the others.
std::vector<int> RemoteOfferDataService::AddRequiredOffers(const std::vector<const RemoteOfferSavegame*>& records) {
  std::vector<int> unusable;
  for (const RemoteOfferSavegame* record : records) {
    const std::optional<int> id = AbsoluteId(record->OfferId);
    if (!id || *id == 0 || (record->OfferType == IapType::ScheduledOffer && !config_.GetScheduledOfferData(*id))) {
      unusable.push_back(record->OfferId);
      continue;
    }
    Offer offer;
    offer.Settings = {.Id = record->OfferId,
                      .LocalizationKey = config_.Remote.GetLocalization(record->LocalizationTerm),
                      .Category = record->ShopCategory,
                      .Data = {.Priority = record->Priority,
                               .HudPresenceType = record->HudPresence,
                               .IsInstantBuyOffer = record->IsInstantBuy,
                               .IsDismissible = true,
                               .ShowNotification = true}};
    offer.Product = {.Id = record->OfferId,
                     .StoreId = record->StoreId,
                     .IapType = record->OfferType,
                     .ValueFactor = std::max(1, record->ValueFactor)};
    offer.MetaData = {.AssetId = record->AssetId,
                      .OfferName = record->OfferName,
                      .ShowAsPopup = record->ShowAsPopup,
                      .IsFullscreen = record->IsFullscreen,
                      .ConsumablePackages = record->GetConsumables(),
                      .OfferType = record->OfferType};
    Store(std::move(offer));
  }
  return unusable;
}

// Destroys the removed offers, so pointers and references from Find or Get to them become invalid.
void RemoteOfferDataService::RemoveOldOffers(const std::vector<int>& offerIds) {
  std::erase_if(offers_, [&offerIds](const auto& offer) { return ContainsOfferId(offerIds, offer->Product.Id); });
}

// Adds the offer, or overwrites the held one with the same absolute id. Overwriting keeps the
// object's address and its place in the list, so a pointer from Find then shows the new contents.
void RemoteOfferDataService::Store(Offer offer) {
  const int id = std::abs(offer.Product.Id);
  const auto held = std::ranges::find_if(offers_, [id](const auto& each) { return std::abs(each->Product.Id) == id; });
  if (held == offers_.end()) {
    offers_.push_back(std::make_unique<Offer>(std::move(offer)));
  } else {
    **held = std::move(offer);
  }
  // Announced last, so that a subscriber can already look the offer up by this id.
  received_.OnNext(id);
}

// Accepts either sign. The lowest int gives nullptr, as does an id that isn't held.
const RemoteOfferDataService::Offer* RemoteOfferDataService::Find(int offerId) const {
  const std::optional<int> id = AbsoluteId(offerId);
  if (!id) return nullptr;
  const auto held = std::ranges::find_if(offers_, [id](const auto& each) { return std::abs(each->Product.Id) == *id; });
  return held == offers_.end() ? nullptr : held->get();
}

// For ids that must be held: throws where Find would return nullptr.
const RemoteOfferDataService::Offer& RemoteOfferDataService::Get(int offerId) const {
  if (const Offer* offer = Find(offerId)) return *offer;
  throw KeyNotFoundError(Format("No message described the offer {0}", offerId));
}

// Ids come out positive, in the order in which the offers were first stored.
std::vector<int> RemoteOfferDataService::HeldOfferIds() const {
  std::vector<int> ids;
  for (const auto& offer : offers_) ids.push_back(std::abs(offer->Product.Id));
  return ids;
}

std::vector<int> RemoteOfferDataService::GetIapsOfType(IapType type) const {
  std::vector<int> ids;
  for (const auto& offer : offers_) {
    if (offer->Product.IapType == type) ids.push_back(std::abs(offer->Product.Id));
  }
  return ids;
}

}  // namespace lw

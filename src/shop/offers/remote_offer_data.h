#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/container/inject.h"
#include "engine/reactive/subject.h"
#include "shop/offers/offers_interfaces.h"

namespace lw {

class IDisposer;
class IIapData;
class IItemShopData;
class IRemoteOfferAnalyticsService;
class ILogger;
class ISavegameProvider;
class ISavegameSaving;
struct IapOfferConfig;
struct RemoteOfferSavegame;

// The keys of a message's extras.
namespace RemoteOfferKeys {
inline constexpr auto Id = "Id", StoreId = "StoreId", AssetId = "AssetId", OfferType = "OfferType",
                      OfferName = "OfferName", LocalizationTerm = "LocalizationTerm", ConsumableIds = "ConsumableIds",
                      Duration = "Duration", ShowAsPopup = "ShowAsPopup", IsFullscreen = "IsFullscreen",
                      HudPresenceType = "HudPresenceType", ValueFactor = "ValueFactor", IsInstantBuy = "IsInstantBuy",
                      ShopCategory = "ShopCategory", Priority = "Priority", GroupComparisonName = "GroupComparisonName",
                      GroupComparisonVariant = "GroupComparisonVariant";
}

// The most of one item that a message may give.
inline constexpr int MaxRemoteOfferAmount = 1000;

// The "itemId:amount" texts of a message's bundle of consumables ({"Content": [...]}); nothing where the bundle has no
// such list or does not read.
std::optional<std::vector<std::string>> ReadOfferContent(std::string_view json);

// The offers that messages describe, kept by absolute id for the whole run, and those rebuilt from the savegame's
// records. A message is refused, before anything is kept, when it lacks its id, store id or items, when its id is 0
// or the lowest int, when its store id is not one that messages may use, when an item is unknown or its amount lies
// outside 1 to 1000, when its id is a catalogue offer's of another kind, when its store id is another offer's (of
// the catalogue or of a message), or when it is a scheduled offer without a schedule. Its other values take their
// defaults when they do not parse. A message of a campaign tells analytics which group it put the player in: a refused
// one counts as the control group's, which carries no offer. The offers belong to the savegame that is current: when
// another one becomes current, all are let go, and that savegame's own records bring back its offers.
class RemoteOfferDataService final : public Implements<IRemoteOfferDataService> {
 public:
  LW_INJECT(RemoteOfferDataService(const IapOfferConfig& config, IIapData& catalogue, IItemShopData& items,
                                   IRemoteOfferAnalyticsService& campaigns, ISavegameProvider& savegames,
                                   ISavegameSaving& saving, IDisposer& disposer, ILogger& logger));

  bool HandleInAppMessage(const InAppMessage& message) override;

  bool IsOfferDataAvailable(int offerId) const override { return Find(offerId) != nullptr; }
  const OfferSettings& GetOfferData(int offerId) const override { return Get(offerId).Settings; }
  const lw::IapProduct& GetIapProduct(int offerId) const override { return Get(offerId).Product; }
  const RemoteOfferMetaData& GetMetaData(int offerId) const override { return Get(offerId).MetaData; }
  std::vector<int> GetIapsOfType(lw::IapType type) const override;
  std::vector<int> HeldOfferIds() const override;
  Observable<int> ReceivedOfferData() const override { return received_; }

  // Rebuilds stored offers, and says which ones it could not use (a scheduled offer without a schedule).
  std::vector<int> AddRequiredOffers(const std::vector<const RemoteOfferSavegame*>& records);
  void RemoveOldOffers(const std::vector<int>& offerIds);

  // Item id to amount; none when the text is not JSON of the form {"Content": ["itemId:amount", ...]}, or an entry
  // breaks the limits.
  std::optional<OrderedMap<int, int>> GetConsumableMapping(const std::string& json) const;

 private:
  struct Offer {
    OfferSettings Settings;
    lw::IapProduct Product;
    RemoteOfferMetaData MetaData;
  };

  // Why a message is refused; none when it is not.
  std::optional<std::string> Refusal(const InAppMessage& message) const;
  bool MayUseId(int offerId, lw::IapType type) const;
  bool MayUseStoreId(int offerId, const std::string& storeId) const;
  void Store(Offer offer);
  const Offer* Find(int offerId) const;
  const Offer& Get(int offerId) const;

  const IapOfferConfig& config_;
  IIapData& catalogue_;
  IItemShopData& items_;
  IRemoteOfferAnalyticsService& campaigns_;
  ISavegameSaving& saving_;
  ILogger& logger_;
  // Held by pointer, so that what the getters gave stays while others come.
  std::vector<std::unique_ptr<Offer>> offers_;
  Subject<int> received_;
};

}  // namespace lw

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domain/gem_type.h"
#include "domain/offer_types.h"
#include "engine/core/enum.h"
#include "engine/core/ordered_map.h"
#include "engine/json/fields.h"
#include "engine/reactive/collection.h"
#include "engine/reactive/property.h"

// What the views, the deliveries and the developer tools read of the offer kinds: their countdowns and stocks, their
// settings and pictures, the daily cycle of limited and progress offers, and the offers that messages bring.
namespace lw {

class IConsumable;

// An offer that ends: the seconds until it does, for countdowns. 0 once it has ended, or while it has not begun.
class ITimeLimitedOffer {
 public:
  virtual ~ITimeLimitedOffer() = default;
  virtual ReadOnlyProperty<std::int64_t> RemainingSeconds() const = 0;
};

// An offer that can be bought a number of times in its window.
class ILimitedStockOffer {
 public:
  virtual ~ILimitedStockOffer() = default;

  // More than one can be bought.
  virtual bool HasStock() const = 0;
  virtual ReadOnlyProperty<std::int64_t> CurrentStock() const = 0;
  virtual std::int64_t AvailableStock() const = 0;
};

// How an offer shows itself besides the shop, and how it behaves. Part of its settings in content/config/offers.json.
struct OfferData {
  bool Enabled = true;              // it may be shown at all
  bool Segmented = false;           // only for the player segments that the backend grants it
  bool TimeLimited = false;         // sold only in a window that the backend sends
  bool AlwaysDisplayStock = false;  // the preview shows the stock also when it is 1
  bool HideTimer = false;           // no countdown on bubble, panel and preview
  int Priority = 0;                 // higher first, in categories, sets and the HUD bubble
  lw::OfferHudPresenceType HudPresenceType = OfferHudPresenceType::Bubble;
  int UnlockMineIdCondition = 0;  // the mine whose progress unlocks a progress offer
  bool ShouldStayInShopWhenPurchased = false;
  bool IsInstantBuyOffer = false;  // a tile that buys at once, instead of opening the full-screen panel
  bool ShowDiscount = false;
  bool ShowOneTimeDeal = false;
  int CanBePurchasedAfterOfferId = 0;  // an offer that must have been bought first; 0 for none
  bool IsFree = false;
  bool IsDismissible = false;
  bool ShowNotification = false;  // the new-offer dot
  int TimeToDisplay = 10;         // seconds in the HUD carousel
  LW_FIELDS(Enabled, Segmented, TimeLimited, AlwaysDisplayStock, HideTimer, Priority, HudPresenceType,
            UnlockMineIdCondition, ShouldStayInShopWhenPurchased, IsInstantBuyOffer, ShowDiscount, ShowOneTimeDeal,
            CanBePurchasedAfterOfferId, IsFree, IsDismissible, ShowNotification, TimeToDisplay)
};

// The pictures and colours of an offer. Sprites are names under content/art, loaded only when a view sets them; an
// empty name is no picture. Colours are "#rrggbb" or "#rrggbbaa".
struct OfferImages {
  int EmphasizedItems = 1;          // how many of the first item lines are drawn large
  std::string CustomBadgeLocaTerm;  // a badge with its own text, when not empty
  std::string ExtraBadgeLocaTerm;   // a second badge, when not empty
  std::string ExtraBadgeColor;
  double CharacterScale = 1, CharacterXPosition = 0, CharacterYPosition = 0;                 // in the full panel
  double CharacterOfferScale = 1, CharacterOfferXPosition = 0, CharacterOfferYPosition = 0;  // in the shop tile
  std::string HeaderSprite;                                                                  // the character picture
  std::string ShopPanelSprite;            // the character of an instant-buy tile
  std::string BackgroundSprite;           // the panel's background
  std::string BackgroundShopPanelSprite;  // the tile's background
  std::string BubbleSprite;               // the HUD bubble; the header sprite when empty
  std::string WidgetSprite;               // the HUD carousel's widget
  std::string BorderColor, HeaderColor, BgGradientColor, BgGradientOfferColor, MiddleGradientColor, ShopGlowColor;
  LW_FIELDS(EmphasizedItems, CustomBadgeLocaTerm, ExtraBadgeLocaTerm, ExtraBadgeColor, CharacterScale,
            CharacterXPosition, CharacterYPosition, CharacterOfferScale, CharacterOfferXPosition,
            CharacterOfferYPosition, HeaderSprite, ShopPanelSprite, BackgroundSprite, BackgroundShopPanelSprite,
            BubbleSprite, WidgetSprite, BorderColor, HeaderColor, BgGradientColor, BgGradientOfferColor,
            MiddleGradientColor, ShopGlowColor)
};

// The pictures of the interstitial panel of a progress offer or the starter package.
struct ProgressOfferExtraConfig {
  int Id = 0;
  std::string ConsumableLeft, ConsumableRight, ConsumableCenter;
  std::string GradientColor, BackgroundColor, RaysColor;
  LW_FIELDS(Id, ConsumableLeft, ConsumableRight, ConsumableCenter, GradientColor, BackgroundColor, RaysColor)
};

// The settings of an offer of the catalogue, or of one that a message described.
struct OfferSettings {
  int Id = 0;  // the table id, positive
  std::string LocalizationKey;
  lw::ShopCategoryType Category = ShopCategoryType::SpecialOffers;
  OfferData Data;
  OfferImages Images;
  LW_FIELDS(Id, LocalizationKey, Category, Data, Images)
};

// One place for the settings, name, kind, store id and category of any offer id, of either sign: the catalogue's or a
// message's.
class IOfferDataService {
 public:
  virtual ~IOfferDataService() = default;

  virtual lw::IapType GetIapType(int offerId) const = 0;
  virtual std::string GetStoreId(int offerId) const = 0;
  // Defaults, with the absolute id as priority, for an offer without settings.
  virtual OfferData GetOfferData(int offerId) const = 0;
  // The text of its term, or the term when that has no text.
  virtual std::string GetLocalizedOfferName(int offerId) const = 0;
  // The name that a message gave it; none for the catalogue's.
  virtual std::optional<std::string> GetOfferNameIdentifier(int offerId) const = 0;
  virtual lw::ShopCategoryType GetOfferCategory(int offerId) const = 0;
  // categoryId 0 asks for the type alone.
  virtual bool IsOfferInCategory(int offerId, lw::ShopCategoryType type, int categoryId = 0) const = 0;
  // The catalogue's ids, then those of messages; positive.
  virtual std::vector<int> GetIapsOfType(lw::IapType type) const = 0;
};

// The pictures of any offer id, of either sign. Null, or empty names, where an offer has none.
class IOfferImagesService {
 public:
  virtual ~IOfferImagesService() = default;

  virtual const OfferImages* GetOfferImages(int offerId) const = 0;
  virtual std::string GetCharacterSprite(int offerId) const = 0;
  virtual std::string GetInstantBuyCharacterSprite(int offerId) const = 0;
  virtual std::string GetBackgroundSprite(int offerId) const = 0;
  // The header sprite for an offer without a bubble picture.
  virtual std::string GetBubbleSprite(int offerId) const = 0;
  virtual std::string GetWidgetSprite(int offerId) const = 0;
  // The pictures of its interstitial panel; the fallback's when it has none.
  virtual const ProgressOfferExtraConfig& GetNonFullscreenOfferExtraConfig(int offerId) const = 0;
};

// The running event's part in the shop (project level), which the events bring; a game without events has none.
class IEventShopOffers {
 public:
  virtual ~IEventShopOffers() = default;

  // The event's own pictures of one of its offers (either sign); null for an offer of no running event, or while the
  // event's content is not there or lacks them.
  virtual const OfferImages* EventOfferImages(int offerId) const = 0;
  // Notes in the event's record that the player saw its offers, so their dot stays gone for the rest of the event.
  virtual void SetOffersSeen() = 0;
};

// Each local day brings either progress offers or limited offers: the first day of play progress, the next limited,
// and so on; unlocking a progress offer on a limited day makes that day a progress day.
class IOfferCycler {
 public:
  virtual ~IOfferCycler() = default;
  // ProgressOffer or LimitedOffer.
  virtual ReadOnlyProperty<lw::IapType> OfferTypeOfTheDay() const = 0;
};

// The limited offers of a limited-offer day: all of one value factor, drawn at the first look of the day.
class ILimitedOfferChooser {
 public:
  virtual ~ILimitedOfferChooser() = default;

  // Their ids (negative), in catalogue order; empty on a progress day.
  virtual ReadOnlyCollection<int> CurrentOffer() const = 0;
  virtual ReadOnlyProperty<bool> IsLimitedOffersActive() const = 0;
};

// For the developer tools: works the day's kind out again, after they flipped the stored offset.
class ICheatOfferCycler {
 public:
  virtual ~ICheatOfferCycler() = default;
  virtual void CheatForceUpdateOfferCycle() = 0;
};

// For the developer tools: the limited offers of a value factor, on any day.
class ICheatLimitedOfferChooser {
 public:
  virtual ~ICheatLimitedOfferChooser() = default;
  virtual int CheatLimitedOfferValueFactor() const = 0;
  virtual void SetCheatLimitedOfferValueFactor(int valueFactor) = 0;
  // Draws the set of that value factor now.
  virtual void CheatUpdateOffers() = 0;
};

// For the developer tools: the starter package reads its stored start again, after they moved it.
class ICheatStarterPackageModel {
 public:
  virtual ~ICheatStarterPackageModel() = default;
  virtual void Initialize() = 0;
};

// The progress offer of a progress-offer day: the unbought offer of the most advanced mine that unlocked one.
class IProgressOfferChooser {
 public:
  virtual ~IProgressOfferChooser() = default;

  // Its id (negative), or none.
  virtual ReadOnlyProperty<std::optional<int>> CurrentOffer() const = 0;
  // An offer of the open mine has just been unlocked.
  virtual Observable<Unit> OnOfferUnlocked() const = 0;
  // Until local midnight.
  virtual ReadOnlyProperty<std::int64_t> RemainingSeconds() const = 0;
};

// Which super manager offer shows now: one at a time, in a cycle of a show phase and a hide phase.
class ISuperManagerOfferChooser {
 public:
  virtual ~ISuperManagerOfferChooser() = default;

  // The table id of the offer shown now; 0 for none.
  virtual ReadOnlyProperty<int> CurrentOffer() const = 0;
  // Until the current phase ends.
  virtual ReadOnlyProperty<std::int64_t> CurrentRemainingSeconds() const = 0;
};

// For the developer tools: shows an offer now, and shortens the phases for this run.
class ICheatSuperManagerOfferChooser {
 public:
  virtual ~ICheatSuperManagerOfferChooser() = default;

  // The table id, positive.
  virtual void CheatUnlockOffer(int offerId) = 0;
  virtual std::int64_t CheatShowOfferForSeconds() const = 0;
  virtual void SetCheatShowOfferForSeconds(std::int64_t seconds) = 0;
  virtual std::int64_t CheatHideOfferForSeconds() const = 0;
  virtual void SetCheatHideOfferForSeconds(std::int64_t seconds) = 0;
};

// A super manager sold for money before its regular sale, as its teaser reads it.
class ISuperManagerPreSaleOffer {
 public:
  virtual ~ISuperManagerPreSaleOffer() = default;

  virtual int SuperManagerId() const = 0;
  // The offer's id, negative.
  virtual int OfferId() const = 0;
  virtual ReadOnlyProperty<bool> Purchasable() const = 0;
};

// The segmented offers that the backend granted, kept from its last answer, so that they count before it answers.
class ISegmentedOffersDataModel {
 public:
  virtual ~ISegmentedOffersDataModel() = default;
  virtual ReadOnlyCollection<std::string> AvailableSegmentedOffers() const = 0;
};

// One rule of whether an offer may be sold. An offer is enabled while all of them say yes and the store is ready.
class IOfferAvailabilityStrategy {
 public:
  virtual ~IOfferAvailabilityStrategy() = default;
  virtual Observable<bool> OfferAvailable(int offerId, const std::string& storeId) const = 0;
};

class IIapOffer;

// Adds offers to the pool of the game level after it was built (those of messages), or announces a changed one.
class IIapOfferModelPoolUpdater {
 public:
  virtual ~IIapOfferModelPoolUpdater() = default;

  virtual void Add(IIapOffer& offer) = 0;
  virtual void Update(IIapOffer& offer) = 0;
  // At each Add and Update, with the offer.
  virtual Observable<IIapOffer*> OnPoolChanged() const = 0;
};

// An offer that a message described, as its panels read it.
class IRemoteOfferModel {
 public:
  virtual ~IRemoteOfferModel() = default;

  virtual bool ShowAsPopup() const = 0;
  // The full-screen panel, or else the remote offer's own panel.
  virtual bool IsFullscreen() const = 0;
};

// The text extras of one in-app message: key to value.
using InAppMessage = std::map<std::string, std::string>;

// What a message said of its offer besides product and settings.
struct RemoteOfferMetaData {
  std::string AssetId;  // selects its pictures
  std::string OfferName;
  int Duration = 0;  // minutes from its first receipt
  bool ShowAsPopup = false;
  bool IsFullscreen = true;
  OrderedMap<int, int> ConsumablePackages;  // item id to amount, in the message's order
  lw::IapType OfferType = IapType::RemoteOffer;
};

// The offers that messages of the messaging service describe, kept by absolute id for the run.
class IRemoteOfferDataService {
 public:
  virtual ~IRemoteOfferDataService() = default;

  // One message, on the main thread. A malformed one, one that breaks the limits, or one whose id or store id
  // collides with another offer's, is refused before anything is stored, and says so in the log. True when the
  // message is done with: refused, or its offer kept and the savegame that holds it written. False when the save
  // failed: the messaging service should hand it again, at the next start.
  virtual bool HandleInAppMessage(const InAppMessage& message) = 0;

  virtual bool IsOfferDataAvailable(int offerId) const = 0;
  // Each throws for an id that is not available.
  virtual const OfferSettings& GetOfferData(int offerId) const = 0;
  virtual const lw::IapProduct& GetIapProduct(int offerId) const = 0;
  virtual const RemoteOfferMetaData& GetMetaData(int offerId) const = 0;
  virtual std::vector<int> GetIapsOfType(lw::IapType type) const = 0;
  // The absolute ids of all offers held, in the order they came.
  virtual std::vector<int> HeldOfferIds() const = 0;
  // Each offer as it is stored, replaced or rebuilt.
  virtual Observable<int> ReceivedOfferData() const = 0;
};

LW_ENUM(TriggerOfferType, None = 0, BoostOffer = 1, ChestOffer = 2, ResearchPointOffer = 3, SmallMysteryRewardOffer = 4,
        BigMysteryRewardOffer = 5, MysteryRewardOffer = 6);

// A moment of play that arms a trigger offer: each unit means that it has come.
class ITriggerStrategy {
 public:
  virtual ~ITriggerStrategy() = default;
  virtual Observable<Unit> Trigger() const = 0;
};

// Makes a new strategy for each trigger offer, after the kind of its record.
class ITriggerStrategyFactory {
 public:
  virtual ~ITriggerStrategyFactory() = default;
  virtual std::unique_ptr<ITriggerStrategy> CreateOfferTriggerStrategy(int offerId) const = 0;
};

// A set of money offers that show side by side in one panel, and the look of that panel. Sprites are names under
// content/art; colours "#rrggbb". The offers are positive table ids, in the set's order.
struct OffersSetData {
  std::vector<int> SetOffers;
  std::string HeaderImage, HeaderBottomImage, BackgroundImage;
  std::string BackgroundColor, FrameColor, GradientColor;
  std::string LocalizationTerm;  // the panel's title
  LW_FIELDS(SetOffers, HeaderImage, HeaderBottomImage, BackgroundImage, BackgroundColor, FrameColor, GradientColor,
            LocalizationTerm)
};

// What the mainland's gems offers hold: for each offer (its positive table id), so many gems of each kind. The gem
// items of an offer give these amounts of the current gems offer.
struct MainlandGemOffersData {
  struct OfferGemReward {
    lw::GemType GemType = GemType::RegularGem;
    int Amount = 0;
    LW_FIELDS(GemType, Amount)
  };
  struct GemOfferRewardsData {
    int OfferId = 0;
    std::vector<OfferGemReward> GemsAmount;
    LW_FIELDS(OfferId, GemsAmount)
  };

  std::int64_t ShowOfferForSeconds = 0;  // not read: a gems offer stays until the next one is unlocked
  std::vector<GemOfferRewardsData> OfferRewardsData;
  LW_FIELDS(ShowOfferForSeconds, OfferRewardsData)

  // The amount of a gem in the offer of that id, of either sign: its first entry's first reward of that gem; none
  // when the offer or its gem has no entry.
  std::optional<int> GemsOf(int offerId, lw::GemType gemType) const {
    const int id = offerId < 0 ? -offerId : offerId;
    for (const GemOfferRewardsData& offer : OfferRewardsData) {
      if (offer.OfferId != id) continue;
      for (const OfferGemReward& reward : offer.GemsAmount) {
        if (reward.GemType == gemType) return reward.Amount;
      }
      return std::nullopt;
    }
    return std::nullopt;
  }
};

// Which mainland gems offer is the current one: 0 before the first is unlocked, then the (negative) id of the last
// unlocked. Written to the savegame at every change.
class IMainlandGemsOfferPersistence {
 public:
  virtual ~IMainlandGemsOfferPersistence() = default;

  virtual ReadOnlyProperty<int> CurrentMainlandGemsOffer() const = 0;
  // The offer becomes the current one, not yet shown.
  virtual void UnlockOffer(int offerId) = 0;
  // For the developer tools: the same, and the offer counts as neither bought nor dismissed any more.
  virtual void CheatUnlockOffer(int offerId) = 0;
};

// For the developer tools: a gems offer made current, as its super mine's completion would.
class ICheatMainlandGemsOfferModel {
 public:
  virtual ~ICheatMainlandGemsOfferModel() = default;
  virtual void UnlockOffer() = 0;
};

// The offer settings of the special families, from content/config/offers.json. Ids of either sign.
class IIapOfferConfig {
 public:
  virtual ~IIapOfferConfig() = default;

  virtual bool IsOfferSettingsAvailable(int offerId) const = 0;
  // Throws ContentError for an id without settings.
  virtual const OfferSettings& GetOfferSettings(int offerId) const = 0;

  // Trigger offers. Each throws ContentError for an offer without a trigger record.
  virtual lw::TriggerOfferType GetTriggerType(int offerId) const = 0;
  virtual std::int64_t GetTriggerOfferDuration(int offerId) const = 0;
  // The term of the text that its panel shows.
  virtual std::string GetTriggerOfferContentKey(int offerId) const = 0;
  // Mystery reward trigger offers: the ticket kinds that count, and how many openings of each. Each throws
  // ContentError for an offer without a ticket record.
  virtual std::vector<lw::MysteryRewardTicketType> GetRequiredTicketTypes(int offerId) const = 0;
  virtual int GetRequiredTickets(int offerId, lw::MysteryRewardTicketType type) const = 0;

  // The game-start interstitial's rotations of offer ids.
  virtual int GetGameStartInterstitialRotations() const = 0;
  virtual const std::vector<int>& GetGameStartInterstitialOfferIds(int rotation) const = 0;

  // The first set that holds the offer; null when none does.
  virtual const OffersSetData* GetOfferSetConfigForOfferId(int offerId) const = 0;
  // How many days a rented super manager stays.
  virtual int SuperManagerRentingDays() const = 0;
  virtual const MainlandGemOffersData& MainlandGemsOfferData() const = 0;
  bool IsOfferSet(int offerId) const { return GetOfferSetConfigForOfferId(offerId) != nullptr; }
};

// Opens one offer's full-screen panel as a popup, at most once per local day, from the rotations in turn.
class IGameStartOfferInterstitialService {
 public:
  virtual ~IGameStartOfferInterstitialService() = default;
  virtual void TryShowOffer() = 0;
};

// For the developer tools: the next rotation's offer now, whatever the day; nothing while no rotation has an offer to
// sell.
class ICheatGameStartOfferInterstitialService {
 public:
  virtual ~ICheatGameStartOfferInterstitialService() = default;
  virtual void ShowOffer() = 0;
};

// The super managers as the shop's offers sell them: whether the player has one, what a rented one has left, and
// their names. The super managers implement it; the shop never reaches into their models.
class ISoldSuperManagers {
 public:
  virtual ~ISoldSuperManagers() = default;

  // Hired or rented now.
  virtual bool Owns(int superManagerId) const = 0;
  // At each hiring and each one let go.
  virtual Observable<Unit> OwnedChanged() const = 0;
  // The rental's time left while the player has it, 0 otherwise.
  virtual Observable<std::int64_t> RentalSecondsLeft(int superManagerId) const = 0;
  // The id of each super manager whose rental has just ended.
  virtual Observable<int> RentalEnded() const = 0;
  virtual std::string NameTerm(int superManagerId) const = 0;
  virtual bool IsRentable(int superManagerId) const = 0;
  // The super manager that an item grants; none for null and for an item of another kind.
  virtual std::optional<int> GrantedBy(const IConsumable* item) const = 0;
};

}  // namespace lw

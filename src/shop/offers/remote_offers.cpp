/*
 * Keeps offers received by message on sale: RemoteOfferCreationModel turns what
 * RemoteOfferDataService holds into models in the pool, and RemoteOfferModel runs the countdown,
 * purchase and popup of a plain remote offer. At construction the creation model sorts the
 * savegame's records, hands the live ones back to the data service, clears away expired ones, and
 * then follows newly received ids. An id goes through CreateOrUpdate, which writes the record
 * first and builds the model from it. Both classes share one IapSavegame, whose list of offers
 * already shown decides whether a popup may still come.
 */
#include "shop/offers/remote_offers.h"

#include <algorithm>
#include <cstdlib>

#include "engine/clock/clock.h"
#include "framework/events/dispatcher.h"
#include "framework/events/event_bus.h"
#include "framework/lifetime/disposer.h"
#include "items/consumables/consumables.h"
#include "items/items_interfaces.h"
#include "player_services/remote_custom_attribute_interfaces.h"
#include "savegame/model/offer_records.h"
#include "shop/offer_views/offer_views_interfaces.h"
#include "shop/offers/offer_panel_turns.h"
#include "shop/offers/offers_interfaces.h"
#include "shop/offers/remote_offer_data.h"
#include "shop/offers/special_offers.h"
#include "shop/shop_category_config.h"
#include "tutorial_flags/tutorial_flags.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

RemoteOfferTerms TermsOf(const RemoteOfferSavegame& record, const RemoteOfferMetaData& meta) {
  return {.EndUtc = record.OfferEndDate.Time, .ShowAsPopup = meta.ShowAsPopup, .IsFullscreen = meta.IsFullscreen};
}

// The gold mine is a plain value, read anew each time the tier's property emits, and either one is
// enough. Until a first value comes, the result is false.
ReadOnlyProperty<bool> UnlockedOf(ITutorialModel& tutorial, IDisposer& disposer) {
  return tutorial.IsTimeLimitedOfferUnlocked()
      .Select([&tutorial](bool unlocked) { return unlocked || tutorial.IsGoldMineUnlocked(); })
      .ToReadOnlyProperty(disposer, false);
}

}  // namespace

// The initialisers lean on the order of the fields: AllConsumablesPurchasable needs items_ and
// superManagers_, and isPurchasable_ combines the two flags and the timer set up before it.
RemoteOfferModel::RemoteOfferModel(const OfferListings& listings, OfferPurchases& purchases, IOfferDataService& offers,
                                   IConsumableItemModelPool& items, IapSavegame& record, ITutorialModel& tutorial,
                                   OfferPanelTurns& panels, IDispatcher& dispatcher, IDisposer& disposer,
                                   IInterstitialOfferInteractionModel* interactions,
                                   IRemoteCustomAttributeModel* customAttributes, ISoldSuperManagers& superManagers,
                                   IapProduct product, std::vector<IapPackageLine> packages, RemoteOfferTerms terms)
    : IapOfferModel(listings, purchases, std::move(product), std::move(packages)),
      offers_(offers),
      items_(items),
      record_(record),
      panels_(panels),
      interactions_(interactions),
      customAttributes_(customAttributes),
      superManagers_(superManagers),
      terms_(terms),
      isAlreadyBought_(IsInBoughtOffers()),
      allConsumablesPurchasable_(AllConsumablesPurchasable()),
      endTimer_(disposer, [this] { UpdateTimer(); }),
      isPurchasable_(
          CombineLatest(Enabled(), isAlreadyBought_, allConsumablesPurchasable_, endTimer_.TimeLeftSeconds(),
                        UnlockedOf(tutorial, disposer),
                        [](bool enabled, bool bought, bool purchasable, std::int64_t seconds, bool unlocked) {
                          return enabled && !bought && purchasable && seconds > 0 && unlocked;
                        })
              .ToReadOnlyProperty(disposer, false)),
      popup_(CustomLifecycle::Create(disposer)) {
  superManagers.OwnedChanged().Subscribe(disposer,
                                         [this] { allConsumablesPurchasable_.Set(AllConsumablesPurchasable()); });
  // Computed afresh here and on every return to the game, since the terms hold a UTC end and not a
  // number of seconds left.
  UpdateTimer();
  dispatcher.OnApplicationPauseLeave().Subscribe(disposer, [this] { UpdateTimer(); });
  // Any change goes through ArmPopup: true may queue the popup, false drops one that still waits.
  isPurchasable_.DistinctUntilChanged().Subscribe(disposer, [this](bool) { ArmPopup(); });
}

// One super manager that the player already owns blocks the whole package. The answer is a
// snapshot, so it is taken again when the owned ones change and when Update brings other packages.
bool RemoteOfferModel::AllConsumablesPurchasable() const {
  for (const IapPackageLine& line : Packages()) {
    const IConsumableItem* item = items_.GetConsumableItem(line.ItemId);
    const std::optional<int> superManager = superManagers_.GrantedBy(item ? &item->Consumable() : nullptr);
    if (superManager && superManagers_.Owns(*superManager)) return false;
  }
  return true;
}

// Also the timer's own callback: when the countdown ends, the clock is read again, and the timer
// runs on if a whole second is still left. Less than one second counts as ended.
void RemoteOfferModel::UpdateTimer() {
  const std::int64_t seconds = (terms_.EndUtc - Clock::UtcNow()).WholeSeconds();
  if (seconds < 1) {
    endTimer_.Stop();
  } else {
    endTimer_.Update(seconds);
  }
}

// Drops a turn that is still waiting before asking for a new one, so repeated calls leave at most
// one popup queued. An offer that is not purchasable yet gets its chance when isPurchasable_
// changes and leads here again.
void RemoteOfferModel::ArmPopup() {
  popup_.Reset();
  const std::vector<int>& shown = record_.OffersAlreadyShownAtStartUp;
  if (!isPurchasable_.Value() || !terms_.ShowAsPopup || std::ranges::find(shown, IapId()) != shown.end()) return;
  panels_.AtNextTurn(PanelQueuePriority::TimeLimitedOffers, 0, popup_, [this] {
    if (terms_.IsFullscreen) {
      panels_.OpenFullscreen(IapId());
    } else {
      panels_.Open(OpenRemoteOfferPanelCommand{IapId()});
    }
    if (interactions_) interactions_->StartRecording(IapId());
    // Noted when the panel opens, not when its turn is queued, so a popup dropped while waiting
    // can still come later. The id holds back further popups until UpdateRemoteOfferSavegame makes
    // a new record for the offer.
    record_.OffersAlreadyShownAtStartUp.push_back(IapId());
  });
}

void RemoteOfferModel::Buy(const std::string& transactionId) {
  Grant(transactionId);
  // The flag takes the offer off sale in this model; the savegame's list gives the flag its value
  // when a model is built again.
  isAlreadyBought_.Set(true);
  AddToBoughtOffers();
  if (customAttributes_) {
    if (const std::optional<std::string> name = offers_.GetOfferNameIdentifier(Id())) {
      customAttributes_->AddOfferPurchase(*name);
    }
  }
}

// The order matters: the packages must be replaced before AllConsumablesPurchasable reads them,
// and terms_ before ArmPopup and UpdateTimer, which take the popup flags and the end from it. The
// bought flag is left alone, so a repeated message does not put a bought offer back on sale.
void RemoteOfferModel::Update(IapProduct product, std::vector<IapPackageLine> packages, RemoteOfferTerms terms) {
  UpdateOfferContent(std::move(product), std::move(packages));
  allConsumablesPurchasable_.Set(AllConsumablesPurchasable());
  terms_ = terms;
  ArmPopup();
  UpdateTimer();
  RefreshName();
}

RemoteOfferCreationModel::RemoteOfferCreationModel(RemoteOfferDataService& data, IIapOfferModelProvider& pool,
                                                   IIapOfferModelPoolUpdater& updater, IapSavegame& record,
                                                   IConsumableItemModelPool& items,
                                                   IOfferModelNotificationPersistence& seenOffers,
                                                   RemoteOffers remoteOffers, ScheduledOffers scheduledOffers,
                                                   StarterPackages starterPackages, ShopCategoryConfig& categories,
                                                   ILogger& logger, IDisposer& disposer)
    : data_(data),
      pool_(pool),
      updater_(updater),
      record_(record),
      items_(items),
      seenOffers_(seenOffers),
      remoteOffers_(std::move(remoteOffers)),
      scheduledOffers_(std::move(scheduledOffers)),
      starterPackages_(std::move(starterPackages)),
      categories_(categories),
      logger_(logger) {
  RecordList<RemoteOfferSavegame>& records = record.RemoteOffers;
  std::vector<const RemoteOfferSavegame*> required;
  std::vector<int> expired;
  for (const auto& record : records) {
    // Only plain remote offers can expire here. One that has expired while the pool still has its
    // model goes into neither list, so its record stays for now.
    if (record->OfferType != IapType::RemoteOffer || !HasExpired(*record)) {
      required.push_back(record.get());
    } else if (!pool.OfferExists(record->OfferId)) {
      expired.push_back(record->OfferId);
    }
  }
  // The pointers are borrowed from the savegame's records, so they are used before the list is
  // trimmed below.
  for (const int skipped : data.AddRequiredOffers(required)) {
    logger.Warning("The stored offer {0} cannot be offered; it is skipped", skipped);
  }
  data.RemoveOldOffers(expired);
  for (const int id : expired) RemoveFromShop(id);
  std::erase_if(records, [&expired](const auto& record) { return ContainsOfferId(expired, record->OfferId); });
  // Offers of messages that came before this object existed are picked up here, since a Subject
  // does not repeat them to a later subscriber.
  for (const int id : data.HeldOfferIds()) CreateOrUpdate(id);
  data.ReceivedOfferData().Subscribe(disposer, [this](int id) { CreateOrUpdate(id); });
}

void RemoteOfferCreationModel::PlaceInShop(int offerId) {
  const OfferSettings& settings = data_.GetOfferData(offerId);
  // A temporary section that an earlier message gave the offer is taken away once its category has
  // a fixed one.
  if (categories_.HasFixedCategory(settings.Category)) return RemoveFromShop(offerId);
  // The category holds the offer whose settings' id is its own.
  const ShopConfig::CategoryConfig* before = categories_.TemporaryCategory(settings.Id);
  // An offer that already has a section keeps its priority, so a repeated message does not move
  // it; a new one takes the next temporary priority.
  categories_.AddTemporaryCategory({.LocalizationTerm = settings.LocalizationKey,
                                    .ShopCategoryType = settings.Category,
                                    .ShopCategoryId = settings.Id,
                                    .Priority = before ? before->Priority : categories_.GetNextTemporaryPriority(),
                                    .HasHeaderTimer = true});
}

// The message's id may have had either sign.
void RemoteOfferCreationModel::RemoveFromShop(int offerId) {
  // For 7 as for -7, the ids tried are 7 and then -7.
  for (const int id : {std::abs(offerId), -std::abs(offerId)}) {
    if (categories_.TemporaryCategory(id)) categories_.RemoveTemporaryCategory(id);
  }
}

bool RemoteOfferCreationModel::HasExpired(const RemoteOfferSavegame& record) const {
  // An offer whose end is exactly now has expired: a difference of zero counts.
  return record.OfferEndDate.Time - Clock::UtcNow() <= TimeSpan{};
}

// Returns before anything is written when an item is unknown or the type is not one of the three
// handled here. An existing model is updated only if its class matches the message's type.
void RemoteOfferCreationModel::CreateOrUpdate(int offerId) {
  const RemoteOfferMetaData& meta = data_.GetMetaData(offerId);
  for (const auto& [itemId, amount] : meta.ConsumablePackages) {
    if (!items_.ConsumableExists(itemId)) {
      logger_.Warning("Not all items of the offer {0} are known to this game; it is dropped", offerId);
      return;
    }
  }
  const IapType type = meta.OfferType;
  if (type != IapType::RemoteOffer && type != IapType::ScheduledOffer && type != IapType::StarterPackage) return;
  const IapProduct product = data_.GetIapProduct(offerId);
  // The end passed here counts only for a new record. With a Duration of 60, an offer first
  // received at 12:00 ends at 13:00, and received again at 12:30 it still ends at 13:00.
  const RemoteOfferSavegame& record =
      UpdateRemoteOfferSavegame(offerId, Clock::UtcNow() + TimeSpan::FromMinutes(meta.Duration));
  std::vector<IapPackageLine> packages = PackagesOf(items_, record.GetConsumables());
  if (type == IapType::RemoteOffer) PlaceInShop(offerId);
  if (IIapOffer* existing = pool_.GetIapOffer(offerId)) {
    if (auto* remote = dynamic_cast<RemoteOfferModel*>(existing); remote && type == IapType::RemoteOffer) {
      remote->Update(product, std::move(packages), TermsOf(record, meta));
    } else if (auto* scheduled = dynamic_cast<ScheduledOfferModel*>(existing);
               scheduled && type == IapType::ScheduledOffer) {
      scheduled->Update(product, std::move(packages));
    } else if (auto* starter = dynamic_cast<StarterPackageOfferModel*>(existing);
               starter && type == IapType::StarterPackage) {
      starter->Update(product, std::move(packages));
    } else {
      logger_.Warning("The offer {0} of a message is already another kind of offer; it is not changed", offerId);
      return;
    }
    updater_.Update(*existing);
    return;
  }
  if (type == IapType::RemoteOffer) {
    updater_.Add(remoteOffers_.Create(product, std::move(packages), TermsOf(record, meta)));
  } else if (type == IapType::ScheduledOffer) {
    updater_.Add(scheduledOffers_.Create(product, std::move(packages)));
  } else {
    updater_.Add(starterPackages_.Create(product, std::move(packages)));
  }
}

RemoteOfferSavegame& RemoteOfferCreationModel::UpdateRemoteOfferSavegame(int offerId, DateTime endUtc) {
  IapSavegame& iaps = record_;
  // Records are filed under the positive id, so 7 and -7 share one.
  const int id = std::abs(offerId);
  std::shared_ptr<RemoteOfferSavegame> record = FindRecord(iaps.RemoteOffers, &RemoteOfferSavegame::OfferId, id);
  if (!record) {
    // Without a record the offer counts as new, so traces of the same id from before go, whatever
    // their sign; otherwise its popup would be held back.
    std::erase_if(iaps.OffersAlreadyShownAtStartUp, [id](int shown) { return std::abs(shown) == id; });
    seenOffers_.Remove(id);
    record = AddRecord(iaps.RemoteOffers);
    record->OfferId = id;
    record->OfferEndDate.Time = endUtc;
  }
  const IapProduct& product = data_.GetIapProduct(id);
  const RemoteOfferMetaData& meta = data_.GetMetaData(id);
  const OfferSettings& settings = data_.GetOfferData(id);
  record->StoreId = product.StoreId;
  record->ValueFactor = product.ValueFactor;
  record->AssetId = meta.AssetId;
  record->OfferName = meta.OfferName;
  record->ShowAsPopup = meta.ShowAsPopup;
  record->IsFullscreen = meta.IsFullscreen;
  record->OfferType = meta.OfferType;
  // Cleared first, so that a repeated message replaces the items and does not list them twice.
  record->ConsumablePackages.clear();
  for (const auto& [itemId, amount] : meta.ConsumablePackages) {
    AddRecord(record->ConsumablePackages, ConsumablePackageMapping{itemId, amount});
  }
  record->LocalizationTerm = settings.LocalizationKey;
  record->IsInstantBuy = settings.Data.IsInstantBuyOffer;
  record->HudPresence = settings.Data.HudPresenceType;
  record->Priority = settings.Data.Priority;
  record->ShopCategory = settings.Category;
  return *record;
}

}  // namespace lw

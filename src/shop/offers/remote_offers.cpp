#include "shop/offers/remote_offers.h"

#include <algorithm>
#include <cstdlib>

#include "engine/clock/clock.h"
#include "features/tutorials/tutorial_flags.h"
#include "framework/events/dispatcher.h"
#include "framework/events/event_bus.h"
#include "framework/lifetime/disposer.h"
#include "items/consumables/consumables.h"
#include "items/items_interfaces.h"
#include "player_services/remote_custom_attribute_interfaces.h"
#include "savegame/model/offer_records.h"
#include "shop/offer_views/offer_views_interfaces.h"
#include "shop/offers/offers_interfaces.h"
#include "shop/offers/remote_offer_data.h"
#include "shop/offers/special_offers.h"
#include "ui/panels/panel_queue_service.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

ReadOnlyProperty<bool> UnlockedOf(const OfferModelServices& with) {
  ITutorialModel& tutorial = with.Tutorial;
  return tutorial.IsTimeLimitedOfferUnlocked()
      .Select([&tutorial](bool unlocked) { return unlocked || tutorial.IsGoldMineUnlocked(); })
      .ToReadOnlyProperty(with.Disposer, false);
}

}  // namespace

RemoteOfferModel::RemoteOfferModel(const OfferModelServices& with, ISoldSuperManagers& superManagers,
                                   IapProduct product, std::vector<IapPackageLine> packages, DateTime endUtc,
                                   bool showAsPopup, bool isFullscreen)
    : IapOfferModel(with, std::move(product), std::move(packages)),
      superManagers_(superManagers),
      endUtc_(endUtc),
      showAsPopup_(showAsPopup),
      isFullscreen_(isFullscreen),
      isAlreadyBought_(IsInBoughtOffers()),
      allConsumablesPurchasable_(AllConsumablesPurchasable()),
      endTimer_(with.Disposer, [this] { UpdateTimer(); }),
      isPurchasable_(
          CombineLatest(Enabled(), isAlreadyBought_, allConsumablesPurchasable_, endTimer_.TimeLeftSeconds(),
                        UnlockedOf(with),
                        [](bool enabled, bool bought, bool purchasable, std::int64_t seconds, bool unlocked) {
                          return enabled && !bought && purchasable && seconds > 0 && unlocked;
                        })
              .ToReadOnlyProperty(with.Disposer, false)),
      popup_(CustomLifecycle::Create(with.Disposer)) {
  superManagers.OwnedChanged().Subscribe(with.Disposer,
                                         [this] { allConsumablesPurchasable_.Set(AllConsumablesPurchasable()); });
  UpdateTimer();
  with.Dispatcher.OnApplicationPauseLeave().Subscribe(with.Disposer, [this] { UpdateTimer(); });
  isPurchasable_.DistinctUntilChanged().Subscribe(with.Disposer, [this](bool) { ArmPopup(); });
}

bool RemoteOfferModel::AllConsumablesPurchasable() const {
  for (const IapPackageLine& line : Packages()) {
    const IConsumableItem* item = with_.Items.GetConsumableItem(line.ItemId);
    const std::optional<int> superManager = superManagers_.GrantedBy(item ? &item->Consumable() : nullptr);
    if (superManager && superManagers_.Owns(*superManager)) return false;
  }
  return true;
}

void RemoteOfferModel::UpdateTimer() {
  const std::int64_t seconds = (endUtc_ - Clock::UtcNow()).WholeSeconds();
  if (seconds < 1) {
    endTimer_.Stop();
  } else {
    endTimer_.Update(seconds);
  }
}

void RemoteOfferModel::ArmPopup() {
  popup_.Reset();
  const std::vector<int>& shown = with_.Record.OffersAlreadyShownAtStartUp;
  if (!isPurchasable_.Value() || !showAsPopup_ || std::ranges::find(shown, IapId()) != shown.end()) return;
  with_.Queue.OnPanelOpenOpportunity(PanelQueuePriority::TimeLimitedOffers, 0).First().Subscribe(popup_, [this] {
    if (isFullscreen_) {
      with_.Bus.Publish(OpenFullscreenOfferPanelCommand{IapId(), OfferPanelOpeningReason::Interstitially});
    } else {
      with_.Bus.Publish(OpenRemoteOfferPanelCommand{IapId()});
    }
    if (with_.Interactions) with_.Interactions->StartRecording(IapId());
    with_.Record.OffersAlreadyShownAtStartUp.push_back(IapId());
  });
}

void RemoteOfferModel::Buy(const std::string& transactionId) {
  Grant(transactionId);
  isAlreadyBought_.Set(true);
  AddToBoughtOffers();
  if (with_.CustomAttributes) {
    if (const std::optional<std::string> name = with_.Offers.GetOfferNameIdentifier(Id())) {
      with_.CustomAttributes->AddOfferPurchase(*name);
    }
  }
}

void RemoteOfferModel::Update(IapProduct product, std::vector<IapPackageLine> packages, DateTime endUtc,
                              bool showAsPopup, bool isFullscreen) {
  UpdateOfferContent(std::move(product), std::move(packages));
  allConsumablesPurchasable_.Set(AllConsumablesPurchasable());
  showAsPopup_ = showAsPopup;
  isFullscreen_ = isFullscreen;
  ArmPopup();
  endUtc_ = endUtc;
  UpdateTimer();
  RefreshName();
}

RemoteOfferCreationModel::RemoteOfferCreationModel(const OfferModelServices& with, const StarterPackagePrompt& prompt,
                                                   RemoteOfferDataService& data, IIapOfferModelProvider& pool,
                                                   IIapOfferModelPoolUpdater& updater,
                                                   ISoldSuperManagers& superManagers, ILogger& logger)
    : with_(with),
      prompt_(prompt),
      data_(data),
      pool_(pool),
      updater_(updater),
      superManagers_(superManagers),
      logger_(logger) {
  RecordList<RemoteOfferSavegame>& records = with.Record.RemoteOffers;
  std::vector<const RemoteOfferSavegame*> required;
  std::vector<int> expired;
  for (const auto& record : records) {
    if (record->OfferType != IapType::RemoteOffer || !HasExpired(*record)) {
      required.push_back(record.get());
    } else if (!pool.OfferExists(record->OfferId)) {
      expired.push_back(record->OfferId);
    }
  }
  for (const int skipped : data.AddRequiredOffers(required)) {
    logger.Warning("The stored offer {0} cannot be offered; it is skipped", skipped);
  }
  data.RemoveOldOffers(expired);
  std::erase_if(records, [&expired](const auto& record) { return ContainsOfferId(expired, record->OfferId); });
  for (const int id : data.HeldOfferIds()) CreateOrUpdate(id);
  data.ReceivedOfferData().Subscribe(with.Disposer, [this](int id) { CreateOrUpdate(id); });
}

bool RemoteOfferCreationModel::HasExpired(const RemoteOfferSavegame& record) const {
  return record.OfferEndDate.Time - Clock::UtcNow() <= TimeSpan{};
}

void RemoteOfferCreationModel::CreateOrUpdate(int offerId) {
  const RemoteOfferMetaData& meta = data_.GetMetaData(offerId);
  for (const auto& [itemId, amount] : meta.ConsumablePackages) {
    if (!with_.Items.ConsumableExists(itemId)) {
      logger_.Warning("Not all items of the offer {0} are known to this game; it is dropped", offerId);
      return;
    }
  }
  const IapType type = meta.OfferType;
  if (type != IapType::RemoteOffer && type != IapType::ScheduledOffer && type != IapType::StarterPackage) return;
  const IapProduct product = data_.GetIapProduct(offerId);
  const RemoteOfferSavegame& record =
      UpdateRemoteOfferSavegame(offerId, Clock::UtcNow() + TimeSpan::FromMinutes(meta.Duration));
  std::vector<IapPackageLine> packages = PackagesOf(with_.Items, record.GetConsumables());
  if (IIapOffer* existing = pool_.GetIapOffer(offerId)) {
    if (auto* remote = dynamic_cast<RemoteOfferModel*>(existing); remote && type == IapType::RemoteOffer) {
      remote->Update(product, std::move(packages), record.OfferEndDate.Time, meta.ShowAsPopup, meta.IsFullscreen);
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
  std::unique_ptr<IIapOffer> model;
  if (type == IapType::RemoteOffer) {
    model = std::make_unique<RemoteOfferModel>(with_, superManagers_, product, std::move(packages),
                                               record.OfferEndDate.Time, meta.ShowAsPopup, meta.IsFullscreen);
  } else if (type == IapType::ScheduledOffer) {
    model = std::make_unique<ScheduledOfferModel>(with_, product, std::move(packages));
  } else {
    model = std::make_unique<StarterPackageOfferModel>(with_, prompt_, product, std::move(packages));
  }
  updater_.Add(*model);
  models_.push_back(std::move(model));
}

RemoteOfferSavegame& RemoteOfferCreationModel::UpdateRemoteOfferSavegame(int offerId, DateTime endUtc) {
  IapSavegame& iaps = with_.Record;
  const int id = std::abs(offerId);
  std::shared_ptr<RemoteOfferSavegame> record = FindRecord(iaps.RemoteOffers, &RemoteOfferSavegame::OfferId, id);
  if (!record) {
    std::erase_if(iaps.OffersAlreadyShownAtStartUp, [id](int shown) { return std::abs(shown) == id; });
    with_.NotificationPersistence.Remove(id);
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

/*
 * Turns each decoration's unlock rule into a live owned flag, and from that flag and the current
 * selection derives the state that the panel shows. DecorationModelPool asks
 * DecorationUnlockStateFactory for one unlock state per decoration and hands it to a
 * WarehouseDecorationModel, which owns it. Changes arrive through subscriptions tied to the
 * injected disposer; their callbacks hold raw pointers and references, so the objects here must
 * stay in place while it keeps them alive. Ownership is shared through IDecorationPersistence,
 * whose record must list a decoration before it can be put in use.
 */
#include "items/decorations/decoration_models.h"

#include <algorithm>

#include "domain/mine_identifier.h"
#include "engine/core/errors.h"
#include "framework/events/event_bus.h"
#include "items/decorations/decorations_events.h"
#include "localization/script_localization.h"
#include "map/model/map_model.h"
#include "map/model/mine_unlock.h"
#include "savegame/model/mine_records.h"
#include "shop/offer_views/offer_views_interfaces.h"
#include "shop/shop_interfaces.h"
#include "tutorial_flags/tutorial_flags.h"
#include "ui/feedback/purchase_confirmation.h"
#include "utility/text/format.h"

namespace lw {

ConsumableCosmeticUnlockState::ConsumableCosmeticUnlockState(IConsumable& item, Callback<bool()> alsoOwned,
                                                             const Observable<Unit>& recheck,
                                                             ICosmeticPersistence& cosmetics, IDisposer& disposer)
    : itemId_(item.Id()), alsoOwned_(std::move(alsoOwned)), cosmetics_(cosmetics) {
  // Both flags are worked out afresh from all sources on each call, so it does not matter which
  // source changed. The lambda keeps a reference to the item, which must outlive the
  // subscriptions.
  const auto check = [this, &item] {
    unlocked_.Set(item.StoredAmount().Value() > 0 || alsoOwned_());
    // A marker recorded for an item that is still locked stays hidden until the item is owned.
    isNew_.Set(unlocked_.Value() && std::ranges::count(cosmetics_.UnDismissedAvatarNotifications().Value(), itemId_));
  };
  check();
  item.StoredAmount().Subscribe(disposer, check);
  recheck.Subscribe(disposer, check);
  cosmetics.UnDismissedAvatarNotifications().Subscribe(disposer, check);
}

void ConsumableCosmeticUnlockState::DismissNewNotification() {
  cosmetics_.DismissAvatarNotificationForId(itemId_);
}

OfferDecorationUnlockState::OfferDecorationUnlockState(int id, const IIapOffer& offer,
                                                       IDecorationPersistence& decorations,
                                                       ICosmeticPersistence& cosmetics, IDisposer& disposer)
    : id_(id), cosmetics_(cosmetics), unlocked_(offer.IsAlreadyBought()) {
  // Runs again at each change of the offer. UnlockFlag ignores an id that is already owned, so
  // repeats add nothing, and an offer that stops being bought takes nothing out of the record.
  unlocked_.Subscribe(disposer, [this, &decorations](bool bought) {
    if (bought) decorations.UnlockFlag(id_, false);
  });
  // The marker is looked up by decoration id here, whereas ConsumableCosmeticUnlockState looks it
  // up by item id.
  const auto check = [this] {
    isNew_.Set(unlocked_.Value() && std::ranges::count(cosmetics_.UnDismissedAvatarNotifications().Value(), id_));
  };
  unlocked_.Subscribe(disposer, check);
  cosmetics.UnDismissedAvatarNotifications().Subscribe(disposer, check);
}

void OfferDecorationUnlockState::DismissNewNotification() {
  cosmetics_.DismissAvatarNotificationForId(id_);
}

ProgressDecorationUnlockState::ProgressDecorationUnlockState(int id, int unlockMineId,
                                                             IDecorationPersistence& decorations,
                                                             const IHighestContinentTypeProvider& progress,
                                                             IMineUnlockProvider& unlocks, IDisposer& disposer)
    : id_(id), unlockMineId_(unlockMineId), decorations_(decorations), progress_(progress) {
  // Catches progress made before this object existed; the subscription below only covers mines
  // unlocked from now on.
  Check();
  unlocks.NewContinentMineUnlocked().Subscribe(disposer, [this] { Check(); });
}

// The bound is inclusive: with unlockMineId_ 12, a highest mine of 11 leaves it locked and 12
// unlocks it. Passing true to UnlockFlag also reports the unlock to analytics, but only the first
// time, as later calls find the id owned and return early.
void ProgressDecorationUnlockState::Check() {
  unlocked_.Set(progress_.HighestUnlockedMineNumber() >= unlockMineId_);
  if (unlocked_.Value()) decorations_.UnlockFlag(id_, true);
}

// The medals property is read and subscribed to here but no reference to it is kept, so the caller
// may pass a member of a local. The bound is inclusive: with 3 medals needed, 2 leave it locked
// and 3 unlock it.
ImpossibleDecorationUnlockState::ImpossibleDecorationUnlockState(int id, int medalsNeeded,
                                                                 const ReadOnlyProperty<int>& mineMedals,
                                                                 IDecorationPersistence& decorations,
                                                                 IDisposer& disposer)
    : unlocked_(mineMedals.Value() >= medalsNeeded) {
  mineMedals.Subscribe(disposer, [this, medalsNeeded](int medals) { unlocked_.Set(medals >= medalsNeeded); });
  if (unlocked_.Value()) decorations.UnlockFlag(id, false);
}

// The record gives the starting value, because DecorationUnlocked only announces new unlocks. The
// event carries the id of whichever decoration was unlocked, hence the comparison; nothing here
// sets the flag back to false.
RewardDecorationUnlockState::RewardDecorationUnlockState(int id, IDecorationPersistence& decorations,
                                                         IDisposer& disposer)
    : unlocked_(decorations.IsUnlocked(id)) {
  decorations.DecorationUnlocked().Subscribe(disposer, [this, id](int unlocked) {
    if (unlocked == id) unlocked_.Set(true);
  });
}

WarehouseDecorationModel::WarehouseDecorationModel(int id, std::unique_ptr<ICosmeticUnlockState> unlock,
                                                   const IDecorationConfigEntry& entry, const IDecorationData& data,
                                                   const IDecorationsConfig& config,
                                                   IDecorationSelectionModel& selection, IDisposer& disposer)
    : id_(id),
      itemId_(data.GetItemId(id)),
      unlockableWithSuperCash_(data.UnlockType(id) == CosmeticUnlockType::SuperCash),
      offerId_(data.UnlockType(id) == CosmeticUnlockType::Iap ? data.GetOfferId(id) : 0),
      unlock_(std::move(unlock)),
      entry_(entry),
      selection_(selection) {
  const bool isDefault = id == config.DefaultDecorationId();
  // Ownership is tested before use, so a locked decoration never shows as equipped even if the
  // selection names it. The default decoration shows Default while in use and Available, like the
  // others, once another one replaces it.
  const auto update = [this, isDefault] {
    const bool unlocked = unlock_->IsUnlocked().Value();
    if (unlocked && selection_.Active().Value() == id_) {
      state_.Set(isDefault ? DecorationState::Default : DecorationState::Equipped);
    } else if (unlocked) {
      state_.Set(DecorationState::Available);
    } else {
      // A locked decoration with an item or offer behind it is Purchasable; one that depends on
      // progress, medals or a reward is Unavailable, as there is nothing to buy.
      const bool forSale = unlock_->IsItemUnlock() || unlock_->IsOfferUnlock();
      state_.Set(forSale ? DecorationState::Purchasable : DecorationState::Unavailable);
    }
  };
  update();
  selection.Active().Subscribe(disposer, update);
  unlock_->IsUnlocked().Subscribe(disposer, update);
  // A decoration bought with super cash goes in use at once.
  if (unlock_->IsItemUnlock()) {
    // Pairwise compares neighbouring values, so a decoration that is already owned when the model
    // is made does not replace the one in use; only a change from false to true does. The record
    // must list the id by then, since SetDecoration leads to SetActiveDecoration, which throws for
    // a locked one.
    unlock_->IsUnlocked().Pairwise().Subscribe(disposer, [this](const Change<bool>& change) {
      if (!change.Previous && change.Current) selection_.SetDecoration(id_);
    });
  }
}

std::string WarehouseDecorationModel::Name() const {
  return ScriptLocalization::Get(entry_.NameTerm());
}

// Only moves the highlight; the decoration in use stays the same until the selection is confirmed.
void WarehouseDecorationModel::OnSelected() {
  selection_.Select(id_);
  unlock_->DismissNewNotification();
}

std::unique_ptr<ICosmeticUnlockState> CosmeticUnlockStateFactory::CreateDefault() const {
  return std::make_unique<DefaultCosmeticUnlockState>();
}

// The recheck observable is only subscribed to during construction, so a temporary will do, while
// alsoOwned is moved into the state and called for as long as that lives.
std::unique_ptr<ICosmeticUnlockState> CosmeticUnlockStateFactory::CreateForItem(int itemId, Callback<bool()> alsoOwned,
                                                                                const Observable<Unit>& recheck) const {
  IConsumableItem* item = items_.GetConsumableItem(itemId);
  if (!item) throw ContentError("tables/Items.csv", 0, Format("No consumable with id: {0}", itemId));
  return std::make_unique<ConsumableCosmeticUnlockState>(item->Consumable(), std::move(alsoOwned), recheck, cosmetics_,
                                                         disposer_);
}

DecorationUnlockStateFactory::DecorationUnlockStateFactory(IDecorationData& data, IDecorationsConfig& config,
                                                           IDecorationPersistence& decorations,
                                                           CosmeticUnlockStateFactory& cosmetics,
                                                           IHighestContinentTypeProvider& progress,
                                                           IMineUnlockProvider& unlocks, IIapOfferModelProvider& offers,
                                                           ICosmeticPersistence& cosmeticRecord, IDisposer& disposer,
                                                           const IIslandDecorationMedals* island)
    : data_(data),
      config_(config),
      decorations_(decorations),
      cosmetics_(cosmetics),
      progress_(progress),
      unlocks_(unlocks),
      offers_(offers),
      cosmeticRecord_(cosmeticRecord),
      disposer_(disposer),
      island_(island) {}

// Each call builds a new state with its own subscriptions, and the caller owns it. Bad table data
// throws here, while the models are being built, and not later when the decoration is shown.
std::unique_ptr<ICosmeticUnlockState> DecorationUnlockStateFactory::Create(int id) {
  switch (data_.UnlockType(id)) {
    case CosmeticUnlockType::Default: return cosmetics_.CreateDefault();
    case CosmeticUnlockType::SuperCash:
      // The record also counts, as after the developer tools' unlock.
      return cosmetics_.CreateForItem(
          data_.GetItemId(id), [this, id] { return decorations_.IsUnlocked(id); },
          decorations_.DecorationUnlocked().AsUnit());
    case CosmeticUnlockType::Progress:
      return std::make_unique<ProgressDecorationUnlockState>(id, config_.GetUnlockMineId(id), decorations_, progress_,
                                                             unlocks_, disposer_);
    case CosmeticUnlockType::Reward: return std::make_unique<RewardDecorationUnlockState>(id, decorations_, disposer_);
    case CosmeticUnlockType::ImpossibleIsland: return CreateForImpossibleIsland(id);
    case CosmeticUnlockType::Iap: {
      const IIapOffer* offer = offers_.GetIapOffer(data_.GetOfferId(id));
      if (!offer)
        throw ContentError("tables/Decorations.csv", 0,
                           Format("Decoration {0}: no offer {1}", id, data_.GetOfferId(id)));
      return std::make_unique<OfferDecorationUnlockState>(id, *offer, decorations_, cosmeticRecord_, disposer_);
    }
    default:
      throw ContentError(
          "tables/Decorations.csv", 0,
          Format("Decoration {0}: the unlock {1} is not in the game yet", id, EnumName(data_.UnlockType(id))));
  }
}

// The decoration's item is a reward of one impossible mine's tier; it counts as owned from that tier's medals on.
std::unique_ptr<ICosmeticUnlockState> DecorationUnlockStateFactory::CreateForImpossibleIsland(int id) {
  // The island is an optional dependency held by pointer; null is an error only once a
  // decoration's rule needs it.
  if (!island_)
    throw ContentError("tables/Decorations.csv", 0, Format("Decoration {0}: the game has no impossible island", id));
  const int itemId = data_.GetItemId(id);
  // The search goes by item and not by decoration, since the mines' tiers pay items. An empty
  // result means that no tier pays this one.
  const std::optional<IIslandDecorationMedals::Need> need = island_->MedalsFor(itemId);
  if (!need)
    throw ContentError("tables/ImpossibleMineRewards.csv", 0,
                       Format("Decoration {0}: no impossible mine pays its item {1}", id, itemId));
  return std::make_unique<ImpossibleDecorationUnlockState>(id, need->Medals, need->Earned, decorations_, disposer_);
}

DecorationModelPool::DecorationModelPool(IDecorationData& data, IDecorationsConfig& config,
                                         DecorationUnlockStateFactory& unlockStates,
                                         IDecorationSelectionModel& selection, IDisposer& disposer) {
  for (const int id : data.GetIds()) {
    const IDecorationConfigEntry* entry = config.GetDecorationData(id);
    // One missing entry stops the whole pool from being built. The check also has to come first
    // because the model keeps a reference to the entry.
    if (!entry) throw ContentError("config/decorations.json", 0, Format("Decoration {0} has no entry", id));
    // Models are held by pointer because their subscriptions capture their address, which must not
    // change.
    models_.emplace(id, std::make_unique<WarehouseDecorationModel>(id, unlockStates.Create(id), *entry, data, config,
                                                                   selection, disposer));
  }
}

// Returns null for an unknown id; the pool keeps ownership of what it returns.
WarehouseDecorationModel* DecorationModelPool::Get(int id) const {
  const auto model = models_.find(id);
  return model == models_.end() ? nullptr : model->second.get();
}

// Returns before the player has answered. The purchase happens in the callback, so the item must
// still exist then; any answer other than Confirmed buys nothing and publishes nothing.
void DecorationPurchase::ConfirmPurchase(IConsumableItem& item) {
  confirmations_.ConfirmConsumablePurchaseWithSuperCash(item, std::nullopt)
      .Then(disposer_, [this, &item](ConfirmationPopupResult answer) {
        if (answer != ConfirmationPopupResult::Confirmed) return;
        item.Buy("");
        bus_.Publish(WarehouseDecorationShopItemBoughtEvent{&item});
      });
}

void DecorationPurchase::OpenOffer(int offerId) {
  offers_.Open(offerId);
}

DecorationTutorialModel::DecorationTutorialModel(IDecorationPersistence& decorations,
                                                 IDecorationSelectionModel& selection, IDecorationsConfig& config,
                                                 ITutorialModel& tutorial, IMineIdentifierData& mines,
                                                 MineSavegame& openMine, IDisposer& disposer) {
  const int mine = openMine.MineNumber;
  // Judged once, for the mine open at construction. A coal mine with no prestige gives false and
  // with one prestige true; another normal mine that is neither coal nor gold gives true even
  // without prestige; a mine that is not normal gives false whatever its prestige.
  const bool openHere =
      mines.IsNormalMine(mine) && (openMine.PrestigeCount > 0 || (!mines.IsCoalMine(mine) && !mines.IsGoldMine(mine)));
  // This copy is a handle on the persistence's own property, so setting it in the callback below
  // reaches the savegame record.
  ReactiveProperty<bool> stored = decorations.FeatureUnlocked();
  // Once open, the feature stays open: later code only sets this to true, and the stored value
  // carries it into mines that would not open it themselves.
  unlocked_.Set(stored.Value() || openHere);
  unlocked_.Subscribe(disposer, [stored](bool value) { stored.Set(value); });
  if (mines.IsGoldMine(mine)) {
    tutorial.CurrentTier().Subscribe(disposer, [this](int shafts) {
      // A value of 2 keeps the gate closed and 3 opens it.
      if (shafts > 2) unlocked_.Set(true);
    });
  }
  decorations.DecorationUnlocked().Subscribe(disposer, [this, &config](int id) {
    if (!config.IsProgressionDecoration(id)) unlocked_.Set(true);
  });
  const ReactiveProperty<bool> finished = decorations.TutorialFinished();
  // Reads both properties instead of using the value passed in, so one function serves both
  // subscriptions.
  const auto update = [this, finished] { active_.Set(unlocked_.Value() && !finished.Value()); };
  unlocked_.Subscribe(disposer, update);
  finished.Subscribe(disposer, update);
  // Subscribed after active_ has been worked out, because the callback relies on it. A decoration
  // put in use while the tutorial is not running does not finish it; when it does, setting
  // finished runs update, which turns active_ off.
  selection.Active().Subscribe(disposer, [this, finished, &config](int id) {
    if (id != config.DefaultDecorationId() && active_.Value()) finished.Set(true);
  });
}

}  // namespace lw

#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/container/inject.h"
#include "engine/core/callback.h"
#include "items/decorations/decoration_persistence.h"
#include "items/decorations/decorations_interfaces.h"
#include "items/items_interfaces.h"

namespace lw {

class ITutorialModel;
class IEventBus;
class IFullscreenOfferDoor;
class IHighestContinentTypeProvider;
class IIapOffer;
class IIapOfferModelProvider;
class IIslandDecorationMedals;
class IMineIdentifierData;
class IMineUnlockProvider;
class IPurchaseConfirmPopupService;
struct MineSavegame;

// Whether a cosmetic is owned, and its new-item marker.
class ICosmeticUnlockState {
 public:
  virtual ~ICosmeticUnlockState() = default;

  virtual ReadOnlyProperty<bool> IsUnlocked() const = 0;
  virtual ReadOnlyProperty<bool> ShowIsNewNotification() const = 0;
  virtual void DismissNewNotification() = 0;
  // Owned through an item, which can be bought: a locked one is for sale.
  virtual bool IsItemUnlock() const { return false; }
  // Owned through an offer bought with money: a locked one is for sale there.
  virtual bool IsOfferUnlock() const { return false; }
};

// Always owned.
class DefaultCosmeticUnlockState final : public ICosmeticUnlockState {
 public:
  ReadOnlyProperty<bool> IsUnlocked() const override { return ReadOnlyProperty<bool>::Constant(true); }
  ReadOnlyProperty<bool> ShowIsNewNotification() const override { return ReadOnlyProperty<bool>::Constant(false); }
  void DismissNewNotification() override {}
};

// Owned once its item has been granted, or when `alsoOwned` says so (asked again at each value of `recheck`). Its
// marker shows while the cosmetic record lists the item.
class ConsumableCosmeticUnlockState final : public ICosmeticUnlockState {
 public:
  ConsumableCosmeticUnlockState(IConsumable& item, Callback<bool()> alsoOwned, const Observable<Unit>& recheck,
                                ICosmeticPersistence& cosmetics, IDisposer& disposer);

  ReadOnlyProperty<bool> IsUnlocked() const override { return unlocked_; }
  ReadOnlyProperty<bool> ShowIsNewNotification() const override { return isNew_; }
  void DismissNewNotification() override;
  bool IsItemUnlock() const override { return true; }

 private:
  int itemId_;
  Callback<bool()> alsoOwned_;
  ICosmeticPersistence& cosmetics_;
  ReactiveProperty<bool> unlocked_;
  ReactiveProperty<bool> isNew_;
};

// Owned while its offer is bought, and stored each time it is seen bought. Its marker shows while the cosmetic record
// lists the decoration.
class OfferDecorationUnlockState final : public ICosmeticUnlockState {
 public:
  OfferDecorationUnlockState(int id, const IIapOffer& offer, IDecorationPersistence& decorations,
                             ICosmeticPersistence& cosmetics, IDisposer& disposer);

  ReadOnlyProperty<bool> IsUnlocked() const override { return unlocked_; }
  ReadOnlyProperty<bool> ShowIsNewNotification() const override { return isNew_; }
  void DismissNewNotification() override;
  bool IsOfferUnlock() const override { return true; }

 private:
  int id_;
  ICosmeticPersistence& cosmetics_;
  ReadOnlyProperty<bool> unlocked_;
  ReactiveProperty<bool> isNew_;
};

// Owned once the player has reached its mine: checked when made and at each new continent, and stored then.
class ProgressDecorationUnlockState final : public ICosmeticUnlockState {
 public:
  ProgressDecorationUnlockState(int id, int unlockMineId, IDecorationPersistence& decorations,
                                const IHighestContinentTypeProvider& progress, IMineUnlockProvider& unlocks,
                                IDisposer& disposer);

  ReadOnlyProperty<bool> IsUnlocked() const override { return unlocked_; }
  ReadOnlyProperty<bool> ShowIsNewNotification() const override { return ReadOnlyProperty<bool>::Constant(false); }
  void DismissNewNotification() override {}

 private:
  void Check();

  int id_;
  int unlockMineId_;
  IDecorationPersistence& decorations_;
  const IHighestContinentTypeProvider& progress_;
  ReactiveProperty<bool> unlocked_;
};

// Owned once the impossible mine whose tier pays it has that tier's medals: stored when the scene finds it so.
class ImpossibleDecorationUnlockState final : public ICosmeticUnlockState {
 public:
  ImpossibleDecorationUnlockState(int id, int medalsNeeded, const ReadOnlyProperty<int>& mineMedals,
                                  IDecorationPersistence& decorations, IDisposer& disposer);

  ReadOnlyProperty<bool> IsUnlocked() const override { return unlocked_; }
  ReadOnlyProperty<bool> ShowIsNewNotification() const override { return ReadOnlyProperty<bool>::Constant(false); }
  void DismissNewNotification() override {}

 private:
  ReactiveProperty<bool> unlocked_;
};

// Owned when granted as a reward: follows the record.
class RewardDecorationUnlockState final : public ICosmeticUnlockState {
 public:
  RewardDecorationUnlockState(int id, IDecorationPersistence& decorations, IDisposer& disposer);

  ReadOnlyProperty<bool> IsUnlocked() const override { return unlocked_; }
  ReadOnlyProperty<bool> ShowIsNewNotification() const override { return ReadOnlyProperty<bool>::Constant(false); }
  void DismissNewNotification() override {}

 private:
  ReactiveProperty<bool> unlocked_;
};

LW_ENUM(DecorationState, Default = 0, Unavailable = 1, Purchasable = 2, Available = 3, Equipped = 4);

// One decoration as the panel and the warehouse see it.
class WarehouseDecorationModel {
 public:
  WarehouseDecorationModel(int id, std::unique_ptr<ICosmeticUnlockState> unlock, const IDecorationConfigEntry& entry,
                           const IDecorationData& data, const IDecorationsConfig& config,
                           IDecorationSelectionModel& selection, IDisposer& disposer);

  int Id() const { return id_; }
  int ConsumableId() const { return itemId_; }
  bool UnlockableWithSuperCash() const { return unlockableWithSuperCash_; }
  // The offer that sells it, for one owned through an offer; 0 otherwise.
  int OfferId() const { return offerId_; }
  const IDecorationConfigEntry& Entry() const { return entry_; }
  ReadOnlyProperty<bool> IsUnlocked() const { return unlock_->IsUnlocked(); }
  ReadOnlyProperty<bool> IsNew() const { return unlock_->ShowIsNewNotification(); }
  ReadOnlyProperty<DecorationState> State() const { return state_; }
  std::string Name() const;
  const std::string& UnlockCriteriaTerm() const { return entry_.UnlockRequirementTerm(); }
  // Selects it in the panel and drops its marker.
  void OnSelected();

 private:
  int id_;
  int itemId_;
  bool unlockableWithSuperCash_;
  int offerId_;
  std::unique_ptr<ICosmeticUnlockState> unlock_;
  const IDecorationConfigEntry& entry_;
  IDecorationSelectionModel& selection_;
  ReactiveProperty<DecorationState> state_;
};

// The unlock states that all cosmetics share, decorations and avatars alike.
class CosmeticUnlockStateFactory {
 public:
  LW_INJECT(CosmeticUnlockStateFactory(IConsumableItemModelPool& items, ICosmeticPersistence& cosmetics,
                                       IDisposer& disposer))
      : items_(items), cosmetics_(cosmetics), disposer_(disposer) {}

  std::unique_ptr<ICosmeticUnlockState> CreateDefault() const;
  // Throws ContentError for an item that is no item.
  std::unique_ptr<ICosmeticUnlockState> CreateForItem(int itemId, Callback<bool()> alsoOwned,
                                                      const Observable<Unit>& recheck) const;

 private:
  IConsumableItemModelPool& items_;
  ICosmeticPersistence& cosmetics_;
  IDisposer& disposer_;
};

// Makes the unlock state that a decoration's rule calls for.
class DecorationUnlockStateFactory {
 public:
  LW_INJECT(DecorationUnlockStateFactory(IDecorationData& data, IDecorationsConfig& config,
                                         IDecorationPersistence& decorations, CosmeticUnlockStateFactory& cosmetics,
                                         IHighestContinentTypeProvider& progress, IMineUnlockProvider& unlocks,
                                         IIapOfferModelProvider& offers, ICosmeticPersistence& cosmeticRecord,
                                         IDisposer& disposer, const IIslandDecorationMedals* island));

  // Throws ContentError for a rule whose feature the game does not have yet, or an item or offer that is unknown.
  std::unique_ptr<ICosmeticUnlockState> Create(int id);

 private:
  std::unique_ptr<ICosmeticUnlockState> CreateForImpossibleIsland(int id);

  const IDecorationData& data_;
  const IDecorationsConfig& config_;
  IDecorationPersistence& decorations_;
  const CosmeticUnlockStateFactory& cosmetics_;
  const IHighestContinentTypeProvider& progress_;
  IMineUnlockProvider& unlocks_;
  const IIapOfferModelProvider& offers_;
  ICosmeticPersistence& cosmeticRecord_;
  IDisposer& disposer_;
  const IIslandDecorationMedals* island_;
};

// A model for every decoration of the table that has looks, in table order.
class DecorationModelPool {
 public:
  LW_INJECT(DecorationModelPool(IDecorationData& data, IDecorationsConfig& config,
                                DecorationUnlockStateFactory& unlockStates, IDecorationSelectionModel& selection,
                                IDisposer& disposer));

  WarehouseDecorationModel* Get(int id) const;

 private:
  std::map<int, std::unique_ptr<WarehouseDecorationModel>> models_;
};

// Buys a decoration with super cash, after the player confirmed its price.
class DecorationPurchase {
 public:
  LW_INJECT(DecorationPurchase(IPurchaseConfirmPopupService& confirmations, IFullscreenOfferDoor& offers,
                               IEventBus& bus, IDisposer& disposer))
      : confirmations_(confirmations), offers_(offers), bus_(bus), disposer_(disposer) {}

  void ConfirmPurchase(IConsumableItem& item);
  // A decoration sold for money: its offer's panel.
  void OpenOffer(int offerId);

 private:
  IPurchaseConfirmPopupService& confirmations_;
  IFullscreenOfferDoor& offers_;
  IEventBus& bus_;
  IDisposer& disposer_;
};

// The gate of the decorations. Outside the coal and gold mines, and in any prestiged mine, they are open; in the gold
// mine they open at its third shaft; anywhere, a decoration unlocked that is no progress flag opens them. The
// tutorial runs from then until a decoration other than the default one is put in use.
class DecorationTutorialModel final : public Implements<IDecorationTutorialModel> {
 public:
  LW_INJECT(DecorationTutorialModel(IDecorationPersistence& decorations, IDecorationSelectionModel& selection,
                                    IDecorationsConfig& config, ITutorialModel& tutorial, IMineIdentifierData& mines,
                                    MineSavegame& openMine, IDisposer& disposer));

  ReadOnlyProperty<bool> IsFeatureUnlocked() const override { return unlocked_; }
  ReadOnlyProperty<bool> IsTutorialActive() const override { return active_; }

 private:
  ReactiveProperty<bool> unlocked_;
  ReactiveProperty<bool> active_;
};

}  // namespace lw

#pragma once

#include <memory>
#include <vector>

#include "engine/container/inject.h"
#include "engine/core/callback.h"
#include "shop/shop_config.h"
#include "shop/shop_interfaces.h"

namespace lw {

class ICustomLifecycle;
class IDisposer;
class IIapOfferModelPoolUpdater;
class IOfferDataService;
class OfferKinds;
class ShopCategoryConfig;
struct IapSavegame;

// What keeps a category of the shop hidden while the player has not reached it yet: the features add their tutorials'
// say from their wiring (the chests until the collection's tutorial is done, the skill points until the research
// building is bought). The section stays hidden meanwhile, and nothing offers its offers as sold in the shop.
class ShopCategoryHides {
 public:
  void Add(lw::ShopCategoryType type, Callback<bool()> hidden);
  bool Hides(lw::ShopCategoryType type) const;

 private:
  std::vector<std::pair<lw::ShopCategoryType, Callback<bool()>>> hides_;
};

// A category of the shop. It follows the offer pool: the offers that join or change there, and whether each can be
// bought, recompute what it shows and in which order, whether anything shows, and its bubble's offer.
class ShopCategoryModel final : public IShopCategoryModel {
 public:
  // `dismissed` is the savegame's list of the offers whose bubble the player dismissed.
  ShopCategoryModel(ShopConfig::CategoryConfig config, const IIapOfferModelProvider& offers,
                    const IIapOfferModelPoolUpdater& changes, const IOfferDataService& offerData,
                    const OfferKinds& kinds, const ShopCategoryHides& hides, const std::vector<int>& dismissed,
                    IDisposer& disposer);

  lw::ShopCategoryType CategoryType() const override { return config_.ShopCategoryType; }
  int CategoryId() const override { return config_.ShopCategoryId; }
  ReadOnlyProperty<bool> Visible() const override { return visible_; }
  void DismissAllNotifications(lw::IapType type) override;
  // By their settings' category; in the events' category the running event's packs and decoration bundle, and the
  // messages' offers that their settings put there.
  ReadOnlyProperty<std::vector<IIapOffer*>> IapOfferModels() const override { return offers_; }
  ReadOnlyProperty<std::vector<IIapOffer*>> OrderedOfferModels() const override { return ordered_; }
  ReadOnlyProperty<bool> AnyOfferVisible() const override { return anyOfferVisible_; }
  ReadOnlyProperty<bool> PlaceholderVisibility() const override { return placeholderVisible_; }
  ReadOnlyProperty<IIapOffer*> HighestPriorityBubbleOffer() const override { return bubbleOffer_; }
  bool IsEventOffer(const IIapOffer* offer) const override;
  bool IsBubbleVisibleOutsideEventMine(const IIapOffer* offer) const override;
  bool ForceHideCategory() const override;

  const ShopConfig::CategoryConfig& Config() const { return config_; }
  void SetVisible(bool visible) { visible_.Set(visible); }

 private:
  bool Holds(const IIapOffer& offer) const;
  std::vector<IIapOffer*> Members() const;
  void OnPoolChanged(const IIapOffer& changed);
  // Takes the new list, and watches whether each of its offers can be bought.
  void Follow(std::vector<IIapOffer*> offers);
  void Recalculate();
  bool IsDismissed(const IIapOffer& offer) const;

  ShopConfig::CategoryConfig config_;
  const IIapOfferModelProvider& pool_;
  const IOfferDataService& offerData_;
  const OfferKinds& kinds_;
  const ShopCategoryHides& hides_;
  const std::vector<int>& dismissed_;
  ICustomLifecycle& purchasable_;
  ReactiveProperty<std::vector<IIapOffer*>> offers_;
  ReactiveProperty<bool> anyOfferVisible_{false};
  ReactiveProperty<bool> placeholderVisible_{true};
  ReactiveProperty<std::vector<IIapOffer*>> ordered_;
  ReactiveProperty<IIapOffer*> bubbleOffer_{nullptr};
  ReactiveProperty<bool> visible_;
};

// The categories in display order: by priority, higher first; equal priorities keep the order of the configuration,
// the fixed ones before those added while the game runs.
class ShopCategoryModelPool final : public Implements<IShopCategoryModelPool> {
 public:
  LW_INJECT(ShopCategoryModelPool(const ShopCategoryConfig& config, const IIapOfferModelProvider& offers,
                                  const IIapOfferModelPoolUpdater& changes, const IOfferDataService& offerData,
                                  const OfferKinds& kinds, const ShopCategoryHides& hides, const IapSavegame& record,
                                  IDisposer& disposer));

  const std::vector<IShopCategoryModel*>& ShopCategoryModels() const override { return shown_; }
  IShopCategoryModel* GetCategoryModel(lw::ShopCategoryType type) const override;
  IShopCategoryModel* GetCategoryModel(int offerId) const override;
  const std::vector<ShopCategoryModel*>& Models() const { return models_; }

 private:
  std::vector<std::unique_ptr<ShopCategoryModel>> owned_;
  std::vector<ShopCategoryModel*> models_;
  std::vector<IShopCategoryModel*> shown_;
};

}  // namespace lw

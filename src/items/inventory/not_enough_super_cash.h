#pragma once

#include <optional>
#include <vector>

#include "engine/container/inject.h"
#include "engine/ui/label.h"
#include "framework/contexts/view_context.h"
#include "items/items_events.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class IIapOffer;
class IIapOfferModelProvider;
class IIapService;
class IItemShopData;
class IPremiumCurrencyProvider;
class IPopupOfferInteractionModel;

// What is missing of a price, and the super cash package that covers it best: the smallest that is enough, or else
// the largest. Only packages that can be sold now count.
class NotEnoughSuperCashModel {
 public:
  LW_INJECT(NotEnoughSuperCashModel(const OpenNotEnoughSuperCashPanelEvent& request, IIapOfferModelProvider& offers,
                                    IItemShopData& items, IPremiumCurrencyProvider& superCash, IDisposer& disposer));

  ReadOnlyProperty<double> MissingSuperCash() const { return missing_; }
  // Null when no package is for sale.
  IIapOffer* BestSuitablePackage() const;
  double SuperCashAmount(const IIapOffer& offer) const;

 private:
  std::vector<IIapOffer*> packages_;
  const IItemShopData& items_;
  ReactiveProperty<double> missing_;
};

class NotEnoughCashView final : public PanelView {
 public:
  Label& BodyText = Child<Label>("BodyText");
  VtlButton& BuyButton = Child<VtlButton>("BuyButton");

  // The package on offer: its picture, its super cash and the store's price.
  void ShowPackage(const std::string& sprite, double superCash, const std::string& price);
};

// Shows the missing amount and the best package. The panel closes by itself once the balance covers the price (then
// the request's resolver says true), or when that package can no longer be sold; closed any other way, it says false.
// The resolver is settled once.
class NotEnoughSuperCashController {
 public:
  LW_INJECT(NotEnoughSuperCashController(NotEnoughCashView& view, NotEnoughSuperCashModel& model,
                                         const OpenNotEnoughSuperCashPanelEvent& request, IIapService& store,
                                         IConsumableSpriteService& sprites, IPopupOfferInteractionModel& funnel,
                                         IDisposer& disposer));

 private:
  void Settle(bool enough);

  std::optional<PromiseFacade<bool>> resolver_;
  IIapOffer* shown_ = nullptr;
};

class NotEnoughSuperCashInstaller final : public UiViewInstaller<NotEnoughCashView> {
 public:
  using Arguments = TypeList<OpenNotEnoughSuperCashPanelEvent>;

 private:
  void Install(Container& context) override;
};

// Opens the panel for each request while the store can sell and some package is for sale; otherwise says "Not enough
// Super Cash" in a banner. Without a package the request's resolver is told false; without the store it is left.
class NotEnoughSuperCashContextController final : public AbstractController {
 public:
  LW_INJECT(NotEnoughSuperCashContextController(IIapService& store, IIapOfferModelProvider& offers,
                                                IViewContextFactory<NotEnoughSuperCashInstaller>& panels));
};

}  // namespace lw

#pragma once

#include <map>

#include "engine/container/inject.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "framework/lifetime/base_classes.h"
#include "shop/offer_views/offer_images.h"
#include "shop/offer_views/offer_views_interfaces.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class IConsumableSpriteService;
class ICustomLifecycle;
class IIapOfferModelPoolUpdater;
class IIapOfferModelProvider;
class IIdleCashCalculationProvider;
class IPurchaseInteractionTrackingService;
class ITutorialModel;
enum class CashType : int;

// Keeps, for each place, the first offer of its configured list that can be bought now. Toasters show nowhere on the
// first mine before its first prestige until it has the configured number of shafts.
class OfferToasterModel final : public Implements<IOfferToasterModel> {
 public:
  LW_INJECT(OfferToasterModel(IIapOfferModelProvider& offers, IIapOfferModelPoolUpdater& pool, ITutorialModel& tutorial,
                              const OfferViewsConfig& config, IFullscreenOfferDoor& offerDoor,
                              IPurchaseInteractionTrackingService& tracking, ICustomLifecycle& offerLifecycle,
                              IDisposer& disposer));

  ReadOnlyProperty<IIapOffer*> Get(OfferToasterType place) const override { return current_.at(place); }
  void OpenOffer(OfferToasterType place) override;

 private:
  bool IsUnlocked(const ITutorialModel& tutorial, const OfferViewsConfig& config) const;
  // Follows, for each place, the offers of its list that the pool holds now.
  void ChooseOffers();

  IIapOfferModelProvider& offers_;
  const OfferViewsConfig& config_;
  ICustomLifecycle& offerLifecycle_;
  IFullscreenOfferDoor& offerDoor_;
  IPurchaseInteractionTrackingService& tracking_;
  std::map<OfferToasterType, ReactiveProperty<IIapOffer*>> current_;
  ReactiveProperty<bool> unlocked_;
};

// A strip inside a panel: an offer's items and a short prompt, or a line of text.
class OfferToasterView final : public View {
 public:
  void ShowItems(const std::vector<std::string>& sprites, const std::string& text);
  void ShowLongText(const std::string& text);
  void SetColors(const OfferImages* images);
  // Drops in from one toaster height above its place, until `owner` ends.
  void SlideIn(IDisposer& owner);
  float Height() const { return GetNode().Size().Y; }

  VtlButton& ToasterButton = Child<VtlButton>("ToasterButton");
};

// Attaches the toaster of a place to a host panel, for as long as the panel's context lives. A panel that keeps its
// view across openings keeps its toaster too, hidden while it is closed: made afresh, the toaster's view was most of
// what opening the welcome back cost.
class OfferToasterHost final : public Implements<IOfferToasterHost> {
 public:
  LW_INJECT(OfferToasterHost(IOfferToasterModel& model, const OfferViewsConfig& config, IOfferImagesService* images,
                             IConsumableSpriteService& sprites, IIdleCashCalculationProvider* idleCash,
                             CashType cashType));

  void Attach(IDisposer& panelLifetime, OfferToasterType place, Node& anchor) override;

 private:
  void Fill(OfferToasterView& view, IIapOffer& offer, OfferToasterType place, IDisposer& lifetime) const;
  std::string IdleCashText(const IIapOffer& offer) const;
  OfferToasterView& ToasterIn(Node& anchor);

  struct KeptToaster {
    Handle<Node> Anchor;
    Handle<Node> Toaster;
    OfferToasterView* View = nullptr;
  };

  IOfferToasterModel& model_;
  const OfferViewsConfig& config_;
  OfferPictureLookup pictures_;
  IConsumableSpriteService& sprites_;
  IIdleCashCalculationProvider* idleCash_;
  CashType cashType_;
  std::vector<KeptToaster> kept_;
};

}  // namespace lw

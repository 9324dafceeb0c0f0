#pragma once

#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/container/inject.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "framework/panels/panel_controller.h"
#include "shop/offer_views/offer_images.h"
#include "shop/offer_views/offer_views_interfaces.h"
#include "ui/widgets/countdown_view.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class IConsumableItemModelPool;
class IConsumableSpriteService;
class IIapModel;
class IIapOffer;
class IIapOfferModelProvider;
class IIapService;
class ILogger;
class IapPurchaseBonusModel;
class IPurchaseInteractionTrackingService;
class IConsumable;
class IUiClockPool;
enum class CashType : int;

// The interstitial funnel, kept for the whole run.
class InterstitialOfferInteractionModel final : public Implements<IInterstitialOfferInteractionModel> {
 public:
  LW_INJECT(InterstitialOfferInteractionModel(IPurchaseInteractionTrackingService& tracking)) : tracking_(tracking) {}

  void StartRecording(int offerId) override;
  void EndRecording(int offerId) override;
  void EndRecording(ShopCategoryType shopCategory) override;
  void EndRecording(SuperCashInteractionType featureType) override;

 private:
  IPurchaseInteractionTrackingService& tracking_;
};

// Remembers why the full-screen panel opened, so that the player's close ends the right funnel: the interstitial one
// when the game showed the offer by itself, the offer's own otherwise.
class OfferPanelModel {
 public:
  LW_INJECT(OfferPanelModel(IPurchaseInteractionTrackingService& tracking, ILogger& logger,
                            IInterstitialOfferInteractionModel& interstitials));

  void OnPanelOpen(OfferPanelOpeningReason reason, int offerId);
  void OnOfferPanelClosedByUser(int offerId);

 private:
  IPurchaseInteractionTrackingService& tracking_;
  ILogger& logger_;
  IInterstitialOfferInteractionModel& interstitials_;
  std::optional<OfferPanelOpeningReason> reason_;
};

// One line of what an offer holds: the item's picture, what it does, and how many.
class OfferItemLineView final : public View {
 public:
  void Show(const std::string& sprite, const std::string& description, const std::string& amount);
  // The first lines are drawn larger, as the offer's pictures ask.
  void SetEmphasized(bool emphasized);
  void SetOutlineColor(Color color) { Child<Image>("Frame").SetColor(color); }
};

// What the full-screen panel shows of one offer, built anew at each setup.
struct OfferPanelViewPayload {
  std::string HeaderSprite;
  std::string BackgroundSprite;
  Color HeaderColor;
  Color BgGradientColor;
  float CustomCharacterScale = 0;      // 0: the view's own
  float CustomCharacterYPosition = 0;  // 0: the view's own
  std::string HeaderText;
  std::string Price;
  bool CountDownTimerVisible = false;
  bool OwnedOffer = false;
  bool PurchaseBonusTagVisible = false;
  bool IsPurchasable = false;
  std::string PrimaryTagText;  // empty hides the tag
  std::string SecondaryTagText;
  Color SecondaryTagColor;
  std::string InfoText;  // empty hides the line
  std::string FlavorText;
};

// The offer's large panel: its name over its picture, up to two tags, a flavour line, its items, an info line, a
// countdown, its stock, and the buy button with the store's price.
class IapShopOfferView final : public PanelView {
 public:
  static constexpr float DefaultCharacterScale = 1.23f;
  static constexpr float DefaultCharacterYPosition = -80;

  void Setup(const OfferPanelViewPayload& payload);
  // The price becomes "Owned" and the button cannot be used.
  void SetOwned(bool owned);
  void SetPurchaseBonusTagVisible(bool visible);
  void SetRemainingTime(std::int64_t seconds);
  void SetCountdownTimerVisible(bool visible) { Countdown.SetVisible(visible); }
  void SetStockText(std::string text) { Child<Label>("Stock/Text").SetText(std::move(text)); }
  void SetOfferStockVisible(bool visible) { Child("Stock").SetActive(visible); }

  // Opened from the shop, it leaves the shop open beneath, so that closing it returns there.
  std::vector<std::type_index> ParentViewTypes() const override;

  OfferItemLineView& AddItem();
  // A line that a feature draws itself, first of all or after those so far: `make` gets the list to put it in and its
  // owner, which ends at the next clear, and returns the line's node.
  template <class Make>
  void AddOwnLine(Make make, bool first) {
    Node& line = make(items_, ownLines_);
    if (first) {
      line.SetSiblingIndex(0);
      ++leadingOwnLines_;
    }
  }
  // The first `count` lines are drawn large, the others small.
  void EmphasizeFirst(int count);
  void ClearConsumableViews();

  VtlButton& BuyButton = Child<VtlButton>("BuyButton");
  VtlButton& PurchaseBonusButton = Child<VtlButton>("PurchaseBonusButton");
  VtlButton& LeftNavButton = Child<VtlButton>("LeftNavButton");
  VtlButton& RightNavButton = Child<VtlButton>("RightNavButton");
  CountdownView& Countdown = Attach<CountdownView>("Countdown");

 private:
  void SetTag(std::string_view name, const std::string& text);

  Node& items_ = Child("Items");
  // The first tag's size on one line, as the template gives it.
  const Vec2 oneLineTagSize_ = Child("PrimaryTag").Size();
  std::vector<Handle<OfferItemLineView>> lines_;
  CompositeDisposable ownLines_;
  int leadingOwnLines_ = 0;
  bool owned_ = false;
  bool bonusTag_ = false;
};

// Builds the item lines of an offer: one per item, the doublers with a line for the idle cash that they double too.
// A daily delivery says what it pays at once and what every day. A feature's kind may draw a line of its own
// (IOfferKindLines), in the plain line's place or after it.
class IapOfferFactory {
 public:
  LW_INJECT(IapOfferFactory(IConsumableItemModelPool& items, IConsumableSpriteService& sprites, ILogger& logger,
                            All<IOfferKindLines> kindLines))
      : items_(items), sprites_(sprites), logger_(logger), kindLines_(std::move(kindLines)) {}

  void CreateConsumableViews(const IIapOffer& offer, CashType cashType, const OfferImages* images,
                             IapShopOfferView& view) const;

 private:
  void CreatePackageLines(const IIapOffer& offer, CashType cashType, IapShopOfferView& view) const;
  void CreateSuperCashDeliveryLines(const IIapOffer& offer, IapShopOfferView& view) const;
  // The feature's lines of the item's kind; none for the items' own kinds.
  IOfferKindLines* KindLines(const IConsumable& item) const;
  void CreateKindLine(IOfferKindLines& lines, const IConsumable& item, bool first, IapShopOfferView& view) const;

  IConsumableItemModelPool& items_;
  IConsumableSpriteService& sprites_;
  ILogger& logger_;
  All<IOfferKindLines> kindLines_;
};

// Fills the full-screen panel on OpenFullscreenOfferPanelCommand, starts the purchase, and closes it when the offer
// has been bought. A second command while it is open only refills it.
class OfferPanelController final : public LegacyLazyPanelController<IapShopOfferView> {
 public:
  // For the developer tools, read when the panel is made: two buttons step through the offers that are enabled.
  static bool& FullScreenCheatEnabled();

  LW_INJECT(OfferPanelController(ViewMaker<IapShopOfferView> createView, OfferPanelModel& model, IIapModel& store,
                                 IIapService& iapService, IapOfferFactory& lines, CashType cashType,
                                 IIapOfferModelProvider& offers, const OfferViewsConfig& config,
                                 IOfferImagesService* images, IOfferDataService* offerData, IUiClockPool& clocks,
                                 IapPurchaseBonusModel& purchaseBonus, ILogger& logger));

 private:
  void InitializeView() override;
  void SetupOfferCycling(IapShopOfferView& view);
  void Open(IIapOffer& offer, OfferPanelOpeningReason reason);
  // Once per opening: a second close, as the back key pressed while the panel closes, is the same close.
  void ReportClosedByUser();
  void Setup(IIapOffer& offer);
  void Subscribe(IIapOffer& offer, IapShopOfferView& view);
  void SetupTimer(IIapOffer& offer, IapShopOfferView& view);
  void SetupStock(IIapOffer& offer, IapShopOfferView& view);
  OfferPanelViewPayload BuildPayload(const IIapOffer& offer, const OfferImages* images, bool timerVisible) const;
  void OnBackButtonPressed() override;
  void OnPanelClosed() override;

  OfferPanelModel& model_;
  IIapModel& store_;
  IIapService& iapService_;
  IapOfferFactory& lines_;
  CashType cashType_;
  IIapOfferModelProvider& offers_;
  OfferPictureLookup pictures_;
  IOfferDataService* offerData_;
  IUiClockPool& clocks_;
  IapPurchaseBonusModel& purchaseBonus_;
  ILogger& logger_;
  ICustomLifecycle& offerLifecycle_;
  IIapOffer* offer_ = nullptr;
  bool closeReported_ = false;
};

}  // namespace lw

#include "shop/shop_panel.h"

#include <algorithm>

#include "analytics/purchase_interaction.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/view.h"
#include "framework/events/event_bus.h"
#include "items/items_interfaces.h"
#include "localization/script_localization.h"
#include "shop/deliveries/purchase_bonus.h"
#include "shop/offer_views/offer_views_interfaces.h"
#include "shop/offers/iap_offer_model.h"
#include "shop/shop_categories.h"
#include "shop/shop_events.h"
#include "ui/lists/scroll_helpers.h"
#include "utility/formatting/number_formatter.h"

namespace lw {

void SuperCashPackageView::Show(const ShopConfig::SuperCashPackageSettings& settings, const std::string& amount) {
  Child<Image>("Picture").SetSprite(settings.Sprite);
  Child<Label>("Amount").SetText(amount);
  Child<Label>("Name").SetText(ScriptLocalization::Get(settings.LocalizationKey));
  Child("Ribbon").SetActive(settings.FeaturedOffer != FeaturedOffer::None);
  if (settings.FeaturedOffer != FeaturedOffer::None) {
    Child<Label>("Ribbon/Text")
        .SetText(ScriptLocalization::Get(settings.FeaturedOffer == FeaturedOffer::BestValue ? "ShopBestValue"
                                                                                            : "ShopMostPopular"));
  }
}

ShopSectionView& IapShopView::AddSection(IDisposer& owner, const IShopCategoryModel& category,
                                         const std::string& title) {
  auto& section = Instantiate<ShopSectionView>("shop/section", rows_);
  section.GetNode().DestroyWith(owner);
  section.SetTitle(title);
  section.CategoryType = category.CategoryType();
  section.ShopCategoryId = category.CategoryId();
  sections_.push_back(&section);
  return section;
}

ShopSectionView* IapShopView::GetCategoryView(lw::ShopCategoryType type, int categoryId) const {
  const auto found = std::ranges::find_if(sections_, [type, categoryId](const ShopSectionView* section) {
    return section->CategoryType == type && section->ShopCategoryId == categoryId;
  });
  return found == sections_.end() ? nullptr : *found;
}

void IapShopView::SetState(IapState state) {
  const bool waiting = state == IapState::None || state == IapState::Initializing;
  Child("Loading").SetActive(state != IapState::Initialized);
  Child("Loading/Spinner").SetActive(waiting);
  Child<Label>("Loading/Text")
      .SetText(ScriptLocalization::Get(waiting ? "Connecting to store" : "Could not connect to store."));
}

void IapShopView::JumpToCategory(lw::ShopCategoryType type, int categoryId) {
  scroll_.StopMovement();
  ShopSectionView* section = GetCategoryView(type, categoryId);
  if (section) {
    JumpTo(section->GetNode());
  } else {
    JumpToFirstActiveCategory();
  }
}

void IapShopView::JumpToFirstActiveCategory() {
  for (Node* child : rows_.Children()) {
    if (child->IsActiveSelf()) {
      JumpTo(*child);
      return;
    }
  }
}

void IapShopView::JumpTo(Node& target) {
  if (!target.IsActiveSelf()) {
    JumpToFirstActiveCategory();
    return;
  }
  jump_.Kill();
  jump_ = TweenScrollToChildVertical(*this, scroll_, target, 0.5).SetEase(Ease::InOutBack);
}

IapShopController::IapShopController(ViewMaker<IapShopView> createView, IIapModel& store, IIapService& iapService,
                                     IIapOfferModelProvider& offers, const ShopConfig& config,
                                     ShopCategoryModelPool& categories, IConsumableNotificationPersistence& markers,
                                     IPurchaseInteractionTrackingService& interactions, CashType cashType,
                                     IItemShopTileFactory* itemTiles, IInstantCashProxy* instantCashIcons,
                                     IShopOfferTileFactory* offerTiles, IapPurchaseBonusModel& purchaseBonus,
                                     All<IShopSectionContent> contents)
    : LegacyLazyPanelController(std::move(createView)),
      store_(store),
      iapService_(iapService),
      offers_(offers),
      config_(config),
      categories_(categories),
      markers_(markers),
      interactions_(interactions),
      cashType_(cashType),
      itemTiles_(itemTiles),
      instantCashIcons_(instantCashIcons),
      offerTiles_(offerTiles),
      purchaseBonus_(purchaseBonus),
      contents_(std::move(contents)) {
  Subscribe<OpenShopCommand>(
      [this](const OpenShopCommand& command) { OpenShop(command.ShopCategoryType, command.CategoryId); });
}

void IapShopController::OpenShop(lw::ShopCategoryType type, int categoryId) {
  using enum ShopCategoryType;
  if (type == SpecialOffers && cashType_ == CashType::Event) type = Events;
  OpenPanel();
  if (type == Info || type == None || type == SuperManager || type == SuperManagerPreSale) {
    Panel().JumpToFirstActiveCategory();
  } else {
    Panel().JumpToCategory(type, categoryId);
  }
}

void IapShopController::InitializeView() {
  IapShopView& view = Panel();
  store_.State().Subscribe(Disposer(), [&view](IapState state) { view.SetState(state); });
  for (ShopCategoryModel* category : categories_.Models()) {
    ShopSectionView& section =
        view.AddSection(Disposer(), *category, ScriptLocalization::Get(category->Config().LocalizationTerm));
    Observable<bool> offersShown = Observable<bool>::Return(false);
    if (std::vector<Observable<bool>> filled = FillFromFeatures(section, category->CategoryType()); !filled.empty()) {
      offersShown = CombineLatest(filled).Select(
          [](const std::vector<bool>& shown) { return std::ranges::find(shown, true) != shown.end(); });
    } else if (category->CategoryType() == ShopCategoryType::SuperCash) {
      offersShown = AddSuperCashPackages(section);
    } else if (category->CategoryType() == ShopCategoryType::InstantCash && itemTiles_) {
      itemTiles_->CreateInstantCashItemPackages(section.Items, Disposer());
    } else if (offerTiles_) {
      offersShown = offerTiles_->CreateOfferTiles(category->CategoryType(), section.Offers, section.Items, Disposer());
    }
    FollowVisibility(section, *category, offersShown);
  }
  navigation_ = std::make_unique<ShopNavigationController>(view, categories_, markers_, instantCashIcons_, GlobalBus(),
                                                           Disposer());
}

std::vector<Observable<bool>> IapShopController::FillFromFeatures(ShopSectionView& section, ShopCategoryType category) {
  std::vector<Observable<bool>> filled;
  for (IShopSectionContent* content : contents_) {
    if (content->Category() == category) filled.push_back(content->Fill(section.GetNode(), section.Items, Disposer()));
  }
  return filled;
}

Observable<bool> IapShopController::AddSuperCashPackages(ShopSectionView& section) {
  std::vector<Observable<bool>> shown;
  for (IIapOffer* offer : offers_.IapOffers()) {
    auto* package = dynamic_cast<SuperCashIapItemModel*>(offer);
    if (!package) continue;
    auto& tile = Instantiate<SuperCashPackageView>("shop/package", section.Items);
    tile.GetNode().DestroyWith(Disposer());
    tile.Show(config_.Package(offer->IapId()), NumberFormatter::MinifySuperCash(package->SuperCash()));
    // A package that the store does not price is not for sale.
    const Observable<bool> forSale = offer->Enabled().Select(
        [this, offer](bool enabled) { return enabled && !store_.GetMetaData(*offer).LocalizedPriceString.empty(); });
    forSale.Subscribe(Disposer(), [this, &tile, offer](bool sold) {
      tile.GetNode().SetActive(sold);
      if (sold) tile.SetPrice(store_.GetMetaData(*offer).LocalizedPriceString);
    });
    purchaseBonus_.PurchaseBonusPromotionVisible().Subscribe(
        Disposer(), [&tile](bool promoted) { tile.PurchaseBonusTag.SetActive(promoted); });
    tile.Buy.OnClick().Subscribe(Disposer(), [this, offer] {
      iapService_.PurchaseProduct(*offer);
      Publish(
          IapImpressionEvent{offer->Product(), store_.GetMetaData(*offer), EnumName(IapImpressionType::ClickToBuy)});
    });
    shown.push_back(forSale);
  }
  return CombineLatest(shown).Select(
      [](const std::vector<bool>& enabled) { return std::ranges::find(enabled, true) != enabled.end(); });
}

// A section shows while it sells something, or holds tiles of items; the super cash section only while a package is
// for sale.
void IapShopController::FollowVisibility(ShopSectionView& section, ShopCategoryModel& category,
                                         const Observable<bool>& offersShown) {
  offersShown.Subscribe(Disposer(), [&section, &category](bool anyOffer) {
    // Item tiles are always for sale; offer cards say themselves whether they show.
    const bool hasItems = category.CategoryType() == ShopCategoryType::InstantCash && section.Items.ChildCount() > 0;
    const bool shown = !category.Config().Hidden && (anyOffer || hasItems);
    section.SetActive(shown);
    category.SetVisible(shown);
  });
}

void IapShopController::OnPanelClosed() {
  LegacyLazyPanelController::OnPanelClosed();
  interactions_.EndRecording(InteractionExitPoint::ShopClose, {});
}

}  // namespace lw

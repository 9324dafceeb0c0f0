#include "shop/shop_panel.h"

#include <algorithm>

#include "analytics/purchase_interaction.h"
#include "engine/ui/view.h"
#include "items/items_interfaces.h"
#include "localization/script_localization.h"
#include "shop/offers/iap_offer_model.h"
#include "shop/shop_events.h"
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

ShopSectionView& IapShopView::AddSection(IDisposer& owner, const std::string& title) {
  auto& section = Instantiate<ShopSectionView>("shop/section", Child("Rows"));
  section.GetNode().DestroyWith(owner);
  section.SetTitle(title);
  return section;
}

void IapShopView::SetState(IapState state) {
  const bool waiting = state == IapState::None || state == IapState::Initializing;
  Child("Loading").SetActive(state != IapState::Initialized);
  Child("Loading/Spinner").SetActive(waiting);
  Child<Label>("Loading/Text")
      .SetText(ScriptLocalization::Get(waiting ? "Connecting to store" : "Could not connect to store."));
}

bool ShopCategoryEntries::Has(ShopCategoryType category) const {
  return std::ranges::any_of(entries_, [category](const auto& entry) { return entry.first == category; });
}

void ShopCategoryEntries::FillCategory(ShopCategoryType category, Node& items, IDisposer& owner) const {
  for (const auto& [type, fill] : entries_) {
    if (type == category) fill(items, owner);
  }
}

IapShopController::IapShopController(ViewMaker<IapShopView> createView, IIapModel& store, IIapService& iapService,
                                     IIapOfferModelProvider& offers, const ShopConfig& config,
                                     IPurchaseInteractionTrackingService& interactions, IItemShopTileFactory* itemTiles,
                                     const ShopCategoryEntries& entries)
    : LegacyLazyPanelController(std::move(createView)),
      store_(store),
      iapService_(iapService),
      offers_(offers),
      config_(config),
      interactions_(interactions),
      itemTiles_(itemTiles),
      entries_(entries) {
  Subscribe<OpenShopCommand>([this] { OpenPanel(); });
}

void IapShopController::InitializeView() {
  IapShopView& view = Panel();
  store_.State().Subscribe(Disposer(), [&view](IapState state) { view.SetState(state); });
  std::vector<ShopConfig::CategoryConfig> categories = config_.Categories;
  std::ranges::stable_sort(categories, std::ranges::greater{}, &ShopConfig::CategoryConfig::Priority);
  for (const ShopConfig::CategoryConfig& category : categories) {
    if (category.Hidden) continue;
    const std::string title = ScriptLocalization::Get(category.LocalizationTerm);
    if (category.ShopCategoryType == ShopCategoryType::SuperCash) {
      AddSuperCashSection(view.AddSection(Disposer(), title));
    } else if (category.ShopCategoryType == ShopCategoryType::InstantCash && itemTiles_) {
      itemTiles_->CreateInstantCashItemPackages(view.AddSection(Disposer(), title).Items, Disposer());
    } else if (entries_.Has(category.ShopCategoryType)) {
      entries_.FillCategory(category.ShopCategoryType, view.AddSection(Disposer(), title).Items, Disposer());
    }
  }
}

void IapShopController::AddSuperCashSection(ShopSectionView& section) {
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
    tile.Buy.OnClick().Subscribe(Disposer(), [this, offer] {
      iapService_.PurchaseProduct(*offer);
      Publish(
          IapImpressionEvent{offer->Product(), store_.GetMetaData(*offer), EnumName(IapImpressionType::ClickToBuy)});
    });
    shown.push_back(forSale);
  }
  CombineLatest(shown).Subscribe(Disposer(), [&section](const std::vector<bool>& enabled) {
    section.GetNode().SetActive(std::ranges::find(enabled, true) != enabled.end());
  });
}

void IapShopController::OnPanelClosed() {
  LegacyLazyPanelController::OnPanelClosed();
  interactions_.EndRecording(InteractionExitPoint::ShopClose, {});
}

}  // namespace lw

#include "shop/offer_views/offer_previews.h"

#include <algorithm>

#include "analytics/purchase_interaction.h"
#include "engine/core/process_wide.h"
#include "framework/events/event_bus.h"
#include "items/consumables/consumable_texts.h"
#include "localization/script_localization.h"
#include "shop/shop_interfaces.h"
#include "utility/text/colors.h"
#include "utility/text/text_helpers.h"

namespace lw {

std::string PreviewStockText(std::int64_t currentStock, std::int64_t availableStock) {
  return ScriptLocalization::Get(
      "OfferStock", RichTextStringHelper::Colorize(std::to_string(currentStock), VTLColor::Yellow), availableStock);
}

void ShopOfferView::SetupContent(const OfferImages& images) {
  if (auto border = Color::Parse(images.BorderColor)) Child<Image>("Border").SetColor(*border);
  if (auto header = Color::Parse(images.HeaderColor)) Child<Image>("TitleImage").SetColor(*header);
  if (auto glow = Color::Parse(images.ShopGlowColor)) {
    auto& gradient = Child<Image>("Gradient");
    gradient.SetColor(glow->WithAlpha(gradient.GetColor().A));
  }
  auto& character = Child<Image>("Character");
  character.GetNode().SetActive(!images.HeaderSprite.empty());
  if (!images.HeaderSprite.empty()) character.SetSprite(images.HeaderSprite);
  character.GetNode().SetScale(images.CharacterOfferScale == 0 ? 1.0f : static_cast<float>(images.CharacterOfferScale));
}

void ShopOfferView::SetFeatured(const std::string& sprite, const std::string& text) {
  Child("Featured").SetActive(!sprite.empty());
  if (!sprite.empty()) Child<Image>("Featured/Picture").SetSprite(sprite);
  Child<Label>("Featured/Text").SetText(text);
}

void ShopOfferView::SetBadgeDescription(const std::string& text) {
  Child("Badge").SetActive(!text.empty());
  Child<Label>("Badge/Text").SetText(text);
}

void ShopOfferView::SetIsBoughtState(bool bought) {
  if (bought == owned_) return;
  owned_ = bought;
  GetNode().SetHeight(bought ? 36 : 171);
  Child("Character").SetActive(!bought);
  Child("Featured").SetActive(!bought);
  Child("Badge").SetActive(!bought);
  Child("Bought").SetActive(bought);
}

OfferPreviews::OfferPreviews(IIapOfferModelProvider& offers, const OfferViewsConfig& config,
                             IOfferImagesService* images, IOfferDataService* offerData,
                             IConsumableSpriteService& sprites, IPurchaseInteractionTrackingService& tracking)
    : offers_(offers), pictures_(config, images), offerData_(offerData), sprites_(sprites), tracking_(tracking) {}

bool& OfferPreviews::ForceEnableOffers() {
  struct Switch {
    bool On = false;
  };
  return ProcessWide<Switch>().On;
}

ShopCategoryType OfferPreviews::CategoryOf(const IIapOffer& offer) const {
  if (const auto* entry = pictures_.Entry(offer.Id())) return entry->Category;
  return offerData_ ? offerData_->GetOfferCategory(offer.Id()) : ShopCategoryType::None;
}

bool OfferPreviews::StaysWhenBought(const IIapOffer& offer) const {
  if (const auto* entry = pictures_.Entry(offer.Id())) return entry->ShouldStayInShopWhenPurchased;
  return offerData_ && offerData_->GetOfferData(offer.Id()).ShouldStayInShopWhenPurchased;
}

Observable<bool> OfferPreviews::CreateOfferTiles(ShopCategoryType category, Node& parent, IDisposer& disposer) {
  std::vector<Observable<bool>> shown;
  for (IIapOffer* offer : offers_.IapOffers()) {
    if (CategoryOf(*offer) != category) continue;
    auto& card = Instantiate<ShopOfferView>("offers/card", parent);
    card.GetNode().DestroyWith(disposer);
    Fill(card, *offer);
    const bool stays = StaysWhenBought(*offer);
    const bool forced = ForceEnableOffers() && offer->IapType() != IapType::SeasonPass;
    // Moved to the end of the frame, so that a purchase settles all three flags first.
    const Observable<bool> visible =
        CombineLatest(offer->IsPurchasable(), offer->IsAlreadyBought(), offer->Enabled(),
                      [stays, forced](bool purchasable, bool bought, bool enabled) {
                        return purchasable || (stays && bought && enabled) || (forced && enabled);
                      })
            .DistinctUntilChanged();
    visible.Subscribe(disposer, [&card, offer](bool show) {
      card.GetNode().SetActive(show);
      card.SetIsBoughtState(offer->IsAlreadyBought().Value());
    });
    card.SpecialItemButton.OnClick().Subscribe(disposer, [this, offer] {
      GlobalBus().Publish(OpenFullscreenOfferPanelCommand{offer->Id(), OfferPanelOpeningReason::Manually});
      tracking_.Record(InteractionMidPoint::OfferBanner,
                       InteractionPointDataGenerator::OfferInteractionData(offer->Id()));
    });
    FollowStock(card, *offer, disposer);
    shown.push_back(visible);
  }
  if (shown.empty()) return Observable<bool>::Return(false);
  return CombineLatest(shown).Select(
      [](const std::vector<bool>& each) { return std::ranges::find(each, true) != each.end(); });
}

void OfferPreviews::FollowStock(ShopOfferView& card, IIapOffer& offer, IDisposer& disposer) const {
  auto* limited = dynamic_cast<ILimitedStockOffer*>(&offer);
  const bool shown =
      limited && (limited->HasStock() || (offerData_ && offerData_->GetOfferData(offer.Id()).AlwaysDisplayStock));
  card.SetStockTextActive(shown);
  if (!shown) return;
  limited->CurrentStock().Subscribe(disposer, [&card, limited](std::int64_t stock) {
    card.SetStockText(PreviewStockText(stock, limited->AvailableStock()));
  });
}

void OfferPreviews::Fill(ShopOfferView& card, const IIapOffer& offer) const {
  if (const OfferImages* images = pictures_.Find(offer.Id())) card.SetupContent(*images);
  card.SetTitle(offer.LocalizedName());
  const bool doubler = offer.IapType() == IapType::DoubleCash || offer.IapType() == IapType::DoubleIdleCash;
  if (offer.Packages().empty()) {
    card.SetFeatured("", "");
  } else if (doubler) {
    card.SetFeatured(sprites_.GetConsumableSprite(offer.Packages()[0].ItemId), ScriptLocalization::Get("BoostForever"));
  } else {
    card.SetFeatured(sprites_.GetConsumableSprite(offer.Packages()[0].ItemId),
                     "x " + std::to_string(offer.Packages()[0].Amount));
  }
  card.SetBadgeDescription(doubler ? ScriptLocalization::Get("ActiveInAllMines") : "");
}

}  // namespace lw

#include "shop/offer_views/offer_previews.h"

#include <algorithm>

#include "shop/offer_views/instant_buy.h"

#include "analytics/purchase_interaction.h"
#include "engine/core/process_wide.h"
#include "framework/events/event_bus.h"
#include "items/consumables/consumable_texts.h"
#include "localization/script_localization.h"
#include "shop/offer_views/multiplier_badge.h"
#include "shop/shop_interfaces.h"
#include "utility/text/colors.h"
#include "utility/text/text_helpers.h"

namespace lw {

std::string PreviewStockText(std::int64_t currentStock, std::int64_t availableStock) {
  return ScriptLocalization::Get(
      "OfferStock", RichTextStringHelper::Colorize(std::to_string(currentStock), VTLColor::Yellow), availableStock);
}

ILimitedStockOffer* PreviewStock(IIapOffer& offer, const IOfferDataService* offerData) {
  auto* limited = dynamic_cast<ILimitedStockOffer*>(&offer);
  const bool shown =
      limited && (limited->HasStock() || (offerData && offerData->GetOfferData(offer.Id()).AlwaysDisplayStock));
  return shown ? limited : nullptr;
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

void ShopOfferView::SetMultiplierBadge(MultiplierBadgeView* badge) {
  Node& slot = Child("EmptyMultiplierBadge");
  for (Node* child : slot.Children()) {
    if (!badge || child != &badge->GetNode()) child->Destroy();
  }
  if (badge) badge->GetNode().SetParent(slot);
}

void ShopOfferView::SetIsBoughtState(bool bought) {
  if (bought == owned_) return;
  owned_ = bought;
  GetNode().SetHeight(bought ? 36 : 171);
  Child("Character").SetActive(!bought);
  Child("Featured").SetActive(!bought);
  Child("Badge").SetActive(!bought);
  Child("EmptyMultiplierBadge").SetActive(!bought);
  Child("Bought").SetActive(bought);
}

OfferPreviews::OfferPreviews(IIapOfferModelProvider& offers, const OfferViewsConfig& config,
                             IOfferImagesService* images, IOfferDataService* offerData,
                             IConsumableSpriteService& sprites, IPurchaseInteractionTrackingService& tracking,
                             IMultiplierBadgeFactory& badges, const InstantBuyOfferServices& instantBuy,
                             IConsumableCreationStrategy<InstantBuyShopOfferView>& instantBuySlots)
    : offers_(offers),
      pictures_(config, images),
      offerData_(offerData),
      sprites_(sprites),
      tracking_(tracking),
      badges_(badges),
      instantBuy_(instantBuy),
      instantBuySlots_(instantBuySlots) {}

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

bool OfferPreviews::IsInstantBuy(const IIapOffer& offer) const {
  // The offers of the configuration's pictures (the doublers) sell through their full-screen panel.
  return !pictures_.Entry(offer.Id()) && offerData_ && offerData_->GetOfferData(offer.Id()).IsInstantBuyOffer;
}

Observable<bool> OfferPreviews::CreateOfferTiles(ShopCategoryType category, Node& offers, Node& items,
                                                 IDisposer& disposer) {
  std::vector<Observable<bool>> shown;
  for (IIapOffer* offer : offers_.IapOffers()) {
    if (CategoryOf(*offer) != category) continue;
    shown.push_back(IsInstantBuy(*offer) ? CreateInstantBuyCard(*offer, offers, disposer)
                                         : CreateCard(*offer, items, disposer));
  }
  if (shown.empty()) return Observable<bool>::Return(false);
  return CombineLatest(shown).Select(
      [](const std::vector<bool>& each) { return std::ranges::find(each, true) != each.end(); });
}

Observable<bool> OfferPreviews::CreateInstantBuyCard(IIapOffer& offer, Node& parent, IDisposer& disposer) {
  auto& card = Instantiate<InstantBuyShopOfferView>("offers/instant_card", parent);
  card.GetNode().DestroyWith(disposer);
  auto& controller = Make<InstantBuyOfferController<InstantBuyShopOfferView>>(disposer, instantBuy_, instantBuySlots_,
                                                                              offer, card, nullptr, disposer);
  return controller.Visibility();
}

Observable<bool> OfferPreviews::CreateCard(IIapOffer& offer, Node& parent, IDisposer& disposer) {
  auto& card = Instantiate<ShopOfferView>("offers/card", parent);
  card.GetNode().DestroyWith(disposer);
  Fill(card, offer);
  const bool stays = StaysWhenBought(offer);
  const bool forced = ForceEnableOffers() && offer.IapType() != IapType::SeasonPass;
  // Moved to the end of the frame, so that a purchase settles all three flags first.
  const Observable<bool> visible =
      CombineLatest(offer.IsPurchasable(), offer.IsAlreadyBought(), offer.Enabled(),
                    [stays, forced](bool purchasable, bool bought, bool enabled) {
                      return purchasable || (stays && bought && enabled) || (forced && enabled);
                    })
          .DistinctUntilChanged();
  visible.Subscribe(disposer, [&card, &offer](bool show) {
    card.GetNode().SetActive(show);
    card.SetIsBoughtState(offer.IsAlreadyBought().Value());
  });
  card.SpecialItemButton.OnClick().Subscribe(disposer, [this, &offer] {
    GlobalBus().Publish(OpenFullscreenOfferPanelCommand{offer.Id(), OfferPanelOpeningReason::Manually});
    tracking_.Record(InteractionMidPoint::OfferBanner, InteractionPointDataGenerator::OfferInteractionData(offer.Id()));
  });
  FollowStock(card, offer, disposer);
  return visible;
}

void OfferPreviews::FollowStock(ShopOfferView& card, IIapOffer& offer, IDisposer& disposer) const {
  ILimitedStockOffer* limited = PreviewStock(offer, offerData_);
  card.SetStockTextActive(limited != nullptr);
  if (!limited) return;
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
  card.SetMultiplierBadge(ShowsBadge(offer) ? &badges_.CreateMultiplierBadge(true, offer, card.GetNode()) : nullptr);
}

bool OfferPreviews::ShowsBadge(const IIapOffer& offer) const {
  if (offer.Product().ValueFactor > 1) return true;
  const OfferImages* images = pictures_.Find(offer.Id());
  return images && !images->CustomBadgeLocaTerm.empty();
}

}  // namespace lw

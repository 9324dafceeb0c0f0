/*
 * Picks one chest offer to advertise and binds it to a button. The model combines the chest
 * category's order with the tutorial's completion into an optional offer id. The button view
 * follows that id, and a click goes back to the model, which opens the offer's panel and starts
 * recording the interaction.
 */
#include "features/collection/ui/collectible_widget.h"

#include "analytics/purchase_interaction.h"
#include "engine/core/geometry.h"
#include "features/collection/collection_interfaces.h"
#include "framework/lifetime/disposer.h"
#include "shop/offer_views/offer_views_interfaces.h"
#include "shop/offers/offers_interfaces.h"
#include "shop/shop_interfaces.h"

namespace lw {

CollectibleWidgetModel::CollectibleWidgetModel(IShopCategoryModelPool& categories, ICollectionTutorialModel& tutorial,
                                               IPurchaseInteractionTrackingService& interactions,
                                               IFullscreenOfferDoor& door, IDisposer& disposer)
    : interactions_(interactions), door_(door) {
  // The callback holds its own copy of the property, not the model.
  disposer.OnDisposal([current = current_] { current.Dispose(); });
  const IShopCategoryModel* chests = categories.GetCategoryModel(ShopCategoryType::Chest);
  // Without a chest category an empty list stands in, so no offer is ever chosen.
  const auto ordered = chests ? chests->OrderedOfferModels() : ReadOnlyProperty<std::vector<IIapOffer*>>::Constant({});
  // The category's order follows what can be bought.
  CombineLatest(ordered, tutorial.CollectibleTutorialCompleted(),
                [](const std::vector<IIapOffer*>& offers, bool completed) {
                  std::optional<int> chosen;
                  if (!completed) return chosen;
                  // There is no early exit, so the last purchasable offer wins: of 7, 8 and 9 with
                  // only 9 not purchasable, 8 is chosen.
                  for (const IIapOffer* offer : offers) {
                    if (offer->IsPurchasable().Value()) chosen = offer->Id();
                  }
                  return chosen;
                })
      .Subscribe(disposer, [this](std::optional<int> chosen) { current_.Set(chosen); });
}

void CollectibleWidgetModel::OpenChestOffer() {
  const std::optional<int> chosen = current_.Value();
  if (!chosen) return;
  // Recording starts only once the door reports that it opened.
  if (!door_.Open(*chosen)) return;
  interactions_.StartRecording(InteractionAccessPoint::LinkCollectible,
                               interactions_.DataGenerator().OfferInteractionData(*chosen));
}

void ChestOfferButtonView::Show(const std::string& picture, const std::string& borderColor) {
  picture_.SetSprite(picture);
  // A colour text that doesn't parse leaves the frame's present colour.
  if (std::optional<Color> border = Color::Parse(borderColor)) border_.SetColor(*border);
}

void SetupChestOfferButton(ChestOfferButtonView& view, ICollectibleWidgetModel& model,
                           const IOfferImagesService& images, IDisposer& owner) {
  model.CurrentLowestPriorityChestOffer().Subscribe(owner, [&view, &images](std::optional<int> offerId) {
    view.GetNode().SetActive(offerId.has_value());
    // A hidden button keeps its old picture until the next offer.
    if (!offerId) return;
    const OfferImages* pictures = images.GetOfferImages(*offerId);
    view.Show(images.GetWidgetSprite(*offerId), pictures ? pictures->BorderColor : std::string());
  });
  view.OfferButton.OnClick().Subscribe(owner, [&model] { model.OpenChestOffer(); });
}

}  // namespace lw

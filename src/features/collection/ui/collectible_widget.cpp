#include "features/collection/ui/collectible_widget.h"

#include "analytics/purchase_interaction.h"
#include "engine/core/geometry.h"
#include "features/collection/collection_interfaces.h"
#include "framework/lifetime/disposer.h"
#include "shop/offer_views/offer_views_interfaces.h"
#include "shop/offers/offers_interfaces.h"
#include "shop/shop_categories.h"

namespace lw {

CollectibleWidgetModel::CollectibleWidgetModel(ShopCategoryModelPool& categories, ICollectionTutorialModel& tutorial,
                                               IPurchaseInteractionTrackingService& interactions,
                                               IFullscreenOfferDoor& door, IDisposer& disposer)
    : tutorial_(tutorial), interactions_(interactions), door_(door) {
  disposer.OnDisposal([current = current_] { current.Dispose(); });
  for (const ShopCategoryModel* category : categories.Models()) {
    if (category->CategoryType() == ShopCategoryType::Chest) chests_ = category;
  }
  // The order of the category changes with what can be bought; the tutorial's flag, once, when it completes.
  tutorial.CollectibleTutorialCompleted().Subscribe(disposer, [this] { Choose(); });
  if (!chests_) return;
  for (const IIapOffer* offer : chests_->IapOfferModels()) {
    offer->IsPurchasable().SkipLatestValueOnSubscribe().Subscribe(disposer, [this] { Choose(); });
  }
}

void CollectibleWidgetModel::Choose() {
  if (!tutorial_.CollectibleTutorialCompleted().Value()) return;
  std::optional<int> chosen;
  if (chests_) {
    for (const IIapOffer* offer : chests_->OrderedOfferModels()) {
      if (offer->IsPurchasable().Value()) chosen = offer->Id();
    }
  }
  current_.Set(chosen);
}

void CollectibleWidgetModel::OpenChestOffer() {
  const std::optional<int> chosen = current_.Value();
  if (!chosen) return;
  if (!door_.Open(*chosen)) return;
  interactions_.StartRecording(InteractionAccessPoint::LinkCollectible,
                               interactions_.DataGenerator().OfferInteractionData(*chosen));
}

void ChestOfferButtonView::Show(const std::string& picture, const std::string& borderColor) {
  picture_.SetSprite(picture);
  if (std::optional<Color> border = Color::Parse(borderColor)) border_.SetColor(*border);
}

void SetupChestOfferButton(ChestOfferButtonView& view, ICollectibleWidgetModel& model,
                           const IOfferImagesService& images, IDisposer& owner) {
  model.CurrentLowestPriorityChestOffer().Subscribe(owner, [&view, &images](std::optional<int> offerId) {
    view.GetNode().SetActive(offerId.has_value());
    if (!offerId) return;
    const OfferImages* pictures = images.GetOfferImages(*offerId);
    view.Show(images.GetWidgetSprite(*offerId), pictures ? pictures->BorderColor : std::string());
  });
  view.OfferButton.OnClick().Subscribe(owner, [&model] { model.OpenChestOffer(); });
}

}  // namespace lw

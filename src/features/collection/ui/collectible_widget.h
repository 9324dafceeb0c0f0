#pragma once

#include <optional>

#include "engine/container/inject.h"
#include "engine/reactive/property.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/view.h"

namespace lw {

class ICollectionTutorialModel;
class IDisposer;
class IFullscreenOfferDoor;
class IOfferImagesService;
class IPurchaseInteractionTrackingService;
class IShopCategoryModelPool;

// The chest offer that the workshop advertises.
class ICollectibleWidgetModel {
 public:
  virtual ~ICollectibleWidgetModel() = default;

  // The id of the offer on show; empty while there is none.
  virtual ReadOnlyProperty<std::optional<int>> CurrentLowestPriorityChestOffer() const = 0;
  // Opens its full-screen panel; nothing without an offer.
  virtual void OpenChestOffer() = 0;
};

// Of the shop's chest category, the offer that can be bought and comes last in its order, the one of lowest priority:
// the bigger deals stay the shop's own. Nothing before the collection's tutorial is complete.
class CollectibleWidgetModel final : public Implements<ICollectibleWidgetModel> {
 public:
  LW_INJECT(CollectibleWidgetModel(IShopCategoryModelPool& categories, ICollectionTutorialModel& tutorial,
                                   IPurchaseInteractionTrackingService& interactions, IFullscreenOfferDoor& door,
                                   IDisposer& disposer));

  ReadOnlyProperty<std::optional<int>> CurrentLowestPriorityChestOffer() const override { return current_; }
  void OpenChestOffer() override;

 private:
  IPurchaseInteractionTrackingService& interactions_;
  IFullscreenOfferDoor& door_;
  ReactiveProperty<std::optional<int>> current_;
};

// The workshop's chest offer button: the offer's widget picture in a frame of its border colour, shown only while an
// offer is chosen.
class ChestOfferButtonView final : public View {
 public:
  void Show(const std::string& picture, const std::string& borderColor);

  Button& OfferButton = Child<Button>("");

 private:
  Image& border_ = Child<Image>("Border");
  Image& picture_ = Child<Image>("Picture");
};

// Wires the button to the model for as long as the owner lives.
void SetupChestOfferButton(ChestOfferButtonView& view, ICollectibleWidgetModel& model,
                           const IOfferImagesService& images, IDisposer& owner);

}  // namespace lw

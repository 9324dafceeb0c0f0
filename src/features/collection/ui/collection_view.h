#pragma once

#include <string>
#include <vector>

#include "engine/animation/character.h"
#include "engine/reactive/subject.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "features/collection/collection_interfaces.h"
#include "features/collection/ui/collectible_view.h"
#include "features/collection/ui/collectible_widget.h"
#include "framework/panels/panel_view.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

// One area's tab: a round button, larger and lit while selected, with a dot while the area has news.
class CollectionTabButtonView final : public View {
 public:
  Button& TabButton = Child<Button>("Button");

  void SetSelected(bool selected);
  void SetNewNotificationVisible(bool visible) { newNotification_.SetActive(visible); }

 private:
  Image& icon_ = Child<Image>("Icon");
  Image& highlight_ = Child<Image>("Highlight");
  Node& newNotification_ = Child("NewNotification");
};

// The tabs of the three areas.
class CollectionTabView final : public View {
 public:
  struct Mapping {
    CollectionTabButtonView* TabButton = nullptr;
    CollectibleType TabType = CollectibleType::Corridor;
  };

  const std::vector<Mapping>& Mappings() const { return mappings_; }
  CollectionTabButtonView& TabOf(CollectibleType type) const;
  void SetVisible(bool visible) { GetNode().SetActive(visible); }

 private:
  void Bind() override;

  std::vector<Mapping> mappings_;
};

// The small figure of a card: its worker at work in the card's outfit, in the elevator's cabin for an elevator card.
class CollectibleAnimatedIconView final : public View {
 public:
  void SetSkeletonData(const std::string& rig);
  // Falls back to the rig's first skin, and to the clip's common form, where the rig has not the card's own yet.
  void SetAnimation(const std::string& skin, const std::string& clip);
  // The elevator's figure stands in a cabin; the warehouse's, who pushes his cart before him, steps back by the
  // template's "cart-room", so that the cart stays within the description.
  void ShowArea(CollectibleType area);
  void SetElevatorSprite(const Sprite& car, const Sprite& frame);

 private:
  Character& animator_ = Child<Character>("Animator");
  Node& elevator_ = Child("Elevator");
  Node& elevatorFront_ = Child("ElevatorFront");
  Image& car_ = Child<Image>("Elevator/Car");
  Image& frame_ = Child<Image>("ElevatorFront/Frame");
};

// A card's second boost, under its first: the picture of what it boosts, and by how much.
class CollectibleSecondaryBoostView final : public View {
 public:
  Image& Picture = Child<Image>("SecondaryImage");
  Label& Text = Child<Label>("SecondaryText");

  // Shown only for a card that has one.
  void SetShown(bool shown) {
    SetActive(shown);
    headline_.GetNode().SetActive(shown);
  }

 private:
  Label& headline_ = Child<Label>("SecondaryHeadline");
};

// The upper part of the workshop: one card at large, with its figure, name, level, rarity, story and boosts.
class CollectibleDescriptionView final : public View {
 public:
  CollectibleView& Card = Attach<CollectibleView>("Card");
  CollectibleAnimatedIconView& AnimatedIcon = Attach<CollectibleAnimatedIconView>("Figure");
  Image& Background = Child<Image>("Background");
  Label& FactorDescriptionText = Child<Label>("FactorDescriptionText");
  Label& IconFactorText = Child<Label>("IconFactorText");
  Node& MultiplierImage = Child("MultiplierImage");
  Node& MultiplierPlaceholder = Child("MultiplierPlaceholder");
  CollectibleSecondaryBoostView& SecondaryEffect = Attach<CollectibleSecondaryBoostView>("SecondaryEffect");
  Label& CurrentLevelText = Child<Label>("CurrentLevelText");
  Label& FlavourText = Child<Label>("FlavourText");
  Label& RarityText = Child<Label>("RarityText");
  Node& UnlockImage = Child("UnlockImage");
  Node& CardGroup = Child("CardGroup");
  Image& TintOverlay = Child<Image>("TintOverlay");
};

// The grid of the area's cards, which scrolls, and the layer that darkens it behind a selected card.
class CollectibleGroupView final : public View {
 public:
  ScrollView& Scroll = Child<ScrollView>("");
  Node& CollectibleParent = Child("CollectibleParent");
};

// The button that opens the chests: the best chest held and how many of it.
class OpenChestButtonView final : public View {
 public:
  VtlButton& ChestButton = Child<VtlButton>("ChestButton");

  void SetChestSprite(const Sprite& sprite) { icon_.SetSprite(sprite); }
  // Hidden at 0.
  void SetChestAmount(int amount);
  void SetTutorialArrowVisible(bool visible) { tutorialArrow_.SetActive(visible); }

 private:
  Label& counter_ = Child<Label>("ChestCounter");
  Node& glow_ = Child("ChestGlow");
  Image& icon_ = Child<Image>("ChestIcon");
  Node& tutorialArrow_ = Child("TutorialArrow");
};

// The workshop panel.
class CollectionView final : public PanelView {
 public:
  CollectionTabView& TabView = Attach<CollectionTabView>("TabView");
  CollectibleGroupView& CollectibleGroup = Attach<CollectibleGroupView>("CollectibleGroup");
  Node& DisplayArea = Child("DisplayArea");
  Image& DarkenLayer = Child<Image>("DarkenLayer");
  CollectibleDescriptionView& Description = Attach<CollectibleDescriptionView>("CollectibleDescription");
  OpenChestButtonView& OpenChestButton = Attach<OpenChestButtonView>("OpenChestButton");
  VtlButton& InfoButton = Child<VtlButton>("InfoButton");
  VtlButton& BuyChestsButton = Child<VtlButton>("BuyChestsButton");
  ChestOfferButtonView& ChestOfferButton = Attach<ChestOfferButtonView>("Footer/ChestOfferButton");
  Node& LockedView = Child("LockedView");
  Label& LockedText = Child<Label>("LockedText");

  void SetHeadline(const std::string& text);
  void SetBackground(const Sprite& sprite) { Description.Background.SetSprite(sprite); }
  void SetCloseButtonVisible(bool visible);
  // Once the opening animation has brought the panel in.
  Observable<Unit> OnOpenTransitionCallback() const { return openTransition_; }
  // Whether the panel is still enabled in the scene; the grid is set up only then.
  Observable<Unit> OnEnabled() const { return enabled_; }

 private:
  void OnEnable() override;

  Subject<> openTransition_;
  Subject<> enabled_;
};

// What cards and chests are for; it opens over the workshop.
class CollectionInfoPanelView final : public PanelView {
 public:
  std::vector<std::type_index> ParentViewTypes() const override { return {typeid(CollectionView)}; }
};

}  // namespace lw

/*
 * Builds multiplier badges with the real factory from fake offers and fake pictures, inside a
 * running game, and reads the result from the scene nodes. The tests cover which texts a badge
 * shows for an offer's type and value factor, how its size changes the line spacing, and how a
 * shop card swaps one badge for the next. The badges hang under the stage's persistent node or
 * under a card placed there.
 */
#include "shop/offer_views/multiplier_badge.h"

#include <string>
#include <vector>

#include "engine/scene/stage.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "shop/offer_views/offer_previews.h"
#include "shop/offers/offers_interfaces.h"
#include "shop/shop_interfaces.h"
#include "support/game_test.h"

namespace lw {
namespace {

// An offer around a single product, in which only the product differs between tests: it is enabled
// and purchasable, not bought, and has no package lines. Buying it or marking it seen does
// nothing. Product() returns a reference into the fake, so the fake must live as long as that
// reference is used.
struct FakeOffer final : IIapOffer {
  explicit FakeOffer(IapProduct product) : product_(std::move(product)) {}

  int Id() const override { return product_.Id; }
  void Buy(const std::string&) override {}
  const IapProduct& Product() const override { return product_; }
  ReadOnlyProperty<bool> Enabled() const override { return yes_; }
  ReadOnlyProperty<bool> IsPurchasable() const override { return yes_; }
  ReadOnlyProperty<bool> IsAlreadyBought() const override { return no_; }
  std::string LocalizedName() const override { return "Offer"; }
  const std::vector<IapPackageLine>& Packages() const override { return lines_; }
  ReadOnlyProperty<bool> ShowNotification() const override { return no_; }
  void SetOfferVisualized() override {}

 private:
  IapProduct product_;
  // Each property stands behind two accessors: yes_ answers Enabled and IsPurchasable, no_ answers
  // IsAlreadyBought and ShowNotification. A test that needs one of a pair to differ has to split
  // them first.
  ReactiveProperty<bool> yes_{true}, no_{false};
  std::vector<IapPackageLine> lines_;
};

// Every offer has the same pictures, with a label of its own.
struct FakeImages final : IOfferImagesService {
  // Points into this object for whatever id is asked, so it is not null and is valid only while
  // the fake lives.
  const OfferImages* GetOfferImages(int) const override { return &images; }
  std::string GetCharacterSprite(int) const override { return {}; }
  std::string GetInstantBuyCharacterSprite(int) const override { return {}; }
  std::string GetBackgroundSprite(int) const override { return {}; }
  std::string GetBubbleSprite(int) const override { return {}; }
  std::string GetWidgetSprite(int) const override { return {}; }
  const ProgressOfferExtraConfig& GetNonFullscreenOfferExtraConfig(int) const override { return extra; }

  // The label is set for limited and progress offers too, so its presence alone cannot decide what
  // a badge shows: a limited offer with factor 3 still shows "3x" and "Value".
  OfferImages images{.CustomBadgeLocaTerm = "NoAdsOfferSkipAllAds", .HeaderSprite = "offers/limited"};
  ProgressOfferExtraConfig extra;
};

class MultiplierBadges : public GameTest {
 protected:
  void SetUp() override { Play("ready"); }

  // The texts that the badge shows, as "name=text".
  static std::vector<std::string> Shown(const MultiplierBadgeView& badge) {
    // Collects the active texts in the fixed order of the names below, which is also the order
    // that the expected lists must use. Texts that are switched off are left out, so comparing the
    // whole list also proves that the others are hidden.
    std::vector<std::string> shown;
    for (const char* name : {"MultiplierText", "ValueText", "OfferDescriptionText"}) {
      const Node* node = badge.GetNode().Find(std::string("Layout/") + name);
      if (node->IsActiveSelf()) shown.push_back(std::string(name) + "=" + node->Get<Label>()->Text());
    }
    return shown;
  }

  // Initialised while the fixture is constructed, before SetUp plays "ready", so the stage has to
  // exist by then.
  Node& parent_ = Stage::Get().Persistent();
  FakeImages images_;
  OfferViewsConfig config_;
  // Declared after config_ and images_, which it is given: members are built in the order of
  // declaration and destroyed in reverse, so both outlive the factory.
  MultiplierBadgeFactory factory_{config_, &images_};
};

TEST_F(MultiplierBadges, ShowTheValueFactorOrTheOffersOwnLabel) {
  struct Case {
    IapType Type;
    int ValueFactor;
    std::vector<std::string> Shown;
  };
  // A factor above 1 gives the multiplier and the word "Value"; the two offers with factor 1 show
  // their own label instead of "1x".
  for (const Case& c : {Case{IapType::LimitedOffer, 3, {"MultiplierText=3x", "ValueText=Value"}},
                        Case{IapType::ProgressOffer, 2, {"MultiplierText=2x", "ValueText=Value"}},
                        Case{IapType::NoAdsOffer, 1, {"OfferDescriptionText=Skip all videos"}},
                        Case{IapType::DailyDeliveryPackage, 1, {"OfferDescriptionText=Skip all videos"}}}) {
    const FakeOffer offer({.Id = -7, .IapType = c.Type, .ValueFactor = c.ValueFactor});
    MultiplierBadgeView& badge = factory_.CreateMultiplierBadge(true, offer, parent_);
    EXPECT_EQ(Shown(badge), c.Shown) << EnumName(c.Type);
    // Removes the badge before the next case, so that badges do not pile up under the persistent
    // node.
    badge.GetNode().Destroy();
  }
}

TEST_F(MultiplierBadges, ASmallBadgeSpacesItsLinesWider) {
  const FakeOffer offer({.Id = -12, .IapType = IapType::LimitedOffer, .ValueFactor = 3});
  MultiplierBadgeView& badge = factory_.CreateMultiplierBadge(false, offer, parent_);
  EXPECT_EQ(badge.GetNode().Find("Layout")->Get<LineLayout>()->Settings().Spacing.Y,
            MultiplierBadgeView::SpacingSmallBadge);
  // Changes the size of the badge that already exists, so the spacing has to be set again here and
  // not only at creation.
  badge.SetBigBadge(true);
  EXPECT_EQ(badge.GetNode().Find("Layout")->Get<LineLayout>()->Settings().Spacing.Y,
            MultiplierBadgeView::SpacingBigBadge);
}

TEST_F(MultiplierBadges, ACardHoldsOneBadgeAtATime) {
  auto& card = Instantiate<ShopOfferView>("offers/card", parent_);
  const Node& slot = *card.GetNode().Find("EmptyMultiplierBadge");
  const FakeOffer two({.Id = -10, .IapType = IapType::LimitedOffer, .ValueFactor = 2});
  const FakeOffer three({.Id = -12, .IapType = IapType::LimitedOffer, .ValueFactor = 3});

  // The badge is created under the card's own node; setting it on the card is what moves it into
  // the slot, as the check of the slot's child below shows.
  card.SetMultiplierBadge(&factory_.CreateMultiplierBadge(true, two, card.GetNode()));
  MultiplierBadgeView& second = factory_.CreateMultiplierBadge(true, three, card.GetNode());
  card.SetMultiplierBadge(&second);
  Wait(0.1);  // destroyed nodes leave at the end of the frame
  // One child means that setting the second badge also removed the first from the slot.
  ASSERT_EQ(slot.Children().size(), 1u);
  EXPECT_EQ(slot.Children()[0], &second.GetNode());
  EXPECT_EQ(Shown(second)[0], "MultiplierText=3x");

  // Null is a valid argument and empties the slot.
  card.SetMultiplierBadge(nullptr);
  Wait(0.1);
  EXPECT_TRUE(slot.Children().empty());
  card.GetNode().Destroy();
}

}  // namespace
}  // namespace lw

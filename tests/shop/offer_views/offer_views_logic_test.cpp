/*
 * Checks the offer views' decisions without starting the game: how far a tooltip's text box moves,
 * what a failed purchase says, how a card words its stock and when a preview is visible. Most
 * tests run a table of cases through one function. The visibility tests set reactive flags on a
 * fake offer and listen to the value that PreviewVisibility derives from them.
 */
#include <gtest/gtest.h>

#include "framework/lifetime/disposer.h"
#include "localization/script_localization.h"
#include "shop/offer_views/consumable_tooltip.h"
#include "shop/offer_views/offer_previews.h"
#include "shop/offer_views/purchase_failure_banner.h"
#include "shop/shop_events.h"

namespace lw {
namespace {

// The offset is what must be added to the box's x values to bring it back inside; rectangles are
// given as lower and upper corner. A box from -40 to 160 moves by 40 to start at 0, and one that
// ends at 450 moves by 400 - 450 = -50. From -20 to 430 the right edge wins: -30 puts it at -50 to
// 400, still out on the left.
TEST(TooltipTextPanelOffset, KeepsTheTextInsideItsBoundsByOneEdge) {
  const Rect bounds{{0, 0}, {400, 600}};
  const struct {
    const char* Case;
    Rect Box;
    float Offset;
  } cases[] = {
      {"inside", {{100, 10}, {300, 60}}, 0},
      {"out on the left", {{-40, 10}, {160, 60}}, 40},
      {"out on the right", {{300, 10}, {450, 60}}, -50},
      // Wider than the bounds: aligned with the right edge only.
      {"out on both sides", {{-20, 10}, {430, 60}}, -30},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.Case);
    // Exact comparison of floats works here because whole numbers of this size have no rounding
    // error.
    EXPECT_EQ(GetTooltipTextPanelOffset(each.Box, bounds), each.Offset);
  }
}

// A purchase that does not go through says why, in words; one that the player cancelled says nothing. One that the
// store approved but the game could not grant yet must not ask to buy again.
TEST(PurchaseFailureBanner, SaysWhyAPurchaseDidNotGoThrough) {
  // An empty text stands for saying nothing. Unknown is listed twice because the reason alone does
  // not settle the words: without a transaction id the player is asked to try again, with "t-1"
  // the text promises the delivery instead.
  const struct {
    StorePurchaseFailure Reason;
    const char* TransactionId;
    std::string Text;
  } cases[] = {
      {StorePurchaseFailure::UserCancelled, "", ""},
      {StorePurchaseFailure::PaymentDeclined, "", "Your payment was declined. Nothing was charged."},
      {StorePurchaseFailure::Deferred, "",
       "Your purchase is waiting for approval. It arrives as soon as it is approved."},
      {StorePurchaseFailure::StoreUnavailable, "", "The store is not available right now. Please try again later."},
      {StorePurchaseFailure::ProductUnavailable, "", "This offer is not for sale right now."},
      {StorePurchaseFailure::Unknown, "", "The purchase did not go through. Please try again."},
      {StorePurchaseFailure::Unknown, "t-1",
       "Your purchase could not be delivered yet. It will arrive by itself, without paying again."},
  };
  for (const auto& each : cases) {
    // Both Unknown cases print the same trace; the expected text in the failure message tells them
    // apart.
    SCOPED_TRACE(EnumName(each.Reason));
    IapPurchaseFailed failure;
    failure.PurchaseFailureReason = each.Reason;
    failure.TransactionId = each.TransactionId;
    EXPECT_EQ(PurchaseFailureBanner::Text(failure), each.Text);
  }
}

// The card's stock names both numbers; the current one in yellow.
TEST(PreviewStockText, NamesTheStockLeftAndTheWhole) {
  EXPECT_EQ(PreviewStockText(3, 5), ScriptLocalization::Get("OfferStock", "<color=#FFF272>3</color>", 5));
  // The line above takes both sides from the same term, so it would also pass if that term left
  // out the whole stock. Neither the colour code nor the 3 contains a 5, so a 5 found here comes
  // from the whole.
  EXPECT_NE(PreviewStockText(3, 5).find('5'), std::string::npos);
}

// An offer that ends, with flags that a test sets.
class TimedOffer final : public IIapOffer, public ITimeLimitedOffer {
 public:
  int Id() const override { return 10; }
  void Buy(const std::string&) override {}
  const IapProduct& Product() const override { return product_; }
  ReadOnlyProperty<bool> Enabled() const override { return EnabledFlag; }
  ReadOnlyProperty<bool> IsPurchasable() const override { return Purchasable; }
  ReadOnlyProperty<bool> IsAlreadyBought() const override { return Bought; }
  std::string LocalizedName() const override { return ""; }
  const std::vector<IapPackageLine>& Packages() const override { return packages_; }
  ReadOnlyProperty<bool> ShowNotification() const override { return ReadOnlyProperty<bool>::Constant(false); }
  void SetOfferVisualized() override {}
  ReadOnlyProperty<std::int64_t> RemainingSeconds() const override { return Remaining; }

  // Public so that tests can set them; the accessors above hand out the same properties read-only,
  // so a change made after subscribing reaches the subscriber.
  ReactiveProperty<bool> EnabledFlag{true};
  ReactiveProperty<bool> Purchasable{false};
  // No test changes this flag, so the "purchasable" and "forced" cases also run with an offer that
  // counts as bought.
  ReactiveProperty<bool> Bought{true};
  ReactiveProperty<std::int64_t> Remaining{60};

 private:
  IapProduct product_{.Id = 10, .IapType = IapType::LimitedOffer};
  std::vector<IapPackageLine> packages_;
};

// A purchasable offer shows even with no time left. A bought one that stays shows while it is
// enabled and has time, or when it is switched off outside a set; in a set, being switched off
// hides it even with 60 seconds left. Forcing shows an enabled offer but does not bring back one
// that is switched off.
TEST(PreviewVisibility, ABoughtOfferStaysWhileItHasTimeOrIsSwitchedOffOutsideTheSets) {
  const struct {
    const char* Case;
    bool Purchasable, Stays, Enabled, InOfferSet, Forced;
    std::int64_t Remaining;
    bool Visible;
  } cases[] = {
      {"purchasable", true, false, true, false, false, 0, true},
      {"bought, not kept", false, false, true, false, false, 60, false},
      {"bought, kept, time left", false, true, true, false, false, 60, true},
      {"bought, kept, time over", false, true, true, false, false, 0, false},
      {"bought, kept, switched off", false, true, false, false, false, 0, true},
      {"bought, kept, switched off, in a set", false, true, false, true, false, 60, false},
      {"forced", false, false, true, false, true, 0, true},
      {"forced but switched off", false, false, false, false, true, 0, false},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.Case);
    CompositeDisposable lifetime;
    TimedOffer offer;
    offer.Purchasable.Set(each.Purchasable);
    offer.EnabledFlag.Set(each.Enabled);
    offer.Remaining.Set(each.Remaining);
    // Stays empty until the subscription reports, so a case also fails if subscribing delivers no
    // value at once.
    std::optional<bool> visible;
    PreviewVisibility(offer, each.Stays, each.InOfferSet, each.Forced).Subscribe(lifetime, [&](bool shown) {
      visible = shown;
    });
    EXPECT_EQ(visible, each.Visible);
    // The offer is declared after lifetime and is therefore destroyed first. Disposing here ends
    // the subscription while the offer and the captured variable still exist.
    lifetime.Dispose();
  }
}

// The card of a bought offer that stays goes when its time runs out.
TEST(PreviewVisibility, FollowsTheRemainingTime) {
  CompositeDisposable lifetime;
  TimedOffer offer;
  std::vector<bool> seen;
  PreviewVisibility(offer, true, false, false).Subscribe(lifetime, [&](bool shown) { seen.push_back(shown); });
  offer.Remaining.Set(30);
  offer.Remaining.Set(0);
  // Three remaining times, 60, 30 and 0, give only two entries: 60 reports true on subscribing, 30
  // changes nothing and is not repeated, 0 reports false.
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  lifetime.Dispose();
}

}  // namespace
}  // namespace lw

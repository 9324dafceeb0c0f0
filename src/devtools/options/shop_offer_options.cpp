/*
 * Puts switches and actions for the shop into the debug console and forwards changes to the models
 * that own them. What it keeps itself is small: flags, a calendar day, an index among the super
 * manager offers and the id of a gems offer. Offers are looked up again at each use, so no pointer
 * to one is held from one game to the next. The super manager entries share one selection:
 * stepping moves the index, and the name and the unlock action follow it.
 */
#include "devtools/options/shop_offer_options.h"

#include <algorithm>
#include <climits>

#include "features/mainland/super_managers/shop/super_manager_offers.h"
#include "features/mainland/super_managers/super_managers_interfaces.h"
#include "savegame/model/mainland_records.h"
#include "shop/deliveries/purchase_bonus.h"
#include "shop/offer_views/offer_panel.h"
#include "shop/offer_views/offer_previews.h"
#include "shop/offers/offers_interfaces.h"
#include "shop/shop_interfaces.h"
#include "shop/specials/specials_interfaces.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

// Limits the value to the range of int instead of letting it wrap: 3000000000 shows as 2147483647,
// not as a negative number.
int SaturatingInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

}  // namespace

DebugOptionsShopOffersContainer::DebugOptionsShopOffersContainer() : AbstractDebugOptionsContainer("Mystery Calendar") {
  AddField("CalendarCheatsEnabled", calendarCheatsEnabled_).Sorted(200);
  AddField("CurrentCalendarDay", currentCalendarDay_).Sorted(201);
  AddAction("SendCheatData", [this] { SendCheatData(); }).Sorted(202);
  // Forgets what the calendars sold, and makes them look at their day again.
  AddAction("ResetConsumedOffers", [this] {
    // Cleared before the calendars are told to look at their day, so that they find nothing
    // consumed.
    GetRegisteredInstance<ICheatMysteryCalendarPool>().ResetConsumedOffers();
    // The day before goes first, to make the next command a change of day even if the chosen one
    // is already in force. For day 5 the calendars get 4, then 5.
    Publish(CalendarCheatStateChangedCommand{.EnableCheats = true, .CurrentDay = currentCalendarDay_ - 1});
    Publish(CalendarCheatStateChangedCommand{.EnableCheats = true, .CurrentDay = currentCalendarDay_});
    // The two commands above switch the cheats on regardless of the field; this one brings back
    // the setting chosen in the console.
    SendCheatData();
  }).Sorted(203);
  StartCategory("Daily Deals");
  AddAction("RefreshDailyDeals", [] {
    GetRegisteredInstance<ICheatDailyDealModel>().ForceRefreshDailyDeals();
  }).Sorted(204);
  StartCategory("Mystery Rewards");
  AddValue<bool>(
      "TestPityMechanic", [this] { return testPityMechanic_; },
      [this](bool on) {
        testPityMechanic_ = on;
        GetRegisteredInstance<ICheatMysteryRewardModel>().SetMultiplyHighRollsByTen(on);
      })
      .Sorted(205);
  StartCategory("Shop Offer Cycle");
  // Both are read when the game scene is built, so each change builds it anew.
  AddValue<bool>(
      "FullscreenOfferCycling", [] { return OfferPanelController::FullScreenCheatEnabled(); },
      [](bool on) {
        OfferPanelController::FullScreenCheatEnabled() = on;
        SafeReloadGame();
      })
      .Sorted(0);
  AddValue<bool>(
      "ForceEnabledOffers", [] { return OfferPreviews::ForceEnableOffers(); },
      [](bool on) {
        OfferPreviews::ForceEnableOffers() = on;
        SafeReloadGame();
      })
      .Sorted(0);
  AddAction("ShowNextGameStartOfferInterstitial", [] {
    GetRegisteredInstance<ICheatGameStartOfferInterstitialService>().ShowOffer();
  }).Sorted(1);

  StartCategory("Super Manager Offers");
  // In whole seconds, as the console types them.
  AddValue<int>(
      "SecondsToShowOffer",
      [] { return SaturatingInt(GetRegisteredInstance<ICheatSuperManagerOfferChooser>().CheatShowOfferForSeconds()); },
      [](int seconds) { GetRegisteredInstance<ICheatSuperManagerOfferChooser>().SetCheatShowOfferForSeconds(seconds); })
      .Sorted(90);
  AddValue<int>(
      "SecondsToHideOffer",
      [] { return SaturatingInt(GetRegisteredInstance<ICheatSuperManagerOfferChooser>().CheatHideOfferForSeconds()); },
      [](int seconds) { GetRegisteredInstance<ICheatSuperManagerOfferChooser>().SetCheatHideOfferForSeconds(seconds); })
      .Sorted(90);
  AddValue<int>(
      "SuperManagerOfferId",
      [this] {
        const IIapOffer* offer = SelectedSuperManagerOffer();
        // 0 stands for no offer, as outside a game or with no super manager offer enabled.
        return offer ? offer->Id() : 0;
      },
      [this](int shownId) { StepSuperManagerOffer(shownId); })
      .Sorted(30);
  AddValue<std::string>("SuperManagerName", [this] { return SelectedSuperManagerName(); }).Sorted(40);
  AddAction("UnlockOffer", [this] { UnlockSelectedSuperManagerOffer(); }).Sorted(50);

  StartCategory("Mainland Progression Offers");
  // Ids count downwards from -70000, so number 3 is stored as -70003 and read back as -70000 +
  // 70003 = 3. Until a number is chosen the entry shows 0, which is below the range that can be
  // entered.
  AddValue<int>(
      "MainlandOfferNumber", [this] { return -70000 - mainlandGemOfferId_; },
      [this](int number) { mainlandGemOfferId_ = -number - 70000; })
      .Within(1, 100)
      .Sorted(30);
  AddValue<std::string>("GemOfferName", [this] {
    const IIapOffer* offer = ChosenGemOffer();
    return offer ? offer->LocalizedName() : std::string();
  }).Sorted(40);
  AddAction("UnlockGemOffer", [this] {
    if (const IIapOffer* offer = ChosenGemOffer())
      GetRegisteredInstance<IMainlandGemsOfferPersistence>().CheatUnlockOffer(offer->Id());
  }).Sorted(50);

  StartCategory("Purchase Bonus");
  AddAction("ResetIapFirstPurchaseBonus", [] {
    GetRegisteredInstance<IapPurchaseBonusModel>().ResetBonus();
  }).ShownAs("Reset First Purchase Bonus");
}

// Asks with TryResolve because the console may read the name while no game runs; null then leads
// to an empty name and an unlock that does nothing. Type and id must both match.
IIapOffer* DebugOptionsShopOffersContainer::ChosenGemOffer() const {
  Container* game = CheatContainer::Instance().Get();
  const auto* offers = game ? game->TryResolve<IIapOfferModelProvider>() : nullptr;
  if (!offers) return nullptr;
  for (IIapOffer* offer : offers->IapOffers()) {
    if (offer->IapType() == IapType::MainlandGemsOffer && offer->Id() == mainlandGemOfferId_) return offer;
  }
  return nullptr;
}

std::vector<IIapOffer*> DebugOptionsShopOffersContainer::SuperManagerOffers() {
  std::vector<IIapOffer*> offers;
  // Checked before the provider is requested, so that outside a game the entries show an empty
  // selection.
  if (!CheatContainer::Instance().Get()) return offers;
  for (IIapOffer* offer : GetRegisteredInstance<IIapOfferModelProvider>().IapOffers()) {
    // Disabled offers are left out, so the list may be longer or shorter at the next call.
    if (offer->IapType() == IapType::SuperManagerOffer && offer->Enabled().Value()) offers.push_back(offer);
  }
  return offers;
}

IIapOffer* DebugOptionsShopOffersContainer::SelectedSuperManagerOffer() const {
  const std::vector<IIapOffer*> offers = SuperManagerOffers();
  if (offers.empty()) return nullptr;
  // The remainder is taken on reading because the list may have shrunk since the index was stored:
  // index 4 among three offers selects the one at 1. The test above rules out a division by zero.
  return offers[static_cast<std::size_t>(superManagerOfferIndex_) % offers.size()];
}

void DebugOptionsShopOffersContainer::StepSuperManagerOffer(int shownId) {
  const auto count = static_cast<int>(SuperManagerOffers().size());
  const IIapOffer* selected = SelectedSuperManagerOffer();
  if (!selected || count == 0) return;
  // Adding count keeps a step back from going negative: with three offers, back from 0 gives (3 +
  // 0 - 1) % 3 = 2, and forward from 2 gives 6 % 3 = 0. Entering the shown id itself steps
  // forward.
  superManagerOfferIndex_ = (count + superManagerOfferIndex_ + (shownId < selected->Id() ? -1 : 1)) % count;
}

std::string DebugOptionsShopOffersContainer::SelectedSuperManagerName() const {
  // A cast of null yields null, so the one test below covers both an empty selection and an offer
  // of another class.
  const auto* offer = dynamic_cast<const SuperManagerOfferModel*>(SelectedSuperManagerOffer());
  if (!offer) return {};
  const bool owned = OwnsSuperManager(GetRegisteredInstance<SuperManagerPoolSavegame>(), offer->SuperManagerId());
  return EnumName(static_cast<SuperManagerType>(offer->SuperManagerId())) + (owned ? " (OWNED)" : "");
}

void DebugOptionsShopOffersContainer::UnlockSelectedSuperManagerOffer() const {
  const auto* offer = dynamic_cast<const SuperManagerOfferModel*>(SelectedSuperManagerOffer());
  if (!offer) return;
  // An owned super manager is refused with an error, and the chooser is not called.
  if (OwnsSuperManager(GetRegisteredInstance<SuperManagerPoolSavegame>(), offer->SuperManagerId())) {
    QORLogger::Error("Cannot unlock offer {0}, you already own the SuperManager", offer->Id());
    return;
  }
  GetRegisteredInstance<ICheatSuperManagerOfferChooser>().CheatUnlockOffer(offer->IapId());
}

void DebugOptionsShopOffersContainer::SendCheatData() const {
  Publish(CalendarCheatStateChangedCommand{.EnableCheats = calendarCheatsEnabled_, .CurrentDay = currentCalendarDay_});
}

}  // namespace lw

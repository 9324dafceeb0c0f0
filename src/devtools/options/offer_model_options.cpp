/*
 * Lets the debug console simulate and steer the shop's offers. For time-limited offers the typed
 * fields are a draft: AddTimeLimitedOffer parses and checks it and stores the result in
 * cheatOffers_, then SendCheatOffers converts the whole list to seconds from now and hands it over
 * with the blocking switch. Offers are chosen by their position among those that pass a test, not
 * by id. The remaining groups mostly forward to services or edit the savegame, looking both up at
 * the moment of use.
 */
#include "devtools/options/offer_model_options.h"

#include <algorithm>

#include "backend/features/segmentation.h"
#include "engine/clock/clock.h"
#include "player_services/player_test_interfaces.h"
#include "savegame/model/offer_records.h"
#include "shop/offers/daily_offers.h"
#include "shop/offers/offer_config.h"
#include "shop/offers/offers_events.h"
#include "shop/offers/special_offers.h"
#include "shop/shop_interfaces.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

constexpr const char* SegmentedFeatureName = "conversionAd";

// Drops a closing Z, which would mark the text as UTC although these times are local.
// "2026-01-05T10:00:00Z" becomes "2026-01-05T10:00:00".
std::string TimeText(DateTime localTime) {
  std::string text = localTime.ToIso();
  if (!text.empty() && text.back() == 'Z') text.pop_back();
  return text;
}

// Expects a local time, since it subtracts the local clock; a UTC time would be off by the zone's
// offset. A moment already past gives a negative count, so a start one hour ago is -3600.
std::int64_t SecondsUntil(DateTime localTime) {
  return (localTime - Clock::LocalNow()).WholeSeconds();
}

bool IsTimeLimited(const OfferData& data) {
  return data.TimeLimited;
}

bool IsSegmented(const OfferData& data) {
  return data.Segmented;
}

}  // namespace

DebugOptionsOfferModelsContainer::DebugOptionsOfferModelsContainer(ILogger& logger)
    : AbstractDebugOptionsContainer("Shop Offer Cycle"), logger_(logger) {
  // Fills the draft with a window of 86410 seconds from now, so that an offer can be added without
  // typing a time first.
  SetTimes(Clock::LocalNow(), Clock::LocalNow() + TimeSpan::FromSeconds(24 * 3600 + 10));
  AddTimeLimitedOfferOptions();
  AddStarterPackageTestOptions();
  AddSegmentedOfferOptions();
  AddSpecialOfferOptions();
  AddScheduledOfferOptions();
}

// Rebuilt from the services on each call, so an offer's position can shift when another one is
// enabled or disabled.
std::vector<std::string> DebugOptionsOfferModelsContainer::StoreIdsWhere(bool (*test)(const OfferData&)) {
  auto& catalogue = GetRegisteredInstance<IIapData>();
  auto& config = GetRegisteredInstance<IapOfferConfig>();
  auto& offers = GetRegisteredInstance<IOfferDataService>();
  std::vector<std::string> storeIds;
  for (const IapType type : EnumValues<IapType>()) {
    for (const int id : catalogue.GetIapsOfType(type)) {
      // Tested first, so that offer data is requested just for ids that have settings.
      if (!config.IsOfferSettingsAvailable(id)) continue;
      const OfferData data = offers.GetOfferData(id);
      if (data.Enabled && test(data)) storeIds.push_back(offers.GetStoreId(id));
    }
  }
  return storeIds;
}

// An empty string means that no offer lies at the position. With three matches, 0 to 2 give an id,
// while -1 and 3 give the empty string.
std::string DebugOptionsOfferModelsContainer::StoreIdAt(bool (*test)(const OfferData&), int position) {
  const std::vector<std::string> storeIds = StoreIdsWhere(test);
  // The size is cast to int to keep the comparison signed.
  if (position < 0 || position >= static_cast<int>(storeIds.size())) return {};
  return storeIds[position];
}

// iapProductId_ serves as a position in the list of time-limited offers, not as a product id, so 0
// picks the first of them.
std::string DebugOptionsOfferModelsContainer::TimeLimitedStoreId() const {
  return StoreIdAt(&IsTimeLimited, iapProductId_);
}

// Writes the three texts together and puts the regular sale five seconds after the end, which
// satisfies the order that AddTimeLimitedOffer demands.
void DebugOptionsOfferModelsContainer::SetTimes(DateTime start, DateTime end) {
  startTime_ = TimeText(start);
  endTime_ = TimeText(end);
  regularSaleStartTime_ = TimeText(end + TimeSpan::FromSeconds(5));
}

void DebugOptionsOfferModelsContainer::AddTimeLimitedOfferOptions() {
  StartCategory("Time Limited Offers");
  AddValue<bool>(
      "BlockOfferBackend", [this] { return blockOfferBackend_; },
      [this](bool block) {
        // Stored before sending, because SendCheatOffers reads the field. Switching in either
        // direction sends at once, with the offers already in the list.
        blockOfferBackend_ = block;
        SendCheatOffers();
      })
      .Sorted(1);
  AddValue<std::string>("StoreId", [this] { return TimeLimitedStoreId(); }).Sorted(2);
  AddField("IapProductId", iapProductId_).Sorted(2);
  AddField("StartTime", startTime_).Sorted(3);
  AddValue<std::string>(
      "EndTime", [this] { return endTime_; },
      [this](std::string text) {
        // The text is kept even if it cannot be read, and the refusal comes later, in
        // AddTimeLimitedOffer. A readable end also moves the regular sale: an end at 10:00:00 sets
        // it to 10:00:05, replacing a sale start typed before. Enter the end first, then a sale
        // start of your own.
        endTime_ = std::move(text);
        if (const std::optional<DateTime> end = DateTime::ParseIso(endTime_)) {
          regularSaleStartTime_ = TimeText(*end + TimeSpan::FromSeconds(5));
        }
      })
      .Sorted(4);
  AddField("AvailableStock", availableStock_).Sorted(5);
  AddField("HasRegularSale", hasRegularSale_).Sorted(6);
  AddField("ShouldShowOnStartup", shouldShowOnStartup_).Sorted(7);
  AddField("RegularSaleStartTime", regularSaleStartTime_).Sorted(8);
  AddAction("AddTimeLimitedOffer", [this] { AddTimeLimitedOffer(); }).Sorted(9);
  AddAction("SetFiveSecondsToStart", [this] {
    const DateTime now = Clock::LocalNow();
    // Both ends come from one reading of the clock, so the window is exactly a day long: 86405 - 5
    // = 86400 seconds.
    SetTimes(now + TimeSpan::FromSeconds(5), now + TimeSpan::FromSeconds(24 * 3600 + 5));
    AddTimeLimitedOffer();
  }).Sorted(10);
  AddAction("SetFiveSecondsToEnd", [this] {
    const DateTime now = Clock::LocalNow();
    // The same length of a day, shifted back: it began 86395 seconds ago and has 5 left.
    SetTimes(now - TimeSpan::FromSeconds(24 * 3600 - 5), now + TimeSpan::FromSeconds(5));
    AddTimeLimitedOffer();
  }).Sorted(11);
  AddAction("RemoveCheatedTimeLimitedOffer", [this] {
    const std::string storeId = TimeLimitedStoreId();
    // With no offer at the chosen position, neither the list nor the backend is touched.
    if (storeId.empty()) return;
    std::erase_if(cheatOffers_, [&storeId](const TimeLimitedOfferData& offer) { return offer.StoreId == storeId; });
    SendCheatOffers();
  }).Sorted(12);
  AddAction("RemoveAllCheatedTimeLimitedOffers", [this] {
    cheatOffers_.clear();
    SendCheatOffers();
  }).Sorted(13);
  AddAction("RemoveOffersAlreadyShownAtStartUp", [] {
    GetRegisteredInstance<IapSavegame>().OffersAlreadyShownAtStartUp.clear();
  }).Sorted(14);
}

void DebugOptionsOfferModelsContainer::AddStarterPackageTestOptions() {
  // The getter shows the last choice made here, which starts as off, and does not ask the service
  // which group is in force.
  AddValue<bool>(
      "StarterPackageAbTestOn", [this] { return starterPackageAbTestOn_; },
      [this](bool on) {
        starterPackageAbTestOn_ = on;
        GetRegisteredInstance<ICheatStarterPackageInterstitialAbTest>().IsGroupB(on);
      })
      .Sorted(15);
  AddValue<int>(
      "InterstitialPanelDelaySeconds",
      [] { return GetRegisteredInstance<IStarterPackageInterstitialAbTest>().SecondsToShowInterstitial(); },
      [](int seconds) { GetRegisteredInstance<ICheatStarterPackageInterstitialAbTest>().PanelDelaySeconds(seconds); })
      .Sorted(16);
  AddValue<int>(
      "InterstitialRepeatDelayMinutes",
      [] { return GetRegisteredInstance<IStarterPackageInterstitialAbTest>().MinutesToDelayInterstitialRepeat(); },
      [](int minutes) { GetRegisteredInstance<ICheatStarterPackageInterstitialAbTest>().RepeatDelayMinutes(minutes); })
      .Sorted(17);
}

// Refused, with an error, without a store id, or with times out of order.
void DebugOptionsOfferModelsContainer::AddTimeLimitedOffer() {
  const std::string storeId = TimeLimitedStoreId();
  if (storeId.empty()) return logger_.Error("The time limited offer needs to have a StoreId.");
  const std::optional<DateTime> start = DateTime::ParseIso(startTime_);
  const std::optional<DateTime> end = DateTime::ParseIso(endTime_);
  const std::optional<DateTime> regularSale = DateTime::ParseIso(regularSaleStartTime_);
  // The regular sale's time has to be readable even while hasRegularSale_ is off; just its order
  // is ignored then.
  if (!start || !end || !regularSale) return logger_.Error("The time limited offer's times cannot be read.");
  // Equal times pass, so a window of no length is accepted. The check on the regular sale below
  // likewise lets it start at the very moment of the end.
  if (*end < *start) {
    return logger_.Error("The time limited offer cannot end ({0}) before it's begun ({1}).", endTime_, startTime_);
  }
  if (hasRegularSale_ && *regularSale < *end) {
    return logger_.Error("The regular sale cannot start ({0}) before the presale ends ({1}).", regularSaleStartTime_,
                         endTime_);
  }
  // Removes an earlier offer with the same store id, so the list holds at most one for each id and
  // adding again replaces it.
  std::erase_if(cheatOffers_, [&storeId](const TimeLimitedOfferData& offer) { return offer.StoreId == storeId; });
  // The regular sale is stored as empty when switched off, which is how SendCheatOffers knows to
  // leave its seconds out.
  cheatOffers_.push_back(
      {storeId, *start, *end, hasRegularSale_ ? regularSale : std::nullopt, availableStock_, shouldShowOnStartup_});
  SendCheatOffers();
}

// The simulated offers reach the shop only while the backend is blocked; unblocked, sending only lifts the block.
void DebugOptionsOfferModelsContainer::SendCheatOffers() {
  TimeLimitedOfferCollectionDto collection;
  // The list keeps points in time, and the seconds are worked out anew at each sending. An offer
  // with 100 seconds to its start, sent again a minute later, goes out with 40.
  for (const TimeLimitedOfferData& offer : cheatOffers_) {
    TimeLimitedOfferDto dto{.StoreId = offer.StoreId,
                            .SecondsRemainingToStart = static_cast<double>(SecondsUntil(offer.StartTime)),
                            .SecondsRemainingToEnd = static_cast<double>(SecondsUntil(offer.EndTime)),
                            .AvailableStock = offer.AvailableStock,
                            .ShowOnceOnStart = offer.ShowOnceOnStart};
    if (offer.RegularSaleStartTime) {
      dto.SecondsRemainingToRegularSaleStart = static_cast<double>(SecondsUntil(*offer.RegularSaleStartTime));
    }
    collection.Offers.push_back(dto);
  }
  // The complete list goes out each time, so a removed offer is dropped by its absence, and an
  // empty list clears them.
  GetRegisteredInstance<ICheatTimeLimitedOffersBackend>().ToggleCheatOffers(blockOfferBackend_, collection);
}

void DebugOptionsOfferModelsContainer::AddSegmentedOfferOptions() {
  StartCategory("Segmented Offers");
  // A position among the segmented offers. The store id shown beneath it follows from the same
  // lookup that AddSegmentedOffer uses, so the choice can be checked before it is added.
  AddField("SegmentedOffer", segmentedId_).Sorted(0);
  AddValue<std::string>("OfferStoreId", [this] { return StoreIdAt(&IsSegmented, segmentedId_); }).Sorted(1);
  AddAction("AddSegmentedOffer", [this] {
    GetRegisteredInstance<ICheatSegmentationBackend>().AddOfferToSegmentation(StoreIdAt(&IsSegmented, segmentedId_));
  }).Sorted(2);
  AddAction("RemoveAllOffers", [] {
    GetRegisteredInstance<ICheatSegmentationBackend>().RemoveAllSegmentedOffers();
  }).Sorted(3);
  AddAction("AddSegmentedFeature", [] {
    GetRegisteredInstance<ICheatSegmentationBackend>().AddFeatureToSegmentation(SegmentedFeatureName);
  }).Sorted(4);
  AddAction("RemoveAllFeatures", [] {
    GetRegisteredInstance<ICheatSegmentationBackend>().RemoveAllSegmentedFeatures();
  }).Sorted(5);
}

void DebugOptionsOfferModelsContainer::AddSpecialOfferOptions() {
  StartCategory("Special Offers");
  // Any value swaps the kind of the day.
  AddValue<IapType>(
      "SpecialOfferOfTheDay", [] { return GetRegisteredInstance<IOfferCycler>().OfferTypeOfTheDay().Value(); },
      [](IapType) {
        IapSavegame& iaps = GetRegisteredInstance<IapSavegame>();
        // Flipped before the forced update, so that the update works with the new offset. Two
        // changes in a row bring the first kind back.
        iaps.LimitedOfferCycleOffset = !iaps.LimitedOfferCycleOffset;
        GetRegisteredInstance<ICheatOfferCycler>().CheatForceUpdateOfferCycle();
      })
      .Sorted(10);
  AddValue<int>(
      "LimitedOfferValueFactor",
      [] { return GetRegisteredInstance<ICheatLimitedOfferChooser>().CheatLimitedOfferValueFactor(); },
      [](int factor) { GetRegisteredInstance<ICheatLimitedOfferChooser>().SetCheatLimitedOfferValueFactor(factor); })
      .Within(2, 8)
      .Sorted(30);
  AddAction("CreateLimitedOffers", [] {
    GetRegisteredInstance<ICheatLimitedOfferChooser>().CheatUpdateOffers();
  }).Sorted(40);
  // Five seconds before the end of its sale, whatever the configured duration.
  AddAction("FiveSecondsToStarterPackageEnd", [] {
    IapSavegame& iaps = GetRegisteredInstance<IapSavegame>();
    const std::int64_t duration = GetRegisteredInstance<IapOfferConfig>().ProgressOffer.StarterPackageDuration;
    iaps.StarterPackageUnlocked = true;
    // Moves the start back by all but five seconds of the sale: with a duration of 3600 it lies
    // 3595 seconds ago. A duration below 5 would put the start in the future.
    iaps.StarterPackageOfferStart.Time = Clock::LocalNow() - TimeSpan::FromSeconds(static_cast<double>(duration - 5));
    // Runs after the savegame has been changed, so that the starter package models initialize from
    // the new start. The cast passes over the other offers.
    for (IIapOffer* offer : GetRegisteredInstance<IIapOfferModelProvider>().IapOffers()) {
      if (auto* starter = dynamic_cast<ICheatStarterPackageModel*>(offer)) starter->Initialize();
    }
  }).Sorted(50);
}

void DebugOptionsOfferModelsContainer::AddScheduledOfferOptions() {
  StartCategory("Scheduled Offers");
  // The setter writes through the reference that the call returns, so the switch lives with
  // ScheduledOfferModel and not in this object.
  AddValue<bool>(
      "SimulateCorrectDayOfTheWeek", [] { return ScheduledOfferModel::SimulateCorrectDayOfWeek(); },
      [](bool on) { ScheduledOfferModel::SimulateCorrectDayOfWeek() = on; })
      .Sorted(110);
  AddAction("ResetAllScheduledOffers", [] { Publish(CheatResetAllScheduledOffersEvent{}); }).Sorted(130);
}

}  // namespace lw

/*
 * Stages an event mine from the fields of the page and hands it to the cheat service as one
 * request. Times are kept as UTC text and parsed only in SendEventMineInfo, which the five-second
 * actions also use after overwriting them. Writing a theme picks one that has a bundle and fills
 * in the bundle key, so a key typed by hand is entered after the theme.
 */
#include "devtools/options/event_mine_options.h"

#include <algorithm>
#include <cstdio>
#include <ranges>

#include "backend/bundles/bundle_cache.h"
#include "backend/features/server_state_interfaces.h"
#include "engine/clock/clock.h"
#include "engine/core/strings.h"
#include "features/events/events_interfaces.h"
#include "features/events/island/event_island_interfaces.h"
#include "features/events/rewards/event_rewards_interfaces.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

// One day and ten seconds.
constexpr TimeSpan DefaultEventLength = TimeSpan{TimeSpan::TicksPerDay + 10 * TimeSpan::TicksPerSecond};

bool HasBundle(EventMineResource theme, const std::vector<std::string>& keys) {
  // Only the theme's name is lowered, so a key has to end in lower case. For a name such as Candy,
  // em2020candy matches, while em2020Candy and candy_old don't.
  const std::string name = ToLower(EventMineResourceName(theme));
  return std::ranges::any_of(keys, [&](const std::string& key) { return key.ends_with(name); });
}

}  // namespace

DebugOptionsEventMineContainer::DebugOptionsEventMineContainer(ILogger& logger, IDisposer& disposer)
    : AbstractDebugOptionsContainer("Event Mine"), logger_(logger) {
  // Read once for both fields, so that they lie exactly one default length apart.
  const DateTime now = Clock::UtcNow();
  startTime_ = FormatTime(now);
  endTime_ = FormatTime(now + DefaultEventLength);

  AddValue<std::string>(
      "BadgeOrderWarning",
      [] { return std::string("Event mines set up here can leave the savegame with the game's own badge order."); })
      .ShownAs("WARNING!")
      .Sorted(90);
  AddValue<bool>(
      "BlockEventMineBackend", [] { return GetRegisteredInstance<ICheatEventMineService>().BackendBlocked(); },
      [](bool blocked) { GetRegisteredInstance<ICheatEventMineService>().SetBackendBlocked(blocked); })
      .Sorted(100);
  AddField("ActiveOnServer", activeOnServer_).Sorted(110);
  AddField("EventID", eventId_).Sorted(120);
  AddValue<EventMineResource>(
      "Resource", [this] { return resource_; }, [this](EventMineResource theme) { WriteResource(theme); })
      .Sorted(140);
  AddPreference("AssetBundleKey", assetBundleKey_).Sorted(150);
  AddField("StartTime", startTime_).Sorted(160);
  AddField("EndTime", endTime_).Sorted(170);
  AddPreference("SmallOfferId", smallOfferId_).Sorted(180);
  AddPreference("BigOfferId", bigOfferId_).Sorted(190);
  AddPreference("HugeOfferId", hugeOfferId_).Sorted(200);
  AddPreference("DecorationOfferId", decorationOfferId_).Sorted(210);
  AddValue<double>(
      "Difficulty", [this] { return double{difficulty_.Get()}; },
      [this](double difficulty) { difficulty_.Set(static_cast<float>(difficulty)); })
      .Sorted(220);
  // Kept as a plain int, hence the casts here and on sending. Renumbering EventOfferType would
  // change what a kept value means.
  AddValue<EventOfferType>(
      "OfferType", [this] { return static_cast<EventOfferType>(offerType_.Get()); },
      [this](EventOfferType type) { offerType_.Set(static_cast<int>(type)); })
      .Sorted(230);
  AddPreference("RewardRotation", rewardRotation_).Sorted(240);
  AddPreference("EliteBadgeTime", eliteBadgeTime_).Sorted(250);
  AddField("OverrideBadgeResource", overrideBadgeResource_).Sorted(255);
  // Reads through BadgeResource() and not the field, as sending does, so the page shows the theme
  // that would be sent.
  AddValue<EventMineResource>(
      "BadgeResource", [this] { return BadgeResource(); }, [this](EventMineResource theme) { badgeResource_ = theme; })
      .Sorted(255);
  AddAction("SendEventMineInfo", [this] { SendEventMineInfo(); }).Sorted(260);
  AddAction("SetFiveSecondsToEventStart", [this] { SetFiveSecondsToEventStart(); }).Sorted(270);
  AddAction("SetFiveSecondsToEventEnd", [this] { SetFiveSecondsToEventEnd(); }).Sorted(280);
  AddValue<int>(
      "RewardTier", [this] { return rewardTier_; }, [this](int tier) { SetRewardTier(tier); })
      .Sorted(290);

  // The newest theme is staged first, once the game can say which bundles there are.
  GlobalBus().OnEvent<GameSceneInitializedEvent>().First().Subscribe(disposer,
                                                                     [this](const GameSceneInitializedEvent&) {
                                                                       // The ID starts out as the theme's number. Later
                                                                       // theme changes leave it alone, so it is then set by
                                                                       // hand.
                                                                       eventId_ = ToInt(EventMineResource::Burger2020);
                                                                       WriteResource(EventMineResource::Burger2020);
                                                                     });
}

// Month first, padded with zeros, in the form that ParseTime reads back: 5 March 2024, 07:08:09
// gives 03/05/2024 07:08:09. Fractions of a second are lost.
std::string DebugOptionsEventMineContainer::FormatTime(DateTime time) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", time.Month(), time.Day(), time.Year(), time.Hour(),
                time.Minute(), time.Second());
  return text;
}

// Reads the form that FormatTime writes and throws a FormatError for anything else, so a caller
// gets either a real date or an exception.
DateTime DebugOptionsEventMineContainer::ParseTime(const std::string& text) {
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  char rest = 0;
  // The last %c catches anything after the seconds: a complete time fills 6 values, a trailing
  // character makes it 7, and a shorter text gives fewer. Only 6 is accepted.
  const int read =
      std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d%c", &month, &day, &year, &hour, &minute, &second, &rest);
  const bool valid = read == 6 && month >= 1 && month <= 12 && day >= 1 && day <= 31 && year >= 1 && year <= 9999 &&
                     hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
  if (!valid) throw FormatError(Format("String '{0}' was not recognized as a valid DateTime.", text));
  const DateTime time = DateTime::FromCivil(year, month, day, hour, minute, second);
  // The range check lets day 30 of February through. Should the conversion carry 02/30/2023 over
  // to 2 March, day 2 differs from 30 and the text is refused.
  if (time.Day() != day) throw FormatError(Format("String '{0}' was not recognized as a valid DateTime.", text));
  return time;
}

// Finds the first theme with a bundle, starting at the written one and going on in the direction
// of the change. Stepping through the themes thus skips those without a bundle instead of getting
// stuck on them. If no theme has one, the written theme is kept.
EventMineResource DebugOptionsEventMineContainer::NearestThemeWithBundle(EventMineResource written,
                                                                         EventMineResource current,
                                                                         const std::vector<std::string>& keys) {
  std::vector<EventMineResource> walk = EnumValues<EventMineResource>();
  // The list is doubled so that the search can wrap around: for A B C D and a start at C, it tries
  // C, D, A, B before it repeats.
  walk.insert(walk.end(), walk.begin(), walk.end());
  // An earlier theme than the current one turns the walk around: from the fourth to a third
  // without a bundle, the second is tried next. Candy is the exception and goes forwards even from
  // a later theme.
  const bool backwards = written != EventMineResource::Candy && written < current;
  if (backwards) std::ranges::reverse(walk);
  // Finds the first of the two copies, which leaves at least one full round ahead. A value outside
  // the enum gives the end, and so comes back unchanged.
  auto from = std::ranges::find(walk, written);
  const auto found = std::find_if(from, walk.end(), [&](EventMineResource theme) { return HasBundle(theme, keys); });
  return found == walk.end() ? written : *found;
}

std::vector<std::string> DebugOptionsEventMineContainer::AvailableBundleKeys() {
  std::vector<std::string> keys;
  for (const LocalAssetBundleCache& record : GetRegisteredInstance<ICheatAssetBundleDownloadCache>().GetCache()) {
    keys.push_back(record.Key);
  }
  // The server's list can be absent, and then only the cached bundles count. A key in both sources
  // appears twice, which does no harm to a search for the first match.
  if (const auto& listed = GetRegisteredInstance<IInitialServerState>().AssetBundles().Value()) {
    for (const AssetBundleEntry& entry : *listed) keys.push_back(entry.Key);
  }
  return keys;
}

void DebugOptionsEventMineContainer::WriteResource(EventMineResource written) {
  const std::vector<std::string> keys = AvailableBundleKeys();
  // The old resource_ goes in as the current theme and gives the direction, so it must not be
  // overwritten before this call.
  resource_ = NearestThemeWithBundle(written, resource_, keys);
  badgeResource_ = BadgeResource();
  const std::string name = ToLower(EventMineResourceName(resource_));
  const auto key = std::ranges::find_if(keys, [&](const std::string& each) { return each.ends_with(name); });
  assetBundleKey_.Set(key != keys.end() ? *key
                                        : Format("<???"
                                                 ">em{0}{1}",
                                                 Clock::UtcNow().Year(), name));
}

void DebugOptionsEventMineContainer::SendEventMineInfo() {
  // Both times are parsed before anything is sent, so a malformed one throws and the service sees
  // no half-filled event.
  const DateTime start = ParseTime(startTime_);
  const DateTime end = ParseTime(endTime_);
  // An end equal to the start is let through; only an earlier one is logged and dropped.
  if (end < start) {
    logger_.Error("The event mine cannot end ({1}) before it's begun {0}.", startTime_, endTime_);
    return;
  }
  // Resource carries the badge theme, so the look of the chosen theme travels in AssetBundleKey.
  // BadgeOrder is left empty, since the page has no field for it.
  GetRegisteredInstance<ICheatEventMineService>().CheatEventMine({
      .EventID = eventId_,
      .Resource = BadgeResource(),
      .AssetBundleKey = assetBundleKey_.Get(),
      .Active = activeOnServer_,
      .StartTime = start,
      .EndTime = end,
      .BadgeOrder = std::nullopt,
      .Difficulty = difficulty_.Get(),
      .RewardRotation = rewardRotation_.Get(),
      .EliteBadgeTime = eliteBadgeTime_.Get(),
      .InterstitialOfferType = static_cast<EventOfferType>(offerType_.Get()),
      .SmallOfferId = smallOfferId_.Get(),
      .BigOfferId = bigOfferId_.Get(),
      .HugeOfferId = hugeOfferId_.Get(),
      .DecorationOfferId = decorationOfferId_.Get(),
  });
}

void DebugOptionsEventMineContainer::SetFiveSecondsToEventStart() {
  const DateTime now = Clock::UtcNow();
  startTime_ = FormatTime(now.AddSeconds(5));
  // Ends one day after the start, not after now. As the text drops fractions, a press at
  // 12:00:00.9 gives a start at 12:00:05, only 4.1 seconds away.
  endTime_ = FormatTime(now.AddSeconds(5).AddDays(1));
  SendEventMineInfo();
}

// The bought extra time is taken back too, so that the event really ends.
void DebugOptionsEventMineContainer::SetFiveSecondsToEventEnd() {
  const DateTime now = Clock::UtcNow();
  // Without its fraction this start lies at or just before now, so the event counts as begun when
  // it is sent.
  startTime_ = FormatTime(now);
  endTime_ = FormatTime(now.AddSeconds(5));
  SendEventMineInfo();
  // There may be no current event. Adding the negated amount brings the extra time to zero: 3600
  // purchased seconds are met with -3600.
  if (IEventDataModel* event = GetRegisteredInstance<IEventIslandModel>().EventDataModel()) {
    event->AddExtraSecondsPurchased(-event->ExtraSecondsPurchased());
  }
}

void DebugOptionsEventMineContainer::SetRewardTier(int tier) {
  // Kept even without an event's rewards, so the page shows the chosen tier although nothing was
  // unlocked.
  rewardTier_ = tier;
  IEventRewardModelContainer* rewards = GetRegisteredInstance<IEventIslandModel>().EventRewards().Value();
  if (!rewards) return;
  int position = 0;
  // Writes every reward, so a lower tier locks again what a higher one opened: tier 3 unlocks
  // positions 0 to 2 and locks the rest, and 0 locks them all.
  for (IEventRewardModel* reward : rewards->EventRewardModels()) reward->SetRewardUnlocked(position++ < tier);
}

}  // namespace lw

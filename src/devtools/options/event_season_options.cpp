/*
 * Holds one event season as second counts relative to now and feeds it to the season backend. The
 * editable fields and the two presets write the same members, and sending goes through
 * SendEventSeasonInfo, which refuses times that are out of order and otherwise passes on a list
 * with just that season. Experience takes another path: it goes straight to the latest season's
 * model, with a local copy to fall back on when there is none.
 */
#include "devtools/options/event_season_options.h"

#include "backend/features/server_state_interfaces.h"
#include "features/events/seasons/season_interfaces.h"
#include "features/social/avatars/social_hub_config.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "localization/script_localization.h"
#include "utility/logging/logger.h"

namespace lw {

DebugOptionsEventSeasonsContainer::DebugOptionsEventSeasonsContainer(ILogger& logger, IDisposer& disposer)
    : AbstractDebugOptionsContainer("Event Seasons"), logger_(logger) {
  AddField("SeasonID", seasonId_).Sorted(1);
  AddValue<std::string>("SeasonName", [this] { return EventSeasonLocalization::SeasonName(seasonId_); }).Sorted(2);
  AddField("AnnouncedIn", announcedIn_).Sorted(20);
  AddField("StartsIn", startsIn_).Sorted(30);
  AddField("EndsIn", endsIn_).Sorted(40);
  AddField("AutoCollectIn", autoCollectIn_).Sorted(50);
  AddAction("SendEventSeasonInfo", [this] { SendEventSeasonInfo(); }).Sorted(60);
  AddAction("BeforeSeasonStart", [this] { BeforeSeasonStart(); }).Sorted(70);
  AddAction("BeforeSeasonEnd", [this] { BeforeSeasonEnd(); }).Sorted(80);
  AddValue<int>(
      "ExperiencePoints", [this] { return ReadExperiencePoints(); },
      [this](int points) { WriteExperiencePoints(points); })
      .Sorted(90);
  // The id is worked out from ISocialHubConfig, which is looked up only once the game scene is
  // initialized. First() keeps this to a single run, so an id typed in later is not overwritten by
  // another scene start.
  GlobalBus().OnEvent<GameSceneInitializedEvent>().First().Subscribe(
      disposer, [this](const GameSceneInitializedEvent&) {
        seasonId_ = HighestSeasonOfAvatars(GetRegisteredInstance<ISocialHubConfig>());
      });
}

void DebugOptionsEventSeasonsContainer::SendEventSeasonInfo() {
  // The four times must rise strictly, so equal values are refused too: with every field still at
  // 0, this first check already ends the call.
  if (announcedIn_ >= startsIn_) {
    logger_.Error("The event season cannot start ({1}) before it's been announced {0}.", announcedIn_, startsIn_);
    return;
  }
  if (startsIn_ >= endsIn_) {
    logger_.Error("The event season cannot end ({1}) before it's been started {0}.", startsIn_, endsIn_);
    return;
  }
  if (endsIn_ >= autoCollectIn_) {
    logger_.Error("The event season cannot be auto-collected ({1}) before it ended {0}.", endsIn_, autoCollectIn_);
    return;
  }
  GetEventSeasonsResult result;
  result.Seasons = std::vector<EventSeasonDto>{{.Id = seasonId_,
                                                .SecondsRemainingToAnnouncement = announcedIn_,
                                                .SecondsRemainingToStart = startsIn_,
                                                .SecondsRemainingToEnd = endsIn_,
                                                .SecondsRemainingToCollect = autoCollectIn_}};
  GetRegisteredInstance<ICheatEventSeasonBackend>().CheatEventSeason(result);
}

void DebugOptionsEventSeasonsContainer::BeforeSeasonStart() {
  // A negative count lies in the past: announced 10 seconds ago, the season starts in -10 + 15 = 5
  // seconds, ends in 86405 and is auto-collected in 172805.
  announcedIn_ = -10;
  startsIn_ = announcedIn_ + 15;
  endsIn_ = startsIn_ + OneDay;
  autoCollectIn_ = endsIn_ + OneDay;
  SendEventSeasonInfo();
}

void DebugOptionsEventSeasonsContainer::BeforeSeasonEnd() {
  // Puts the season in its last 15 seconds while keeping the strict order that sending demands: -1
  // < 0 < 15 < 30.
  announcedIn_ = -1;
  startsIn_ = 0;
  endsIn_ = 15;
  autoCollectIn_ = 30;
  SendEventSeasonInfo();
}

int DebugOptionsEventSeasonsContainer::ReadExperiencePoints() {
  // The model's value replaces the local copy on each read. Without a latest season the copy is
  // returned as last read or written, 0 at first.
  if (IEventSeasonPersistence* latest = GetRegisteredInstance<IEventSeasonModel>().LatestEventSeason().Value())
    experiencePoints_ = latest->ExperiencePoints().Value();
  return experiencePoints_;
}

void DebugOptionsEventSeasonsContainer::WriteExperiencePoints(int points) {
  experiencePoints_ = points;
  if (IEventSeasonPersistence* latest = GetRegisteredInstance<IEventSeasonModel>().LatestEventSeason().Value())
    latest->ExperiencePoints().Set(points);
}

}  // namespace lw

/*
 * Turns season configuration data into the colors and sprites that the season screens use, and
 * decides whether a player gets premium colors. What all seasons share is converted once, when
 * EventSeasonConfig is built, while the look of a single season is loaded by its id and resolved
 * on each call. The premium colors depend on the latest season of the model, so their users have
 * to read them again when EventSeasonChanged fires.
 */
#include "features/events/seasons/season_configuration.h"

#include <algorithm>

#include "engine/core/content_files.h"
#include "engine/json/config.h"
#include "utility/logging/logger.h"
#include "utility/text/format.h"

namespace lw {
namespace {

// Text that cannot be parsed gives a default Color instead of an error, so a bad value in the data
// does not stop the loading.
Color ColorOf(const std::string& text) {
  return Color::Parse(text).value_or(Color{});
}

EventSeasonSpritePack PackOf(const EventSeasonSpritePackData& data) {
  return {.EdgeGlowColor = ColorOf(data.EdgeGlowColor),
          .ItemBackgroundSprite = Sprite::Named(data.ItemBackgroundSprite),
          .ExperienceHeaderBarSprite = Sprite::Named(data.ExperienceHeaderBarSprite),
          .ExperiencePathProgressBarSprite = Sprite::Named(data.ExperiencePathProgressBarSprite),
          .MilestoneMarkerSprite = Sprite::Named(data.MilestoneMarkerSprite),
          .LevelShieldSprite = Sprite::Named(data.LevelShieldSprite)};
}

}  // namespace

EventSeasonConfig::EventSeasonConfig(const EventSeasonConfigData& data)
    : data_(data),
      regular_(PackOf(data.RegularSeasonSprites)),
      premium_(PackOf(data.PremiumSeasonSprites)),
      lockedItemColor_(ColorOf(data.LockedItemColor)),
      overlayEndColor_(ColorOf(data.OverlayEndColor)) {}

bool EventSeasonConfig::IsSpecialItemTier(int level) const {
  return std::ranges::find(data_.SpecialItemTiers, level) != data_.SpecialItemTiers.end();
}

// Missing components become 0 and extra ones are ignored: an empty list gives (0, 0), {3} gives
// (3, 0) and {3, 4, 5} gives (3, 4).
Vec2 EventSeasonConfig::ToVec2(const std::vector<double>& values) {
  return {values.empty() ? 0.0f : static_cast<float>(values[0]),
          values.size() < 2 ? 0.0f : static_cast<float>(values[1])};
}

// Both the loader and the existence check build on this name, so they have to keep sharing it.
// Season 7 gives "EventSeasons/7/EventSeasonBundleConfig".
std::string EventSeasonBundleConfigName(int seasonId) {
  return Format("EventSeasons/{0}/EventSeasonBundleConfig", seasonId);
}

EventSeasonConfiguration::EventSeasonConfiguration(const IEventSeasonConfig& config, int seasonId,
                                                   EventSeasonBundleConfigData bundle)
    : config_(config), seasonId_(seasonId), bundle_(std::move(bundle)) {}

Sprite EventSeasonConfiguration::GetRegularTileBackgroundSprite(bool isDefault) const {
  return Sprite::Named(isDefault ? bundle_.RegularEmptyTile : bundle_.RegularTile);
}

Sprite EventSeasonConfiguration::GetHeaderIconSprite(bool isPremium) const {
  return Sprite::Named(isPremium ? bundle_.PremiumIcon : bundle_.RegularIcon);
}

Sprite EventSeasonConfiguration::GetCurrencySprite(bool isPremium) const {
  // Only the premium currency has a sprite per season; the regular one comes from the shared
  // config.
  return isPremium ? Sprite::Named(bundle_.PremiumCurrencySprite) : config_.RegularCurrencySprite();
}

Color EventSeasonConfiguration::RowBackgroundColor() const {
  return ColorOf(bundle_.RowBackgroundColor);
}

// Returns null after logging when the season's content raises a ContentError, so callers must
// check the result. Other exceptions pass through.
std::shared_ptr<const IEventSeasonConfiguration> LoadEventSeasonConfiguration(const IEventSeasonConfig& config,
                                                                              int seasonId) {
  try {
    return std::make_shared<EventSeasonConfiguration>(
        config, seasonId, LoadConfig<EventSeasonBundleConfigData>(EventSeasonBundleConfigName(seasonId)));
  } catch (const ContentError& error) {
    QORLogger::Error("No look for event season {0}: {1}", seasonId, error.what());
    return nullptr;
  }
}

bool EventSeasonBundles::HasBundleConfig(int seasonId) const {
  // Tests only that the file is there, without parsing it, so a true result does not guarantee
  // that LoadEventSeasonConfiguration succeeds.
  return ContentExists("config/" + EventSeasonBundleConfigName(seasonId) + ".json");
}

PremiumVisualsService::PremiumVisualsService(const PremiumVisualsConfig& config, IEventSeasonModel& seasons)
    : config_(config), seasons_(seasons) {}

Observable<Unit> PremiumVisualsService::EventSeasonChanged() const {
  return seasons_.LatestEventSeason().Select([](IEventSeasonPersistence*) { return Unit{}; });
}

// The pass must belong to the latest season: with season 7 as the latest, a pass for 7 counts if 7
// is not below MinEventSeasonId(), while one for 6 does not. Without a latest season the answer is
// false, and both color getters fall back to the normal colors.
bool PremiumVisualsService::IsPremium(int lastPurchasedEventSeasonPass) const {
  const IEventSeasonPersistence* latest = seasons_.LatestEventSeason().Value();
  return latest && latest->SeasonId() == lastPurchasedEventSeasonPass && latest->SeasonId() >= MinEventSeasonId();
}

Color PremiumVisualsService::GetTopColor(int lastPurchasedEventSeasonPass) const {
  return ColorOf(IsPremium(lastPurchasedEventSeasonPass) ? config_.PremiumColorTop : config_.NormalColorTop);
}

Color PremiumVisualsService::GetBottomColor(int lastPurchasedEventSeasonPass) const {
  return ColorOf(IsPremium(lastPurchasedEventSeasonPass) ? config_.PremiumColorBottom : config_.NormalColorBottom);
}

}  // namespace lw

/*
 * Holds the look and timing settings of event seasons as plain structs with defaults, and the
 * classes that answer the season interfaces from them. EventSeasonConfig keeps what all seasons
 * share and serves three interfaces from one copy of the data. EventSeasonConfiguration joins that
 * shared object with the look of one season id, and LoadEventSeasonConfiguration hands it out as a
 * shared pointer that can be null. Since it only refers to the shared object, that object has to
 * outlive every season's configuration. PremiumVisualsService combines its own colours with the
 * season model instead.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/container/inject.h"
#include "engine/json/fields.h"
#include "features/events/seasons/season_interfaces.h"

namespace lw {

// One track's pictures as the content names them; colours are "#rrggbb".
struct EventSeasonSpritePackData {
  // These fields match EventSeasonSpritePack one for one, as text here and as Color and Sprite
  // there, so a new picture needs a field in both.
  std::string EdgeGlowColor = "#ffffff";
  std::string ItemBackgroundSprite, ExperienceHeaderBarSprite, ExperiencePathProgressBarSprite, MilestoneMarkerSprite,
      LevelShieldSprite;
  // Repeats every field declared above; a new field has to be added to this list as well.
  LW_FIELDS(EdgeGlowColor, ItemBackgroundSprite, ExperienceHeaderBarSprite, ExperiencePathProgressBarSprite,
            MilestoneMarkerSprite, LevelShieldSprite)
};

// content/config/event_seasons.json: what all seasons share.
struct EventSeasonConfigData {
  std::string DefaultItemBackground, RegularCurrencySprite;
  EventSeasonSpritePackData RegularSeasonSprites, PremiumSeasonSprites;
  std::string LockedItemColor = "#808080";
  // Season levels, not event reward tiers: IsSpecialItemTier is asked with a level.
  std::vector<int> SpecialItemTiers;
  int DaysPreSeasonEndToShowInterstitial = 3;
  // With both limits at 3 and the interface's strict comparisons, the reminder is due below 3 days
  // and the start announcement above 3, so the two never overlap and at exactly 3 days neither is
  // due.
  int DaysPreSeasonEndToNotShowStartInterstitial = 3;
  int TearToUnlockSeasonStartInterstitial = 5;
  // Each list stands for a Vec2 and needs two numbers; the defaults mean no movement and unchanged
  // scale.
  std::vector<double> ArrowBounceDistance{0, 0}, ArrowBounceScale{1, 1};
  double ArrowBounceDuration = 0.5;
  Ease ArrowBounceEase = Ease::InOutSine;
  int ProgressBarAnimationSpeed = 100;
  Ease ExperiencePointsEase = Ease::OutQuad;
  // Eight hex digits where the other colours have six, so whatever parses this field has to accept
  // a fourth channel.
  std::string OverlayEndColor = "#00000080";
  double OverlayBlendDuration = 0.3;
  Ease OverlayBlendEase = Ease::Linear;
  double CheckMarkScaleDuration = 0.25;
  Ease CheckMarkScaleEase = Ease::OutQuad;
  LW_FIELDS(DefaultItemBackground, RegularCurrencySprite, RegularSeasonSprites, PremiumSeasonSprites, LockedItemColor,
            SpecialItemTiers, DaysPreSeasonEndToShowInterstitial, DaysPreSeasonEndToNotShowStartInterstitial,
            TearToUnlockSeasonStartInterstitial, ArrowBounceDistance, ArrowBounceScale, ArrowBounceDuration,
            ArrowBounceEase, ProgressBarAnimationSpeed, ExperiencePointsEase, OverlayEndColor, OverlayBlendDuration,
            OverlayBlendEase, CheckMarkScaleDuration, CheckMarkScaleEase)
};

// The shared season configuration, read once (project level).
class EventSeasonConfig final
    : public Implements<IEventSeasonConfig, IEventSeasonAnimationsConfig, IEventSeasonInterstitialConfig> {
 public:
  // The data is kept by value in data_, so later changes to the caller's struct do not reach this
  // object.
  LW_INJECT(EventSeasonConfig(const EventSeasonConfigData& data));

  Color LockedItemColor() const override { return lockedItemColor_; }
  Sprite DefaultItemBackground() const override { return Sprite::Named(data_.DefaultItemBackground); }
  Sprite RegularCurrencySprite() const override { return Sprite::Named(data_.RegularCurrencySprite); }
  // Returns a reference into this object, valid only as long as the configuration lives.
  const EventSeasonSpritePack& SpritePack(bool isPremium) const override { return isPremium ? premium_ : regular_; }
  bool IsSpecialItemTier(int level) const override;

  // Converted from the list again on every call, unlike the colours, which are kept ready as
  // members.
  Vec2 ArrowBounceDistance() const override { return ToVec2(data_.ArrowBounceDistance); }
  Vec2 ArrowBounceScale() const override { return ToVec2(data_.ArrowBounceScale); }
  float ArrowBounceDuration() const override { return static_cast<float>(data_.ArrowBounceDuration); }
  Ease ArrowBounceEase() const override { return data_.ArrowBounceEase; }
  int ProgressBarAnimationSpeed() const override { return data_.ProgressBarAnimationSpeed; }
  Ease ExperiencePointsEase() const override { return data_.ExperiencePointsEase; }
  Color OverlayEndColor() const override { return overlayEndColor_; }
  float OverlayBlendDuration() const override { return static_cast<float>(data_.OverlayBlendDuration); }
  Ease OverlayBlendEase() const override { return data_.OverlayBlendEase; }
  float CheckMarkScaleDuration() const override { return static_cast<float>(data_.CheckMarkScaleDuration); }
  Ease CheckMarkScaleEase() const override { return data_.CheckMarkScaleEase; }

  int DaysPreSeasonEndToShowInterstitial() const override { return data_.DaysPreSeasonEndToShowInterstitial; }
  int DaysPreSeasonEndToNotShowStartInterstitial() const override {
    return data_.DaysPreSeasonEndToNotShowStartInterstitial;
  }
  int TearToUnlockSeasonStartInterstitial() const override { return data_.TearToUnlockSeasonStartInterstitial; }

 private:
  static Vec2 ToVec2(const std::vector<double>& values);

  EventSeasonConfigData data_;
  // Kept as members because SpritePack returns them by reference; a pack built inside the call
  // would leave that reference dangling.
  EventSeasonSpritePack regular_, premium_;
  Color lockedItemColor_, overlayEndColor_;
};

// One season's look: content/config/EventSeasons/<id>/EventSeasonBundleConfig.json.
struct EventSeasonBundleConfigData {
  std::string RowBackgroundColor = "#ffffff";
  std::string IslandSprite, PremiumIcon, PremiumCurrencySprite;
  std::string OverviewHeader, RegularIcon, PathTile, RegularEmptyTile, RegularTile, PremiumTile;
  // The type is qualified because the member has the same name; without lw:: the name would change
  // its meaning within the struct.
  lw::OfferImages OfferImages;
  LW_FIELDS(RowBackgroundColor, IslandSprite, PremiumIcon, PremiumCurrencySprite, OverviewHeader, RegularIcon, PathTile,
            RegularEmptyTile, RegularTile, PremiumTile, OfferImages)
};

// The content name of a season's look.
std::string EventSeasonBundleConfigName(int seasonId);

// A season's look joined with the shared configuration.
class EventSeasonConfiguration final : public Implements<IEventSeasonConfiguration> {
 public:
  // The bundle data carries no season id, so the id is passed separately and the caller has to
  // pair the two correctly.
  EventSeasonConfiguration(const IEventSeasonConfig& config, int seasonId, EventSeasonBundleConfigData bundle);

  int SeasonId() const override { return seasonId_; }
  const IEventSeasonConfig& SharedConfig() const override { return config_; }
  Sprite GetRegularTileBackgroundSprite(bool isDefault) const override;
  // The same picture as PremiumTile(), since both read the one bundle field; changing that field
  // changes both answers.
  Sprite GerPremiumTileBackgroundSprite() const override { return Sprite::Named(bundle_.PremiumTile); }
  Sprite GetHeaderIconSprite(bool isPremium) const override;
  Sprite GetCurrencySprite(bool isPremium) const override;
  const lw::OfferImages& OfferImages() const override { return bundle_.OfferImages; }
  Sprite IslandSprite() const override { return Sprite::Named(bundle_.IslandSprite); }
  Sprite PathTile() const override { return Sprite::Named(bundle_.PathTile); }
  Sprite PremiumTile() const override { return Sprite::Named(bundle_.PremiumTile); }
  Sprite OverviewHeader() const override { return Sprite::Named(bundle_.OverviewHeader); }
  Color RowBackgroundColor() const override;

 private:
  // A reference, whereas the bundle is owned: whoever holds the shared pointer to this object
  // still depends on the shared configuration being alive.
  const IEventSeasonConfig& config_;
  int seasonId_;
  EventSeasonBundleConfigData bundle_;
};

// The season's configuration from its look; null, with an error in the log, without one.
std::shared_ptr<const IEventSeasonConfiguration> LoadEventSeasonConfiguration(const IEventSeasonConfig& config,
                                                                              int seasonId);

// Which seasons have their look among the content.
class EventSeasonBundles final : public Implements<IEventSeasonBundles> {
 public:
  LW_INJECT(EventSeasonBundles()) = default;
  // The class has no fields, so no answer is remembered here between calls.
  bool HasBundleConfig(int seasonId) const override;
};

// content/config/premium_visuals.json: the colours of players without and with the current season's pass.
struct PremiumVisualsConfig {
  // All four defaults are white, so without content values players with and without the pass look
  // the same.
  std::string NormalColorTop = "#ffffff", NormalColorBottom = "#ffffff";
  std::string PremiumColorTop = "#ffffff", PremiumColorBottom = "#ffffff";
  LW_FIELDS(NormalColorTop, NormalColorBottom, PremiumColorTop, PremiumColorBottom)
};

// Chooses between the normal and the premium colour pair for a player's last bought pass. By the
// interface's rule, pass 7 counts as premium while season 7 is the latest, pass 6 no longer does,
// and pass 5 does not even during season 5, because it lies below MinEventSeasonId.
class PremiumVisualsService final : public Implements<IPremiumVisualsService> {
 public:
  LW_INJECT(PremiumVisualsService(const PremiumVisualsConfig& config, IEventSeasonModel& seasons));

  // Fixed in code rather than read from premium_visuals.json, so content alone can not move it.
  int MinEventSeasonId() const override { return 6; }
  Observable<Unit> EventSeasonChanged() const override;
  Color GetTopColor(int lastPurchasedEventSeasonPass) const override;
  Color GetBottomColor(int lastPurchasedEventSeasonPass) const override;

 private:
  bool IsPremium(int lastPurchasedEventSeasonPass) const;

  // Held by reference, not copied as in EventSeasonConfig, so the colours' struct has to outlive
  // the service.
  const PremiumVisualsConfig& config_;
  IEventSeasonModel& seasons_;
};

}  // namespace lw

#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/json/fields.h"
#include "features/events/events_interfaces.h"
#include "mine/economy/mine_resources.h"
#include "shop/offers/offers_interfaces.h"

namespace lw {

class AssetBundle;

// The record "event" of an event's bundle: which look it wears, the whole-mine variant its mine is built of (its
// houses, landscape, shafts and ground; the regular continent's where it names none), its colours, its soundtrack and
// its offers' pictures, by the names of EventOfferType. The pictures themselves are the bundle's images of the names
// below.
struct EventMineLookRecord {
  std::string Look;
  std::string Continent;
  std::string PrimaryColor = "#ffffff";
  std::string AccentColor = "#33203f";
  std::string SoundTrack;
  std::map<std::string, lw::OfferImages> OfferImages;
  LW_FIELDS(Look, Continent, PrimaryColor, AccentColor, SoundTrack, OfferImages)
};

// An event's content, read from its bundle. Its continent begins as the record's variant, its ore as the event ore, and
// the bundle's pictures take the places it has: "sky", "barrier", "coin" (the cash, also the inline icon "cash"), "ore"
// (the resource's icon) and "lump" (what is mined and carried).
class EventMineConfig final : public IEventMineConfig {
 public:
  // Throws ContentError naming the key when the bundle lacks its record or one of "island", "water" and "building".
  static std::shared_ptr<const EventMineConfig> FromBundle(const AssetBundle& bundle);

  Sprite EventMineBuildingSprite() const override { return building_; }
  Sprite EventOfferIcon() const override { return offerIcon_; }
  Sprite EventIslandSprite() const override { return island_; }
  Sprite EventWaterSprite() const override { return water_; }
  const ContinentResourceEntity& EventContinentConfig() const override { return continent_; }
  const MineResourceEntity& EventResourceConfig() const override { return ore_; }
  const OfferImages& GetCurrentEventLimitedOfferImages(EventOfferType type) const override;
  Sprite InlineSprite(const std::string& name) const override;
  const std::string& EventMineSoundTrack() const override { return soundTrack_; }
  const std::string& PrimaryColor() const override { return look_.PrimaryColor; }
  const std::string& AccentColor() const override { return look_.AccentColor; }
  const std::string& BundleKey() const override { return key_; }

 private:
  std::string key_;
  EventMineLookRecord look_;
  Sprite building_, offerIcon_, island_, water_;
  ContinentResourceEntity continent_;
  MineResourceEntity ore_;
  std::map<std::string, Sprite> inline_;
  std::string soundTrack_;
};

}  // namespace lw

/*
 * Turns an event's asset bundle into the content object that the game reads its look from. The
 * record is read first, since it names the continent variant, the soundtrack and the offer
 * pictures. Standard continent and ore entities are then loaded and overlaid with the bundle's own
 * pictures. The finished object is handed out as const, so its getters only look things up.
 */
#include "features/events/content/event_mine_config.h"

#include "backend/bundles/asset_bundle.h"
#include "engine/core/content_files.h"
#include "engine/core/errors.h"
#include "engine/json/mapping.h"
#include "engine/json/read_text.h"
#include "utility/text/format.h"

namespace lw {
namespace {

// For pictures without a substitute: a missing one stops the whole build with an error naming
// bundle and picture.
Sprite Required(const AssetBundle& bundle, const char* name) {
  Sprite sprite = bundle.Image(name);
  if (!sprite) throw ContentError("bundles/" + bundle.Key(), 0, Format("has no picture \"{0}\"", name));
  return sprite;
}

// The bundle's picture where it has one, else what stood there.
void Take(Sprite& slot, const AssetBundle& bundle, const char* name) {
  if (Sprite sprite = bundle.Image(name)) slot = sprite;
}

}  // namespace

std::shared_ptr<const EventMineConfig> EventMineConfig::FromBundle(const AssetBundle& bundle) {
  auto config = std::make_shared<EventMineConfig>();
  config->key_ = bundle.Key();
  // Whatever error reading raises is rethrown as a content error, so that the message names the
  // bundle.
  try {
    config->look_ = ReadWholeText<EventMineLookRecord>(bundle.Record("event"));
  } catch (const Error& error) {
    throw ContentError("bundles/" + bundle.Key(), 0, Format("has no readable record \"event\": {0}", error.what()));
  }
  config->island_ = Required(bundle, "island");
  config->water_ = Required(bundle, "water");
  config->building_ = Required(bundle, "building");
  // Optional: without the picture the sprite stays empty and nothing is thrown.
  config->offerIcon_ = bundle.Image("offer_icon");
  // Must come before the pictures are taken over, as loading assigns the whole entity and would
  // wipe them out.
  config->continent_ = config->look_.Continent.empty() ? ContinentResourceEntity::Load(ContinentType::Event)
                                                       : ContinentResourceEntity::LoadLook(config->look_.Continent);
  ContinentResourceEntity& continent = config->continent_;
  Take(continent.SkySprite, bundle, "sky");
  Take(continent.Barrier, bundle, "barrier");
  Take(continent.CashHeap, bundle, "coin");
  config->ore_ = MineResourceEntity::Load(MineResource::Event);
  MineResourceEntity& ore = config->ore_;
  Take(ore.Icon, bundle, "ore");
  // One picture fills three slots; without it each keeps the standard ore's own sprite.
  Take(ore.MineResourceSprite, bundle, "lump");
  Take(ore.MineCorridorStash, bundle, "lump");
  Take(ore.MineTransportResource, bundle, "lump");
  // An entry is made only for a picture that exists, so a lookup without one ends in an empty
  // sprite.
  if (Sprite coin = bundle.Image("coin")) config->inline_["cash"] = coin;
  if (Sprite gem = bundle.Image("ore")) config->inline_["ore"] = gem;
  config->soundTrack_ = config->look_.SoundTrack.empty() ? "" : bundle.Sound(config->look_.SoundTrack);
  // Offer pictures name the bundle's images by their short names.
  for (auto& [type, images] : config->look_.OfferImages) {
    for (std::string* sprite : {&images.HeaderSprite, &images.ShopPanelSprite, &images.BackgroundSprite,
                                &images.BackgroundShopPanelSprite, &images.BubbleSprite, &images.WidgetSprite}) {
      // Rewrites the record in place, so the offer lookup later returns the sprites' own names.
      // Empty names are left empty.
      if (!sprite->empty()) sprite->assign(bundle.Image(*sprite).Name());
    }
  }
  return config;
}

// The record is keyed by the enum's name as text. An offer type without an entry throws, and the
// returned reference lives only as long as this object.
const OfferImages& EventMineConfig::GetCurrentEventLimitedOfferImages(EventOfferType type) const {
  const auto found = look_.OfferImages.find(EnumName(type));
  if (found == look_.OfferImages.end())
    throw ContentError("bundles/" + key_, 0, Format("has no pictures for the {0}", EnumName(type)));
  return found->second;
}

Sprite EventMineConfig::InlineSprite(const std::string& name) const {
  const auto found = inline_.find(name);
  return found == inline_.end() ? Sprite() : found->second;
}

}  // namespace lw

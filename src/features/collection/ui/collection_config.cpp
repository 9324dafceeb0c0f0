/*
 * Answers lookups in the collection's visual settings: sprites, colours, texts, heights and
 * animation names by type, rarity or variant. The tables are plain lists searched from the front,
 * and colours and sprite names stay text until a getter turns them into values. Most getters throw
 * when an entry is missing, while a few return null, an empty optional or a fallback for the
 * caller to handle. CheckCollectionConfig runs many of the same lookups over the whole set of
 * cards, rarities and areas, so that gaps come up there and not in the middle of drawing.
 */
#include "features/collection/ui/collection_config.h"

#include <algorithm>
#include <cctype>

#include "domain/cash_type.h"
#include "domain/mine_identifier.h"
#include "engine/core/errors.h"
#include "localization/script_localization.h"

namespace lw {
namespace {

constexpr const char* ConfigFile = "config/collection.json";

std::string Lower(std::string text) {
  // The parameter is unsigned char because std::tolower is undefined for negative values, which a
  // plain char may hold.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Throws on text that isn't a colour, with the caller's wording in the message to tell which
// setting is at fault. The 0 is passed because no line of the file is known here.
Color ParseColor(const std::string& text, std::string_view what) {
  const std::optional<Color> color = Color::Parse(text);
  if (!color) throw ContentError(ConfigFile, 0, std::string(what) + " is no colour: \"" + text + "\"");
  return *color;
}

// Works for any entry with a Type field. The first match wins and null means none; the pointer
// leads into the vector, so it holds only while the vector is unchanged.
template <class Entry>
const Entry* FirstOfType(const std::vector<Entry>& entries, CollectibleType type) {
  const auto found = std::find_if(entries.begin(), entries.end(), [type](const Entry& e) { return e.Type == type; });
  return found == entries.end() ? nullptr : &*found;
}

// The throwing form of FirstOfType for the description table, which serves descriptions and both
// kinds of group name; the last argument only words the error.
const CollectibleDescription& DescriptionOf(const std::vector<CollectibleDescription>& descriptions,
                                            CollectibleType type, std::string_view what) {
  const CollectibleDescription* description = FirstOfType(descriptions, type);
  if (!description) {
    throw ArgumentError("The CollectionConfig does not contain " + std::string(what) +
                        " for the Type: " + EnumName(type) + "!");
  }
  return *description;
}

}  // namespace

// The loop goes on after a match to catch a second pack for the same type, which throws rather
// than letting list order decide. A type without any pack gets the target chest's pack, so a
// missing entry is no error here.
const ChestSpritePack& ChestsConfig::GetChestSpritePack(lw::ChestType type) const {
  const ChestSpritePack* found = nullptr;
  for (const ChestSpritePack& pack : ChestSpritePacks) {
    if (pack.ChestType != type) continue;
    if (found) throw InvalidOperationError("two chest sprite packs name the chest type " + EnumName(type));
    found = &pack;
  }
  return found ? *found : TargetChestSpritePack;
}

Sprite ChestsConfig::GetAreaIcon(CollectibleType area) const {
  for (const AreaIconMapping& mapping : AreaIconMappings) {
    if (mapping.Area == area) return Sprite::Named(mapping.AreaIcon);
  }
  throw InvalidOperationError("no area icon for " + EnumName(area));
}

Color ChestsConfig::TargetChestTileColor() const {
  return ParseColor(TargetChestTileColorText, "the target chest tile colour");
}

// All three parts of the identifier must match. Null means no such card is configured;
// CheckCollectionConfig relies on that to word its own error, while the getters below go through
// LookOf, which throws.
const CollectibleLook* CollectionConfig::GetCollectibleConfig(const CollectibleIdentifier& identifier) const {
  for (const CollectibleLook& look : Collectibles) {
    if (look.Type == identifier.Type && look.Rarity == identifier.Rarity && look.Variant == identifier.Variant) {
      return &look;
    }
  }
  return nullptr;
}

namespace {

const CollectibleLook& LookOf(const CollectionConfig& config, const CollectibleIdentifier& identifier) {
  const CollectibleLook* look = config.GetCollectibleConfig(identifier);
  if (!look) {
    throw ArgumentError("The CollectionConfig does not contain a collectible identified by: " + identifier.ToString() +
                        " ");
  }
  return *look;
}

}  // namespace

Sprite CollectionConfig::GetSprite(const CollectibleIdentifier& identifier) const {
  return Sprite::Named(LookOf(*this, identifier).Icon);
}

std::string CollectionConfig::GetLocalizedCollectibleName(const CollectibleIdentifier& identifier) const {
  return ScriptLocalization::Get(LookOf(*this, identifier).NameLocaKey);
}

std::string CollectionConfig::GetLocalizedCollectibleFlavourText(const CollectibleIdentifier& identifier) const {
  return ScriptLocalization::Get(LookOf(*this, identifier).FlavourTextLocaKey);
}

// The shared lookup behind the three colour getters below. They parse the text anew on each call,
// so a caller that needs a colour often may want to keep it.
const lw::CollectibleRarityColors& CollectionConfig::GetCollectibleColors(CollectibleRarity rarity) const {
  for (const lw::CollectibleRarityColors& colors : RarityColors) {
    if (colors.Rarity == rarity) return colors;
  }
  throw ArgumentError("The CollectionConfig does not contain a collectible the Rarity: " + EnumName(rarity) + "!");
}

Color CollectionConfig::GetColor(CollectibleRarity rarity) const {
  return ParseColor(GetCollectibleColors(rarity).Color, "a rarity colour");
}

Color CollectionConfig::GetHighlightColor(CollectibleRarity rarity) const {
  return ParseColor(GetCollectibleColors(rarity).HighlightedColor, "a rarity's highlight");
}

Color CollectionConfig::GetBackgroundTileColor(CollectibleRarity rarity) const {
  return ParseColor(GetCollectibleColors(rarity).BackgroundTileColor, "a rarity's tile colour");
}

// The first flag picks the column and the second the row: a big layout without card info, (true,
// false), gives BigBuyButtonHeight.
int CollectionConfig::GetHeight(bool bigLayout, bool cardInfo) const {
  if (cardInfo) return bigLayout ? BigCardInfoHeight : SmallCardInfoHeight;
  return bigLayout ? BigBuyButtonHeight : SmallBuyButtonHeight;
}

std::string CollectionConfig::GetDescription(CollectibleType type) const {
  return ScriptLocalization::Get(
      DescriptionOf(CollectibleDescriptions, type, "a description").DescriptionLocalizationTag);
}

std::string CollectionConfig::GetLocalizedGroupName(CollectibleType type) const {
  return ScriptLocalization::Get(DescriptionOf(CollectibleDescriptions, type, "a localized name").NameLocalizationTag);
}

std::string CollectionConfig::GetLocalizedGroupNameWithTransportation(CollectibleType type) const {
  return ScriptLocalization::Get(
      DescriptionOf(CollectibleDescriptions, type, "a localized name").NameLocalizationTransportationTag);
}

Sprite CollectionConfig::GetTabBackground(CollectibleType type) const {
  const CollectibleTabBackground* background = FirstOfType(CollectibleTabBackgrounds, type);
  if (!background) {
    throw ArgumentError("The CollectionConfig does not contain a background for the Type: " + EnumName(type) + "!");
  }
  return Sprite::Named(background->BackgroundSprite);
}

Sprite CollectionConfig::GetPortraitSprite(CollectibleType type) const {
  const CollectibleLockedPortrait* portrait = FirstOfType(CollectibleLockedPortraitSprites, type);
  if (!portrait) {
    throw ArgumentError("The CollectionConfig does not contain a Portrait sprite for the Type: " + EnumName(type) +
                        "!");
  }
  return Sprite::Named(portrait->Sprite);
}

// The meaning of targetId depends on the effect: a mine for MineIncome, a continent for
// ContinentalIncome, and unused for the other two.
std::string CollectionConfig::GetSecondaryEffectTargetString(CollectibleSecondaryEffect effect, int targetId,
                                                             const IMineIdentifierData& mines) const {
  switch (effect) {
    // A fixed marker, not a localized text, so it isn't meant for the player's eyes.
    case CollectibleSecondaryEffect::NoEffect: return "NO_EFFECT";
    case CollectibleSecondaryEffect::MineIncome:
      // The player reads it, so in the current language rather than the resource's code name.
      return mines.GetLocalizedResourceName(mines.GetMineResource(targetId));
    case CollectibleSecondaryEffect::ContinentalIncome:
      return mines.GetLocalizedContinentName(static_cast<ContinentType>(targetId));
    case CollectibleSecondaryEffect::GlobalIncome: return ScriptLocalization::Get("Global");
  }
  // Reached only by a value outside the enumerators, such as a number cast from data.
  throw ArgumentOutOfRangeError("effect");
}

// Builds the sprite name from the enum name in lower case, so renaming an enumerator of the
// resources or of CashType also changes which picture is looked up.
Sprite CollectionConfig::GetSecondaryEffectSprite(CollectibleSecondaryEffect effect, int targetId,
                                                  const IMineIdentifierData& mines) const {
  switch (effect) {
    case CollectibleSecondaryEffect::MineIncome:
      return Sprite::Named("ores/icon_" + Lower(EnumName(mines.GetMineResource(targetId))));
    case CollectibleSecondaryEffect::ContinentalIncome:
      // The target id is read as a CashType here but as a ContinentType in
      // GetSecondaryEffectTargetString, so picture and name agree only while both enums number
      // alike.
      return Sprite::Named("icons/cash_" + Lower(EnumName(static_cast<CashType>(targetId))));
    // NoEffect shares the global picture instead of throwing; CollectibleView hides the badge for
    // it and never asks.
    case CollectibleSecondaryEffect::NoEffect:
    case CollectibleSecondaryEffect::GlobalIncome: return Sprite::Named(WorldCashSprite);
  }
  throw ArgumentOutOfRangeError("effect");
}

// Returns a reference into the config's own list, so it must not outlive the config. Type and id
// must both match, as the same id may occur under several types.
const std::string& CollectionConfig::GetSkeletonData(CollectibleType type, int skeletonId) const {
  for (const lw::SkeletonEntry& entry : SkeletonEntries) {
    if (entry.Type == type && entry.SkeletonId == skeletonId) return entry.Skeleton;
  }
  throw InvalidOperationError("no skeleton " + std::to_string(skeletonId) + " for " + EnumName(type));
}

// Only corridor animations differ by rarity: Common gives "CommonWorkingOnStones", whereas the
// other two types ignore the argument. The names must match those in the skeletons.
std::string CollectionConfig::GetStartingAnimationName(CollectibleType type, CollectibleRarity rarity) {
  switch (type) {
    case CollectibleType::Corridor: return EnumName(rarity) + "WorkingOnStones";
    case CollectibleType::Ground: return "WalkingToHouse";
    case CollectibleType::Elevator: return "Working";
  }
  throw ArgumentOutOfRangeError("type");
}

// Joins rarity and variant with a hyphen, so Common with variant 2 gives "Common-2".
// CheckCollectionConfig uses the same form to name a cabin in its errors.
std::string CollectionConfig::GetSkinName(CollectibleRarity rarity, int variant) {
  return EnumName(rarity) + "-" + std::to_string(variant);
}

// Null is an ordinary answer here: the car and frame getters below turn it into an empty optional,
// and the caller decides what to show instead.
const ElevatorSprite* CollectionConfig::FindElevatorSprites(CollectibleRarity rarity, int variant) const {
  for (const ElevatorSprite& entry : ElevatorSpriteConfig) {
    if (entry.Rarity == rarity && entry.Variant == variant) return &entry;
  }
  return nullptr;
}

std::optional<Sprite> CollectionConfig::GetCarSpriteForCollectible(CollectibleRarity rarity, int variant) const {
  const ElevatorSprite* entry = FindElevatorSprites(rarity, variant);
  return entry ? std::optional(Sprite::Named(entry->Car)) : std::nullopt;
}

std::optional<Sprite> CollectionConfig::GetFrameSpriteForCollectible(CollectibleRarity rarity, int variant) const {
  const ElevatorSprite* entry = FindElevatorSprites(rarity, variant);
  return entry ? std::optional(Sprite::Named(entry->Frame)) : std::nullopt;
}

Color CollectionConfig::GetBuildingBannerColor(bool unlocked) const {
  return ParseColor(unlocked ? BuildingBannerColorUnlocked : BuildingBannerColorLocked,
                    "a banner colour of the workshop");
}

// Throws a ContentError at the first problem found, so one run reports a single gap even when
// there are several. The cards come from the game data and the looks from the config, which is how
// a card added to one but not the other is noticed.
void CheckCollectionConfig(const CollectionConfig& config, const ICollectibleData& cards) {
  // Never returns, which is why the lines after a failed check may use the pointer or iterator
  // without testing it again.
  const auto fail = [](const std::string& problem) { throw ContentError(ConfigFile, 0, problem); };
  for (const int id : cards.GetCollectibleIDs()) {
    const CollectibleIdentifier identifier{cards.CollectibleType(id), cards.Rarity(id), cards.Variant(id)};
    const CollectibleLook* look = config.GetCollectibleConfig(identifier);
    if (!look) fail("no entry for the card " + std::to_string(id) + " (" + identifier.ToString() + ")");
    if (!Sprite::Exists(look->Icon)) fail("the card " + std::to_string(id) + " has no picture \"" + look->Icon + "\"");
  }
  for (const CollectibleRarity rarity : AllCollectibleRarities) {
    const auto& entries = config.RarityColors;
    const auto found =
        std::find_if(entries.begin(), entries.end(), [rarity](const auto& e) { return e.Rarity == rarity; });
    if (found == entries.end()) fail("no colours for the rarity " + EnumName(rarity));
    // The parsed colours are dropped; the calls are made for the exception that a bad text raises.
    ParseColor(found->Color, "a rarity colour");
    ParseColor(found->HighlightedColor, "a rarity's highlight");
    ParseColor(found->BackgroundTileColor, "a rarity's tile colour");
  }
  // Called for both states for the same reason, as each reads a different colour text.
  config.GetBuildingBannerColor(true);
  config.GetBuildingBannerColor(false);
  // Checks only the cabins that are listed. A rarity and variant without an entry passes, in
  // keeping with the empty optional of the getters.
  for (const ElevatorSprite& cabin : config.ElevatorSpriteConfig) {
    for (const std::string& sprite : {cabin.Car, cabin.Frame}) {
      if (!Sprite::Exists(sprite))
        fail("the elevator cabin of " + CollectionConfig::GetSkinName(cabin.Rarity, cabin.Variant) +
             " has no picture \"" + sprite + "\"");
    }
  }
  // Each area needs an entry in all three tables, since the matching getters throw without one.
  // Only the presence of the entry is checked, not its texts or sprites.
  for (const CollectibleType type : AllCollectibleTypes) {
    if (!FirstOfType(config.CollectibleDescriptions, type)) fail("no texts for the area " + EnumName(type));
    if (!FirstOfType(config.CollectibleTabBackgrounds, type)) fail("no tab pictures for the area " + EnumName(type));
    if (!FirstOfType(config.CollectibleLockedPortraitSprites, type)) fail("no portrait for the area " + EnumName(type));
  }
}

}  // namespace lw

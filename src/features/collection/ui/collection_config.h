#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/geometry.h"
#include "engine/json/fields.h"
#include "features/collection/collection_interfaces.h"

// content/config/collection.json: how the collection is drawn. The cards' pictures, names and skins, the rarities'
// colours, the areas' names and pictures, the chests' pictures, the templates of the panels and the opening's timing.

namespace lw {

class IMineIdentifierData;

// The seconds of the steps of a chest opening.
struct AnimationTimes {
  float MoveToGridTime = 0.5f;
  float SliderProgressTime = 0.6f;
  float LevelUpTime = 0.5f;
  float MoveOutTime = 0.3f;
  float CollectibleUnlock = 4;
  float ChestUnlock = 1;
  LW_FIELDS(MoveToGridTime, SliderProgressTime, LevelUpTime, MoveOutTime, CollectibleUnlock, ChestUnlock)
};

// One card's look and texts.
struct CollectibleLook {
  CollectibleType Type = CollectibleType::Corridor;
  CollectibleRarity Rarity = CollectibleRarity::Common;
  std::string Icon;
  int Variant = 0;
  std::string NameLocaKey;
  std::string FlavourTextLocaKey;
  LW_FIELDS(Type, Rarity, Icon, Variant, NameLocaKey, FlavourTextLocaKey)
};

// The colours of one rarity, "#rrggbb": its border and text, the tile behind it, and its glow when selected.
struct CollectibleRarityColors {
  CollectibleRarity Rarity = CollectibleRarity::Common;
  std::string Color;
  std::string BackgroundTileColor;
  std::string HighlightedColor;
  LW_FIELDS(Rarity, Color, BackgroundTileColor, HighlightedColor)
};

// The terms of one area: its name, what its cards raise ("{0}" is the factor), and its name with what it moves.
struct CollectibleDescription {
  CollectibleType Type = CollectibleType::Corridor;
  std::string NameLocalizationTag;
  std::string DescriptionLocalizationTag;
  std::string NameLocalizationTransportationTag;
  LW_FIELDS(Type, NameLocalizationTag, DescriptionLocalizationTag, NameLocalizationTransportationTag)
};

struct CollectibleTabBackground {
  CollectibleType Type = CollectibleType::Corridor;
  std::string BackgroundSprite;
  std::string TabIcon;
  LW_FIELDS(Type, BackgroundSprite, TabIcon)
};

// The worker's portrait that a statistics panel shows until the collection's tutorial is complete.
struct CollectibleLockedPortrait {
  CollectibleType Type = CollectibleType::Corridor;
  std::string Sprite;
  LW_FIELDS(Type, Sprite)
};

// The rig that the workers of an area wear for the cards of that skeleton id.
struct SkeletonEntry {
  CollectibleType Type = CollectibleType::Corridor;
  int SkeletonId = 0;
  std::string Skeleton;
  LW_FIELDS(Type, SkeletonId, Skeleton)
};

// The elevator's cabin for the elevator cards of one rarity and variant.
struct ElevatorSprite {
  CollectibleRarity Rarity = CollectibleRarity::Common;
  int Variant = 0;
  std::string Car;
  std::string Frame;
  LW_FIELDS(Rarity, Variant, Car, Frame)
};

// A chest's pictures: whole, and the bottom and lids that the opening takes apart.
struct ChestSpritePack {
  lw::ChestType ChestType = lw::ChestType::Normal;
  std::string ChestSprite;
  std::string ChestBottomSprite;
  std::string ChestTopClosedSprite;
  std::string ChestTopOpenSprite;
  LW_FIELDS(ChestType, ChestSprite, ChestBottomSprite, ChestTopClosedSprite, ChestTopOpenSprite)
};

struct AreaIconMapping {
  CollectibleType Area = CollectibleType::Corridor;
  std::string AreaIcon;
  LW_FIELDS(Area, AreaIcon)
};

// The chests' pictures. A target chest without a pack of its own takes the shared one.
struct ChestsConfig {
  std::vector<ChestSpritePack> ChestSpritePacks;
  ChestSpritePack TargetChestSpritePack;
  std::vector<AreaIconMapping> AreaIconMappings;
  std::string DefaultChestPanelBackground;
  std::string TargetChestTileColorText;
  LW_FIELDS(ChestSpritePacks, TargetChestSpritePack, AreaIconMappings, DefaultChestPanelBackground,
            Keyed("TargetChestTileColor", TargetChestTileColorText))

  // InvalidOperationError when two packs name the type.
  const ChestSpritePack& GetChestSpritePack(lw::ChestType type) const;
  // InvalidOperationError for an area without an icon.
  Sprite GetAreaIcon(CollectibleType area) const;
  Sprite DefaultChestBackground() const { return Sprite::Named(DefaultChestPanelBackground); }
  Color TargetChestTileColor() const;
};

// The templates of the collection's views, under content/views.
struct CollectionTemplates {
  std::string CollectiblePrefab = "collection/card";
  std::string CollectibleAnimationPrefab = "collection/animated_card";
  std::string CollectionPanelPrefab = "collection/panel";
  std::string OpenChestPanelPrefab = "collection/open_chest";
  std::string ChestPrefab = "collection/chest_page";
  std::string CollectibleHudBubblePrefab = "collection/bubble";
  std::string CollectionInfoPanelPrefab = "collection/info";
  LW_FIELDS(CollectiblePrefab, CollectibleAnimationPrefab, CollectionPanelPrefab, OpenChestPanelPrefab, ChestPrefab,
            CollectibleHudBubblePrefab, CollectionInfoPanelPrefab)
};

struct CollectionConfig {
  lw::ChestsConfig ChestsConfig;
  CollectionTemplates Templates;
  AnimationTimes AnimationTimeConfig;
  std::string WorldCashSprite;
  std::vector<ElevatorSprite> ElevatorSpriteConfig;
  std::vector<CollectibleDescription> CollectibleDescriptions;
  std::vector<CollectibleTabBackground> CollectibleTabBackgrounds;
  std::vector<CollectibleLockedPortrait> CollectibleLockedPortraitSprites;
  std::vector<lw::CollectibleRarityColors> RarityColors;
  std::vector<CollectibleLook> Collectibles;
  std::vector<lw::SkeletonEntry> SkeletonEntries;
  // The sign of the workshop on the map, "#rrggbb", while the collection is unlocked and before.
  std::string BuildingBannerColorUnlocked;
  std::string BuildingBannerColorLocked;
  int BigCardInfoHeight = 34;
  int SmallCardInfoHeight = 26;
  int BigBuyButtonHeight = 64;
  int SmallBuyButtonHeight = 52;
  LW_FIELDS(ChestsConfig, Templates, AnimationTimeConfig, WorldCashSprite, ElevatorSpriteConfig,
            CollectibleDescriptions, CollectibleTabBackgrounds, CollectibleLockedPortraitSprites, RarityColors,
            Collectibles, SkeletonEntries, BuildingBannerColorUnlocked, BuildingBannerColorLocked, BigCardInfoHeight,
            SmallCardInfoHeight, BigBuyButtonHeight, SmallBuyButtonHeight)

  // A card's entry; none when the config lacks it.
  const CollectibleLook* GetCollectibleConfig(const CollectibleIdentifier& identifier) const;
  // These throw ArgumentError for a card, rarity or area that the config lacks.
  Sprite GetSprite(const CollectibleIdentifier& identifier) const;
  std::string GetLocalizedCollectibleName(const CollectibleIdentifier& identifier) const;
  std::string GetLocalizedCollectibleFlavourText(const CollectibleIdentifier& identifier) const;
  const lw::CollectibleRarityColors& GetCollectibleColors(CollectibleRarity rarity) const;
  Color GetColor(CollectibleRarity rarity) const;
  Color GetHighlightColor(CollectibleRarity rarity) const;
  Color GetBackgroundTileColor(CollectibleRarity rarity) const;
  // The heights of the rows and buttons of the chest purchase confirmation.
  int GetHeight(bool bigLayout, bool cardInfo) const;
  std::string GetDescription(CollectibleType type) const;
  std::string GetLocalizedGroupName(CollectibleType type) const;
  std::string GetLocalizedGroupNameWithTransportation(CollectibleType type) const;
  Sprite GetTabBackground(CollectibleType type) const;
  Sprite GetPortraitSprite(CollectibleType type) const;

  // What a card's secondary effect reaches, and its picture. NoEffect names no target: "NO_EFFECT".
  std::string GetSecondaryEffectTargetString(CollectibleSecondaryEffect effect, int targetId,
                                             const IMineIdentifierData& mines) const;
  Sprite GetSecondaryEffectSprite(CollectibleSecondaryEffect effect, int targetId,
                                  const IMineIdentifierData& mines) const;

  // The rig of an area's cards of that skeleton; InvalidOperationError when none is listed.
  const std::string& GetSkeletonData(CollectibleType type, int skeletonId) const;
  // The clip that the card's figure starts with: "RareWorkingOnStones", "WalkingToHouse" or "Working".
  static std::string GetStartingAnimationName(CollectibleType type, CollectibleRarity rarity);
  // "Epic-2".
  static std::string GetSkinName(CollectibleRarity rarity, int variant);
  Color GetBuildingBannerColor(bool unlocked) const;
  // The elevator's car and frame for an elevator card; none for a card that rides in the mine's own cabin.
  std::optional<Sprite> GetCarSpriteForCollectible(CollectibleRarity rarity, int variant) const;
  std::optional<Sprite> GetFrameSpriteForCollectible(CollectibleRarity rarity, int variant) const;

 private:
  const ElevatorSprite* FindElevatorSprites(CollectibleRarity rarity, int variant) const;
};

// Every card of the table has its look, every rarity its colours and every area its texts and pictures; the first
// that lacks one stops the content load.
void CheckCollectionConfig(const CollectionConfig& config, const ICollectibleData& cards);

}  // namespace lw

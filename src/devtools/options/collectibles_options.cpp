/*
 * Edits the cards and chests of the running game from one page. The card options act on the
 * identifier that Selected() builds from type, rarity and variant, so these fields are set first.
 * Levels and parts go through the card pool, while the reset writes the saved records and then
 * reloads the scene. Opened chests feed their parts into the same pool.
 */
#include "devtools/options/collectibles_options.h"

#include <charconv>
#include <string>

#include "engine/clock/clock.h"
#include "features/collection/chest_models.h"
#include "framework/events/game_events.h"
#include "savegame/model/collection_records.h"
#include "savegame/model/record.h"

namespace lw {

DebugOptionsCollectiblesContainer::DebugOptionsCollectiblesContainer() : AbstractDebugOptionsContainer("Collectibles") {
  AddCardOptions();
  AddChestOptions();
}

void DebugOptionsCollectiblesContainer::AddCardOptions() {
  StartCategory("Collectibles");
  AddField("CollectibleType", type_);
  AddField("CollectibleRarity", rarity_);
  AddValue<int>("CollectibleLevel", [this] {
    // A combination of type, rarity and variant may have no card; it shows -1, which can't be
    // mistaken for a card at level 0.
    const ICollectible* card = GetRegisteredInstance<ICollectiblePool>().GetCollectibleByIdentifier(Selected());
    return card ? card->Level().Value() : -1;
  });
  // A text that is no whole number leaves the amount as it was.
  AddValue<std::string>(
      "PartAmount", [this] { return std::to_string(partsAmount_); },
      [this](std::string text) {
        std::int64_t parsed = 0;
        // The whole text has to be used up: 12 is taken, while 12a stops early, an empty text has
        // no digits and a number beyond 64 bits is out of range, so these keep the old amount.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        if (error == std::errc() && end == text.data() + text.size()) partsAmount_ = parsed;
      });
  AddField("Variant", variant_);
  AddAction("MaxAllCollectibles", [] { GetRegisteredInstance<ICollectiblePool>().AddAllParts(); });
  AddAction("ResetAllCollectibles", [] {
    for (const auto& card : GetRegisteredInstance<RecordList<CollectibleSavegame>>()) {
      // The list can hold empty entries, which have nothing to reset.
      if (!card) continue;
      card->Level = 0;
      card->Parts = 0;
      card->State = CollectibleState::Locked;
    }
    // The records were changed without telling the card pool, so the scene is loaded again instead
    // of updating each card.
    Publish(ReloadGameSceneEvent{});
  });
  // Takes the parts needed from the pool's own reckoning, so PartAmount plays no role here.
  AddAction("LevelUp",
            [this] { GetRegisteredInstance<ICollectiblePool>().AddPartsToCollectibleToCompleteLevel(Selected()); });
  AddAction("GivePartsToCollectible", [this] {
    GetRegisteredInstance<ICollectiblePool>().AddParts(
        {CollectibleGain{.Identifier = Selected(), .Amount = static_cast<int>(partsAmount_)}});
  });
}

void DebugOptionsCollectiblesContainer::AddChestOptions() {
  StartCategory("Chests");
  AddField("ChestsAmount", chestsAmount_).Sorted(0);
  AddField("ChestType", chestType_).Sorted(1);
  AddAction("AddChestsByType", [this] {
    GetRegisteredInstance<ICollectibleRewardsModel>().AddChestByType(chestsAmount_, chestType_);
  }).Sorted(2);
  AddAction("AddRolledChests", [this] {
    GetRegisteredInstance<ICollectibleRewardsModel>().AddChests(chestsAmount_);
  }).Sorted(3);
  AddAction("OpenAllChests", &OpenAllChests).Sorted(4);
  AddValue<ChestType>(
      "TargetChestRotation", [this] { return targetChestRotation_; },
      [this](ChestType type) {
        // Remembered even when SetTargetChest ignores the type, so the page shows the last pick
        // and not the live rotation. A roll by the action below doesn't change it either.
        targetChestRotation_ = type;
        SetTargetChest(type);
      })
      .Sorted(5);
  AddAction("RollNewTargetChest", [] {
    GetRegisteredInstance<ICheatTargetChestTypeModelStrategy>().RollNewChest();
  }).Sorted(6);
}

void DebugOptionsCollectiblesContainer::OpenAllChests() {
  ICollectiblePool& cards = GetRegisteredInstance<ICollectiblePool>();
  for (ICollectibleChestTypeModel* stack : GetRegisteredInstance<ICollectibleChestsPool>().GetAllChests()) {
    // The count is read once per stack, so a stack that shrinks while it is opened doesn't end the
    // loop early: 3 chests give 3 openings, 0 give none.
    for (int held = stack->ChestsAmount().Value(); held > 0; --held) cards.AddParts(stack->Open());
  }
}

void DebugOptionsCollectiblesContainer::SetTargetChest(ChestType type) {
  // A type from the regular table ends here, before the bought amount and the update time are
  // touched.
  if (GetRegisteredInstance<ICollectibleChestsData>().ContainsInfoAbout(type)) return;
  // Through the live rotation, so that the shop's target chest changes at once, and can be bought again today.
  TargetChestRotationPersistence& rotation = GetRegisteredInstance<TargetChestRotationPersistence>();
  rotation.SetAmountBoughtSinceLastUpdate(0);
  rotation.SetLastTimeTargetChestUpdatedLocal(Clock::LocalNow());
  rotation.SetLatestTargetChestId(static_cast<int>(type));
}

}  // namespace lw

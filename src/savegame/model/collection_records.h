#pragma once

#include "domain/collection_types.h"
#include "savegame/model/record.h"

namespace lw {

// One card.
struct CollectibleSavegame {
  int CollectibleId = 0;
  int Level = 0;
  int64_t Parts = 0;
  CollectibleState State = CollectibleState::Locked;
  LW_FIELDS(CollectibleId, Level, Parts, State)
  static constexpr const char* EntryId = "CollectibleId";
};

// The counters of the free chest sources.
struct CollectibleRewardsSavegame {
  int VideosWatchedToday = 0;
  LocalTimestamp LastVideoWatchedTimestamp;
  int ChestsReceived = 0;
  LocalTimestamp LastVideoWatchedForNormalChestTimestamp;
  LW_FIELDS(VideosWatchedToday, LastVideoWatchedTimestamp, ChestsReceived, LastVideoWatchedForNormalChestTimestamp)
};

// The unopened chests of one type.
struct ChestSavegame {
  ChestType Type = ChestType::Tutorial;
  int Amount = 0;
  LW_FIELDS(Type, Amount)
  static constexpr const char* EntryId = "Type";
};

}  // namespace lw

/*
 * Makes savegames current: the loaders supply one from the device's files, a compressed text or
 * foreign JSON, and the updater then sets it, which is what the provider hands back. Local and
 * compressed loading announce the load before it starts, while replacing an unplayable savegame
 * announces it only once a successor is found. Foreign savegames take two calls, ReadForeign and
 * then AdoptForeign, so that one can be looked at without touching the current one.
 */
#include "savegame/storage/savegame_loading_service.h"

#include "framework/events/event_bus.h"
#include "savegame/model/load_error.h"
#include "savegame/model/player_records.h"
#include "savegame/model/savegame.h"
#include "savegame/model/savegame_events.h"
#include "savegame/model/savegame_provider.h"
#include "savegame/storage/savegame_fetchers.h"
#include "savegame/storage/savegame_loaders.h"

namespace lw {

using SavegamePromise = Promise<std::shared_ptr<Savegame>>;

SavegamePromise SavegameLoadingService::LoadLocal() {
  bus_.Publish<SavegameLoadedEvent>();
  if (!provider_.Savegame().Value()) updater_.SetSavegame(localLoader_.Load());
  return SavegamePromise::Resolved(provider_.Savegame().Value());
}

SavegamePromise SavegameLoadingService::LoadCompressed(const std::string& compressed) {
  bus_.Publish<SavegameLoadedEvent>();
  try {
    const std::shared_ptr<Savegame> savegame = loaderService_.LoadSavegame(CompressedSavegameFetcher(compressed));
    updater_.SetSavegame(savegame);
    savegame->UpdateInfo->RequiresBackendMigration = false;
    return SavegamePromise::Resolved(savegame);
  } catch (const LoadError& error) {
    // A load that throws never reaches SetSavegame, so the current savegame is untouched here.
    error.LogToCrashReporter(LoadingContext::Compressed);
    return SavegamePromise::Rejected(Failure::Current());
  }
}

std::shared_ptr<Savegame> SavegameLoadingService::ReadForeign(const std::string& json) {
  // Stays alive until the return, so the whole read counts as foreign and SavegameLogger keeps its
  // reports at debug level.
  const ForeignSavegameRead foreign;
  return loaderService_.ReadSavegame(TextSavegameFetcher(json));
}

void SavegameLoadingService::AdoptForeign(std::shared_ptr<Savegame> savegame) {
  bus_.Publish<SavegameLoadedEvent>();
  updater_.SetSavegame(loaderService_.Adopt(std::move(savegame)));
}

bool SavegameLoadingService::ReplaceUnplayable(const std::string& reason) {
  const std::shared_ptr<Savegame> current = provider_.Savegame().Value();
  std::shared_ptr<Savegame> next = current ? localLoader_.LoadInsteadOf(*current, reason) : nullptr;
  if (!next) return false;
  bus_.Publish<SavegameLoadedEvent>();
  updater_.SetSavegame(std::move(next));
  return true;
}

}  // namespace lw

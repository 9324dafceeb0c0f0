/*
 * Loads the block and shard art of a super mine when a switch to it is announced or when asked to
 * beforehand, and looks up the panel's sprites by names it builds. The chosen folder variants sit
 * in one static record that the static sprite methods read, so a load sets both variants before it
 * resolves a sprite. A sprite that is not found comes back empty and marks the load incomplete,
 * which is logged but does not stop it.
 */
#include "features/mainland/super_mines/mainland_proxy.h"

#include <charconv>
#include <set>
#include <utility>

#include "domain/mine_identifier.h"
#include "engine/core/errors.h"
#include "engine/core/strings.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

// The defaults apply until the first load sets its own variants. Reported holds the names already
// logged as missing.
struct Folders {
  std::string Block = "regular";
  std::string Difficulty = "regularshards";
  std::set<std::string> Reported;
};

Folders& Current() {
  static Folders folders;
  return folders;
}

// True for "rock_12", false for "rock", "rock_" and "rock_1a", where parsing stops before the end.
bool EndsInNumber(const std::string& name) {
  const auto cut = name.rfind('_');
  if (cut == std::string::npos || cut + 1 == name.size()) return false;
  int number = 0;
  const char* end = name.data() + name.size();
  return std::from_chars(name.data() + cut + 1, end, number).ptr == end;
}

}  // namespace

void MainlandSpriteManager::SetEventMinePath(const std::string& blockVariant) {
  // Forgetting the reported names here lets each load log its own missing sprites once.
  ClearCache();
  Current().Block = blockVariant;
}

void MainlandSpriteManager::SetMineDificultyPath(const std::string& difficultyVariant) {
  Current().Difficulty = difficultyVariant;
}

void MainlandSpriteManager::ClearCache() {
  Current().Reported.clear();
}

std::string MainlandSpriteManager::Variant(AssetSource source) {
  return source == AssetSource::DifficultyFolder ? Current().Difficulty : Current().Block;
}

std::string MainlandSpriteManager::SheetNameOf(const std::string& name) {
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
  const std::string base = name.substr(name.rfind('/') + 1);
  if (!EndsInNumber(base)) return base;
  const auto first = base.find('_');
  // "mine/rock_3" gives "rock", while "big_rock_3" throws because its first "_" is not its last.
  // "big_rock" has no number and was returned whole above.
  if (first != base.rfind('_')) throw ArgumentError("Invalid sprite name: " + base);
  return base.substr(0, first);
}

Sprite MainlandSpriteManager::GetSpriteInRightQuality(const std::string& pattern, AssetSource source) {
  const std::string name = ReplaceAll(pattern, "*", Variant(source));
  // Called only for its exception; the sheet name is not used.
  SheetNameOf(name);
  if (Sprite::Exists(name)) return Sprite::Named(name);
  if (Current().Reported.insert(name).second) {
    QORLogger::Error("Can't find hd sprite for sd sprite " + name + " at path: " + name);
  }
  return {};
}

MainlandProxyService::MainlandProxyService(IMineIdentifierData& mines, IMainlandData& mainland, ILogger& logger)
    : mines_(mines), mainland_(mainland), logger_(logger) {}

void MainlandProxyService::Setup() {
  GlobalBus().OnEvent<MineSwitchingEvent>().Subscribe(Disposer(), [this](const MineSwitchingEvent& event) {
    if (!mines_.IsMainlandMine(event.MineId)) return;
    // The exchange clears the note, so one load answers at most one announcement. A load made here
    // sets the note again, so the next announcement of the same mine keeps the art that is still
    // loaded.
    if (std::exchange(loadedBeforeSwitch_, 0) != event.MineId) LoadSuperMineContinentConfig(event.MineId);
  });
}

void MainlandProxyService::LoadSuperMineContinentConfig(int mineId) {
  loadedBeforeSwitch_ = mineId;
  const MineResource resource = mines_.GetMineResource(mineId);
  const MainlandBlockType block = mainland_.GetBlockName(mainland_.GetBlockId(mineId));
  const std::string blockVariant = ToLower(EnumName(block));
  // Both variants have to be set before the loads below, whose callbacks read them to fill in the
  // "*".
  MainlandSpriteManager::SetEventMinePath(blockVariant);
  MainlandSpriteManager::SetMineDificultyPath(ToLower(EnumName(resource)));

  bool complete = true;
  const auto missing = [&complete](AssetSource source) {
    return [&complete, source](const std::string& name) {
      complete = false;
      return MainlandSpriteManager::GetSpriteInRightQuality(name, source);
    };
  };
  continent_ = ContinentResourceEntity::LoadVariant(blockVariant, missing(AssetSource::DefaultFolder));
  if (!complete) {
    logger_.Error("Couldn't load SuperMineContinentResourceEntity [{0}] Config at <mine/*_{1}>.", EnumName(block),
                  blockVariant);
  }
  // A resource without a folder has no shard art. Dropping the old entity keeps the previous
  // mine's ore from showing in this one.
  if (DifficultyLevelFolderPath(resource).empty()) {
    ore_.reset();
    return;
  }
  // Reset so that a sprite missing from the continent is not blamed on the ore.
  complete = true;
  ore_ = MineResourceEntity::LoadVariant(MainlandSpriteManager::Variant(AssetSource::DifficultyFolder),
                                         missing(AssetSource::DifficultyFolder));
  if (!complete) {
    logger_.Error("Couldn't load SuperMineResourceEntity [{0}] Config at <ores/*_{1}>.", EnumName(block),
                  MainlandSpriteManager::Variant(AssetSource::DifficultyFolder));
  }
}

const ContinentResourceEntity* MainlandProxyService::CurrentSuperMineContinentResourceEntity() const {
  // The pointer leads into the member, so callers should fetch it again after another load. It is
  // null before the first one.
  return continent_ ? &*continent_ : nullptr;
}

const MineResourceEntity* MainlandProxyService::CurrentSuperMineResourceEntity() const {
  return ore_ ? &*ore_ : nullptr;
}

std::string MainlandProxyService::DifficultyLevelFolderPath(MineResource resource) const {
  switch (resource) {
    case MineResource::RegularShards: return "Mainland/SharedResources/Normal/";
    case MineResource::IceShards: return "Mainland/SharedResources/Medium/";
    case MineResource::FireShards: return "Mainland/SharedResources/Hard/";
    default:
      logger_.Error("No folder defined for difficulty level associated with [{0}] resource type.", EnumName(resource));
      return "";
  }
}

// Builds the name from the given block and not from the current variant, so the panel can show
// blocks other than the loaded one. Missing art gives an empty sprite without a log entry.
Sprite MainlandProxyService::GetBackgroundForBlock(MainlandBlockType block) const {
  const std::string name = "mine/landscape_" + ToLower(EnumName(block));
  return Sprite::Exists(name) ? Sprite::Named(name) : Sprite{};
}

Sprite MainlandProxyService::GetSkyForBlock(MainlandBlockType block) const {
  const std::string name = "mine/sky_" + ToLower(EnumName(block));
  return Sprite::Exists(name) ? Sprite::Named(name) : Sprite{};
}

Sprite MainlandProxyService::GetManagerCharacterForDifficulty(MainlandDifficulty difficulty) const {
  static const char* const shards[] = {"regularshards", "iceshards", "fireshards"};
  const int number = static_cast<int>(difficulty);
  // Keeps the index within the three names; difficulty 1 gives "ores/icon_iceshards".
  if (number < 0 || number > 2) return {};
  const std::string name = std::string("ores/icon_") + shards[number];
  return Sprite::Exists(name) ? Sprite::Named(name) : Sprite{};
}

}  // namespace lw

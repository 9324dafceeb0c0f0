#pragma once

#include "engine/container/inject.h"
#include "framework/lifetime/base_classes.h"
#include "savegame/model/record.h"

namespace lw {

class IAdvertisementsPersistence;
class IAllMinesIdleCashProvider;
class IEventBadgesMapModel;
class IEventMineService;
class IHighestContinentTypeProvider;
class IMineIdentifierData;
class IPlayerStatisticsUpdater;
class IReactiveScoreCalculator;
class ISavegameProgressCalculator;
class IStatisticsBackend;
class IStatisticsPersistence;
class ILoginService;
struct MineSavegame;
struct PlayerStatisticsData;
enum class ContinentType : int;
enum class EventBadgeType : int;

// Sends the backend the player's level while logged in, and the highest mine's and the event mine's deepest shafts as
// they are built: the first at once, later ones at most every 30 seconds. The savegame's own highest mine goes at
// once. A refused upload ends nothing. Game level.
class BackendStatisticsModel final : public AbstractModel {
 public:
  static constexpr double SampleIntervalSeconds = 30;

  LW_INJECT(BackendStatisticsModel(IReactiveScoreCalculator& score, const IHighestContinentTypeProvider& highest,
                                   RecordList<MineSavegame>& mines, ILoginService& login, IStatisticsBackend& backend,
                                   IEventMineService* events, const IMineIdentifierData& mineData));

 private:
  // Runs `send` with the latest of what `Offer` was given: at once after a quiet spell, else at the next tick.
  class Sampler;
  void UploadStatisticsFromSavegame(const IHighestContinentTypeProvider& highest, RecordList<MineSavegame>& mines);

  IStatisticsBackend& backend_;
};

}  // namespace lw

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
class IImpossibleIslandMedalsModel;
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

// What the statistics record says of the idle cash and the event badges.
class IPlayerStatisticsCalculator {
 public:
  virtual ~IPlayerStatisticsCalculator() = default;

  virtual double IdleCashPerSec(ContinentType continent) const = 0;
  virtual int BadgesOfType(EventBadgeType badge) const = 0;
  // The quickest event in whole seconds; 0 when none was completed.
  virtual int FastestEventTime() const = 0;
  virtual int CombinedBadgesValue() const = 0;
};

// Game level. Without the events' badges, every badge count is 0.
class PlayerStatisticsCalculator final : public Implements<IPlayerStatisticsCalculator> {
 public:
  LW_INJECT(PlayerStatisticsCalculator(const IAllMinesIdleCashProvider& idleCash, const IMineIdentifierData& mines,
                                       IEventBadgesMapModel* badges));

  double IdleCashPerSec(ContinentType continent) const override;
  int BadgesOfType(EventBadgeType badge) const override;
  int FastestEventTime() const override;
  int CombinedBadgesValue() const override;

 private:
  const IAllMinesIdleCashProvider& idleCash_;
  const IMineIdentifierData& mines_;
  IEventBadgesMapModel* badges_;
};

// Hands the backend's statistics a fresh record at the game scene's start, every 5 minutes and whenever a season pass
// is bought. Game level.
class PlayerStatisticsUpdater final : public AbstractModel {
 public:
  static constexpr double UpdateIntervalSeconds = 300;

  LW_INJECT(PlayerStatisticsUpdater(IPlayerStatisticsUpdater& updater, IStatisticsPersistence& persistence,
                                    const IHighestContinentTypeProvider& highest,
                                    const IPlayerStatisticsCalculator& calculator,
                                    const ISavegameProgressCalculator& progress,
                                    IAdvertisementsPersistence& advertisements,
                                    const IImpossibleIslandMedalsModel& medals));

 private:
  PlayerStatisticsData Build(int lastPurchasedEventSeasonPass) const;

  const IHighestContinentTypeProvider& highest_;
  const IPlayerStatisticsCalculator& calculator_;
  const ISavegameProgressCalculator& progress_;
  IAdvertisementsPersistence& advertisements_;
  const IImpossibleIslandMedalsModel& medals_;
  int mainlandStars_;
};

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

/*
 * Starts the property from the stored season id and writes each value it takes back into the
 * record, which must therefore outlive the subscription; the disposer ends both.
 */
#include "player_services/statistics/statistics_persistence.h"

#include "framework/lifetime/disposer.h"
#include "savegame/model/player_records.h"

namespace lw {

StatisticsPersistence::StatisticsPersistence(StatisticsSavegame& record, IDisposer& disposer)
    : lastPurchasedEventSeasonPass_(record.LastPurchasedEventSeasonPass) {
  lastPurchasedEventSeasonPass_.Subscribe(disposer,
                                          [&record](int seasonId) { record.LastPurchasedEventSeasonPass = seasonId; });
  disposer.Add(Disposable([property = lastPurchasedEventSeasonPass_] { property.Dispose(); }));
}

}  // namespace lw

/*
 * Builds the analytics data for a bought pass and a skipped level. Both have an Amount of 1, and
 * the context tells which season or level it was.
 */
#include "features/events/seasons/season_transactions.h"

#include <string>

namespace lw {

TransactionData CreateEventSeasonTransactionData(int seasonId) {
  return {.Amount = 1,
          .Type = EnumName(AnalyticsContextKeys::SeasonPass),
          .Context = AnalyticsContextGenerator::EventSeason(seasonId)};
}

TransactionData CreateSkipSeasonEventLevelTransactionData(int seasonLevel) {
  return {.Amount = 1,
          .Type = EnumName(AnalyticsContextKeys::EventSeasonLevel),
          .Context = AnalyticsContext{{EnumName(AnalyticsContextKeys::SeasonLevel), std::to_string(seasonLevel)}}};
}

}  // namespace lw

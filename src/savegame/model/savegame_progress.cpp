/*
 * Condenses a savegame into one sum of points, so that two savegames can be compared. The
 * constructor fixes the total, the normalized net worths, the mainland stars and the last saved
 * time. The other counts are read from the referenced savegame at each call, so after a change
 * they can differ from what the total was made of.
 */
#include "savegame/model/savegame_progress.h"

#include <algorithm>
#include <cmath>

#include "domain/mine_identifier.h"
#include "engine/clock/clock.h"
#include "savegame/model/records.h"
#include "utility/timers/time_utility.h"

namespace lw {
namespace {

// One point for every two digits.
double NormalizeNetWorth(double netWorth) {
  // The logarithm of zero is minus infinity, which would swallow the whole total. A net worth of
  // 5,000,000 has a logarithm of about 6.7; half of it is 3.35, which counts as 3 points.
  constexpr double AlmostZero = 1e-15;
  return netWorth <= AlmostZero ? 0 : std::floor(std::log10(netWorth) * 0.5);
}

int CompletedSuperMines(const SuperMineSystemStateSavegame& state, const std::vector<int>& orderedIds) {
  const auto highest = std::ranges::find(orderedIds, state.HighestUnlockedSuperMineId);
  // An id that is not in the list counts as no progress, whatever the completed flag says.
  // Otherwise the mines before the highest one count, plus that one if completed: third in the
  // list gives 2, or 3 once completed.
  if (highest == orderedIds.end()) return 0;
  return static_cast<int>(highest - orderedIds.begin()) + state.WasLastUnlockedMineCompleted;
}

}  // namespace

SavegameProgress::SavegameProgress(const Savegame& savegame, const IMineIdentifierData& identity)
    : SavegameProgress(savegame, identity.MainlandMineIds()) {}

// A savegame that was never saved falls back to the time of its first start, which is already
// local and needs no conversion.
SavegameProgress::SavegameProgress(const Savegame& savegame, const std::vector<int>& mainlandMineIds)
    : savegame_(savegame),
      lastSavedTime_(savegame.SavedTimestamp.IsSet() ? Clock::ToLocal(savegame.SavedTimestamp.Time)
                                                     : savegame.AppFirstStartedTimeStamp.Time),
      mainlandStars_(CompletedSuperMines(*savegame.SuperMineSystemStateSavegame, mainlandMineIds)) {
  for (const double netWorth : NetWorths()) total_ += netWorthsNormalized_.emplace_back(NormalizeNetWorth(netWorth));
  // The weights are already in these numbers: 2 purchases add 16 points, 3 hired managers add 12
  // and 1 medal adds 5.
  for (const int points : {EventBadgesCount(), mainlandStars_, IapCountNormalized(), MedalsCountNormalized(),
                           HiredSuperManagersNormalized()})
    total_ += points;
}

const std::vector<double>& SavegameProgress::NetWorths() const {
  return savegame_.Statistics->NetWorths;
}

int SavegameProgress::EventBadgesCount() const {
  return static_cast<int>(
      std::ranges::count_if(savegame_.Events, [](const auto& event) { return event->HighestUnlockedRewardTier >= 0; }));
}

int SavegameProgress::HiredSuperManagers() const {
  return static_cast<int>(savegame_.SuperManagers->Managers.size());
}

int SavegameProgress::IapCount() const {
  // An active season pass counts as one more purchase, the bool adding 0 or 1.
  size_t count = savegame_.Iaps->BoughtOfferIds.size() + savegame_.Iaps->BoughtPackagesIds.size() + SeasonPassActive();
  for (const auto& event : savegame_.Events) count += event->PurchasedSpecialOfferIds.size();
  return static_cast<int>(count);
}

int SavegameProgress::MedalsCount() const {
  // Summed as a double, so that many medals cannot overflow an int before the result is clamped to
  // its range.
  double medals = 0;
  for (const auto& mine : savegame_.ImpossibleIsland->ImpossibleMines) medals += mine->MedalsEarned;
  return Saturate<int>(medals);
}

int SavegameProgress::PermanentBoostCount() const {
  return savegame_.Iaps->DoubleCashOfferBought() + savegame_.Iaps->DoubleIdleOfferBought();
}

bool SavegameProgress::SeasonPassActive() const {
  for (const auto& season : savegame_.EventSeasons) {
    // The first season that is running now decides; a later one that overlaps it is not looked at.
    if (TimeUtility::IsWithinTimeFrame(season->StartTimestamp.Time, season->EndTimestamp.Time))
      return season->IsPremiumOfferBought;
  }
  return false;
}

// A savegame gets its session record with its first session; before that, it has been played for no time.
double SavegameProgress::OverallPlayTimeInHours() const {
  return savegame_.Session ? TimeSpan{savegame_.Session->OverallPlayTimeTicks}.TotalHours() : 0;
}

int SavegameProgress::OverallPlayTimeInSeconds() const {
  return savegame_.Session ? Saturate<int>(TimeSpan{savegame_.Session->OverallPlayTimeTicks}.WholeSeconds()) : 0;
}

}  // namespace lw

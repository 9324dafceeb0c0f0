/*
 * Simulates a player who earns, waits and buys, and records when things happen in a timeline. Play
 * repeats one step: clear the barriers that are due, choose a purchase, wait until it is
 * affordable or something changes, then pay and apply it. Change applies a purchase to a mine and
 * then appraises it again, because each holding stores its rates, bottleneck and upgrades. A
 * Purchase refers to a holding in place, so it has to be made before holdings_ gains or loses a
 * mine.
 */
#include "pacing/pacing_player.h"

#include <fmt/core.h>

#include <algorithm>
#include <limits>

#include "domain/mine_identifier.h"
#include "mine/economy/economy_data.h"

namespace lw {
namespace {

// Stands for a time or price that does not come: it loses every std::min and makes Play wait for
// the next change instead.
constexpr double Never = std::numeric_limits<double>::infinity();
constexpr double Minute = 60;
constexpr double Hour = 60 * Minute;

// The share of an area's pace that tapping achieves, and the time it takes to find a button.
constexpr double ByHand = 0.6;
constexpr double SecondsPerTap = 1;
// An upgrade only pays once the other two areas have caught up.
constexpr double PaybackFactor = 2.5;
// A mine that starts from nothing needs cash to be built up with.
constexpr double ReserveFactor = 1.2;
// How many seconds of income a newcomer is willing to save for the next shaft or manager.
constexpr double NewcomerSavesFor = 2 * 60;

}  // namespace

PacingPlayer::PacingPlayer(const PacingTables& tables, PacingStyle style) : tables_(tables), style_(style) {
  OpenMine(IMineIdentifierData::CoalMineId);
}

void PacingPlayer::Play(double seconds) {
  const double end = now_ + seconds;
  if (now_ == 0) {
    // The first cash takes time out of this same session, since end was counted from 0.
    lastPurchaseAt_ = now_ = holdings_.front().Mine.SecondsToFirstCash() + 4 * SecondsPerTap;
    Note("first cash");
  }
  while (now_ < end) {
    // Barriers go first: clearing one changes what the mine offers, and NextPurchase has to see
    // that.
    const double nextChange = std::min(end, ClearBarriers());
    const std::optional<Purchase> purchase = NextPurchase();
    const double wait = purchase ? std::max(0.0, purchase->Cost - cash_) / Income() : Never;
    if (now_ + wait >= nextChange) {
      Wait(nextChange - now_);
      // Adding the difference in Wait can round to just short of nextChange; setting it exactly
      // keeps the loop from creeping towards it.
      now_ = nextChange;
      continue;
    }
    Wait(wait);
    // Paid before Make, which may add a reserve back to the cash or, on a new continent, replace
    // the cash altogether. The max absorbs rounding in the wait.
    cash_ = std::max(0.0, cash_ - purchase->Cost);
    lastPurchaseAt_ = now_;
    purchase->Make();
  }
}

void PacingPlayer::StayAway(double seconds) {
  for (const Holding& holding : holdings_) cash_ += holding.IdleRate * seconds;
  // Moves lastPurchaseAt_ along too, so that an absence does not count as time without buying.
  // Barriers that end meanwhile are cleared by the next Play.
  lastPurchaseAt_ = now_ += seconds;
}

bool PacingPlayer::OwnsAllMines() const {
  return !tables_.Mines.IsNormalMine(holdings_.back().Mine.Id() + 1);
}

PacingPlayer::Holding PacingPlayer::Appraise(PacedMine mine) const {
  const MineThroughput played = mine.Throughput(ByHand);
  const double idleRate = mine.Throughput(0).Rate() * tables_.IdleFactor;
  // Only the bottleneck's upgrades are kept, as raising another area would not raise the mine's
  // rate. They are read before the mine is moved into the result.
  std::vector<PacedUpgrade> upgrades = mine.Upgrades(played.Bottleneck());
  return {std::move(mine), played.Rate(), idleRate, played.Bottleneck(), std::move(upgrades)};
}

void PacingPlayer::Change(Holding& holding, const Callback<void(PacedMine&)>& change) {
  const ManagerArea bottleneck = holding.Bottleneck;
  change(holding.Mine);
  holding = Appraise(std::move(holding.Mine));
  // Counts for the newest mine alone, and compares with the bottleneck saved before the change, as
  // Appraise has overwritten the holding by now.
  timeline_.BottleneckChanges += &holding == &holdings_.back() && holding.Bottleneck != bottleneck;
  NoteProgress(holding.Mine);
}

void PacingPlayer::OpenMine(int id) {
  // A new continent starts over: the earlier mines stop earning, and the cash, including any
  // reserve just given back, is replaced by the starting sum less the first shaft.
  if (tables_.Mines.IsFirstMineOfContinent(id)) {
    holdings_.clear();
    cash_ = StartingCash - tables_.Data[id].CorridorData.Cost(1, 1);
  }
  holdings_.push_back(Appraise(PacedMine(tables_, id, 0)));
  if (id != IMineIdentifierData::CoalMineId) Note(fmt::format("mine {}", id));
}

// The player sits in the mine where that earns most, and the others idle.
double PacingPlayer::Income() const {
  double idle = 0;
  double extra = 0;
  for (const Holding& holding : holdings_) {
    idle += holding.IdleRate;
    extra = std::max(extra, holding.PlayedRate - holding.IdleRate);
  }
  // With idle rates of 10 and 4 and played rates of 15 and 30, the player sits in the second mine:
  // 14 + 26 = 40.
  return idle + extra;
}

std::optional<PacingPlayer::Purchase> PacingPlayer::NextGoal() {
  std::optional<Purchase> cheapest;
  const auto consider = [&](std::optional<double> cost, double reserve, auto make) {
    if (!cost || (cheapest && cheapest->Cost <= *cost * reserve)) return;
    // The reserve must be at hand but is not spent. For a price of 100 and a reserve of 1.2, Play
    // waits for and takes 120, then Make gives 20 back before the change.
    cheapest = {*cost * reserve, [this, make, kept = *cost * (reserve - 1)] {
                  cash_ += kept;
                  make();
                }};
  };

  for (Holding& holding : holdings_) {
    const auto changing = [this, &holding](auto change) {
      return [this, &holding, change] { Change(holding, change); };
    };
    consider(holding.Mine.ManagerCost(), 1, changing([](PacedMine& mine) { mine.HireManager(); }));
    // Reads now_ when the purchase is made, not when it is considered, so the building time starts
    // after the wait.
    consider(holding.Mine.BarrierCost(), 1, changing([this](PacedMine& mine) { mine.PayBarrier(now_); }));
    consider(holding.Mine.PrestigeCost(), ReserveFactor, changing([this](PacedMine& mine) {
               mine = PacedMine(tables_, mine.Id(), mine.PrestigeCount() + 1);
               Note("first prestige");
               Note(fmt::format("mine {}, prestige {}", mine.Id(), mine.PrestigeCount()));
             }));
  }
  if (const int next = holdings_.back().Mine.Id() + 1; !OwnsAllMines()) {
    consider(tables_.Levels.DollarToUnlock(next), ReserveFactor, [this, next] { OpenMine(next); });
  }
  return cheapest;
}

std::optional<PacingPlayer::Purchase> PacingPlayer::NextPurchase() {
  if (style_ == PacingStyle::Newcomer) return CheapestPurchase();
  const double income = Income();
  const auto waitFor = [&](double cost) { return std::max(0.0, cost - cash_) / income; };

  std::optional<Purchase> goal = NextGoal();
  double soonest = goal ? waitFor(goal->Cost) : Never;
  Holding* where = nullptr;
  PacedUpgrade best;
  for (Holding& holding : holdings_) {
    for (const PacedUpgrade& upgrade : holding.Upgrades) {
      // With no cash, an income of 10 and a goal of 1000, the goal is 100 seconds off. An upgrade
      // costing 100 that gains 5 scores 25 + 50 = 75 and goes first; one that gains 2 scores 25 +
      // 125 = 150 and does not.
      const double paidBackIn = waitFor(upgrade.Cost) * PaybackFactor + PaybackFactor * upgrade.Cost / upgrade.Gain;
      // A negative gain would otherwise give a negative payback and beat everything.
      if (upgrade.Gain <= 0 || paidBackIn >= soonest) continue;
      soonest = paidBackIn;
      where = &holding;
      best = upgrade;
    }
  }
  if (!where) return goal;
  return Purchase{best.Cost, [this, where, best] { Change(*where, [&](PacedMine& mine) { mine.Buy(best); }); }};
}

std::optional<PacingPlayer::Purchase> PacingPlayer::CheapestPurchase() {
  Holding& newest = holdings_.back();
  const auto buying = [this, &newest](Callback<void(PacedMine&)> change) {
    return [this, &newest, change = std::move(change)] { Change(newest, change); };
  };
  const auto withinReach = [this](double cost) { return cost <= cash_ + NewcomerSavesFor * Income(); };
  const std::optional<double> managerCost = newest.Mine.ManagerCost();
  // The first three managers are saved for at any price, the later ones only when within reach.
  const bool followsArrows = newest.Mine.ManagerCount() < 3;
  if (managerCost && (followsArrows || withinReach(*managerCost))) {
    return Purchase{*managerCost, buying([](PacedMine& mine) { mine.HireManager(); })};
  }

  std::optional<PacedUpgrade> cheapest;
  for (const ManagerArea area : EnumValues<ManagerArea>()) {
    for (const PacedUpgrade& upgrade : newest.Mine.Upgrades(area)) {
      const bool isNewShaft = area == ManagerArea::Corridor && upgrade.Tier > newest.Mine.ShaftCount();
      if (isNewShaft && withinReach(upgrade.Cost)) {
        return Purchase{upgrade.Cost, buying([upgrade](PacedMine& mine) { mine.Buy(upgrade); })};
      }
      // A new shaft that is out of reach still competes here on price.
      if (!cheapest || upgrade.Cost < cheapest->Cost) cheapest = upgrade;
    }
  }
  // Without a manager and with none on offer, the first shaft is still below the level that
  // unlocks them, so it is levelled ahead of anything cheaper.
  if (newest.Mine.ManagerCount() == 0) cheapest = newest.Mine.Upgrades(ManagerArea::Corridor).front();
  if (!cheapest) return std::nullopt;
  return Purchase{cheapest->Cost, buying([upgrade = *cheapest](PacedMine& mine) { mine.Buy(upgrade); })};
}

double PacingPlayer::ClearBarriers() {
  double next = Never;
  for (Holding& holding : holdings_) {
    const double end = holding.Mine.BarrierEnd().value_or(Never);
    if (end > now_) {
      next = std::min(next, end);
      continue;
    }
    Change(holding, [](PacedMine& mine) { mine.ClearBarrier(); });
    Note("first barrier cleared");
  }
  return next;
}

void PacingPlayer::Wait(double seconds) {
  const Holding& newest = holdings_.back();
  if (now_ < 15 * Minute) {
    double cheapest = Never;
    for (const ManagerArea area : EnumValues<ManagerArea>()) {
      for (const PacedUpgrade& upgrade : newest.Mine.Upgrades(area)) cheapest = std::min(cheapest, upgrade.Cost);
    }
    // Looks at all areas of the newest mine, not just the bottleneck. The value is negative when
    // something is affordable, and the max then ignores it.
    timeline_.LongestWithNothingToBuy = std::max(timeline_.LongestWithNothingToBuy, (cheapest - cash_) / Income());
    timeline_.LongestWithoutBuying = std::max(timeline_.LongestWithoutBuying, now_ + seconds - lastPurchaseAt_);
  }
  timeline_.BottleneckSeconds[newest.Bottleneck] += seconds;
  cash_ += Income() * seconds;
  // From 118 seconds, a wait of 5 passes minute 2 and notes it. A wait that starts at exactly 120
  // begins with minute 3, so no minute is noted twice.
  for (int minute = static_cast<int>(now_ / Minute) + 1; minute <= 15 && minute * Minute <= now_ + seconds; ++minute) {
    NoteMinute(minute);
  }
  now_ += seconds;
}

void PacingPlayer::Note(const std::string& what) {
  if (!timeline_.Firsts.Contains(what)) timeline_.Firsts.Set(what, now_);
}

// Runs after every change and relies on Note to keep the first time, also when a prestige makes
// the mine start over.
void PacingPlayer::NoteProgress(const PacedMine& mine) {
  if (mine.Id() != IMineIdentifierData::CoalMineId) return;
  if (mine.ManagerCount() == 1) Note("first manager");
  if (mine.ManagerCount() == 3) Note("full automation");
  if (mine.BarrierEnd()) Note("first barrier paid");
  if (mine.ShaftCount() > 1) Note(fmt::format("shaft {}", mine.ShaftCount()));
}

void PacingPlayer::NoteMinute(int minute) {
  const PacedMine& mine = holdings_.back().Mine;
  timeline_.Minutes.push_back({
      .Minute = minute,
      .Shafts = mine.ShaftCount(),
      .Managers = mine.ManagerCount(),
      .FirstShaftLevel = mine.Level(ManagerArea::Corridor),
      .ElevatorLevel = mine.Level(ManagerArea::Elevator),
      .WarehouseLevel = mine.Level(ManagerArea::Ground),
      .Pace = mine.Throughput(ByHand),
      .Income = Income(),
  });
}

PacingTimeline PlayOneSitting(const PacingTables& tables) {
  PacingPlayer player(tables);
  player.Play(Hour);
  return player.Timeline();
}

PacingTimeline PlayAsNewcomer(const PacingTables& tables) {
  PacingPlayer player(tables, PacingStyle::Newcomer);
  player.Play(15 * Minute);
  return player.Timeline();
}

PacingTimeline PlayDailyVisits(const PacingTables& tables) {
  constexpr double Visit = 10 * Minute;
  PacingPlayer player(tables);
  for (int day = 0; day < 730 && !player.OwnsAllMines(); ++day) {
    // The gaps add up to 24 hours and each includes its visit: a gap of 4 hours is 10 minutes of
    // play and 230 away.
    for (const double hoursToNextVisit : {4, 5, 5, 10}) {
      player.Play(Visit);
      player.StayAway(hoursToNextVisit * Hour - Visit);
    }
  }
  return player.Timeline();
}

}  // namespace lw

/*
 * Repairs a savegame in place through three entry points: one mends lists and stored numbers, one
 * brings balances into range, and the constructor completes the set of mines. The constructor adds
 * missing mines, removes duplicates, lifts negative amounts, and ends by calling RepairBalances,
 * which can also run alone and changes nothing on values that are already in range. RepairBalances
 * tolerates a savegame without resources or a skill tree, while the other two dereference their
 * records unchecked.
 */
#include "savegame/model/savegame_consistency_enforcer.h"

#include <fmt/core.h>

#include <algorithm>
#include <unordered_set>

#include "domain/mine_identifier.h"
#include "domain/mine_progression.h"
#include "domain/skill_type.h"
#include "savegame/model/entry_ids.h"
#include "savegame/model/list_bounds.h"
#include "savegame/model/mine_limits.h"
#include "savegame/model/mine_savegame_factory.h"
#include "savegame/model/player_records.h"
#include "savegame/model/records.h"
#include "savegame/model/savegame.h"
#include "savegame/model/stored_value_repair.h"
#include "utility/logging/crash_reporter.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

// Only normal mines raise the highest number, so an event mine's number cannot make the gap
// longer. With mines 1, 2 and 5 the highest is 5, and 3 and 4 are returned; the loop stops below 5
// because that mine is known to exist. An empty list, or mine 1 alone, returns nothing.
std::vector<int> MissingMineNumbers(const RecordList<MineSavegame>& mines, const IMineIdentifierData& identity) {
  int highest = 0;
  for (const auto& mine : mines) {
    if (identity.IsNormalMine(mine->MineNumber)) highest = std::max(highest, mine->MineNumber);
  }
  std::vector<int> missing;
  for (int number = 1; number < highest; ++number) {
    if (!FindRecord(mines, &MineSavegame::MineNumber, number)) missing.push_back(number);
  }
  return missing;
}

// Returns the numbers of the removed records.
std::vector<int> RemoveDuplicateMines(RecordList<MineSavegame>& mines) {
  std::unordered_set<int> seen;
  std::vector<int> removed;
  for (auto& mine : mines) {
    // The insertion succeeds only for the first record with a number, so that one is kept whatever
    // the later ones hold.
    if (seen.insert(mine->MineNumber).second) continue;
    removed.push_back(mine->MineNumber);
    // The slot is emptied rather than erased, since erasing here would invalidate the running
    // loop; the nulls go in one pass after it.
    mine.reset();
  }
  std::erase(mines, nullptr);
  return removed;
}

// A negative load would take a negative time to move, and stop its carrier for good.
void LiftNegativeAmounts(Savegame& savegame) {
  const auto lift = [](double& amount) { amount = std::max(amount, 0.0); };
  // Cash is lifted here without a line. In the constructor this runs before RepairBalances, which
  // then finds no negative cash left to report.
  for (const auto& cash : savegame.Resources->MineCashSavegames) lift(cash->Cash);
  std::ranges::for_each(savegame.Statistics->NetWorths, lift);
  for (const auto& mine : savegame.Mines) {
    lift(mine->DollarStored);
    lift(mine->IdleSavegame.IdleDollarStored);
    lift(mine->Elevator.CurrentGoldLoaded);
    lift(mine->Ground.GoldStored);
    for (const auto& corridor : mine->Tier.Corridors) lift(corridor->Gold);
  }
}

// Nothing is logged or recorded when the list is empty, so callers pass their result
// unconditionally. Numbers 3 and 4 become the text "3 , 4 , " in both the log and the crash
// report.
void ReportRepair(ILogger& logger, const std::vector<int>& mineNumbers, const char* repair, const char* exceptionName) {
  if (mineNumbers.empty()) return;
  std::string reason;
  for (const int number : mineNumbers) reason += fmt::format("{} , ", number);
  logger.Error("Savegame Consistency Enforcer, {0}: {1}", repair, reason);
  CrashReporterWrapper::RecordCustomException(exceptionName, reason);
}

}  // namespace

// A balance below zero, from a damaged file or an old fault, would stay below zero through every grant, and a purchase
// would seem to have brought nothing.
void RepairBalances(Savegame& savegame, ILogger& logger) {
  // Without resources the whole repair is skipped, the revealed skill trees included.
  if (!savegame.Resources) return;
  ResourcesSavegame& resources = *savegame.Resources;
  if (resources.SuperCash < 0) {
    logger.Error("Savegame Consistency Enforcer, super cash was {0}, and is 0 now", resources.SuperCash);
    resources.SuperCash = 0;
  }
  StoredValueRepair repair(logger);
  // Whole balances stay whole numbers that a double holds exactly, whatever a file (or a cloud savegame) says.
  constexpr double MaxWholeBalance = 9'007'199'254'740'992.0;
  // Beyond this limit neighbouring doubles lie more than 1 apart, so adding 1 to a balance could
  // leave it unchanged.
  repair.AtMost(resources.SuperCash, MaxWholeBalance, "super cash");
  for (const auto& gem : resources.Gems) {
    repair.AtLeast(gem->GemAmount, 0.0, fmt::format("balance of gem {}", gem->GemId));
    repair.AtMost(gem->GemAmount, MaxWholeBalance, fmt::format("balance of gem {}", gem->GemId));
  }
  for (const auto& cash : resources.MineCashSavegames) {
    repair.AtLeast(cash->Cash, 0.0, fmt::format("balance of {} cash", EnumName(cash->CashId)));
  }
  for (const auto& key : resources.Keys) {
    repair.AtLeast(key->KeyAmount, int64_t{0}, fmt::format("count of {} keys", EnumName(key->KeyType)));
  }
  // Makes the function that names a list entry in the log: the position in the list is the
  // continent, so entry 2 of the first list reads "skill points of continent 2". Only the pointer
  // to the text is captured, which is enough for string literals.
  const auto ofContinent = [](const char* what) {
    return [what](size_t index) { return fmt::format("{} of continent {}", what, index); };
  };
  repair.EachAtLeast(resources.WorldSkillpoints, int64_t{0}, ofContinent("skill points"));
  repair.EachAtLeast(resources.PurchasedSkillPointsCount, int64_t{0}, ofContinent("bought skill points"));
  repair.EachAtLeast(resources.DailyRewardSkillPointsCount, int64_t{0}, ofContinent("daily skill points"));
  if (savegame.SkillTree) {
    repair.KeepKnown(
        savegame.SkillTree->SkillBranchesUnlocked, [](int type) { return IsDefined(static_cast<SkillType>(type)); },
        "revealed skill trees");
  }
}

// The general list bound and the trimming in MendStoredValues must agree on how many tests stay;
// changing one number alone stops the build here.
static_assert(ListBoundOf<Savegame>("AbTests") == AbTestDataSavegame::MostKept);

void MendStoredValues(Savegame& savegame, const IMineIdentifierData& identity, ILogger& logger) {
  // Event ids are settled before the next call, which tells entries apart by their ids.
  GiveBackEventIds(savegame.Events, savegame.EventMines->BadgeOrder, logger);
  KeepOneEntryPerIdIn(savegame, logger, identity);
  StoredValueRepair repair(logger);
  // These lists are cut with their newest entries kept, ahead of the general bounds applied at the
  // end. Both lucky lists use the same constant there, so that last step finds them short enough.
  repair.AtMostNewestEntries(savegame.LuckyWheelSavegames, Savegame::MostLuckyGameWindows, "lucky wheels");
  repair.AtMostNewestEntries(savegame.LuckyDrawSavegames, Savegame::MostLuckyGameWindows, "lucky draws");
  repair.AtMostNewestEntries(savegame.AbTests, AbTestDataSavegame::MostKept, "A/B tests");
  repair.AtMostNewestEntries(savegame.Iaps->GrantedTransactionIds, IapSavegame::MostGrantedTransactionIds,
                             "granted purchases");
  repair.AtMostNewestEntries(savegame.OneTimeGiftSavegame->RedeemedCouponCodes,
                             OneTimeGiftSavegame::MostRedeemedCouponCodes, "redeemed coupon codes");
  // The count of tickets left out doubles as the condition: zero means that nothing was dropped,
  // and no line is written.
  if (const size_t past = KeepNewestGrantedTickets(*savegame.ItemTickets)) {
    logger.Warning("The savegame's paid item tickets were {0} more than the {1} kept; the oldest are left out", past,
                   ItemTicketSavegame::MostGrantedTicketIds);
  }
  for (const auto& mine : savegame.Mines) MendMineNumbers(*mine, repair);
  KeepEveryListWithin(savegame, logger);
}

SavegameConsistencyEnforcer::SavegameConsistencyEnforcer(Savegame& savegame, IMineIdentifierData& identity,
                                                         IMineSavegameFactory& mineFactory,
                                                         IMineProgressionPersistence& progression, ILogger& logger) {
  // The gaps are collected before any mine is added, so the list is not changed while it is
  // searched.
  const std::vector<int> missing = MissingMineNumbers(savegame.Mines, identity);
  for (const int number : missing) {
    // New mines go to the end, so the list need not be in order of number: 1, 2, 5 becomes 1, 2,
    // 5, 3, 4. Each call to the factory sees the mines added before it, and each mine gets its
    // progression record along with it.
    savegame.Mines.push_back(mineFactory.CreateNewMineSavegame(savegame.Mines, number, false));
    progression.AddMineProgressionSavegame(number);
  }
  ReportRepair(logger, missing, "added missing mines savegame", "Missing mines savegame:");
  // The removal happens while the arguments are evaluated, so it takes place even though only its
  // report is visible here. Mines added above cannot be among the duplicates, as their numbers
  // were absent.
  ReportRepair(logger, RemoveDuplicateMines(savegame.Mines), "removed duplicate mine savegames",
               "Duplicate mine savegames:");
  LiftNegativeAmounts(savegame);
  RepairBalances(savegame, logger);
}

}  // namespace lw

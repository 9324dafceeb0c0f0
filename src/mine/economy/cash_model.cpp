/*
 * Holds the player's cash for each currency, counts what was earned, and finds the names and HUD
 * entries of currencies. Every change of a balance passes through CashBalance::Write, which
 * updates the savegame record and then the observable value. NetWorthModel listens to those values
 * and adds up their rises. The naming and HUD functions keep no state, but depend on the order and
 * names of the CashType values.
 */
#include "mine/economy/cash_model.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "analytics/transactions.h"
#include "domain/mine_identifier.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "localization/script_localization.h"
#include "savegame/model/mine_records.h"
#include "savegame/model/player_records.h"
#include "savegame/model/savegame.h"

namespace lw {
namespace {

// NaN needs its own test because clamp would hand it back unchanged. Negative amounts become 0,
// and infinity becomes the largest finite double.
double SoundAmount(double amount) {
  return std::isnan(amount) ? 0 : std::clamp(amount, 0.0, std::numeric_limits<double>::max());
}

// A range test, so the shard types must stay together in the enum, from RegularShards to
// FireShards.
bool IsShards(CashType type) {
  return type >= CashType::RegularShards && type <= CashType::FireShards;
}

int Distance(CashType from, CashType to) {
  return static_cast<int>(to) - static_cast<int>(from);
}

}  // namespace

CashBalance::CashBalance(std::shared_ptr<double> stored, TransactionData line, ITransactionHandlerService& reports)
    : CashBalance(ReactiveProperty<double>(SoundAmount(*stored)), stored, std::move(line), reports) {}

// The base, the Take function and value_ all get the same property. Take captures the property and
// the record's pointer rather than `this`, so it still works in copies of the balance. The body
// writes the cleaned amount back: a stored -5 becomes 0 in the savegame too.
CashBalance::CashBalance(const ReactiveProperty<double>& value, const std::shared_ptr<double>& stored,
                         TransactionData line, ITransactionHandlerService& reports)
    : CurrencyBalance(value, {.Take =
                                  [value, stored](double amount) {
                                    Write(value, *stored, value.Value() - amount);
                                    return true;
                                  },
                              .Line = std::move(line),
                              .Reports = reports}),
      value_(value),
      stored_(stored) {
  *stored_ = Value();
}

void CashBalance::Set(double cash) const {
  Write(value_, *stored_, cash);
}

void CashBalance::Write(const ReactiveProperty<double>& value, double& stored, double cash) {
  if (std::isnan(cash)) return;
  // The record is written before the property is set, so a subscriber that reads the savegame sees
  // the new amount.
  stored = SoundAmount(cash);
  value.Set(stored);
}

MineCashesModel::MineCashesModel(Savegame& savegame, CashType activeCashType, ITransactionHandlerService& reports,
                                 ITransactionDataGenerator& lines)
    : activeCashType_(activeCashType) {
  RecordList<MineCashSavegame>& records = savegame.Resources->MineCashSavegames;
  for (const CashType type : EnumValues<CashType>()) {
    auto record = FindRecord(records, &MineCashSavegame::CashId, type);
    if (!record) record = AddRecord(records, MineCashSavegame{type, StartingCash});
    // Points at the Cash field but shares ownership of the whole record. Every defined currency
    // gets a balance here, which GetCash relies on.
    balances_.Set(type,
                  CashBalance({record, &record->Cash}, lines.CreateSoftCurrencyTransactionData(0, type), reports));
  }
}

AllUnlockedCashTypeProvider::AllUnlockedCashTypeProvider(Savegame& savegame, IMineIdentifierData& mines) {
  // The set drops duplicates and sorts by enum value, which gives the ascending order that
  // HighestUnlockedCashType needs.
  std::set<CashType> types;
  for (const auto& mine : savegame.Mines) {
    if (mines.IsNormalMine(mine->MineNumber)) types.insert(mines.GetCashType(mine->MineNumber));
  }
  if (types.empty()) types.insert(CashType::Regular);
  cashTypes_.assign(types.begin(), types.end());
}

NetWorthModel::NetWorthModel(Savegame& savegame, ICashModel& cash, IAllUnlockedCashTypeProvider& unlocked,
                             IDisposer& disposer) {
  const auto statistics = savegame.Statistics;
  for (const CashType type : unlocked.AllUnlockedCashTypes()) {
    const auto index = static_cast<std::size_t>(type);
    // The sums are stored by enum value, so the list grows up to this currency's index. A later
    // resize may move the elements, which is why the subscription keeps the index and not a
    // reference.
    if (statistics->NetWorths.size() <= index) statistics->NetWorths.resize(index + 1);

    const ReactiveProperty<double> netWorth(statistics->NetWorths[index]);
    cash.GetCash(type).Pairwise().Subscribe(disposer, [statistics, index, netWorth](const Change<double>& change) {
      // Spending does not lower the sum: a balance going 100, 150, 120, 130 adds 50 + 10 = 60.
      if (change.Current <= change.Previous) return;
      double& stored = statistics->NetWorths[index];
      stored = SoundAmount(stored + (change.Current - change.Previous));
      netWorth.Set(stored);
    });
    netWorths_.Set(type, netWorth);
  }
}

std::string GetLocalizedCashName(CashType type) {
  if (!IsDefined(type)) throw ArgumentOutOfRangeError("cashType");
  if (type == CashType::Regular) return ScriptLocalization::Get("Cash");
  if (type == CashType::Event) return EventScriptLocalization::EventCash();
  if (type == CashType::ImpossibleCash) return ScriptLocalization::Get("ImpossibleIsland Cash");
  // All shards share one name. The other keys are built from the enumerator's name, so renaming
  // one changes the key that is looked up.
  return ScriptLocalization::Get(IsShards(type) ? "Mainland Cash" : EnumName(type) + " Cash");
}

std::string NotEnoughCashText(CashType type) {
  // The everyday cash and the shards have sentences of their own, as a plural name or the bare word reads best in
  // some languages; each other currency is one of a continent, an island or an event, named in one sentence.
  if (type == CashType::Regular) return ScriptLocalization::NotEnoughRegularCash();
  if (IsShards(type)) return ScriptLocalization::NotEnoughShards();
  return ScriptLocalization::NotEnoughCash(GetLocalizedCashName(type));
}

void ShowNotEnoughCashBanner(CashType type) {
  GlobalBus().Publish(OpenTextBannerEvent{NotEnoughCashText(type)});
}

// Both enums must list the everyday currencies in the same order, and likewise the shards: a type
// three places after Regular maps to three places after RegularCash. The types handled before the
// last line do not follow that offset.
HudResourceType ToHudResourceType(CashType type) {
  const auto after = [](HudResourceType first, int places) {
    return static_cast<HudResourceType>(static_cast<int>(first) + places);
  };
  if (!IsDefined(type)) throw ArgumentOutOfRangeError("cashType");
  if (type == CashType::Event) return HudResourceType::EventCash;
  if (type == CashType::ImpossibleCash) return HudResourceType::ImpossibleCash;
  if (IsShards(type)) return after(HudResourceType::RegularShards, Distance(CashType::RegularShards, type));
  return after(HudResourceType::RegularCash, Distance(CashType::Regular, type));
}

}  // namespace lw

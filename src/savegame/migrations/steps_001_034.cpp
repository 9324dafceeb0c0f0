/*
 * Brings the oldest savegames up to version 34, one small edit for each version. Step 7 gathers
 * the loose records of the only mine into the first entry of "Mines", and the later steps walk
 * that list. Dates stay texts, apart from a detour through pairs of times in versions 25 and 26,
 * until step 32 turns them into tick records. The last two steps make lists out of single sums.
 * The order matters throughout, since a step reads members that an earlier one has added, renamed
 * or moved.
 */
#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/clock/clock.h"
#include "engine/core/engine_log.h"
#include "engine/core/random.h"
#include "engine/tables/table.h"
#include "savegame/migrations/steps.h"
#include "utility/logging/logger.h"

// The flat form, in which every record lies directly under the root and dates are ISO 8601 texts.
namespace lw::migration {
namespace {

// Unlike the later steps, these refuse to add a member twice, and read a missing one as null.
void AddNew(Node record, std::string_view name, Json value) {
  // SetOrAdd would silently replace an existing member, so the check has to come first.
  if (record.Exists(name)) throw ArgumentError(fmt::format("The member \"{}\" exists already", name));
  record.SetOrAdd(name, std::move(value));
}

Json ValueOrNull(Node record, std::string_view name) {
  // The result is a copy, so storing it elsewhere leaves the member where it was.
  return record.Exists(name) ? record[name].Value() : Json();
}

Json TakeOrNull(Node record, std::string_view name) {
  // Unlike ValueOrNull, this removes the member from the record.
  return record.Exists(name) ? record.Take(name) : Json();
}

std::vector<Node> CorridorsOf(Node mine) {
  return mine.EachIfAny("/Tier/Corridors");
}
std::vector<Node> ManagersOf(Node mine) {
  return mine.EachIfAny("/ManagerPool/Manager");
}
std::vector<Node> BuffsOf(Node mine) {
  return mine.EachIfAny("/BuffCollection/Buffs");
}
bool IsSold(Node manager) {
  return manager.Get<bool>("Sold", false);
}

int AreaOf(Node manager) {
  const int area = manager.Get<int>("Area");
  // Callers use the area as an array index, so anything outside 1 to 3 has to stop here.
  if (area < 1 || area > 3) throw FormatError("Manager type not supported");
  return area;
}

// Dates.
Json DateText(DateTime time) {
  return time.ToIso(7);
}

std::optional<DateTime> OptionalDate(Node record, std::string_view name) {
  const Json* value = record.Value().Find(name);
  // A missing member or one that is not a text, null included, gives no date instead of an error.
  return value && value->IsString() ? DateTime::ParseIso(value->AsString()) : std::nullopt;
}

DateTime DateOf(Node record, std::string_view name) {
  // Folds "no date" into the default DateTime, for callers that need not tell the two apart.
  return OptionalDate(record, name).value_or(DateTime{});
}

// Builds the mine in a local record out of members taken from the root, with null for those that
// are missing. The gold of the ground warehouse leaves the mine and becomes the player's
// GlobalDollar.
void MakeFirstMine(Node root) {
  Json record = R"({"Selected": true})"_json;
  const Node mine(record);
  for (const char* name : {"Elevator", "Ground", "Tier", "ManagerPool", "MineRegion"})
    mine.Add(name, TakeOrNull(root, name));
  const double gold = mine["Ground"]["GroundWarehouse"].Take("Gold").AsDouble();
  mine.Add("MineNumber", 1);
  // Guarantees a Tier object with a Corridors array, even if the root had no Tier and the loop
  // above stored null.
  if (mine["Tier"].Value().IsNull()) mine.Set("Tier", Json::Object());
  if (!ValueOrNull(mine["Tier"], "Corridors").IsArray()) mine["Tier"].SetOrAdd("Corridors", Json::Array());
  // The document receives a copy of the record, so all edits through `mine` must be done by now.
  AddNew(root, "Mines", Json::Array({record}));
  AddNew(root, "Resources", Json::Object({{"GlobalDollar", gold}}));
}

void NumberManagersByArea(Node root) {
  // Indexed by area, so slot 0 stays unused. Managers of the areas 1, 3, 1 get the BuyOrder 1, 1,
  // 2.
  std::array<int, 4> countOfArea{};
  for (Node manager : ManagersOf(root["Mines"][0])) manager.Add("BuyOrder", ++countOfArea[AreaOf(manager)]);
}

// The order number of the region that a shaft lies in; the shafts above the first barrier count as 0.
int RegionOrderOf(int tier) {
  for (TableRow region : Table::Load("MineRegion")) {
    // Compares only with the region of order 1. If that one began at shaft 11, shaft 5 would give
    // 0 and shaft 11 would give 1.
    if (region.Int("Order") == 1 && tier < region.Int("FromTier")) return 0;
    // Both ends of the range belong to the region.
    if (region.Int("FromTier") <= tier && tier <= region.Int("ToTier")) return region.Int("Order");
  }
  throw InvalidOperationError(fmt::format("No region holds shaft {}", tier));
}

void RemoveEmptyChildren(Json& value) {
  value.RemoveIf([](Json& child) {
    // Children are cleaned before they are judged, so a chain of empty containers goes as a whole:
    // {"a": {"b": []}} ends as {}. Values such as 0, false and an empty text stay, and so does the
    // outermost value.
    RemoveEmptyChildren(child);
    return child.IsNull() || ((child.IsArray() || child.IsObject()) && child.Size() == 0);
  });
}

// Gives each mine its own copy of the idle record, extended by the mine's closed income and, where
// both dates are known, by the time between its last collection and the save.
void MoveIdleSavegameIntoMines(Node root) {
  const Json idle = TakeOrNull(root, "IdleSavegame");
  const std::optional<DateTime> saved = OptionalDate(root, "SavedTimestamp");
  // Time passed up to one fixed "now". A date in the future counts as zero time passed, so it
  // cannot yield a negative span.
  const auto since = [now = Clock::UtcNow()](DateTime time) { return std::max(TimeSpan{}, now - time); };
  AddNew(root, "AppQuitTimestamp", ValueOrNull(root, "SavedTimestamp"));
  for (Node mine : root.Each("Mines")) {
    AddNew(mine, "IdleSavegame", idle);
    AddNew(mine["IdleSavegame"], "IdleDollarWithouBuffsPerSec", mine.Get<double>("DollarPerSecondWhenClosed", 0));
    if (const auto collected = OptionalDate(mine, "LastDollarCollectTimestamp"); collected && saved) {
      // Collected at 10:00, saved at 10:30 and loaded at 12:00 gives 2 h less 1.5 h, so 1800
      // seconds. A collection later than the save gives 0, as does the selected mine once step 15
      // has given it the date of the save.
      const TimeSpan offline = std::max(TimeSpan{}, since(*collected) - since(*saved));
      mine["IdleSavegame"].SetOrAdd("OfflineSeconds", offline.Ticks / TimeSpan::TicksPerSecond);
    }
  }
  AddNew(root["Resources"], "SuperCash", 150);
}

void CountWorkers(Node record, const std::string& list) {
  // The count must be taken before the list is removed. A missing list counts as 0 workers.
  record.SetOrAdd("NumberOfWorkers", record.EachIfAny("/" + list).size());
  record.RemoveIfPresent(list);
}

// Copies the buff's values to their new names and leaves the old ones in place, as it does the
// buff under the root.
void CopyBuffIntoMines(Node root) {
  const Node buff = root["Buff"];
  buff.SetOrAdd("StartTimestamp", ValueOrNull(buff, "GlobalIncreaseBuffStart"));
  buff.SetOrAdd("ActiveTime", ValueOrNull(buff, "GlobalIncreaseBuffTimeLeftAtStartTime"));
  buff.SetOrAdd("Factor", ValueOrNull(buff, "GlobalIncreaseFactor"));
  // A buff without a readable start never ran, so the mines then get an empty list.
  const Json buffs = OptionalDate(buff, "StartTimestamp") ? Json::Array({buff.Value()}) : Json::Array();
  for (Node mine : root.Each("Mines")) mine.SetOrAdd("BuffCollection", Json::Object({{"Buffs", buffs}}));
}

// Makes a number out of the first eight hex digits: "0000001f-..." gives 31 and "ffffffff-..."
// gives -1. The rest of the text is not looked at.
int32_t FirstWordOfGuid(const std::string& guid) {
  constexpr size_t Digits = 8;
  uint32_t word = 0;
  // The length is tested first, so that from_chars never reads past the end. It must also stop
  // exactly after the eighth digit, which rules out texts with a dash or another character among
  // the first eight.
  if (guid.size() < Digits ||
      std::from_chars(guid.data(), guid.data() + Digits, word, 16).ptr != guid.data() + Digits) {
    throw FormatError("Not a GUID: " + guid);
  }
  // Parsed as unsigned, because half of all eight-digit values would not fit a signed 32-bit
  // number; the conversion keeps the bits.
  return static_cast<int32_t>(word);
}

// A manager used to carry a whole copy of the shaft, ground or elevator that it worked at.
int TakeAssignedId(Node manager) {
  constexpr std::array Places{"AssignedCorridor", "AssignedGround", "AssignedElevator"};
  const int area = AreaOf(manager);
  // The order of Places follows the areas: 1 is a corridor, 2 the ground, 3 the elevator.
  const char* name = Places[area - 1];
  // Missing, null and empty all mean that the manager works nowhere. Step 11 may have removed an
  // empty copy altogether.
  if (!manager.Exists(name) || !manager[name].Value().IsObject() || manager[name].Count() == 0)
    return UnassignedManager;
  const Json place = manager.Take(name);
  // Matches the ids that GiveAreasIds hands out: a corridor's Id is its Tier, while a mine's one
  // ground and one elevator have the Id 1.
  return area == 1 ? place.At("Tier").AsInt() : 1;
}

void GiveAreasIds(Node root) {
  AddNew(root, "Achievements", Json::Object());
  for (Node mine : root.Each("Mines")) {
    for (Node corridor : CorridorsOf(mine)) corridor.SetOrAdd("Id", ValueOrNull(corridor, "Tier"));
    for (const char* area : {"Ground", "Elevator"}) {
      // Step 11 may have dropped an area that was null or empty, so it is not created anew here.
      if (mine.Exists(area)) mine[area].SetOrAdd("Id", 1);
    }
    for (Node manager : ManagersOf(mine)) manager.SetOrAdd("_assignedEntityId", TakeAssignedId(manager));
  }
}

// The dates that two versions kept as a pair of device time and network time.
enum class Presence { Required, Optional };

// Walks the dates that both conversions cover and replaces each by what `convert` returns. Step 25
// uses it to make the pairs and step 27 to undo them, so the two always visit the same members.
void ConvertPairedDates(Node root, Json (*convert)(Node record, const char* name, Presence presence)) {
  const auto replace = [convert](Node record, const char* name, Presence presence) {
    record.SetOrAdd(name, convert(record, name, presence));
  };
  replace(root, "SavedTimestamp", Presence::Required);
  replace(root, "AppQuitTimestamp", Presence::Optional);
  for (Node mine : root.Each("Mines")) {
    replace(mine, "LastDollarCollectTimestamp", Presence::Optional);
    replace(mine["MineRegion"], "UnlockingStarted", Presence::Optional);
    for (Node manager : ManagersOf(mine)) {
      replace(manager, "TimestampEffectStarted", Presence::Required);
      replace(manager, "TimestampEffectEnded", Presence::Required);
    }
    for (Node buff : BuffsOf(mine)) replace(buff, "StartTimestamp", Presence::Optional);
  }
}

Json ToUnbiasedTime(Node record, const char* name, Presence presence) {
  // Must come before the check for a missing member, since an optional date may be absent; it is
  // then stored as null.
  if (presence == Presence::Optional && !OptionalDate(record, name)) return nullptr;
  if (!record.Exists(name)) throw PropertyDoesNotExistMigrationException(name, record.Value());
  const DateTime earliest = DateTime::FromCivil(2016, 6, 30, 8);
  // Keeps the date between `earliest` and now. A required member that holds no readable date
  // starts as the default DateTime and so ends up at `earliest`.
  const Json time = DateText(std::min(std::max(DateOf(record, name), earliest), Clock::UtcNow()));
  // Both times are equal and marked as network time, so step 27 gets this same date back from
  // Unbiasedtime.
  return Json::Object({{"DeviceTime", time}, {"Unbiasedtime", time}, {"IsNtpTime", true}});
}

Json FromUnbiasedTime(Node record, const char* name, Presence presence) {
  // A missing member gives null even if it is required. A required one that is present but null
  // goes on to the type check below and fails there.
  if (!record.Exists(name) || (presence == Presence::Optional && record[name].Value().IsNull())) return nullptr;
  const Node pair = record[name];
  if (!pair.Value().IsObject()) pair.Value().ThrowExpected("a pair of times");
  const DateTime device = DateOf(pair, "DeviceTime");
  // Device time counts only if the pair is not marked as network time and the device time is
  // readable; otherwise Unbiasedtime is used.
  return DateText(pair.Get<bool>("IsNtpTime", false) || device == DateTime{} ? DateOf(pair, "Unbiasedtime") : device);
}

int StateOfBuff(Node buff) {
  enum { Passiv, Active, Expired };
  const std::optional<DateTime> start = OptionalDate(buff, "StartTimestamp");
  const auto seconds = static_cast<double>(buff.Get<int64_t>("ActiveTime"));
  // Stored as 0 for a buff without a start, 1 while it runs and 2 once it is over. Started at
  // 12:00 with an ActiveTime of 3600, it is already expired at 13:00 sharp.
  return !start ? Passiv : start->AddSeconds(seconds) <= Clock::UtcNow() ? Expired : Active;
}

void ReplaceTimestamp(Node record, const char* name, Presence presence) {
  if (record.Exists(name)) {
    // A member that is present but null or unreadable becomes the timestamp of the default
    // DateTime.
    record.Set(name, Timestamp(DateOf(record, name)));
  } else if (presence == Presence::Required) {
    // A missing required date is only logged. Nothing is thrown, so the migration goes on without
    // the member.
    QORLogger::Error("savegame broken beyond repair or configuration error. Timestamp named {0} not found in {1}", name,
                     record.ToString());
  }
}

void ReplaceDatesByTimestamps(Node root) {
  for (const char* name : {"SavedTimestamp", "AppQuitTimestamp", "AppFirstStartedTimeStamp"})
    ReplaceTimestamp(root, name, Presence::Required);
  // Step 29 created DailyReward and Iaps with default dates as texts, and this turns those into
  // timestamps too.
  ReplaceTimestamp(root["DailyReward"], "LastRewardReceivedTimeStamp", Presence::Required);
  ReplaceTimestamp(root["Iaps"], "LastTimeLimitedOfferBought", Presence::Required);
  for (Node mine : root.EachIfAny("/Mines")) {
    ReplaceTimestamp(mine, "LastDollarCollectTimestamp", Presence::Required);
    ReplaceTimestamp(mine["MineRegion"], "UnlockingStarted", Presence::Optional);
    for (Node manager : ManagersOf(mine)) {
      // Step 30 does not run for a savegame that is already at version 30 or 31, so sold managers
      // can still turn up here. Their dates are left as they are.
      if (IsSold(manager)) continue;
      ReplaceTimestamp(manager, "TimestampEffectStarted", Presence::Optional);
      ReplaceTimestamp(manager, "TimestampEffectEnded", Presence::Optional);
    }
    for (Node buff : BuffsOf(mine)) ReplaceTimestamp(buff, "StartTimestamp", Presence::Optional);
    // The reverse of step 23, which filled Id from Tier. A corridor without an Id gets a null
    // Tier.
    for (Node corridor : CorridorsOf(mine)) corridor.SetOrAdd("Tier", ValueOrNull(corridor, "Id"));
  }
}

// Runs `change` on what `select` finds in every mine.
void ForAll(Node root, std::vector<Node> (*select)(Node mine), void (*change)(Node)) {
  for (Node mine : root.Each("Mines")) std::ranges::for_each(select(mine), change);
}

// For the steps whose failure is logged, but does not cost the savegame.
template <void (*Apply)(Node)>
void BestEffort(Node root) {
  // The function is a template argument, so that each BestEffort<...> is a plain function that
  // fits the pointer in Step. Edits made before a failure stay in the document.
  Guarded([root] { Apply(root); });
}

void StampSelectedMine(Node root) {
  for (Node mine : root.Each("Mines")) {
    if (mine.Get<bool>("Selected")) mine.SetOrAdd("LastDollarCollectTimestamp", ValueOrNull(root, "SavedTimestamp"));
  }
}

void AddBuffTypes(Node root) {
  ForAll(root, BuffsOf, [](Node buff) { buff.Add("Type", ValueOrNull(buff, "Method")); });
}

void SetBuffStates(Node root) {
  ForAll(root, BuffsOf, [](Node buff) { buff.SetOrAdd("State", StateOfBuff(buff)); });
}

void SplitByContinent(Node record, const char* number, const char* list) {
  // The old sum goes to the first continent and the second starts at zero: a GlobalDollar of 500
  // becomes a WorldCash of [500, 0]. The old member is gone afterwards.
  AddNew(record, list, Json::Array({record.Take(number).AsDouble(), 0.0}));
}

}  // namespace

// The table is static, so the span stays valid after the call. Versions that change nothing still
// need their row, because RunSteps treats a version without a step as an error.
std::span<const Step> Steps1To34() {
  // clang-format off
  static constexpr Step Steps[] = {
    {1, [](Node root) { AddNew(root, "Version", 1); }},
    {2, [](Node root) { AddNew(root, "Statistics", R"({"NetWorth": 0.0})"_json); }},
    {3, [](Node root) { AddNew(root, "OfflineSecondsSinceLastIdleCollect", 0); }},
    {4, NoChange},
    {5, NoChange},
    {6, [](Node root) {
      // Lies under the root only until step 7 moves it into the first mine.
      AddNew(root, "MineRegion", R"({"CurrentOrder": 0, "CurrentVideosWatchedCount": 0, "UnlockState": 0})"_json);
    }},
    {7, MakeFirstMine},
    {8, [](Node root) { AddNew(root["Mines"][0], "Tutorial", TakeOrNull(root, "Tutorial")); }},
    {9, NumberManagersByArea},
    {10, [](Node root) {
      const Node mine = root["Mines"][0];
      const int shafts = static_cast<int>(CorridorsOf(mine).size());
      // The number of shafts serves as the number of the deepest one. Without shafts the order
      // stays as it was.
      if (shafts > 0) mine["MineRegion"].SetOrAdd("CurrentOrder", RegionOrderOf(shafts));
    }},
    {11, [](Node root) { RemoveEmptyChildren(root.Value()); }},
    {12, [](Node root) {
      for (Node mine : root.Each("Mines")) {
        if (!mine.Exists("LastDollarCollectTimestamp")) continue;
        mine.SetOrAdd("MoneyCollectTimeStartedTimestamp", mine["LastDollarCollectTimestamp"].Value());
      }
    }},
    {13, [](Node root) {
      AddNew(root, "MigratedFromV4", true);
      // Step 36 carries this Id over when it rebuilds the root.
      AddNew(root, "Id", Random::NewGuid());
    }},
    {14, [](Node root) { AddNew(root, "IdleSavegame", R"({"DoubleIdleRewardUnlocked": false})"_json); }},
    {15, BestEffort<StampSelectedMine>},
    {16, [](Node root) { AddNew(root, "Buff", R"({"GlobalIncreaseFactor": 1})"_json); }},
    {17, MoveIdleSavegameIntoMines},
    {18, NoChange},  // dates became UTC, which reading one does anyway
    {19, [](Node root) { ForAll(root, CorridorsOf, [](Node corridor) { CountWorkers(corridor, "CorridorWorkers"); }); }},
    {20, [](Node root) {
      for (Node mine : root.Each("Mines")) CountWorkers(mine["Ground"], "GroundWorkers");
    }},
    {21, CopyBuffIntoMines},
    {22, [](Node root) {
      // The text is read before Set replaces it by the number.
      ForAll(root, ManagersOf, [](Node manager) { manager.Set("Id", FirstWordOfGuid(manager["Id"].Value().AsString())); });
    }},
    {23, GiveAreasIds},
    {24, BestEffort<AddBuffTypes>},
    {25, [](Node root) { ConvertPairedDates(root, ToUnbiasedTime); }},
    {26, [](Node root) {
      ForAll(root, ManagersOf, [](Node manager) {
        // Renames the member that step 23 wrote, and requires it to be there.
        manager.SetOrAdd("AssignedEntityId", manager.Take("_assignedEntityId").AsInt());
      });
    }},
    {27, [](Node root) { ConvertPairedDates(root, FromUnbiasedTime); }},
    {28, BestEffort<SetBuffStates>},
    {29, [](Node root) {
      AddNew(root, "Iaps", Json::Object({{"StarterPackageBought", false}, {"LastTimeLimitedOfferBought", DateText({})}}));
      AddNew(root, "DailyReward", Json::Object({{"LastRewardReceivedTimeStamp", DateText({})}, {"CyclePos", 0}}));
    }},
    {30, [](Node root) {
      for (Node mine : root.Each("Mines")) {
        // Only a mine that has managers is looked into this far, since step 11 may have removed an
        // empty list together with its pool.
        if (!ManagersOf(mine).empty()) mine["ManagerPool"]["Manager"].RemoveFromArray(IsSold);
      }
    }},
    {31, [](Node root) {
      // Overwrites a date that is already there. Step 32 turns this text into a timestamp.
      root.SetOrAdd("AppFirstStartedTimeStamp", DateText(Clock::LocalNow()));
      AddNew(root, "UpdateInfo", R"({"ShouldShowUpdateInfo": true})"_json);
    }},
    {32, ReplaceDatesByTimestamps},
    {33, [](Node root) { SplitByContinent(root["Resources"], "GlobalDollar", "WorldCash"); }},
    {34, [](Node root) { SplitByContinent(root["Statistics"], "NetWorth", "NetWorths"); }},
  };
  // clang-format on
  return Steps;
}

}  // namespace lw::migration

/*
 * Holds the small edits and lookups that migration steps share. A Node refers to a value inside
 * the document, so what the lookups return can be changed in place, and the steps write through
 * it. The functions at the end know where certain records lie under "Data" and therefore fit only
 * steps that run after the move into it.
 */
#include "savegame/migrations/steps.h"

#include <fmt/core.h>

#include <algorithm>

namespace lw::migration {

Json Timestamp(DateTime time) {
  return Json::Object({{"___Serialized", time.Ticks}});
}

DateTime TimeOf(Node timestamp) {
  // Ticks out of range are pulled to the nearest bound instead of being refused: -5 becomes 0.
  return {std::clamp<int64_t>(timestamp.Get<int64_t>("___Serialized"), 0, DateTime::MaxTicks)};
}

void AddAll(Node record, std::initializer_list<const char*> names, const Json& value) {
  for (const char* name : names) record.Add(name, value);
}

void SetOrAddAll(Node record, std::initializer_list<const char*> names, const Json& value) {
  for (const char* name : names) record.SetOrAdd(name, value);
}

std::vector<Node> Where(Node array, std::string_view name, int value) {
  std::vector<Node> records = array.Elements();
  // Only the list of nodes shrinks here; the array in the document keeps its records.
  std::erase_if(records, [&](Node record) { return record.Get<int>(name) != value; });
  return records;
}

Node FirstWhere(Node array, std::string_view name, int value) {
  const std::vector<Node> records = Where(array, name, value);
  // Checked first, because front() on an empty vector is undefined. Of several matches the first
  // in the array wins.
  if (records.empty()) throw InvalidOperationError(fmt::format("No record has the {} {}", name, value));
  return records.front();
}

void RemoveWhere(Node array, std::string_view name, int value) {
  array.RemoveFromArray([&](Node record) { return record.Get<int>(name) == value; });
}

void ConvertEach(Node array, int64_t (*convert)(int)) {
  for (Node element : array.Elements()) element.Value() = convert(element.As<int>());
}

Node PrestigeLevelsShown(Node data) {
  return data["Notifiers"]["PrestigeBubbleNotifier"]["MinePrestigeLevelsShown"];
}

Node Expeditions(Node data) {
  return data["PlayWithFriends"]["ExpeditionSystemState"];
}

std::vector<Node> SkillPointLists(Node data) {
  const Node resources = data["Resources"];
  return {resources["WorldSkillpoints"], resources["PurchasedSkillPointsCount"],
          resources["DailyRewardSkillPointsCount"]};
}

Json MineCash(int cashId, Json cash) {
  return Json::Object({{"CashId", cashId}, {"Cash", std::move(cash)}});
}

void RemoveEventMineSavegame(Node data) {
  RemoveWhere(data["Mines"], "MineNumber", OldEventMineNumber);
}

void ResetEventMineCash(Node data) {
  // Changes each matching record and does nothing if there is none.
  for (Node cash : Where(data["Resources"]["MineCashSavegames"], "CashId", EventCashId)) cash.Set("Cash", 10);
}

bool HasAssignedFirstSuperManager(Node data) {
  // A single manager without an assignment does not count; a second manager or any assignment
  // does.
  return data["SuperManagers"]["Assignments"].Count() > 0 || data["SuperManagers"]["Managers"].Count() > 1;
}

}  // namespace lw::migration

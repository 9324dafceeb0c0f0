#pragma once

#include <initializer_list>
#include <span>

#include "engine/clock/date_time.h"
#include "savegame/migrations/json_migration_object.h"

// The migration steps and what they share. Steps describe formats of the past, so they spell out their keys and numbers
// and use nothing of today's records.
namespace lw::migration {

using Node = JsonMigrationObject;

// Turns a document of the version before into one of `Version`. A step is given the node that holds the player's
// records: the root up to step 36, which moves them into "Data", and "Data" from then on.
struct Step {
  int Version;
  void (*Apply)(Node records);
};

constexpr int LastStepOnRoot = 36;

// The table, in parts.
std::span<const Step> Steps1To34();
std::span<const Step> Steps35To59();
std::span<const Step> Steps60To84();
std::span<const Step> Steps85To110();
std::span<const Step> Steps111To135();
std::span<const Step> Steps136To163();
std::span<const Step> Steps164To188();

inline void NoChange(Node) {}

// Values.
inline Json operator""_json(const char* text, size_t length) {
  return Json::Parse({text, length});
}
Json Timestamp(DateTime time = {});
DateTime TimeOf(Node timestamp);

// One value for several members.
void AddAll(Node record, std::initializer_list<const char*> names, const Json& value);
void SetOrAddAll(Node record, std::initializer_list<const char*> names, const Json& value);

// Records in arrays, by an integer member.
std::vector<Node> Where(Node array, std::string_view name, int value);
Node FirstWhere(Node array, std::string_view name, int value);
void RemoveWhere(Node array, std::string_view name, int value);

// Replaces each integer of an array by what `convert` makes of it.
void ConvertEach(Node array, int64_t (*convert)(int));

// Places and routines that many steps come back to.
constexpr int OldEventMineNumber = 16;
constexpr int EventCashId = 10000;
constexpr int UnassignedManager = -9;
Node PrestigeLevelsShown(Node data);
Node Expeditions(Node data);
std::vector<Node> SkillPointLists(Node data);
Json MineCash(int cashId, Json cash = 10);
void RemoveEventMineSavegame(Node data);
void ResetEventMineCash(Node data);
bool HasAssignedFirstSuperManager(Node data);

}  // namespace lw::migration

#pragma once

#include <string>
#include <vector>

#include "engine/clock/date_time.h"
#include "engine/container/inject.h"
#include "standins/backend/standin_backend.h"

namespace lw {

// The stand-in server's answers about what it decides for a player: the initial state after login, item tickets,
// segments, time-limited offers, the version check and the statistics.
//
// What it decides comes from the schedule, where times are ISO 8601, or offsets from the stand-in's first day ("+3d",
// "+12h"; the day is kept in the state as "ScheduleOrigin"), and become seconds from the game's clock when they are
// sent. The part "ServerState":
//
//   {"AbTest": {"AbTestName": "Spring", "AbTestGroup": "B", "AbTestType": "ShopReduction",
//               "AdditionalData": "{\"OffersToHide\": [\"starter\"]}", "End": "2026-02-01T00:00:00Z"},
//    "FeatureTests": [{"Name": "Spring", "Group": "B", "SampleStart": ..., "SampleEnd": ..., "Start": ..., "End": ...,
//                      "Feature": 1, "FeatureEnabled": true, "FeaturePayload": "#6cf", "UpdateNumber": 1, ...}],
//    "SegmentedOffers": ["store.id"], "SegmentedFeatures": ["conversionAd"],
//    "TimeLimitedOffers": [{"StoreId": ..., "Start": ..., "End": ..., "RegularSaleStart": ..., "AvailableStock": 3,
//                           "ShowOnceOnStart": true}],
//    "ActiveEvent": {..., "Start": ..., "End": ...},
//    "EventSeasons": [{"Id": 1, ..., "Announcement": ..., "Start": ..., "End": ..., "Collect": ...}],
//    "LuckyDraws": [{"Id": 1, "Start": ..., "End": ...}], "LuckyWheels": [...],
//    "BlockedVersions": "1.0-1.2",
//    "ItemTickets": [{"TicketId": "welcome", "Items": [{"ItemId": 3, "Amount": 1}]}],
//    "Answer": {"ForgingState": "many"}}
//
// "Answer" stages what no good server would send: its members are sent as they are, in place of the answer's own.
//
// The part "Segments" ({"Offers": [...], "Features": [...]}) answers "getSegmentedData". The state keeps, per player,
// the tickets granted and redeemed ("ItemTickets") and the statistics sent ("Statistics").
class StandInServerState final {
 public:
  LW_INJECT(StandInServerState(StandInBackend& backend));

  // Another part of the stand-in adds a field of its own to every initial state, as `field` makes it, unless the
  // schedule stages that field itself.
  void AddInitialStateField(std::string name, Callback<Json(const StandInRequest&)> field);

 private:
  void HandleItemTickets(StandInBackend& backend);
  // Segments, time-limited offers and the version check, which the schedule answers.
  void HandleScheduleQueries(StandInBackend& backend);
  void HandleStatistics(StandInBackend& backend);
  Json PlayerTickets(const std::string& player, const char* list) const;
  void StorePlayerTickets(const std::string& player, const char* list, Json entries);
  Json InitialState(const StandInRequest& call) const;
  // The start of the day on which the stand-in first answered; relative times of the schedule count from it.
  DateTime Origin() const;
  Json OpenTickets(const std::string& player) const;
  void Record(const std::string& player, const char* what, Json value);
  void SetPlayerMember(const char* part, const std::string& player, const char* member, Json value);

  StandInBackend& backend_;
  std::vector<std::pair<std::string, Callback<Json(const StandInRequest&)>>> fields_;
};

}  // namespace lw

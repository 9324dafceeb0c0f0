#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "backend/connections/login.h"
#include "backend/connections/player_data.h"
#include "backend/features/item_tickets.h"
#include "backend/features/server_state_interfaces.h"
#include "engine/clock/clock.h"
#include "engine/files/files.h"
#include "engine/json/json.h"
#include "features/impossible_island/forge/key_persistence.h"
#include "features/lucky_games/lucky_games_interfaces.h"
#include "features/social/expeditions/expedition_backend.h"
#include "features/social/expeditions/expedition_parser.h"
#include "features/social/friends.h"
#include "features/social/friends_list.h"
#include "features/social/leaderboards.h"
#include "features/social/player_data.h"
#include "savegame/model/island_records.h"
#include "savegame/model/player_records.h"
#include "savegame/model/savegame.h"
#include "savegame/model/savegame_provider.h"
#include "savegame/model/social_records.h"
#include "standins/backend/standin_backend.h"
#include "support/game_test.h"
#include "support/source_path.h"

// Hostile answers, made by editing the stand-in's state between two starts as a player's server gone wrong would send
// them, and what the game holds and logs of each. A bad entry costs only itself, with its one line; its neighbours and
// the answer's other fields stand, and nothing strange is shown or stored.
namespace lw {
namespace {

// The player's account on a fresh stand-in: its first.
constexpr auto Self = "1D000001";
// A bell and a right-to-left override, which no name or id may keep.
const std::string Bell = "\a";
const std::string Override = "\u202E";

// The warnings and worse of the second start.
struct Warnings final : ILogger {
  void Log(LogLevel level, const std::string& message, const std::exception* cause) override {
    // The text of the cause is joined to the message, so an expected part may come from either,
    // such as a JSON path that stands in the exception alone.
    if (level >= LogLevel::Warning) Lines.push_back(cause ? message + ' ' + cause->what() : message);
  }
  bool LogEnabled(LogLevel level) const override { return level >= LogLevel::Warning; }
  std::vector<std::string> Lines;
};

// Declared ahead because the two types need each other: the callbacks of a case take the fixture,
// and the fixture names the case as its parameter type.
class HostileAnswers;

// One row of the tables. The factories fill it by position, so the order of the fields matters: a
// new field belongs at the end with a default, or every brace list below shifts. Savegame and
// Script have defaults, and most rows leave them out.
struct HostileAnswer {
  const char* Name;
  // Changes the stand-in's file, with the game quit.
  Callback<void(Json&)> Edit;
  // What the game holds afterwards.
  Callback<void(HostileAnswers&)> Check;
  // A part of each line that the answer costs, one a line; no other warning is logged.
  std::vector<std::string> Lines;
  // The savegame of both starts; none for a new game.
  const char* Savegame = "at_barrier.json";
  // Played after the second start, before the check.
  const char* Script = "";
};

// gtest finds this by argument-dependent lookup when it prints a parameter; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const HostileAnswer& answer, std::ostream* out) {
  *out << answer.Name;
}

// The member, made an empty object where there is none.
Json& Member(Json& object, const std::string& key) {
  // A member that is null counts as missing and is replaced, since nothing could be set in it. The
  // result is a reference into the given object, so nested calls such as Member(Member(s,
  // "State"), "KeyForge") edit the document itself.
  if (!object.Has(key) || object.At(key).IsNull()) object.Set(key, Json::Object());
  return object.At(key);
}

Json& Schedule(Json& standIn, const char* part) {
  // Creates both levels where they are absent, so an edit may name a part of the schedule that the
  // state file does not hold yet.
  return Member(Member(standIn, "Schedule"), part);
}

// The checks are lambdas outside the class, so what they call must be public; the
// using-declarations lift Play and Resolve out of the base's protected part.
class HostileAnswers : public GameTest, public testing::WithParamInterface<HostileAnswer> {
 public:
  using GameTest::Play;
  using GameTest::Resolve;

  // The collector outlives a single test, and CountsAnswered uses this one too. Its lines
  // therefore carry over from test to test unless they are cleared.
  static std::shared_ptr<Warnings> Logged() {
    static const std::shared_ptr<Warnings> warnings = std::make_shared<Warnings>();
    return warnings;
  }

  // A first start makes the account and the stand-in's file; the answers are made hostile before the second.
  void StartWithEdited(const HostileAnswer& answer) {
    if (*answer.Savegame) UseSavegame(answer.Savegame);
    // Puts the two friends' state in place before the first start, so that the start adds its
    // account to a file whose friends are known.
    files::Replace(dataFolder_.File(StandInBackend::StateFile),
                   files::Read(SourcePath("tests/saves/social_two_friends.json")));
    Play("ready\nwait 3");
    Restart();
    const std::string path = dataFolder_.File(StandInBackend::StateFile);
    Json standIn = Json::Parse(files::Read(path));
    answer.Edit(standIn);
    files::Replace(path, standIn.ToString());
    QORLogger::Factory().AddLogger(Logged());
    // Cleared after the first start and before the second, so that the count of lines in the test
    // covers the edited answers alone, without the first start's warnings or those of an earlier
    // test.
    Logged()->Lines.clear();
    Play("ready\nwait 4");
    // Runs once the second start has settled. Lines that the script causes count towards the
    // expected ones too.
    Play(answer.Script);
  }

  const IInitialServerState& ServerState() { return Resolve<IInitialServerState>(); }
  Savegame& Saved() { return Resolve<ISavegameProvider>().Current(); }
  std::string File(const char* name) { return files::Read(dataFolder_.File(name)); }

  std::vector<int> WheelIds() {
    std::vector<int> ids;
    // An answer without wheels reads as an empty list, so a comparison of ids fails with a
    // readable message instead of on an empty optional. These are the windows as the server state
    // holds them, before ids that the content lacks are sorted out.
    for (const LuckyWheelData& window : ServerState().LuckyWheels().Value().value_or(std::vector<LuckyWheelData>{}))
      ids.push_back(window.Id);
    return ids;
  }
  std::vector<int> DrawIds() {
    std::vector<int> ids;
    for (const LuckyDrawData& window : ServerState().LuckyDraws().Value().value_or(std::vector<LuckyDrawData>{}))
      ids.push_back(window.Id);
    return ids;
  }
  std::vector<ItemTicketDto> Tickets() { return Resolve<IItemTicketBackend>().ItemTickets().Value(); }
  std::int64_t Keys(KeyResourceType type) { return Resolve<IKeyCurrencyPersistence>().GetKeys(type).Value(); }

  std::vector<std::string> FriendsListed() {
    // Asks for the list anew, and the wait lets the answer arrive before it is read. This request
    // is one of the two that make the friends' cases expect their lines twice.
    Resolve<FriendsListModel>().Refresh();
    Wait(3);
    return Names(Resolve<FriendsListModel>().Friends().Value());
  }
  std::vector<std::string> FriendsRanked() {
    CompositeDisposable owner;
    Leaderboards boards;
    Resolve<ILeaderboardBackend>()
        .GetLeaderboards(owner, {LeaderboardType::RegularIdleCash})
        .Then(owner, [&boards](const Leaderboards& got) { boards = got; });
    Wait(3);
    // The callback writes to the local boards by reference, so the subscription is ended here,
    // before boards goes out of scope. An answer later than the three seconds then has nowhere to
    // write.
    owner.Dispose();
    return Names(boards[LeaderboardType::RegularIdleCash]);
  }
  static std::vector<std::string> Names(const std::vector<FriendDto>& friends) {
    std::vector<std::string> names;
    for (const FriendDto& one : friends) names.push_back(one.Name);
    return names;
  }

  // The expedition state as the game took it from the last answer; of the running expedition its id.
  ExpeditionSystemStateDto HeldExpeditionState() {
    IExpeditionBackend& backend = Resolve<IExpeditionBackend>();
    CompositeDisposable owner;
    ExpeditionSystemStateDto held;
    // Copies the id alone; the other fields of the expedition keep their defaults. ExpeditionCase
    // cuts its expected value down in the same way, or the two would never compare equal.
    if (const ExpeditionSavegame* active = Resolve<IExpeditionSystemStatePersistence>().ActiveExpeditionSavegame())
      held.ActiveExpedition = std::make_shared<ExpeditionDto>(ExpeditionDto{.SharedGroupId = active->SharedGroupID});
    // Relies on Subscribe handing over the current value at once, because the owner is disposed
    // two lines further down. The local held is captured by reference and must not be written to
    // after the return.
    backend.ExpeditionTickets().Subscribe(owner, [&held](const auto& tickets) { held.ExpeditionTickets = tickets; });
    backend.ExpeditionsToJoin().Subscribe(owner, [&held](const auto& toJoin) { held.ExpeditionsToJoin = toJoin; });
    owner.Dispose();
    held.SecondsRemainingToReroll = Resolve<IExpeditionSystemStatePersistence>().SecondsRemainingToReroll();
    // Read from the savegame itself, unlike the tickets and the caps, which come from the
    // backend's properties.
    held.ExpeditionTicketsHash = Saved().PlayWithFriends->ExpeditionSystemState.ExpeditionTicketsHash;
    held.MaxExpeditionsPerDay = backend.MaxExpeditionsPerDay().Value();
    held.ExpeditionsStartedToday = backend.ExpeditionsStartedToday().Value();
    held.SecondsRemainingToCapReset = backend.SecondsRemainingToCapReset().Value();
    return held;
  }
};

// --- The server state

Json Ticket(const std::string& id, int item, int items = 1) {
  Json list = Json::Array();
  // The entries are all alike, one piece of the same item, so a ticket of many items differs from
  // a small one in the length of its list alone.
  for (int i = 0; i < items; ++i) list.Append(Json::Object({{"ItemId", item}, {"Amount", 1}}));
  return Json::Object({{"TicketId", id}, {"Items", std::move(list)}});
}

// The id is Json and not a number, so that a case can pass a text or an array where a number
// belongs. The window opened a minute ago, and end counts seconds from the answer, so 60 means a
// window that closes in a minute.
Json Window(Json id, double end) {
  return Json::Object({{"Id", std::move(id)}, {"RemainingSecondsToStart", -60}, {"RemainingSecondsToEnd", end}});
}

// Builds the list from entry(0) to entry(count - 1). Callers put the index into the ids, so that a
// list past its bound is not cut down as duplicates first.
Json Many(size_t count, const Callback<Json(size_t)>& entry) {
  Json list = Json::Array();
  for (size_t i = 0; i < count; ++i) list.Append(entry(i));
  return list;
}

// Wheels and tickets of the server state, and what the game holds of them: the wheels' ids (the first ends in a
// minute), and how many tickets.
HostileAnswer ServerStateCase(const char* name, Json wheels, Json tickets, std::vector<int> wheelIds,
                              size_t ticketCount, std::string line) {
  return {name,
          [wheels, tickets](Json& s) {
            // These two lists go straight into the schedule part, while OverLongList and other
            // cases write to its "Answer" member. Keep to the place that a case uses when you copy
            // it.
            Json& state = Schedule(s, "ServerState");
            state.Set("LuckyWheels", wheels);
            state.Set("ItemTickets", tickets);
          },
          [wheelIds, ticketCount](HostileAnswers& t) {
            EXPECT_EQ(t.WheelIds(), wheelIds);
            // ASSERT leaves this lambda alone, not the test, but that is enough to keep front()
            // below from reading a list that is not there.
            ASSERT_TRUE(t.ServerState().LuckyWheels().Value());
            // Tells which window won when one id is listed twice: the first ends after 60 s, the
            // second after 600 s. The 5 s of tolerance leave room for the 4 s that the second
            // start waits.
            EXPECT_NEAR((t.ServerState().LuckyWheels().Value()->front().End - Clock::UtcNow()).TotalSeconds(), 60, 5);
            EXPECT_EQ(t.Tickets().size(), ticketCount);
          },
          {std::move(line)}};
}

// One list of the server state past its bound, and how many entries the game reads of it. What else the entries
// cost is said in `more`.
HostileAnswer OverLongList(const char* name, const char* field, Json entries, size_t bound,
                           Callback<size_t(HostileAnswers&)> read, std::vector<std::string> more = {}) {
  // The expected line names the bound and not how many entries were left out, so one text serves
  // lists of any excess. With a bound of 50 it reads "entries past the first 50".
  more.insert(more.begin(), "entries past the first " + std::to_string(bound));
  // The check asks for exactly the bound: a list dropped whole fails just as one that was not cut.
  // The list is moved last, after the text above was added to it.
  return {name, [field, entries](Json& s) { Member(Schedule(s, "ServerState"), "Answer").Set(field, entries); },
          [bound, read](HostileAnswers& t) { EXPECT_EQ(read(t), bound); }, std::move(more)};
}

template <class T>
size_t SizeOf(const ReadOnlyProperty<std::optional<std::vector<T>>>& list) {
  // A list that the answer did not give counts as 0, which no bound equals, so the case fails with
  // a number and does not read an empty optional.
  return list.Value() ? list.Value()->size() : 0;
}

// Most rows pair a bad entry with a good one and expect the good one to stay. The ticket row shows
// the sum behind a cut: 1100 tickets against a bound of 50 leave out 1050. Bounds come from
// ServerListBounds where the list is built, but some expected lines spell out the number, so a
// changed bound needs those texts changed as well.
std::vector<HostileAnswer> ServerStateAnswers() {
  using B = ServerListBounds;
  // A ticket that is sound but for its items, which are a text where a list belongs.
  Json badItems = Ticket("b", 1);
  badItems.Set("Items", "many");
  // The ids start at 1, the one wheel and draw of this list that the rows below expect the content
  // to have; hence their extra line "ids the content lacks: 2, 3".
  const auto wheel = [](size_t i) { return Window(static_cast<int>(i + 1), 600); };
  return {
      ServerStateCase("WheelOfTheWrongType", Json::Array({Window("seven", 60), Window(1, 60)}),
                      Json::Array({Ticket("a", 1)}), {1}, 1, "/LuckyWheels/LuckyWheels/0"),
      ServerStateCase("WheelListedTwice", Json::Array({Window(1, 60), Window(1, 600)}), Json::Array({Ticket("a", 1)}),
                      {1}, 1, "listed twice"),
      ServerStateCase("ItemTicketListedTwice", Json::Array({Window(1, 60)}),
                      Json::Array({Ticket("a", 1), Ticket("a", 2)}), {1}, 1,
                      "item tickets whose ids were listed before"),
      ServerStateCase("ItemTicketOfTheWrongShape", Json::Array({Window(1, 60)}),
                      Json::Array({badItems, Ticket("a", 1)}), {1}, 1, "/ItemTickets/0"),
      ServerStateCase("MoreTicketsThanTheGiftsTake", Json::Array({Window(1, 60)}),
                      Many(1100, [](size_t i) { return Ticket("t" + std::to_string(i), 1); }), {1}, B::ItemTickets,
                      "left out 1050 entries past the first 50"),
      // Of one id the first window counts; ids that the content lacks, ended windows and times that are no time are
      // left out, and none of it is stored.
      {"WindowsTheContentLacksOrThatEnded",
       [](Json& s) {
         // Five windows for one survivor: wheel 1 is listed twice, 42 is not in the content, 3
         // ended a day ago, and 4 ends in 1e30 seconds, which no time can hold. The ended window
         // is left out without a line of its own, so wheels and draws together cost six lines.
         Json& state = Schedule(s, "ServerState");
         state.Set("LuckyWheels", Json::Parse(R"([{"Id": 1, "Start": "-1d", "End": "+2d"},
            {"Id": 1, "Start": "-1d", "End": "+5d"}, {"Id": 42, "Start": "-1d", "End": "+5d"},
            {"Id": 3, "Start": "-3d", "End": "-1d"}, {"Id": 4, "RemainingSecondsToStart": 0,
            "RemainingSecondsToEnd": 1e30}])"));
         // The same for draws, with the impossible time at the start of the window instead of its
         // end.
         state.Set("LuckyDraws", Json::Parse(R"([{"Id": 1, "Start": "-1d", "End": "+2d"},
            {"Id": 1, "Start": "-1d", "End": "+4d"}, {"Id": 99, "Start": "-1d", "End": "+5d"},
            {"Id": 5, "RemainingSecondsToStart": -1e30, "RemainingSecondsToEnd": 60}])"));
       },
       [](HostileAnswers& t) {
         // Reads what the game stored for play, not the server state: here the ids that the
         // content lacks must be gone.
         const auto wheels = t.Resolve<ILuckyWheelsPersistence>().LuckyWheels();
         ASSERT_EQ(wheels.Count(), 1);
         // The schedule counts its days from midnight: the first window of wheel 1 has less than two days left.
         EXPECT_LT(wheels.At(1)->SecondsRemainingToEnd().Value(), 2 * 86400);
         // If the later window of draw 1 had won, up to four days would remain, and the bound of
         // two days below would not hold.
         const auto draws = t.Resolve<ILuckyDrawsPersistence>().LuckyDraws();
         ASSERT_EQ(draws.Count(), 1);
         EXPECT_LT(draws.At(1)->SecondsRemainingToEnd().Value(), 2 * 86400);
         const std::string saved = t.File("savegame.json");
         EXPECT_EQ(saved.find("\"Id\":42"), std::string::npos);
         EXPECT_EQ(saved.find("\"Id\":99"), std::string::npos);
       },
       {"lucky wheels whose times are out of range", "lucky wheels listed twice", "lucky draws whose times",
        "lucky draws listed twice", "lucky wheels whose ids the content lacks: 42",
        "lucky draws whose ids the content lacks: 99"}},
      {"DrawOfTheWrongType",
       [](Json& s) {
         // The answer nests the list in an object of the same name, which is why the expected path
         // reads /LuckyDraws/LuckyDraws/1. The bad entry is the second one and has an array for
         // its id.
         Member(Schedule(s, "ServerState"), "Answer")
             .Set("LuckyDraws",
                  Json::Object({{"LuckyDraws", Json::Array({Window(1, 600), Window(Json::Array(), 60)})}}));
       },
       [](HostileAnswers& t) { EXPECT_EQ(t.DrawIds(), std::vector<int>{1}); },
       {"/LuckyDraws/LuckyDraws/1"}},
      OverLongList("MoreWheelsThanTheGameKeeps", "LuckyWheels",
                   Json::Object({{"LuckyWheels", Many(B::LuckyGameWindows + 5, wheel)}}), B::LuckyGameWindows,
                   [](HostileAnswers& t) { return t.WheelIds().size(); },
                   {"lucky wheels whose ids the content lacks: 2, 3"}),
      OverLongList("MoreDrawsThanTheGameKeeps", "LuckyDraws",
                   Json::Object({{"LuckyDraws", Many(B::LuckyGameWindows + 5, wheel)}}), B::LuckyGameWindows,
                   [](HostileAnswers& t) { return t.DrawIds().size(); },
                   {"lucky draws whose ids the content lacks: 2, 3"}),
      OverLongList("MoreSegmentedOffersThanTheStoreSells", "SegmentedOffers",
                   Many(B::Offers + 1,
                        [](size_t i) {
                          return Json::Object({{"ItemId", "p" + std::to_string(i)}});
                        }),
                   B::Offers, [](HostileAnswers& t) { return SizeOf(t.ServerState().SegmentedOffers()); }),
      // Offer ids of a megabyte are left out, each with its line: the savegame stays as small as before.
      {"SegmentedOfferIdsOfMegabytes",
       [](Json& s) {
         Member(Schedule(s, "ServerState"), "Answer")
             .Set("SegmentedOffers", Many(3, [](size_t i) {
                    // The sound offer sits between the two oversized ones, so the case also shows
                    // that reading goes on after a bad entry. The lines name the indexes 0 and 2.
                    return Json::Object({{"ItemId", i == 1 ? std::string("p1") : std::string(1'000'000, 'p')}});
                  }));
       },
       [](HostileAnswers& t) {
         ASSERT_EQ(SizeOf(t.ServerState().SegmentedOffers()), 1u);
         EXPECT_EQ(t.ServerState().SegmentedOffers().Value()->front().ItemId, "p1");
         t.Play("wait 2");
         // A single stored id of 1,000,000 bytes would exceed this limit by itself, so the size
         // alone shows that neither got into the file.
         EXPECT_LT(t.File("savegame.json").size(), 200'000u);
       },
       {"/SegmentedOffers/0: a text of 1000000 bytes", "/SegmentedOffers/2: a text of 1000000 bytes"}},
      OverLongList("MoreSegmentedFeaturesThanTheGameAsks", "SegmentedFeatures",
                   Many(B::SegmentedFeatures + 1,
                        [](size_t i) {
                          return Json::Object({{"FeatureName", "f" + std::to_string(i)}});
                        }),
                   B::SegmentedFeatures, [](HostileAnswers& t) { return SizeOf(t.ServerState().SegmentedFeatures()); }),
      OverLongList("MoreTimeLimitedOffersThanTheStoreSells", "TimeLimitedOffers",
                   Many(B::Offers + 1,
                        [](size_t i) {
                          return Json::Object({{"StoreId", "w" + std::to_string(i)}, {"SecondsRemainingToEnd", 600}});
                        }),
                   B::Offers, [](HostileAnswers& t) { return SizeOf(t.ServerState().TimeLimitedOffers()); }),
      OverLongList("MoreItemsInATicketThanAGiftGrants", "ItemTickets",
                   Json::Array({Ticket("big", 1, B::ItemsOfATicket + 3)}), B::ItemsOfATicket,
                   [](HostileAnswers& t) { return t.Tickets().empty() ? 0 : t.Tickets()[0].Items.size(); }),
      OverLongList("MoreBundlesThanEventMines", "AssetBundles",
                   Many(B::EventMines + 1,
                        [](size_t i) {
                          return Json::Object({{"Key", "em" + std::to_string(i)}, {"Version", "1"}});
                        }),
                   B::EventMines, [](HostileAnswers& t) { return SizeOf(t.ServerState().AssetBundles()); }),
      OverLongList("MoreEventMinesToLoadThanThereAre", "AssetBundlesToDownload",
                   // The game loads the first of them at once: two that the content has.
                   Json::Object({{"EventMines", Many(B::EventMines + 1,
                                                     [](size_t i) {
                                                       return Json(i == 0   ? std::string("emalien")
                                                                   : i == 1 ? std::string("emarchaeology")
                                                                            : "em" + std::to_string(i));
                                                     })}}),
                   B::EventMines,
                   [](HostileAnswers& t) {
                     // Nothing to load counts as 0 and fails against the bound.
                     const auto& toLoad = t.ServerState().AssetBundlesToDownload().Value();
                     return toLoad ? toLoad->EventMines.size() : 0;
                   }),
      OverLongList("MoreFeatureTestsThanKindsOfThem", "FeatureTests",
                   Many(B::FeatureTests + 1,
                        [](size_t i) {
                          return Json::Object({{"Name", std::to_string(i)}});
                        }),
                   B::FeatureTests, [](HostileAnswers& t) { return SizeOf(t.ServerState().FeatureTests()); }),
      {"MoreSeasonsThanTheContentHas",
       [](Json& s) {
         // The seasons are empty objects, 129 of them against a bound of 128. One is cut by the
         // bound; the others are read and then refused for having no id. That makes two lines, one
         // for each stage.
         Member(Schedule(s, "ServerState"), "Answer")
             .Set("EventSeasons",
                  Json::Object({{"Seasons", Many(B::EventSeasons + 1, [](size_t) { return Json::Object(); })}}));
       },
       [](HostileAnswers& t) {
         // Both levels are optional: the answer may lack the record, and the record its list.
         const auto& seasons = t.ServerState().EventSeasons().Value();
         ASSERT_TRUE(seasons && seasons->Seasons);
         EXPECT_EQ(seasons->Seasons->size(), B::EventSeasons);
       },
       // Seasons of no id, each left out by the schedule's own reading, with one line for all.
       {"The answer of getInitialState left out /EventSeasons/Seasons: left out 1 entries past the first 128",
        "Left out event season 0, whose id or times are no season's"}},
      {"ALongerBadgeOrderThanThereAreEventMines",
       [](Json& s) {
         // The badge order is a list inside a record. Its bound is that of the event mines, so 257
         // numbers are cut to 256, and the rest of the event must stay.
         Member(Schedule(s, "ServerState"), "Answer")
             .Set("ActiveEvent", Json::Object({{"EventId", 0}, {"BadgeOrder", Many(B::EventMines + 1, [](size_t i) {
                                                                  return Json(static_cast<int>(i));
                                                                })}}));
       },
       [](HostileAnswers& t) {
         const auto& event = t.ServerState().ActiveEvent().Value();
         ASSERT_TRUE(event && event->BadgeOrder);
         EXPECT_EQ(event->BadgeOrder->size(), B::EventMines);
       },
       {"The answer of getInitialState left out /ActiveEvent/BadgeOrder: left out 1 entries past the first 256"}},
  };
}

// --- The key forge

// The player's forge on the stand-in; a process ends a day after the stand-in's first day began.
HostileAnswer ForgeCase(const char* name, Json forge, Callback<void(HostileAnswers&)> check,
                        std::vector<std::string> lines) {
  return {name,
          [forge](Json& s) {
            // A copy, because the captured forge is const and the end has to be written into it.
            Json mine = forge;
            if (mine.Has("Process")) {
              const DateTime origin = DateTime::ParseIso(s.At("State").At("ScheduleOrigin").AsString()).value();
              mine.At("Process").Set("End", (origin + TimeSpan::FromDays(1)).ToIso());
            }
            Member(Member(s, "State"), "KeyForge").Set(Self, mine);
          },
          std::move(check), std::move(lines)};
}

// The three gold keys are the neighbouring field: they must arrive even when the process beside
// them is corrected.
Json Forging(int keyType, std::int64_t total) {
  return Json::Object(
      {{"GoldKeys", 3}, {"Process", Json::Object({{"KeyType", keyType}, {"TotalDurationInSeconds", total}})}});
}

std::int64_t ForgeTotal(HostileAnswers& t) {
  // The record and its flag must agree before a process counts as running. The result is -1
  // otherwise, which no corrected total can be, as those are above 0.
  const auto& process = t.Saved().KeyForge->RunningProcess;
  return process && t.Saved().KeyForge->HasRunningProcess ? process->TotalDurationInSeconds : -1;
}

// The totals are judged against the time that remains, at most a day. 0, -100 and 300 s are
// shorter than that and are raised to it; two days are longer and stay without a line. The largest
// total is held at 100 years of 366 days: 100 * 366 * 24 * 3600 = 3162240000 s. That passes the
// range of a 32-bit int, hence the LL in the check.
std::vector<HostileAnswer> ForgeAnswers() {
  return {
      ForgeCase("KeysBelowNoneAndPastAnyForge",
                Json::Object({{"BronzeKeys", 2'000'000'000}, {"SilverKeys", -5}, {"GoldKeys", 3}}),
                [](HostileAnswers& t) {
                  // 2,000,000,000 keys are held at 999,999 and -5 at 0, with a line each, while
                  // the sound gold count passes unchanged.
                  EXPECT_EQ(t.Keys(KeyResourceType::Bronze), 999'999);
                  EXPECT_EQ(t.Keys(KeyResourceType::Silver), 0);
                  EXPECT_EQ(t.Keys(KeyResourceType::Gold), 3);
                },
                {"Bronze", "Silver"}),
      // A whole shorter than what remains is taken as what remains.
      ForgeCase("AForgeOfNoTime", Forging(1, 0),
                [](HostileAnswers& t) {
                  // The exact rest depends on the time of day at which the test runs, so the check
                  // gives a range: above 0 and at most the one day that ForgeCase allows.
                  EXPECT_GT(ForgeTotal(t), 0);
                  EXPECT_LE(ForgeTotal(t), 24 * 3600);
                  EXPECT_EQ(t.Keys(KeyResourceType::Gold), 3);
                },
                {"lasts 0 s in all, which the game takes as"}),
      ForgeCase("AForgeOfLessThanNoTime", Forging(1, -100),
                [](HostileAnswers& t) {
                  EXPECT_GT(ForgeTotal(t), 0);
                  EXPECT_LE(ForgeTotal(t), 24 * 3600);
                },
                {"lasts -100 s in all, which the game takes as"}),
      ForgeCase("AForgeShorterThanWhatRemains", Forging(1, 300),
                [](HostileAnswers& t) {
                  // Being above 300 shows that the total sent was not kept. It also needs more
                  // than five minutes to remain of the process.
                  EXPECT_GT(ForgeTotal(t), 300);
                  EXPECT_LE(ForgeTotal(t), 24 * 3600);
                },
                {"lasts 300 s in all, which the game takes as"}),
      ForgeCase("ASoundForge", Forging(1, 2 * 24 * 3600),
                [](HostileAnswers& t) { EXPECT_EQ(ForgeTotal(t), 2 * 24 * 3600); }, {}),
      ForgeCase("AForgePastAHundredYears", Forging(1, INT64_MAX),
                [](HostileAnswers& t) { EXPECT_EQ(ForgeTotal(t), 100LL * 366 * 24 * 3600); },
                {"which the game takes as 3162240000 s"}),
      ForgeCase("AKeyKindNoGameKnows", Forging(99, 7200),
                [](HostileAnswers& t) {
                  t.Play("no \"Your cloud progress comes from a newer version of the game\"");
                  // A process of an unknown key kind is not taken at all, rather than corrected.
                  EXPECT_EQ(ForgeTotal(t), -1);
                },
                {"99"}),
  };
}

// --- Friends, leaderboards, the profile and the login

Json Friend(const std::string& id, const std::string& name) {
  // A sound entry of a friend: the amount of cash is a text, while the mine is a number.
  return Json::Object({{"PlayFabId", id}, {"Name", name}, {"HighestUnlockedMine", 2}, {"RegularIdleCash", "1500"}});
}

Json& FriendsOf(Json& standIn) {
  // Uses At for the list, so the state must already hold the friends; the file that
  // StartWithEdited puts in place does.
  return Schedule(standIn, "Social").At("Friends");
}

// The friends, by name, that the list and the leaderboard give afterwards.
HostileAnswer FriendsCase(const char* name, Callback<void(Json&)> edit, std::vector<std::string> friends,
                          std::vector<std::string> lines) {
  return {name, std::move(edit),
          [friends](HostileAnswers& t) {
            // Two requests give the same friends, the list first and then the leaderboard. Both
            // read the bad entry, so the rows name their line twice.
            EXPECT_EQ(t.FriendsListed(), friends);
            EXPECT_EQ(t.FriendsRanked(), friends);
          },
          std::move(lines)};
}

// Appended entries must vanish and leave the two friends of the state file in their order. Names
// are shortened, not refused: "Bo Shale" has 8 characters, 16 of the 40 exclamation marks follow,
// and an ellipsis closes the 24 that are kept.
std::vector<HostileAnswer> SocialAnswers() {
  const std::vector<std::string> both = {"Marta Quarry", "Bo Shale"};
  return {
      FriendsCase("AFriendOfTheWrongShape", [](Json& s) { FriendsOf(s).At(0).Set("HighestUnlockedMine", "four"); },
                  {"Bo Shale"}, {"/Entries/0", "/Entries/0"}),
      FriendsCase("AFriendWhoseRecordIsNoRecord", [](Json& s) { FriendsOf(s).At(0) = Json("Marta"); }, {"Bo Shale"},
                  {"/Entries/0", "/Entries/0"}),
      FriendsCase("AFriendListedTwice", [](Json& s) { FriendsOf(s).Append(Friend("1D000101", "Marta again")); }, both,
                  {"listed", "listed"}),
      FriendsCase("ThePlayerInTheirOwnList", [](Json& s) { FriendsOf(s).Append(Friend(Self, "me")); }, both,
                  {"player", "player"}),
      FriendsCase("AnIdOfNoServersForm",
                  [](Json& s) {
                    // Two bad ids, one with a control character and one of 65 characters. They
                    // share a line in each answer, so the case expects two lines for its two
                    // requests and not four.
                    FriendsOf(s).Append(Friend("1D" + Bell, "bell"));
                    FriendsOf(s).Append(Friend(std::string(65, 'C'), "long"));
                  },
                  both, {"id", "id"}),
      FriendsCase(
          "ANameWithControlsAndAnOverride",
          [](Json& s) { FriendsOf(s).At(1).Set("Name", "Bo" + Bell + Override + " Shale" + std::string(40, '!')); },
          {"Marta Quarry", "Bo Shale" + std::string(16, '!') + "\u2026"}, {}),
      {"MoreFriendsThanTheGameShows",
       [](Json& s) {
         Schedule(s, "Social").Set("Hostile", Json::Object({{"AllFriends", true}}));
         // 120 friends beside the two of the file make 122; the bound of 100 leaves out 22, once
         // in the list and once in the leaderboard.
         for (int i = 0; i < 120; ++i) FriendsOf(s).Append(Friend("1D9" + std::to_string(1000 + i), "F"));
       },
       [](HostileAnswers& t) {
         EXPECT_EQ(t.FriendsListed().size(), FriendsListDto::MaxEntriesApart);
         EXPECT_EQ(t.FriendsRanked().size(), FriendsListDto::MaxEntriesApart);
       },
       {"left out 22 entries past the first 100", "left out 22 entries past the first 100"}},
      // 60,000 friends make an answer past the bound of every answer: it is given up as it arrives, with one line,
      // and the friends' list keeps what it had.
      {"AnswersPastTheirBound",
       [](Json& s) {
         Schedule(s, "Social").Set("Hostile", Json::Object({{"AllFriends", true}}));
         // As staged, an entry takes 85 bytes of compact JSON, so 60,000 of them come to 5,100,000
         // bytes, past the 4,194,304 allowed. Counting from 100,000 keeps the ids equally long.
         for (int i = 0; i < 60'000; ++i) FriendsOf(s).Append(Friend("1D9" + std::to_string(100'000 + i), "F"));
       },
       [](HostileAnswers& t) { EXPECT_EQ(t.FriendsListed().size(), 0u); },
       {"getFriendsList: Malformed: The answer is longer than 4194304 bytes"}},
      {"MoreLeaderboardsThanKindsOfThem",
       [](Json& s) {
         // The 20 extra boards come on top of the one asked for. Of 21 boards the first 8 are read
         // and 13 left out, and the one asked for must be among those read.
         Schedule(s, "Social").Set("Hostile", Json::Object({{"ExtraBoards", 20}}));
       },
       [](HostileAnswers& t) {
         EXPECT_EQ(t.FriendsRanked(), (std::vector<std::string>{"Marta Quarry", "Bo Shale"}));
       },
       {"left out 13 entries past the first 8"}},
      // A login that answers a player id of no server's form (100,003 characters with a bell and a right-to-left
      // override) is refused: the id is nobody's, and is neither shown nor stored.
      {"ALoginWithAnIdOfNoServersForm",
       [](Json& s) {
         s.At("State")
             .At("Accounts")
             .At("Accounts")
             .At(0)
             .Set("Id", "1D" + Bell + Override + std::string(100'000, 'x'));
       },
       [](HostileAnswers& t) {
         EXPECT_FALSE(t.Resolve<ILoginProvider>().CurrentBackendId().Value().has_value());
         EXPECT_EQ(t.File("preferences.json").find(Override), std::string::npos);
         EXPECT_EQ(t.File("savegame.json").find(Override), std::string::npos);
         // The id alone is longer than this limit, so a file below it cannot hold the id, whatever
         // became of its control characters.
         EXPECT_LT(t.File("preferences.json").size(), 100'000U);
       },
       {"/PlayerId, past its bound of 256"}},
      // The player's own profile: the name a plain one of a display name's length, and an avatar address of a
      // megabyte none, so that neither reaches the screen or the preferences.
      {"AProfileWithControlsAndAMegabyteAvatar",
       [](Json& s) {
         // The profile is stored under the player's own id, beside the accounts. The name is to be
         // trimmed and kept, while the address is to be dropped, so one record shows both
         // treatments.
         Member(Member(s, "State"), "Profiles")
             .Set(Self, Json::Object({{"DisplayName", "Ida" + Bell + Override + " Pick" + std::string(40, 'k')},
                                      {"AvatarUrl", "https://" + std::string(1'000'000, 'a')}}));
       },
       [](HostileAnswers& t) {
         const std::optional<PlayerProfile> profile = t.Resolve<IPlayerProfileBackend>().Profile().Value();
         ASSERT_TRUE(profile);
         // "Ida Pick" takes 8 characters once the bell and the override are gone, and the sent k's
         // fill the rest up to the limit. Unlike a friend's name, this one ends without an
         // ellipsis.
         EXPECT_EQ(profile->DisplayName, "Ida Pick" + std::string(PlayerProfileBackend::MaxNameCharacters - 8, 'k'));
         EXPECT_EQ(profile->AvatarUrl, "");
         // The service that hands the name to the rest of the game must give the cleaned one too,
         // not the text as it was sent.
         EXPECT_EQ(t.Resolve<PlayerDataService>().PlayerName().Value(), profile->DisplayName);
         EXPECT_LT(t.File("preferences.json").size(), 100'000U);
         EXPECT_EQ(t.File("preferences.json").find(Override), std::string::npos);
       },
       {"/AvatarUrl: a text of 1000008 bytes"}},
  };
}

// --- The expedition state

// An answer that every bound lets through as it is.
ExpeditionSystemStateDto SoundExpeditions() {
  // The common ground of the expedition cases: a case changes one thing in it and expects the rest
  // back. Some values sit exactly on their bound, such as the ticket of 24 hours and the hash of
  // 256 bytes, so an off-by-one in a bound breaks the sound case. No expedition is running here.
  ExpeditionSystemStateDto state;
  state.ExpeditionsToJoin = {{.SharedGroupId = "EX2", .TotalDuration = 3600, .SecondsRemaining = 60, .Rarity = 2}};
  state.ExpeditionTickets = {{.TicketID = "TK1", .Rarity = 1, .Duration = 1800},
                             {.TicketID = "TK2", .Rarity = 2, .Duration = 24 * 3600}};
  state.SecondsRemainingToReroll = 3600;
  state.ExpeditionTicketsHash = std::string(256, 'h');
  state.MaxExpeditionsPerDay = 5;
  state.ExpeditionsStartedToday = 2;
  state.SecondsRemainingToCapReset = 7200;
  return state;
}

// Ten minutes remain of thirty. The cases of a bad running expedition change one field of this.
ExpeditionDto Running() {
  return {.SharedGroupId = "EX1", .TotalDuration = 1800, .SecondsRemaining = 600, .Rarity = 1};
}

// Far enough ahead that no date of the years up to 9999 holds it.
constexpr std::int64_t PastTheLastYear = std::int64_t{1} << 40;

// The stand-in answers `Send` of the sound state; the game keeps `Kept` of it, every other field as it came.
HostileAnswer ExpeditionCase(const char* name, Callback<void(ExpeditionSystemStateDto&)> send,
                             Callback<void(ExpeditionSystemStateDto&)> kept, std::vector<std::string> lines) {
  return {name,
          [send](Json& s) {
            // Built anew on each call, so a change made by one case cannot reach another.
            ExpeditionSystemStateDto sent = SoundExpeditions();
            send(sent);
            Json answer = ToJson(sent);
            // Writes the absent expedition as an explicit null, so that the answer says that none
            // is running instead of leaving the field out.
            if (!sent.ActiveExpedition) answer.Set("ActiveExpedition", Json());
            Schedule(s, "Expeditions").Set("Answer", answer);
          },
          [kept](HostileAnswers& t) {
            ExpeditionSystemStateDto expected = SoundExpeditions();
            kept(expected);
            // The game's side gives back the id alone, so the expected expedition is cut down to
            // its id before the two are compared.
            if (expected.ActiveExpedition)
              expected.ActiveExpedition = std::make_shared<ExpeditionDto>(
                  ExpeditionDto{.SharedGroupId = expected.ActiveExpedition->SharedGroupId});
            ExpeditionSystemStateDto held = t.HeldExpeditionState();
            // The stored wait counts down from the answer on.
            const std::int64_t heldWait = held.SecondsRemainingToReroll.Given().value_or(-1);
            const std::int64_t expectedWait = expected.SecondsRemainingToReroll.Given().value_or(-1);
            // A wait of 3600 s may be held as 3596 by the time it is read. A difference of up to 5
            // s is evened out here, because the comparison below is one of exact text.
            if (std::abs(heldWait - expectedWait) <= 5)
              held.SecondsRemainingToReroll = expected.SecondsRemainingToReroll;
            // Compares the whole state as text, so a field that a case did not mean to change
            // shows up as well, and a failure prints both sides.
            EXPECT_EQ(ToJson(held).ToString(), ToJson(expected).ToString());
          },
          std::move(lines),
          "expeditions_open.json",
          "tap ExpeditionButton/Button\nwait 2"};
}

// The times that no date can hold use 1 << 40, which is 1099511627776 s or some 34,800 years. A
// refused running expedition is expected to leave the state as if none were running, with tickets
// and expeditions to join still there; hence "none" as the expected change in those rows.
std::vector<HostileAnswer> ExpeditionAnswers() {
  using State = ExpeditionSystemStateDto;
  using L = ExpeditionListBounds;
  const auto none = [](State&) {};
  // Turns a change of the expedition into a change of the state: it puts a fresh running
  // expedition in place and then applies the change to it.
  const auto running = [](auto change) {
    return [change](State& s) {
      s.ActiveExpedition = std::make_shared<ExpeditionDto>(Running());
      change(*s.ActiveExpedition);
    };
  };
  const auto ticket = [](size_t i) {
    // The ids begin at TK10, clear of the TK1 and TK2 in the sound state; otherwise the new
    // tickets would be left out as duplicates before the bound is reached.
    return ExpeditionTicketDto{.TicketID = "TK" + std::to_string(10 + i), .Rarity = 1, .Duration = 60};
  };
  return {
      ExpeditionCase("SoundExpeditions", none, none, {}),
      ExpeditionCase("SoundRunningExpedition", running([](ExpeditionDto&) {}),
                     [](State& s) {
                       s.ActiveExpedition = std::make_shared<ExpeditionDto>(Running());
                       // While an expedition runs, the game holds no tickets, nothing to join and
                       // no hash, though the answer gave all three. The case expects no line for
                       // that.
                       s.ExpeditionTickets.clear();
                       s.ExpeditionsToJoin.clear();
                       s.ExpeditionTicketsHash.clear();
                     },
                     {}),
      ExpeditionCase("RunningEndsAfterTheLastYear",
                     running([](ExpeditionDto& e) { e.SecondsRemaining = PastTheLastYear; }), none, {"running"}),
      ExpeditionCase("RunningEndedBeforeTheFirstYear",
                     running([](ExpeditionDto& e) { e.TotalDuration = -PastTheLastYear * 64; }), none, {"running"}),
      ExpeditionCase("RunningDiscountAfterTheLastYear",
                     running([](ExpeditionDto& e) { e.NextDiscount = PastTheLastYear; }), none, {"running"}),
      ExpeditionCase(
          "JoinableEndsAfterTheLastYear", [](State& s) { s.ExpeditionsToJoin[0].SecondsRemaining = PastTheLastYear; },
          [](State& s) { s.ExpeditionsToJoin.clear(); }, {"join"}),
      ExpeditionCase("ExpeditionTicketListedTwice",
                     [](State& s) { s.ExpeditionTickets.push_back({.TicketID = "TK1", .Duration = 60}); }, none,
                     {"Left out 1 expedition tickets listed before or lasting more than a day"}),
      ExpeditionCase(
          "ExpeditionTicketOverADay", [](State& s) { s.ExpeditionTickets[1].Duration = 24 * 3600 + 1; },
          [](State& s) { s.ExpeditionTickets.pop_back(); },
          {"Left out 1 expedition tickets listed before or lasting more than a day"}),
      ExpeditionCase(
          "CapOfNone", [](State& s) { s.MaxExpeditionsPerDay = 0; }, [](State& s) { s.MaxExpeditionsPerDay = 1; },
          {"daily cap of 0 is held at 1"}),
      ExpeditionCase(
          "CapBelowNone", [](State& s) { s.MaxExpeditionsPerDay = -5; }, [](State& s) { s.MaxExpeditionsPerDay = 1; },
          {"daily cap of -5 is held at 1"}),
      ExpeditionCase(
          "CapOverAHundred", [](State& s) { s.MaxExpeditionsPerDay = 101; },
          [](State& s) { s.MaxExpeditionsPerDay = 100; }, {"daily cap of 101 is held at 100"}),
      ExpeditionCase(
          "CountBelowNone", [](State& s) { s.ExpeditionsStartedToday = -100; },
          [](State& s) { s.ExpeditionsStartedToday = 0; }, {"count of the day of -100 is held at 0"}),
      ExpeditionCase(
          "CountOverAHundred", [](State& s) { s.ExpeditionsStartedToday = 1'000'000; },
          [](State& s) { s.ExpeditionsStartedToday = 100; }, {"count of the day of 1000000 is held at 100"}),
      ExpeditionCase(
          "RerollWaitBelowNone", [](State& s) { s.SecondsRemainingToReroll = -1; },
          [](State& s) { s.SecondsRemainingToReroll = 0; }, {"wait for a reroll of -1 is held at 0"}),
      ExpeditionCase(
          "RerollWaitOverADay", [](State& s) { s.SecondsRemainingToReroll = 251'634'596'400; },
          [](State& s) { s.SecondsRemainingToReroll = 24 * 3600; },
          {"wait for a reroll of 251634596400 is held at 86400"}),
      ExpeditionCase(
          "CapWaitOverADay", [](State& s) { s.SecondsRemainingToCapReset = PastTheLastYear; },
          [](State& s) { s.SecondsRemainingToCapReset = 24 * 3600; },
          {"wait for the cap of 1099511627776 is held at 86400"}),
      ExpeditionCase(
          "HashOver256Bytes", [](State& s) { s.ExpeditionTicketsHash = std::string(1 << 20, 'h'); },
          [](State& s) { s.ExpeditionTicketsHash.clear(); }, {"/ExpeditionTicketsHash: a text of 1048576 bytes"}),
      // Tickets whose ids are megabytes long are left out, each with its line, and reach no savegame.
      ExpeditionCase("TicketIdsOfMegabytes",
                     [](State& s) {
                       // The state already has two tickets, at 0 and 1, so these three are named
                       // 2, 3 and 4 in the lines.
                       for (int i = 0; i < 3; ++i)
                         s.ExpeditionTickets.push_back(
                             {.TicketID = std::string(1'000'000, 'T'), .Rarity = 1, .Duration = 60});
                     },
                     none,
                     {"/ExpeditionTickets/2: a text of 1000000 bytes", "/ExpeditionTickets/3: a text of 1000000 bytes",
                      "/ExpeditionTickets/4: a text of 1000000 bytes"}),
      ExpeditionCase(
          "MoreTicketsThanTheDayDeals",
          [ticket](State& s) {
            // Ten more tickets after the two sound ones make twelve, two past the bound of ten.
            for (size_t i = 0; i < L::Tickets; ++i) s.ExpeditionTickets.push_back(ticket(i));
          },
          [ticket](State& s) {
            // Keeps the first eight of the ten added, as the two sound tickets take the other
            // places. Adding 2 on the left avoids a subtraction on an unsigned bound.
            for (size_t i = 0; i + 2 < L::Tickets; ++i) s.ExpeditionTickets.push_back(ticket(i));
          },
          {"left out 2 entries past the first 10"}),
      // A grant answers the player's tickets alone, as a list.
      {"MoreTicketsThanTheDayDealsAfterAGrant",
       [](Json& s) {
         Schedule(s, "Expeditions").Set("Tickets", Many(L::Tickets + 2, [](size_t i) {
                                          return ToJson(ExpeditionTicketDto{
                                              .TicketID = "TK" + std::to_string(i), .Rarity = 1, .Duration = 60});
                                        }));
       },
       [](HostileAnswers& t) {
         CompositeDisposable owner;
         size_t granted = 0;
         t.Resolve<ICheatExpeditionBackend>().GrantQuickExpeditionTicket().Subscribe(owner, [](Unit) {});
         // Each new list overwrites the number, so after the wait it is the size of the last one
         // delivered.
         t.Resolve<IExpeditionBackend>().ExpeditionTickets().Subscribe(
             owner, [&granted](const std::vector<ExpeditionTicketDto>& tickets) { granted = tickets.size(); });
         t.Play("wait 2");
         EXPECT_EQ(granted, L::Tickets);
       },
       // The grant leaves the running expedition first, whose answer lists the tickets too.
       {"The answer of getExpeditionState left out /ExpeditionTickets: left out 2 entries past the first 10",
        "The answer of leaveExpedition left out /ExpeditionTickets: left out 2 entries past the first 10",
        "The answer of grantQuickExpeditionTicket left out 2 tickets past the first 10"},
       "expeditions_open.json",
       "tap ExpeditionButton/Button\nwait 2"},
      ExpeditionCase(
          "MoreExpeditionsToJoinThanADayHolds",
          [](State& s) { s.ExpeditionsToJoin.resize(L::ExpeditionsToJoin + 1, s.ExpeditionsToJoin[0]); },
          [](State& s) { s.ExpeditionsToJoin.resize(L::ExpeditionsToJoin, s.ExpeditionsToJoin[0]); },
          {"left out 1 entries past the first 10"}),
      ExpeditionCase(
          "MoreRewardsThanATicketPays",
          [](State& s) { s.ExpeditionTickets[0].Rewards.resize(L::Rewards + 1, {.ItemID = 1, .Amount = 1}); },
          [](State& s) { s.ExpeditionTickets[0].Rewards.resize(L::Rewards, {.ItemID = 1, .Amount = 1}); },
          {"left out 1 entries past the first 10"}),
      ExpeditionCase(
          "MoreParticipantsThanSeats",
          [](State& s) { s.ExpeditionsToJoin[0].Participants.resize(L::Participants + 1); },
          [](State& s) { s.ExpeditionsToJoin[0].Participants.resize(L::Participants); },
          {"left out 1 entries past the first 5"}),
  };
}

// --- A cloud savegame

// The cloud's amounts are held to the bounds of every stored amount.
HostileAnswer CloudSavegameOfBoundlessSuperCash() {
  return {"ACloudSavegameOfBoundlessSuperCash",
          [](Json& s) {
            Json staged = Json::Parse(files::Read(SourcePath("tests/saves/standin_cloud_richer.json")));
            Json& cloud = staged.At("State").At("Accounts").At("Accounts").At(0).At("CloudSave");
            // Works on a copy and sets it back into the cloud record. 1e308 is still a finite
            // double, so the amount reads as a number and has to be held by its bound, which is 2
            // to the power of 53.
            Json savegame = cloud.At("Savegame");
            savegame.At("Data").At("Resources").Set("SuperCash", 1e308);
            cloud.Set("Savegame", savegame);
            s = staged;
          },
          [](HostileAnswers& t) { EXPECT_EQ(t.Saved().Resources->SuperCash, 9'007'199'254'740'992.0); },
          {"The stored super cash was 1E+308; it is 9.00719925474099E+15 now"},
          "",
          "tap SettingsButton\nwait 0.5\ntap EditorPlatformConnectButton\nwait 2\ntap RemoteSummary/ChooseButton\n"
          "wait 1\nready"};
}

// The groups are copied out of the initializer list because its elements are const; the rows can
// then be moved from the copy. A new group takes effect only when it is named here.
std::vector<HostileAnswer> AllAnswers() {
  std::vector<HostileAnswer> all;
  for (auto group : {ServerStateAnswers(), ForgeAnswers(), SocialAnswers(), ExpeditionAnswers(),
                     std::vector<HostileAnswer>{CloudSavegameOfBoundlessSuperCash()}})
    for (HostileAnswer& answer : group) all.push_back(std::move(answer));
  return all;
}

TEST_P(HostileAnswers, ABadEntryCostsOnlyItselfWithItsLine) {
  const HostileAnswer& answer = GetParam();
  StartWithEdited(answer);
  answer.Check(*this);
  // Copied after the check, which may itself ask the server again and so log lines that belong to
  // the case.
  const std::vector<std::string> logged = Logged()->Lines;
  // The equal count is what catches a warning that nobody expected, and also a missing repeat: two
  // equal parts in a case can both match the same logged line in the loop below.
  EXPECT_EQ(logged.size(), answer.Lines.size()) << testing::PrintToString(logged);
  for (const std::string& part : answer.Lines) {
    EXPECT_TRUE(
        std::ranges::any_of(logged, [&part](const std::string& line) { return line.find(part) != std::string::npos; }))
        << part << " in " << testing::PrintToString(logged);
  }
}

// gtest wants names that are unique within the suite and made of letters, digits and underscores,
// so the name of a case must keep to that.
INSTANTIATE_TEST_SUITE_P(Answers, HostileAnswers, testing::ValuesIn(AllAnswers()),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace lw

namespace lw {
namespace {

// A count that an answer leaves out, or gives in a form that does not read, leaves what the game holds, with one line;
// only a count read whole replaces it.
class CountsAnswered : public GameTest {
 protected:
  // Quits, changes the stand-in's file, and plays the next start.
  void StartAgainWith(const Callback<void(Json&)>& edit, const std::string& script = "") {
    // Unlike StartWithEdited, this puts no fresh state in place: the file goes on from the
    // previous start, so the savegame and earlier edits carry over and a test can call it several
    // times.
    Restart();
    const std::string path = dataFolder_.File(StandInBackend::StateFile);
    Json standIn = Json::Parse(files::Read(path));
    edit(standIn);
    files::Replace(path, standIn.ToString());
    QORLogger::Factory().AddLogger(HostileAnswers::Logged());
    // Each call begins with no lines, so LinesWith speaks of the latest start alone.
    HostileAnswers::Logged()->Lines.clear();
    Play("ready\nwait 4");
    Play(script);
  }
  size_t LinesWith(const std::string& part) {
    return std::ranges::count_if(HostileAnswers::Logged()->Lines,
                                 [&part](const std::string& line) { return line.find(part) != std::string::npos; });
  }
  std::vector<std::int64_t> Keys() {
    std::vector<std::int64_t> keys;
    // The order is bronze, silver, gold; the expected triples in the test follow it.
    for (const KeyResourceType kind : {KeyResourceType::Bronze, KeyResourceType::Silver, KeyResourceType::Gold})
      keys.push_back(Resolve<IKeyCurrencyPersistence>().GetKeys(kind).Value());
    return keys;
  }
};

TEST_F(CountsAnswered, TheKeysStayWhenTheServerStateLacksTheirCounts) {
  UseSavegame("at_barrier.json");
  // The forge is written before the first start, so the keys reach the game through an ordinary
  // answer and not through the savegame.
  Json standIn = Json::Parse(files::Read(SourcePath("tests/saves/social_two_friends.json")));
  Member(Member(standIn, "State"), "KeyForge")
      .Set(Self, Json::Object({{"BronzeKeys", 11}, {"SilverKeys", 22}, {"GoldKeys", 33}}));
  // The forge names the account that the first login makes: the counter says that none was made yet.
  Member(Member(standIn, "State"), "Counters").Set("Account", 0);
  files::Replace(dataFolder_.File(StandInBackend::StateFile), standIn.ToString());
  Play("ready\nwait 3");
  // The starting point must hold before "stays" can mean anything: three different numbers, so
  // that a mix-up of kinds would show.
  ASSERT_EQ(Keys(), (std::vector<std::int64_t>{11, 22, 33}));

  const auto forgeAnswer = [](Json forge) {
    // Replaces the forge that an earlier call staged, so the answers do not add up from start to
    // start.
    return [forge](Json& s) { Member(Schedule(s, "ServerState"), "Answer").Set("ForgingState", forge); };
  };
  StartAgainWith(forgeAnswer(Json::Parse(R"({"BronzeKeys": "many", "SilverKeys": 22, "GoldKeys": 33})")));
  // Bronze comes as a text and keeps its 11; the other two counts are sent as they were.
  EXPECT_EQ(Keys(), (std::vector<std::int64_t>{11, 22, 33}));
  EXPECT_GE(LinesWith("gives the count of Bronze keys that does not read"), 1u);
  // An empty forge lacks all three counts, and none may fall to 0.
  StartAgainWith(forgeAnswer(Json::Object()));
  EXPECT_EQ(Keys(), (std::vector<std::int64_t>{11, 22, 33}));
  EXPECT_GE(LinesWith("does not give the count of Gold keys"), 1u);
  // A count read whole replaces the game's.
  StartAgainWith(forgeAnswer(Json::Parse(R"({"BronzeKeys": 4, "SilverKeys": 22})")));
  // Bronze goes from 11 to 4, which shows that the staged answers do reach the game; gold is
  // missing from the answer and keeps its 33.
  EXPECT_EQ(Keys(), (std::vector<std::int64_t>{4, 22, 33}));
}

TEST_F(CountsAnswered, TheDailyCapStaysWhenTheExpeditionStateLacksIt) {
  UseSavegame("expeditions_open.json");
  files::Replace(dataFolder_.File(StandInBackend::StateFile),
                 files::Read(SourcePath("tests/saves/social_two_friends.json")));
  // Opening the window is repeated on each start, as that is when the expedition state is asked
  // for.
  const std::string open = "tap ExpeditionButton/Button\nwait 2";
  Play("ready\nwait 3\n" + open);
  // The cap of 5 must be in the savegame first, put there by a sound answer, for the next start to
  // have something to keep.
  ASSERT_EQ(Play("state /Data/PlayWithFriends/ExpeditionSystemState/MaxExpeditionsPerDay"), "5\n");
  StartAgainWith(
      [](Json& s) { Schedule(s, "Expeditions").Set("Answer", Json::Parse(R"({"MaxExpeditionsPerDay": "many"})")); },
      open);
  EXPECT_EQ(Play("state /Data/PlayWithFriends/ExpeditionSystemState/MaxExpeditionsPerDay"), "5\n");
  // At least one line, not exactly one, since the same answer may be read more than once in a
  // start.
  EXPECT_GE(LinesWith("gives the expeditions' daily cap that does not read"), 1u);
}

}  // namespace
}  // namespace lw

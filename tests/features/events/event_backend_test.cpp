/*
 * Checks how answers about the current event become the data the game uses: seconds become times,
 * values out of range are replaced, and unusable events are dropped with a log line. Answers
 * arrive either through the fake server state or through a direct request on the fake connection,
 * and both reach subscribers of GotEventMineData. The clock is virtual and stands at Now, which
 * lets the expected times be compared exactly.
 */
#include "features/events/backend/event_mine_backend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/clock/clock.h"
#include "engine/core/disposable.h"
#include "engine/reactive/subject.h"
#include "support/fake_server_state.h"
#include "support/log_lines.h"

namespace lw {
namespace {

struct FakeEventConnection final : IEventMineConnection {
  Observable<GetActiveEventResult> GetCurrentEventMineData() override { return Answers; }
  // A subject, so the test decides when the answer arrives; one sent while nobody listens is lost.
  Subject<GetActiveEventResult> Answers;
};

const DateTime Now = DateTime::FromCivil(2026, 1, 5, 10);

GetActiveEventResult Candy(double toStart, double toEnd) {
  return {.EventId = 2,
          .Resource = 2,
          .AssetBundleKey = "emcandy",
          .SecondsRemainingToStart = toStart,
          .SecondsRemainingToEnd = toEnd,
          .BadgeOrder = std::vector{2},
          .Difficulty = 1.5,
          .RewardRotation = 1,
          .EliteBadgeTime = 3600,
          .InterstitialOfferType = 1,
          .SmallOfferId = 80001,
          .BigOfferId = 80002,
          .HugeOfferId = 80003,
          .DecorationOfferId = 80004};
}

class EventBackend : public testing::Test {
 protected:
  // Runs after the members below are built, so the clock is set before each test body but not
  // before backend_'s constructor.
  EventBackend() { Clock::UseVirtual(Now); }

  std::vector<EventMineDataDto> Received() {
    std::vector<EventMineDataDto> received;
    backend_.GotEventMineData().Subscribe(owner_,
                                          [&received](const EventMineDataDto& data) { received.push_back(data); });
    return received;
  }
  // The event goes in before Initialized turns true, so code reacting to the flag finds the event
  // already there. The notification is forced because two equal answers in a row must both be
  // heard.
  void Answer(std::optional<GetActiveEventResult> event) {
    server_.Event.SetValueAndForceNotify(std::move(event));
    server_.Initialized.Set(true);
  }

  CompositeDisposable owner_;
  FakeServerState server_;
  FakeEventConnection connection_;
  LogLines log_;
  // Declared last because it is built from the four members above; it is also destroyed first,
  // while they still exist.
  EventMineBackend backend_{connection_, server_, log_, owner_};
};

TEST_F(EventBackend, TurnsRemainingSecondsIntoTimesAndTheStartIntoTheActiveFlag) {
  struct Case {
    double ToStart, ToEnd;
    bool Active;
  };
  // Both bounds are strict: a start exactly now (0) is not yet active, and an end exactly now (0)
  // is already over. Only the case from -1 to 1 lies inside.
  for (const Case& given : {Case{0, 100, false}, Case{-1, 0, false}, Case{-1, 1, true}, Case{3600, 90000, false}}) {
    SCOPED_TRACE(given.ToStart);
    const EventMineDataDto data = *backend_.CreateEventMineDataDto(Candy(given.ToStart, given.ToEnd));
    EXPECT_EQ(data.Active, given.Active);
    EXPECT_EQ(data.StartTime, Now + TimeSpan::FromSeconds(given.ToStart));
    EXPECT_EQ(data.EndTime, Now + TimeSpan::FromSeconds(given.ToEnd));
  }
}

TEST_F(EventBackend, KeepsThemesAndOfferTypesWithinWhatTheGameKnows) {
  GetActiveEventResult event = Candy(-1, 1);
  // 200 comes out as 123, while 109 and 2 pass unchanged.
  for (const auto& [given, expected] : {std::pair{200, 123}, {109, 109}, {2, 2}}) {
    event.Resource = given;
    EXPECT_EQ(static_cast<int>(backend_.CreateEventMineDataDto(event)->Resource), expected);
  }
  // 0 and 5 lie on either side of the accepted offer types and become -1; 4 is still accepted.
  for (const auto& [given, expected] : {std::pair{0, -1}, {5, -1}, {4, 4}, {-1, -1}}) {
    event.InterstitialOfferType = given;
    EXPECT_EQ(static_cast<int>(backend_.CreateEventMineDataDto(event)->InterstitialOfferType), expected);
  }
}

TEST_F(EventBackend, DropsEventsThatNoMineCouldBePlayedBy) {
  constexpr double Infinity = std::numeric_limits<double>::infinity();
  for (const double difficulty : {0.0, -2.0, std::nan(""), Infinity}) {
    GetActiveEventResult event = Candy(-1, 1);
    event.Difficulty = difficulty;
    EXPECT_FALSE(backend_.CreateEventMineDataDto(event)) << difficulty;
  }
  // A start this many seconds away cannot be expressed as a time, so the event is dropped although
  // its difficulty is fine.
  GetActiveEventResult farAway = Candy(1e300, 1);
  EXPECT_FALSE(backend_.CreateEventMineDataDto(farAway));
  // One line for each drop: four difficulties and one start time.
  EXPECT_EQ(log_.Lines.size(), 5u);
}

TEST_F(EventBackend, PublishesEveryAnswerWithAnEventAndKeepsTheLastThroughOthers) {
  Answer(Candy(-1, 100));
  Answer(Candy(-1, 100));
  Answer(std::nullopt);
  GetActiveEventResult rubbish = Candy(-1, 100);
  rubbish.Difficulty = 0;
  Answer(rubbish);
  // Subscribes after all four answers and gets one item: the last usable one. Neither the empty
  // answer nor the one with difficulty 0 replaced it.
  const std::vector<EventMineDataDto> received = Received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].Difficulty, 1.5);

  backend_.ResetEventMineData();
  EXPECT_TRUE(Received().empty());
}

TEST_F(EventBackend, ASubscriberHearsEachLaterAnswerEvenWhenItIsTheSame) {
  std::vector<EventMineDataDto> received;
  backend_.GotEventMineData().Subscribe(owner_,
                                        [&received](const EventMineDataDto& data) { received.push_back(data); });
  Answer(Candy(-1, 100));
  Answer(Candy(-1, 100));
  EXPECT_EQ(received.size(), 2u);
}

TEST_F(EventBackend, AsksDirectlyOnlyOnceTheServerStateIsIn) {
  std::vector<EventMineDataDto> received;
  backend_.GotEventMineData().Subscribe(owner_,
                                        [&received](const EventMineDataDto& data) { received.push_back(data); });
  backend_.RequestCurrentEventMineData();
  // Nothing took up the request made before Initialized, so this answer goes unheard and is not
  // kept for later. The final count of 1 comes from the second request alone.
  connection_.Answers.OnNext(Candy(-1, 100));
  EXPECT_TRUE(received.empty());
  server_.Initialized.Set(true);
  backend_.RequestCurrentEventMineData();
  connection_.Answers.OnNext(Candy(-1, 100));
  EXPECT_EQ(received.size(), 1u);
}

TEST(EventMineData, ReadsAsItsFieldsInOrder) {
  EventMineDataDto data{.EventID = 7, .Resource = EventMineResource::Valentines, .AssetBundleKey = "emvalentines"};
  // The first 81 characters end just inside the name of the next field, so the format of the times
  // is not fixed here.
  EXPECT_EQ(data.ToString().substr(0, 81),
            "EventID: 7, Resource: Valentines, AssetBundleKey: emvalentines, Active: False, St");
  EXPECT_NE(data.ToString().find("BadgeOrder: null, Difficulty: 1"), std::string::npos);
  data.BadgeOrder = std::vector{3, 7};
  EXPECT_NE(data.ToString().find("BadgeOrder: [3, 7],"), std::string::npos);
}

}  // namespace
}  // namespace lw

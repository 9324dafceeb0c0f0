/*
 * Checks when the game asks for the server state, and how an answer is read and republished. The
 * fixture stages a schedule and builds the connection and the state on it; a login together with a
 * savegame then sets off the asking. Frames or seconds must be run before an answer shows in the
 * state's observables, so the tests act, run time, and only then look. Two tests do without the
 * fixture: one checks the range of computed times, and the last compares two ways of reading the
 * same answer text.
 */
#include "backend/features/initial_server_state_service.h"
#include "engine/files/files.h"
#include "engine/json/read_apart_text.h"
#include "support/server_state_fixture.h"
#include "support/source_path.h"
#include "utility/timers/server_times.h"

namespace lw {
namespace {

class InitialServerStateTest : public BackendFixture {
 protected:
  // Each test calls this first, since nothing is built before it. The schedule is staged ahead of
  // the state, so that the first ask already meets it.
  void Start(const Json& schedule = Json::Object()) {
    Stage(schedule);
    connection_ = std::make_unique<InitialServerStateConnection>(*client_, analytics_, log_);
    state_ = std::make_unique<InitialServerState>(login_, *connection_, build_, owner_, log_);
    useMines_ = [this](const RecordList<MineSavegame>* mines) { state_->UseMines(mines); };
    state_->Initialize();
  }
  // Counts from the start of the test and is not reset in between, so expectations rise: 1, 2, 3.
  int Asks() const { return client_->CallsOf("getInitialState"); }

  std::unique_ptr<InitialServerStateConnection> connection_;
  // Declared after the connection that it is built on, so it is destroyed before it.
  std::unique_ptr<InitialServerState> state_;
};

TEST(ServerTimes, AreDroppedWhenTheyAreNoTime) {
  const DateTime now = DateTime::FromCivil(2026, 1, 5);
  EXPECT_EQ(TimeAfter(now, 60), now + TimeSpan::FromSeconds(60));
  EXPECT_EQ(TimeAfter(now, -60), now - TimeSpan::FromSeconds(60));
  // The last two are finite but still give no date: from 2026, 3e11 seconds lead some 9,500 years
  // ahead, and -7e10 some 2,200 years back, before year 1.
  for (const double seconds : {std::nan(""), double(INFINITY), -double(INFINITY), 1e300, 3e11, -7e10})
    EXPECT_FALSE(TimeAfter(now, seconds)) << seconds;
}

TEST_F(InitialServerStateTest, AsksAfterLoginWithASavegameThenEveryFiveMinutesWhileOnline) {
  Start();
  login_.SetBackendId("player-1");
  RunSeconds(1);
  EXPECT_EQ(Asks(), 0);  // no savegame yet: the login's own ask is skipped too
  LogIn();
  RunSeconds(1);
  EXPECT_EQ(Asks(), 1);
  EXPECT_TRUE(state_->IsInitialized().Value());

  // Ten minutes offline span two intervals, and neither asks. The 301 seconds online after them
  // hold one interval and a second to spare, so the count rises by exactly one: missed asks are
  // not made up for.
  online_.Connected.Set(false);
  RunSeconds(600);
  EXPECT_EQ(Asks(), 1);
  online_.Connected.Set(true);
  RunSeconds(301);
  EXPECT_EQ(Asks(), 2);

  login_.SetBackendId("player-2");  // another account asks at once
  RunFrames(2);
  EXPECT_EQ(Asks(), 3);
  // No frame runs between the two calls, so the logout has to be noticed as it happens; otherwise
  // the id would look unchanged.
  login_.SetBackendId(std::nullopt);  // and so does a login after a logout
  login_.SetBackendId("player-2");
  RunFrames(2);
  EXPECT_EQ(Asks(), 4);
}

// The first login both begins the cycle and is a new login: it asks once, and the cycle goes on.
TEST_F(InitialServerStateTest, TheFirstLoginWithASavegameLoadedAsksOnce) {
  Start();
  AddRecord(mines_)->MineNumber = 1;
  // Here the savegame comes before the id, the reverse of the test above.
  state_->UseMines(&mines_);
  login_.SetBackendId("player-1");
  RunFrames(2);
  EXPECT_EQ(Asks(), 1);
  RunSeconds(301);
  EXPECT_EQ(Asks(), 2);
}

TEST_F(InitialServerStateTest, EachAnswerRepublishesItsFieldsFromTheScheduleAndTheClock) {
  Start(Json::Object(
      {{"ServerState",
        Json::Object(
            {{"AbTest", Json::Object({{"AbTestName", "Spring"}, {"AbTestType", "ShopReduction"}, {"End", In(3600)}})},
             {"BlockedVersions", "1.0-1.2"},
             {"SegmentedOffers", Json::Array({"p1"})},
             {"LuckyDraws",
              Json::Array(
                  {Json::Object({{"Id", 1}, {"Start", In(-60)}, {"End", In(3600)}}),
                   Json::Object({{"Id", 2}, {"RemainingSecondsToStart", 1e300}, {"RemainingSecondsToEnd", 0}})})}})}}));
  int versionAnswers = 0;
  // The value held at subscription is skipped, so the counter sees answers alone. IsInitialized
  // below is watched with its current value, which gives the leading false.
  state_->VersionBlocking().SkipLatestValueOnSubscribe().Subscribe(owner_, [&] { ++versionAnswers; });
  std::vector<bool> initialized;
  state_->IsInitialized().Subscribe(owner_, [&](bool value) { initialized.push_back(value); });
  EXPECT_FALSE(state_->AbTestGroup().Value());
  LogIn();
  RunFrames(2);

  ASSERT_TRUE(state_->AbTestGroup().Value());
  EXPECT_EQ(state_->AbTestGroup().Value()->SecondsRemaining, 3600);
  EXPECT_EQ(state_->VersionBlocking().Value()->BlockedVersions, "1.0-1.2");
  ASSERT_EQ(state_->LuckyDraws().Value()->size(), 1u);  // the second window is no time, and left out with a line
  const LuckyDrawData& draw = state_->LuckyDraws().Value()->front();
  // The window runs from 60 seconds ago to 3600 ahead, 3660 in all. Its length is exact, while the
  // next check compares with a moving clock and needs a tolerance.
  EXPECT_EQ(draw.End - draw.Start, TimeSpan::FromSeconds(3660));
  EXPECT_NEAR((Clock::UtcNow() - draw.Start).TotalSeconds(), 60, 0.1);
  EXPECT_EQ(log_.Lines, std::vector<std::string>{"Left out 2 lucky draws whose times are out of range"});

  state_->ForceInitializeCall();
  RunFrames(2);
  // The second answer carries the same versions and is published all the same, whereas
  // IsInitialized does not repeat its true.
  EXPECT_EQ(versionAnswers, 2);
  EXPECT_EQ(initialized, (std::vector<bool>{false, true}));
}

// The first five misses of an answer have a line each, and one line counts the rest.
TEST_F(InitialServerStateTest, AnAnswerWithManyMissesNamesWhatItLeftOut) {
  Start(Json::Object(
      {{"ServerState",
        Json::Object({{"Answer", Json::Object({{"SegmentedOffers", Json::Array({1, 2, 3, 4, 5, 6, 7, 8})}})}})}}));
  LogIn();
  RunSeconds(1);
  ASSERT_TRUE(state_->IsInitialized().Value());
  // Eight numbers stand where objects belong: five lines name the first five, and the sixth counts
  // the other three.
  ASSERT_EQ(log_.Lines.size(), 6u) << testing::PrintToString(log_.Lines);
  EXPECT_EQ(log_.Lines.at(0),
            "The answer of getInitialState left out /SegmentedOffers/0: expected an object but found 1");
  EXPECT_EQ(log_.Lines.at(5), "The answer of getInitialState left out 3 more values");
}

TEST_F(InitialServerStateTest, APlayerPastTheStartIsLeftOutOfPlayerTests) {
  Start(Json::Object({{"ServerState", Json::Object({{"AbTest", Json::Object({{"AbTestName", "Spring"}})}})}}));
  RecordList<MineSavegame> mines;
  AddRecord(mines)->MineNumber = 1;
  EXPECT_FALSE(InitialServerState::ExcludedFromAbTest(mines));
  // Adds one shaft more than ShaftsBeforeExclusion to a single mine, so here the shafts alone
  // exclude the player.
  for (int tier = 1; tier <= InitialServerState::ShaftsBeforeExclusion + 1; ++tier)
    AddRecord(mines[0]->Tier.Corridors, tier);
  EXPECT_TRUE(InitialServerState::ExcludedFromAbTest(mines));

  // The other way to be excluded: two mines, with no shafts added.
  AddRecord(mines_)->MineNumber = 1;
  AddRecord(mines_)->MineNumber = 2;
  LogIn();
  RunFrames(2);
  // Shows that an answer did arrive, without which the missing group below would prove nothing.
  EXPECT_TRUE(state_->IsInitialized().Value());
  EXPECT_FALSE(state_->AbTestGroup().Value());
}

// A reader that fails on one field must not keep the others, and IsInitialized, from those who wait for them.
TEST_F(InitialServerStateTest, AFailingReaderIsLoggedAndTheRestStillArrives) {
  Start(Json::Object({{"ServerState", Json::Object({{"AbTest", Json::Object({{"AbTestName", "Spring"}})}})}}));
  // Skipping the current value keeps the throw out of Subscribe itself; it comes when the answer
  // is published.
  state_->AbTestGroup().SkipLatestValueOnSubscribe().Subscribe(owner_, [] { throw ArgumentError("broken"); });
  LogIn();
  RunFrames(2);
  EXPECT_TRUE(state_->IsInitialized().Value());
  EXPECT_EQ(log_.Lines, std::vector<std::string>{"A reader of the server state's AbTestGroup failed broken"});
}

}  // namespace
}  // namespace lw

namespace lw {
namespace {

// The record and the misses of an answer's result, read by `read`.
template <class Read>
std::pair<std::string, std::vector<std::string>> ResultRead(const Read& read) {
  // Both readers start from a fresh record, so whatever differs comes from the reading. The record
  // is returned as text, which compares whole and prints when a test fails.
  InitializeResult result;
  std::vector<std::string> misses;
  read(result, [&misses](const std::string& path, const std::string& why) { misses.push_back(path + ": " + why); });
  return {ToJson(result).ToString(), misses};
}

}  // namespace

// The state's answers read straight into their record as reading their document does, whole, damaged or cut.
TEST(InitialStateAnswers, ReadStraightAsTheirDocumentReads) {
  const JsonShape& shape = ShapeOf<InitializeResult, InitializeResult::MaxEntriesApart>();
  // The same bound as in the shape above; with different ones the two ways could cut a long list
  // at different entries.
  const ReadApartLimits limits{.MaxEntries = InitializeResult::MaxEntriesApart};
  for (const char* name : {"getInitialState_1.json", "getInitialState_2.json", "getInitialState_3.json"}) {
    const Json answer = Json::Parse(files::Read(SourcePath(std::string("tools/fuzz/answers/") + name)));
    const std::string whole = answer.At("Result").ToString();
    std::vector<std::string> texts = {whole};
    // Nine beginnings of the text, from a tenth to nine tenths of its length.
    for (std::size_t cut = 1; cut < 10; ++cut) texts.push_back(whole.substr(0, whole.size() * cut / 10));
    // Damages the text at about seven places spread over it, each a colon, with five kinds of
    // damage. The damage goes right before the value: "x" turns {"Id":1} into {"Id":x1}.
    for (std::size_t at = whole.find(':'); at != std::string::npos; at = whole.find(':', at + whole.size() / 7))
      for (const char* damage : {"]", "[{", "\"", "x", "{}}"})
        texts.push_back(whole.substr(0, at + 1) + damage + whole.substr(at + 1));
    for (const std::string& text : texts) {
      const auto viaDocument = ResultRead([&](InitializeResult& result, auto miss) {
        ReadApart(ReadJsonApart(text, shape).Value, result, limits, miss);
      });
      const auto straight =
          ResultRead([&](InitializeResult& result, auto miss) { ReadApartText(text, shape, result, limits, miss); });
      // Compares the misses too, in their order and wording, so a reader that gets the same record
      // but reports otherwise fails.
      EXPECT_EQ(straight, viaDocument) << name << ": " << text.substr(0, 300);
    }
  }
}

}  // namespace lw

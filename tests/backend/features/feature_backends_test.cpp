#include "backend/features/initial_server_state_service.h"
#include "backend/features/item_tickets.h"
#include "backend/features/segmentation.h"
#include "backend/features/time_limited_offers.h"
#include "framework/events/dispatcher.h"
#include "framework/scenes/game_state.h"
#include "support/server_state_fixture.h"

namespace lw {
namespace {

// A game that reports itself initialized from the start; its state and its two observables are
// default-constructed.
struct PlayableGame final : Implements<IGameStateProvider> {
  ReadOnlyProperty<GameState> CurrentState() const override { return {}; }
  ReadOnlyProperty<bool> Initialized() const override { return Ready; }
  Observable<Unit> OnInitialize() const override { return {}; }
  Observable<Unit> OnFirstGameStart() const override { return {}; }
  ReactiveProperty<bool> Ready{true};
};

// The server state and the feature backends, over the stand-in, as the game makes them.
class FeatureBackendsTest : public BackendFixture {
 protected:
  // Call this before LogIn, as each test does: the schedule has to be staged when the first answer
  // is made. The server state is built before the feature backends because they take a reference
  // to it, and dereferencing state_ earlier would be undefined.
  void Start(const Json& schedule) {
    Stage(schedule);
    stateConnection_ = std::make_unique<InitialServerStateConnection>(*client_, analytics_, log_);
    state_ = std::make_unique<InitialServerState>(login_, *stateConnection_, build_, owner_, log_);
    // Looks state_ up when it is called, through the fixture, so a call is valid only while state_
    // is set.
    useMines_ = [this](const RecordList<MineSavegame>* mines) { state_->UseMines(mines); };
    state_->Initialize();
    ticketConnection_ = std::make_unique<ItemTicketConnection>(*client_, analytics_, log_, owner_);
    tickets_ = std::make_unique<ItemTicketBackend>(*ticketConnection_, login_, *state_, owner_, log_);
    segmentConnection_ = std::make_unique<SegmentationConnection>(*client_, analytics_, log_, build_);
    segments_ = std::make_unique<SegmentationBackend>(*segmentConnection_, login_, game_, *state_, owner_);
    offerConnection_ = std::make_unique<TimeLimitedOffersConnection>(*client_, analytics_, log_, build_);
    offers_ = std::make_unique<TimeLimitedOffersBackend>(*offerConnection_, login_, game_, dispatcher_, *state_, owner_,
                                                         log_);
  }

  std::vector<std::string> TicketIds() const {
    std::vector<std::string> ids;
    for (const ItemTicketDto& ticket : tickets_->ItemTickets().Value()) ids.push_back(ticket.TicketId);
    return ids;
  }

  // The order of these members matters: they are destroyed in reverse, so each backend goes before
  // the connection, server state, game and dispatcher that it was given by reference.
  PlayableGame game_;
  ReactiveDispatcher dispatcher_;
  std::unique_ptr<InitialServerStateConnection> stateConnection_;
  std::unique_ptr<InitialServerState> state_;
  std::unique_ptr<ItemTicketConnection> ticketConnection_;
  std::unique_ptr<ItemTicketBackend> tickets_;
  std::unique_ptr<SegmentationConnection> segmentConnection_;
  std::unique_ptr<SegmentationBackend> segments_;
  std::unique_ptr<TimeLimitedOffersConnection> offerConnection_;
  std::unique_ptr<TimeLimitedOffersBackend> offers_;
};

Json Ticket(const char* id, int item) {
  return Json::Object({{"TicketId", id}, {"Items", Json::Array({Json::Object({{"ItemId", item}, {"Amount", 1}})})}});
}

// An answer of the server state that was under way while a ticket was redeemed lists it again; it must not come back,
// or the game would pay it twice.
TEST_F(FeatureBackendsTest, ARedeemedTicketStaysGoneWhenAnOlderAnswerListsItAgain) {
  Start(
      Json::Object({{"ServerState", Json::Object({{"ItemTickets", Json::Array({Ticket("a", 3), Ticket("b", 4)})}})}}));
  LogIn();
  RunFrames(2);
  ASSERT_EQ(TicketIds(), (std::vector<std::string>{"a", "b"}));

  client_->Delays["getInitialState"] = 1;
  // The second call for the state; its answer still lists both a and b.
  state_->ForceInitializeCall();  // answered before the redemption, but slow to arrive
  RunFrames(2);
  tickets_->RedeemItemTickets({"a"});
  RunFrames(2);
  EXPECT_EQ(TicketIds(), std::vector<std::string>{"b"});
  // Lets the delayed answer arrive, after the ticket was redeemed.
  RunSeconds(1);
  // One call from the login and one forced: without the second, the check that follows would prove
  // nothing.
  EXPECT_EQ(client_->CallsOf("getInitialState"), 2);
  EXPECT_EQ(TicketIds(), std::vector<std::string>{"b"});
  client_->Delays.clear();
  // A third answer, made after the redemption and not delayed, must not bring the ticket back
  // either.
  state_->ForceInitializeCall();
  RunFrames(2);
  EXPECT_EQ(TicketIds(), std::vector<std::string>{"b"});
}

TEST_F(FeatureBackendsTest, AGrantWaitsForTheLoginAndComesBackAsATicket) {
  Start(Json::Object());
  bool granted = false;
  // Asked for before the login: the grant has to be held, not dropped or sent, and its promise is
  // fulfilled once the login lets it through.
  tickets_->GrantItemTickets({{.ItemId = 7, .Amount = 2}}).Then(owner_, [&granted] { granted = true; });
  RunSeconds(1);
  EXPECT_EQ(client_->CallsOf("grantItemTickets"), 0);
  LogIn();
  RunFrames(3);
  EXPECT_TRUE(granted);
  // The test hands over no ticket id, so it checks the count and the content instead. The ASSERT
  // keeps the index below within range.
  ASSERT_EQ(TicketIds().size(), 1u);
  EXPECT_EQ(tickets_->ItemTickets().Value()[0].Items[0].Amount, 2);
}

TEST_F(FeatureBackendsTest, SegmentsComeFromTheAnswerThenTheServerStateEachOnce) {
  // The two sources overlap in p2, which must appear once, while p3 stands in the server state
  // alone.
  Start(Json::Object({{"ServerState", Json::Object({{"SegmentedOffers", Json::Array({"p2", "p3"})}})},
                      {"Segments", Json::Object({{"Offers", Json::Array({"p1", "p2"})},
                                                 {"Features", Json::Array({"conversionAd"})}})}}));
  LogIn();
  RunFrames(3);
  segments_->AddOfferToSegmentation("cheat");
  EXPECT_EQ(segments_->AvailableSegmentedOffers().Items(), (std::vector<std::string>{"p1", "p2", "cheat"}));
  // After 301 seconds a second getSegmentedData call has been made. The list then no longer holds
  // the offer added by hand, and p3 follows the answer's own p1 and p2.
  RunSeconds(5 * 60 + 1);
  EXPECT_EQ(segments_->AvailableSegmentedOffers().Items(), (std::vector<std::string>{"p1", "p2", "p3"}));
  EXPECT_EQ(segments_->AvailableSegmentedFeatures().Items(), std::vector<std::string>{"conversionAd"});
  EXPECT_EQ(client_->CallsOf("getSegmentedData"), 2);
}

TEST_F(FeatureBackendsTest, AnOfferWhoseTimesAreNoTimeIsLeftOutWithALine) {
  // The first offer is well formed; the second ends 1e300 seconds from now, far beyond what a time
  // can hold. It must be dropped without taking its neighbour along.
  Start(Json::Object(
      {{"ServerState",
        Json::Object(
            {{"TimeLimitedOffers",
              Json::Array(
                  {Json::Object({{"StoreId", "window"}, {"Start", In(-100)}, {"End", In(3500)}, {"AvailableStock", 2}}),
                   Json::Object({{"StoreId", "broken"},
                                 {"SecondsRemainingToStart", 0},
                                 {"SecondsRemainingToEnd", 1e300}})})}})}}));
  LogIn();
  RunFrames(2);
  ASSERT_EQ(offers_->AvailableTimeLimitedOffers().Count(), 1);
  const TimeLimitedOfferData& offer = offers_->AvailableTimeLimitedOffers()[0];
  EXPECT_EQ(offer.StoreId, "window");
  // The window runs from -100 to 3500 seconds, which makes 3600.
  EXPECT_EQ(offer.EndTime - offer.StartTime, TimeSpan::FromSeconds(3600));
  EXPECT_FALSE(offer.RegularSaleStartTime);
  EXPECT_EQ(log_.Lines,
            std::vector<std::string>{"Left out the time-limited offers broken, whose times are out of range"});

  // The cheat offers have to outlast a new answer of the server state, whose schedule still lists
  // window.
  offers_->ToggleCheatOffers(true, {.Offers = {{.StoreId = "cheat", .SecondsRemainingToEnd = 60}}});
  state_->ForceInitializeCall();
  RunFrames(2);
  EXPECT_EQ(offers_->AvailableTimeLimitedOffers()[0].StoreId, "cheat");
}

// A schedule may count from the stand-in's first day, so that a pre-sale runs its few days whenever one starts to play;
// the day is kept, so that a later answer does not move the window along.
TEST_F(FeatureBackendsTest, RelativeTimesCountFromTheFirstDayOfTheStandIn) {
  // Ten hours into the day, so that counting from the day's start and counting from now give
  // different results: +3d is Begin plus 72 hours by the first and Begin plus 82 by the second.
  Clock::UseVirtual(Begin + TimeSpan::FromHours(10));
  Start(Json::Object(
      {{"ServerState",
        Json::Object(
            {{"TimeLimitedOffers",
              Json::Array({Json::Object(
                  {{"StoreId", "presale"}, {"Start", "-1d"}, {"End", "+3d"}, {"RegularSaleStart", "+84h"}})})}})}}));
  LogIn();
  RunFrames(2);
  ASSERT_EQ(offers_->AvailableTimeLimitedOffers().Count(), 1);
  // Reads the list anew on each call and returns a copy, so the last check sees the offer as the
  // later answer left it.
  const auto window = [this] { return offers_->AvailableTimeLimitedOffers()[0]; };
  // What the game makes of the seconds sent is as exact as its frames.
  const auto near = [](DateTime got, DateTime expected) { return std::abs((got - expected).TotalSeconds()) < 1; };
  EXPECT_TRUE(near(window().StartTime, Begin - TimeSpan::FromDays(1)));
  EXPECT_TRUE(near(window().EndTime, Begin + TimeSpan::FromDays(3)));
  EXPECT_TRUE(near(window().RegularSaleStartTime.value(), Begin + TimeSpan::FromHours(84)));

  // Now 34 hours after Begin, on the second day. Were the day taken afresh, +3d would end the
  // offer at Begin plus 4 days; the end has to stay at Begin plus 3.
  Clock::UseVirtual(Begin + TimeSpan::FromDays(1) + TimeSpan::FromHours(10));
  state_->ForceInitializeCall();
  RunFrames(2);
  ASSERT_EQ(offers_->AvailableTimeLimitedOffers().Count(), 1);
  EXPECT_TRUE(near(window().EndTime, Begin + TimeSpan::FromDays(3)));
}

}  // namespace
}  // namespace lw

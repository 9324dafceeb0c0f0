/*
 * Checks that texts too long for their place are taken out of a filled record, and that each
 * removal is told in one line. State nests records, optionals, lists and raw JSON;
 * HoldTextsToBounds changes it in place and calls Misses with the path and the reason of each
 * removal. The first test lengthens one text at a time and compares the outcome with a sound state
 * changed by hand. The second asks LongTextOf alone, which reports a long text rather than
 * removing it.
 */
#include <gtest/gtest.h>

#include "backend/connections/answer_texts.h"
#include "engine/core/callback.h"

namespace lw {
namespace {

struct Reward {
  std::string ItemId;
  int Amount = 0;
  LW_FIELDS(ItemId, Amount)
};

struct Ticket {
  std::string TicketId;
  std::vector<Reward> Rewards;
  LW_FIELDS(TicketId, Rewards)
};

struct State {
  std::string Hash;
  std::string AvatarUrl;
  std::optional<std::string> Savegame;
  std::optional<Ticket> Running;
  std::optional<std::vector<Ticket>> Offers;
  std::vector<Ticket> Tickets;
  std::vector<std::string> Names;
  Json Event;
  LW_FIELDS(Hash, AvatarUrl, Savegame, Running, Offers, Tickets, Names, Event)
};

std::string Text(size_t bytes) {
  return std::string(bytes, 'x');
}

struct Misses {
  void operator()(const std::string& path, const std::string& reason) { Lines.push_back(path + ": " + reason); }
  std::vector<std::string> Lines;
};

// Texts at their bounds pass; one byte more costs the smallest part that holds the text, with a line.
TEST(AnswerTexts, CostTheSmallestPartThatHoldsThem) {
  // Builds a fresh State on each call, because HoldTextsToBounds changes the one it is given. Hash
  // and AvatarUrl sit exactly at 256 and 2048 bytes, and the 300,000 bytes of Savegame have to
  // pass without a line.
  const auto sound = [] {
    State state{.Hash = Text(256),
                .AvatarUrl = Text(2048),
                .Savegame = Text(300'000),
                .Running = Ticket{.TicketId = "R"},
                .Offers = std::vector<Ticket>{{.TicketId = "O1"}, {.TicketId = "O2"}},
                .Tickets = {{.TicketId = "T1", .Rewards = {{.ItemId = "a"}}}, {.TicketId = "T2"}},
                .Names = {"Ada", "Bo"},
                .Event = Json::Parse(R"({"Title": "Fair", "BannerUrl": "https://a", "Badges": ["x", "y"]})")};
    return state;
  };
  State held = sound();
  Misses misses;
  HoldTextsToBounds(held, misses);
  EXPECT_EQ(ToJson(held), ToJson(sound()));
  EXPECT_TRUE(misses.Lines.empty());

  // Lengthen and Expected run on two separate sound states. Line gives first the path of the part
  // removed, then where the text lay within it: with a long ItemId in the first reward of T1 the
  // whole ticket /Tickets/0 goes, and /Rewards/0/ItemId follows after "at".
  struct Case {
    const char* Name;
    Callback<void(State&)> Lengthen;
    Callback<void(State&)> Expected;
    std::string Line;
  };
  const std::vector<Case> cases{
      {"own field", [](State& s) { s.Hash = Text(257); }, [](State& s) { s.Hash.clear(); },
       "/Hash: a text of 257 bytes, past its bound of 256"},
      {"address", [](State& s) { s.AvatarUrl = Text(2049); }, [](State& s) { s.AvatarUrl.clear(); },
       "/AvatarUrl: a text of 2049 bytes, past its bound of 2048"},
      {"optional record", [](State& s) { s.Running->TicketId = Text(300); }, [](State& s) { s.Running.reset(); },
       "/Running: a text of 300 bytes at /TicketId, past its bound of 256"},
      {"entry of an optional list", [](State& s) { (*s.Offers)[1].TicketId = Text(300); },
       [](State& s) { s.Offers->pop_back(); }, "/Offers/1: a text of 300 bytes at /TicketId, past its bound of 256"},
      {"deep in a list's entry", [](State& s) { s.Tickets[0].Rewards[0].ItemId = Text(1'000'000); },
       [](State& s) { s.Tickets.erase(s.Tickets.begin()); },
       "/Tickets/0: a text of 1000000 bytes at /Rewards/0/ItemId, past its bound of 256"},
      {"entry of a list of texts", [](State& s) { s.Names[0] = Text(257); },
       [](State& s) { s.Names.erase(s.Names.begin()); }, "/Names/0: a text of 257 bytes, past its bound of 256"},
      {"raw member, by its key", [](State& s) { s.Event.At("Badges").At(1) = Text(257); },
       [](State& s) { s.Event = Json(); }, "/Event: a text of 257 bytes at /Badges/1, past its bound of 256"},
      {"raw address", [](State& s) { s.Event.Set("BannerUrl", Text(2049)); }, [](State& s) { s.Event = Json(); },
       "/Event: a text of 2049 bytes at /BannerUrl, past its bound of 2048"},
  };
  for (const Case& test : cases) {
    State got = sound();
    test.Lengthen(got);
    State expected = sound();
    test.Expected(expected);
    Misses lines;
    HoldTextsToBounds(got, lines);
    EXPECT_EQ(ToJson(got), ToJson(expected)) << test.Name;
    EXPECT_EQ(lines.Lines, std::vector<std::string>{test.Line}) << test.Name;
    // Once held to its bounds, a state must have no long text left for LongTextOf to find, so both
    // functions have to agree on the bounds.
    EXPECT_TRUE(LongTextOf(got) == std::nullopt) << test.Name;
  }
}

// An answer refused whole names its first long text; one that is itself a text takes an address's bound.
TEST(AnswerTexts, NameTheFirstLongTextOfAnAnswerReadWhole) {
  State state{.Tickets = {{.TicketId = "T1"}, {.TicketId = Text(400)}}};
  const std::optional<detail::LongText> found = LongTextOf(state);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->Reason(""), "a text of 400 bytes at /Tickets/1/TicketId, past its bound of 256");
  EXPECT_FALSE(LongTextOf(Text(2048)));
  EXPECT_TRUE(LongTextOf(Text(2049)));
  // The only long text here is a member's key of 257 bytes; its value is a number, so keys are
  // measured as well.
  EXPECT_TRUE(LongTextOf(Json::Object({{Text(257), 1}})));
}

}  // namespace
}  // namespace lw

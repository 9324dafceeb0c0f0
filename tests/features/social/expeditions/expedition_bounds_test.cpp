/*
 * Sends one state answer per case through BoundedExpeditionState and compares what is left of it.
 * Each case starts from the sound answer of Sound, spoils one thing in it with Send and describes
 * the expected remainder with Kept. The comparison covers the whole answer, so a bad value that
 * takes a good neighbour down with it fails the test. The number of log lines is checked as well.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/clock/clock.h"
#include "features/social/expeditions/expedition_parser.h"
#include "support/log_lines.h"

namespace lw {
namespace {

// An answer that every bound lets through as it is.
ExpeditionSystemStateDto Sound() {
  ExpeditionSystemStateDto state;
  state.ActiveExpedition = std::make_shared<ExpeditionDto>(
      ExpeditionDto{.SharedGroupId = "EX1", .TotalDuration = 1800, .SecondsRemaining = 600, .Rarity = 1});
  state.ExpeditionsToJoin = {{.SharedGroupId = "EX2", .TotalDuration = 3600, .SecondsRemaining = 60, .Rarity = 2}};
  // Some values lie exactly on their bound to show that the bound itself is allowed: the second
  // ticket lasts a full day of 86400 seconds, and the hash below has 256 bytes. One second more on
  // that ticket costs it its place in the TicketOverADay case.
  state.ExpeditionTickets = {{.TicketID = "TK1", .Rarity = 1, .Duration = 1800},
                             {.TicketID = "TK2", .Rarity = 2, .Duration = 24 * 3600}};
  state.SecondsRemainingToReroll = 3600;
  state.ExpeditionTicketsHash = std::string(256, 'h');
  state.MaxExpeditionsPerDay = 5;
  state.ExpeditionsStartedToday = 2;
  state.SecondsRemainingToCapReset = 7200;
  return state;
}

// Far enough ahead that no date of the years up to 9999 holds it.
constexpr std::int64_t PastTheLastYear = std::int64_t{1} << 40;

struct BoundCase {
  const char* Name;
  Callback<void(ExpeditionSystemStateDto&)> Send;
  // What the game keeps of that, with every other field as sound as it came.
  Callback<void(ExpeditionSystemStateDto&)> Kept;
  // A spoiled value is reported in one line, hence the default; the sound answer sets 0.
  std::size_t Lines = 1;
};

std::vector<BoundCase> BoundCases() {
  using State = ExpeditionSystemStateDto;
  // There are two kinds of outcome. Expeditions and tickets that break a bound are removed, and an
  // overlong hash is emptied, while counts and waits are moved to the nearest bound: a cap of 0
  // becomes 1, 101 becomes 100, and a reroll wait of -1 becomes 0. For a ticket listed twice the
  // first entry stays, so Kept changes nothing.
  return {
      {"SoundAnswer", [](State&) {}, [](State&) {}, 0},
      {"RunningEndsAfterTheLastYear", [](State& s) { s.ActiveExpedition->SecondsRemaining = PastTheLastYear; },
       [](State& s) { s.ActiveExpedition = nullptr; }},
      {"RunningEndedBeforeTheFirstYear", [](State& s) { s.ActiveExpedition->TotalDuration = -PastTheLastYear * 64; },
       [](State& s) { s.ActiveExpedition = nullptr; }},
      {"RunningDiscountAfterTheLastYear", [](State& s) { s.ActiveExpedition->NextDiscount = PastTheLastYear; },
       [](State& s) { s.ActiveExpedition = nullptr; }},
      {"JoinableEndsAfterTheLastYear", [](State& s) { s.ExpeditionsToJoin[0].SecondsRemaining = PastTheLastYear; },
       [](State& s) { s.ExpeditionsToJoin.clear(); }},
      {"TicketListedTwice", [](State& s) { s.ExpeditionTickets.push_back({.TicketID = "TK1", .Duration = 60}); },
       [](State&) {}},
      {"TicketOverADay", [](State& s) { s.ExpeditionTickets[1].Duration = 24 * 3600 + 1; },
       [](State& s) { s.ExpeditionTickets.pop_back(); }},
      {"CapOfNone", [](State& s) { s.MaxExpeditionsPerDay = 0; }, [](State& s) { s.MaxExpeditionsPerDay = 1; }},
      {"CapBelowNone", [](State& s) { s.MaxExpeditionsPerDay = -5; }, [](State& s) { s.MaxExpeditionsPerDay = 1; }},
      {"CapOverAHundred", [](State& s) { s.MaxExpeditionsPerDay = 101; },
       [](State& s) { s.MaxExpeditionsPerDay = 100; }},
      {"CountBelowNone", [](State& s) { s.ExpeditionsStartedToday = -100; },
       [](State& s) { s.ExpeditionsStartedToday = 0; }},
      {"CountOverAHundred", [](State& s) { s.ExpeditionsStartedToday = 1'000'000; },
       [](State& s) { s.ExpeditionsStartedToday = 100; }},
      {"RerollWaitBelowNone", [](State& s) { s.SecondsRemainingToReroll = -1; },
       [](State& s) { s.SecondsRemainingToReroll = 0; }},
      {"RerollWaitOverADay", [](State& s) { s.SecondsRemainingToReroll = 251'634'596'400; },
       [](State& s) { s.SecondsRemainingToReroll = 24 * 3600; }},
      {"CapWaitOverADay", [](State& s) { s.SecondsRemainingToCapReset = PastTheLastYear; },
       [](State& s) { s.SecondsRemainingToCapReset = 24 * 3600; }},
      {"HashOver256Bytes", [](State& s) { s.ExpeditionTicketsHash = std::string(1 << 20, 'h'); },
       [](State& s) { s.ExpeditionTicketsHash.clear(); }},
  };
}

class ExpeditionBounds : public testing::TestWithParam<BoundCase> {};

TEST_P(ExpeditionBounds, WhatIsOutOfBoundsCostsOnlyItselfWithALine) {
  ExpeditionSystemStateDto sent = Sound();
  GetParam().Send(sent);
  // Built anew and not copied from sent: ActiveExpedition is a shared pointer, so a copy would
  // share the running expedition, and a change made by Send would show up in the expected answer
  // too.
  ExpeditionSystemStateDto expected = Sound();
  GetParam().Kept(expected);
  LogLines log;

  const ExpeditionSystemStateDto kept = BoundedExpeditionState(sent, log);

  // Comparing the JSON compares the running expedition by its content, where the pointers would
  // always differ, and a failure prints both answers in full.
  EXPECT_EQ(ToJson(kept), ToJson(expected));
  EXPECT_EQ(log.Lines.size(), GetParam().Lines) << testing::PrintToString(log.Lines);
}

// The case's name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Answers, ExpeditionBounds, testing::ValuesIn(BoundCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace lw

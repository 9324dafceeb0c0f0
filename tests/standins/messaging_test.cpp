#include "standins/messaging.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/files/files.h"
#include "engine/json/json.h"
#include "engine/platform/platform.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/lifetime/disposer.h"
#include "support/log_lines.h"
#include "support/message_offers.h"
#include "support/test_support.h"

namespace lw {
namespace {

class StandInMessages : public testing::Test {
 protected:
  StandInMessages() {
    Platform::Get().DataDir = folder_.Path();
    WriteMessages(R"([{"Id": "78"}, {"Id": "79"}])");
  }

  // One start of the game: the messages are handed once its first level is ready, and looked for again at each level.
  void Start(int levels = 1) {
    CompositeDisposable run;
    ReactiveEventBus bus;
    StandInMessaging messaging(offers_, bus, log_, run);
    for (int level = 0; level < levels; ++level) {
      bus.Publish<GameSceneInitializedEvent>();
      RunFrames(2);
    }
    run.Dispose();
  }
  void WriteMessages(const std::string& text) { files::Replace(folder_.File("stand_in_messages.json"), text); }

  TemporaryFolder folder_;
  MessageOffers offers_;
  LogLines log_;
};

// A message is noted as handed only once the game has written its offer: after a failed save it comes again at the
// next start, and then never again.
TEST_F(StandInMessages, AreHandedUntilTheGameHasSavedThem) {
  offers_.saves = false;
  Start();
  offers_.saves = true;
  Start();
  Start();
  EXPECT_EQ(offers_.handed, (std::vector<std::string>{"78", "79", "78", "79"}));
}

// A damaged list of the handed messages keeps what reads of it: a message handed before the damage is not handed again.
TEST_F(StandInMessages, ADamagedListOfHandedMessagesKeepsWhatReads) {
  Start();
  const std::string handed = files::Read(folder_.File("stand_in_messages_handed.json"));
  ASSERT_EQ(handed.back(), ']');
  files::Replace(folder_.File("stand_in_messages_handed.json"), handed.substr(0, handed.size() - 1) + ", 7, \"x\"y\"");
  log_.Lines.clear();
  Start();
  EXPECT_EQ(offers_.handed.size(), 2u);
  EXPECT_FALSE(log_.Lines.empty());
  EXPECT_FALSE(files::Exists(folder_.File("stand_in_messages_handed.json.damaged-1")));
}

// A list of the handed messages of which nothing reads is set aside, not written over, and its messages come again.
TEST_F(StandInMessages, SetADamagedListOfHandedMessagesAside) {
  files::Replace(folder_.File("stand_in_messages_handed.json"), "[\"{\\\"Id\\\":");
  Start();
  EXPECT_EQ(offers_.handed.size(), 2u);
  EXPECT_EQ(log_.Lines.size(), 1u);
  EXPECT_EQ(files::Read(folder_.File("stand_in_messages_handed.json.damaged-1")), "[\"{\\\"Id\\\":");
  Start();
  EXPECT_EQ(offers_.handed.size(), 2u);
}

// A damaged file of waiting messages hands each message that reads whole, and tells of its damage once however many
// levels look for messages: a message that holds damage, or that a cut went into, waits until the file is mended, and
// then comes once, beside none of those handed before.
TEST_F(StandInMessages, ADamagedFileOfMessagesCostsTheMessagesDamaged) {
  using Ids = std::vector<std::string>;
  const struct {
    const char* Damage;
    const char* Stored;
    Ids Handed;
    std::size_t Lines = 1;  // one for each kind of damage
  } cases[] = {
      {"a stray quote in a value", R"([{"Id": "78"}, {"Id": "7"9"}, {"Id": "80"}])", {"78", "80"}},
      {"a stray closer", R"([{"Id": "78"}]}, {"Id": "79"}, {"Id": "80"}])", {"78", "79", "80"}},
      {"a list left unclosed in a message",
       R"([{"Id": "78", "Tags": ["a"}, {"Id": "79"}, {"Id": "80"}])",
       {"79", "80"}},
      {"a damaged value deep in a message",
       R"([{"Id": "78", "Shown": {"Once": tru}}, {"Id": "79"}, {"Id": "80"}])",
       {"79", "80"}},
      {"a comment", "[{\"Id\": \"78\"}, // soon\n{\"Id\": \"79\"}, {\"Id\": \"80\"}]", {"78", "80"}},
      {"a cut in a message", R"([{"Id": "78"}, {"Id": "79"}, {"Id": "8)", {"78", "79"}},
      {"a cut between messages", R"([{"Id": "78"}, {"Id": "79"},)", {"78", "79"}},
      {"a cut in a message after a word that is none", R"([{"Id": "78"}, x, {"Id": "79"}, {"Id": "8)", {"78", "79"}, 2},
      {"no list", R"({"Id": "78"})", {}},
  };
  const std::string mended = R"([{"Id": "78"}, {"Id": "79"}, {"Id": "80"}])";
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Damage);
    files::Remove(folder_.File("stand_in_messages_handed.json"));
    offers_.handed.clear();
    log_.Lines.clear();
    WriteMessages(row.Stored);
    Start(3);
    EXPECT_EQ(offers_.handed, row.Handed);
    EXPECT_EQ(log_.Lines.size(), row.Lines) << testing::PrintToString(log_.Lines);
    WriteMessages(mended);
    Start();
    Ids all = offers_.handed;
    std::ranges::sort(all);
    EXPECT_EQ(all, (Ids{"78", "79", "80"}));
  }
}

// The messages that a run before handed, read whole, are known as handed: reading the file apart gives each message the
// same text.
TEST_F(StandInMessages, AMessageHandedBeforeIsKnownAsHanded) {
  const std::vector<std::string> messages = {R"({"Id": "81", "Price": 1.50, "Ratio": 1e2, "Tiny": -0.0})",
                                             R"({"Id": "82", "Count": 12345678901234567, "Huge": 1e300})",
                                             R"({"Id": "83", "Text": "\u00e9\n\"\\/\ud83d\ude00", "Id": "83b"})",
                                             R"({"Id": "84", "Nested": [[], {}, [null, true, false]]})"};
  std::string file = "[";
  Json handed = Json::Array();
  for (const std::string& message : messages) {
    file += (file.size() > 1 ? ", " : "") + message;
    handed.Append(Json::Parse(message).ToString());
  }
  WriteMessages(file + "]");
  files::Replace(folder_.File("stand_in_messages_handed.json"), handed.ToString());
  Start();
  EXPECT_TRUE(offers_.handed.empty()) << testing::PrintToString(offers_.handed);
  EXPECT_TRUE(log_.Lines.empty()) << testing::PrintToString(log_.Lines);
}

}  // namespace
}  // namespace lw

#include "standins/messaging.h"

#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/files/files.h"
#include "engine/platform/platform.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/lifetime/disposer.h"
#include "shop/offers/offers_interfaces.h"
#include "support/log_lines.h"
#include "support/test_support.h"

namespace lw {
namespace {

// Offers that take a message only while their saves work.
struct SavingOffers final : IRemoteOfferDataService {
  bool HandleInAppMessage(const InAppMessage& message) override {
    handed.push_back(message.at("Id"));
    return saves;
  }
  bool IsOfferDataAvailable(int) const override { return false; }
  const OfferSettings& GetOfferData(int) const override { throw KeyNotFoundError("none"); }
  const IapProduct& GetIapProduct(int) const override { throw KeyNotFoundError("none"); }
  const RemoteOfferMetaData& GetMetaData(int) const override { throw KeyNotFoundError("none"); }
  std::vector<int> GetIapsOfType(IapType) const override { return {}; }
  std::vector<int> HeldOfferIds() const override { return {}; }
  Observable<int> ReceivedOfferData() const override { return Observable<int>::Never(); }

  std::vector<std::string> handed;
  bool saves = true;
};

class StandInMessages : public testing::Test {
 protected:
  StandInMessages() {
    Platform::Get().DataDir = folder_.Path();
    files::Replace(folder_.File("stand_in_messages.json"), R"([{"Id": "78"}, {"Id": "79"}])");
  }

  // One start of the game: the messages are handed once its first level is ready.
  void Start() {
    CompositeDisposable run;
    ReactiveEventBus bus;
    StandInMessaging messaging(offers_, bus, log_, run);
    bus.Publish<GameSceneInitializedEvent>();
    RunFrames(2);
    run.Dispose();
  }

  TemporaryFolder folder_;
  SavingOffers offers_;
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

}  // namespace
}  // namespace lw

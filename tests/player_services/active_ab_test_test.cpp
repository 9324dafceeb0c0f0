/*
 * Runs server answers through the whole A/B test chain under a virtual clock. Delivery stores the
 * tests in the savegame, the model picks the active one, and the reporter and the info model pass
 * that pick on as a custom attribute, as metadata and as an encrypted text. The fixture wires
 * these services to a fake server and one Savegame, which the tests read back. Each test calls
 * Start before the first answer, since that initializes the four services.
 */
#include "player_services/active_ab_test.h"

#include "analytics/events/metadata_interfaces.h"
#include "engine/clock/clock.h"
#include "framework/events/dispatcher.h"
#include "framework/lifetime/disposer.h"
#include "player_services/remote_custom_attributes.h"
#include "savegame/model/savegame.h"
#include "savegame/model/service_records.h"
#include "support/fake_server_state.h"
#include "support/log_lines.h"
#include "support/test_support.h"
#include "utility/text/cipher_service.h"

namespace lw {
namespace {

struct HeldMetadata final : Implements<IAbTestMetadataServiceUpdater> {
  void FollowActiveAbTest(IDisposer& owner, const Observable<std::optional<AbTestDataSavegame>>& test) override {
    test.Subscribe(owner, [this](const std::optional<AbTestDataSavegame>& active) { Test = active; });
  }
  std::optional<AbTestDataSavegame> Test;
};

class ActiveAbTestTest : public testing::Test {
 protected:
  // The fields are already constructed when this body runs; their Initialize calls come later,
  // from Start, and so under the virtual clock.
  ActiveAbTestTest() { Clock::UseVirtual(Now); }

  void Start() {
    delivery_.Initialize();
    model_.Initialize();
    reporter_.Initialize();
    info_.Initialize();
  }

  // The times are seconds counted from the answer, so a negative sampleFrom is a test that has
  // already begun. The sampling window and the running window are the same here.
  FeatureTestDto Test(std::string name, double sampleFrom, double until, int update = 1) {
    return {.Name = name,
            .Group = "B",
            .SecondsToSampleStart = sampleFrom,
            .SecondsToSampleEnd = until,
            .SecondsToStart = sampleFrom,
            .SecondsToEnd = until,
            .UpdateNumber = update};
  }
  // An empty result means that no attribute was recorded at all, which differs from the recorded
  // value "NotInAbTest".
  std::string AbTestAttribute() const {
    for (const auto& entry : savegame_.RemoteCustomAttributeSavegame->StringCustomAttributes) {
      if (entry->Key == RemoteCustomAttributeKey::AbTest) return entry->Value;
    }
    return {};
  }
  std::string ActiveName() const {
    const auto& active = model_.ActiveAbTest().Value();
    return active ? active->Name : "none";
  }

  static constexpr DateTime Now = DateTime{0} + TimeSpan::FromDays(739'000);
  // Declared first because the services below hold on to it: fields are built in this order and
  // destroyed in reverse, so it outlives them. The later fields likewise take earlier ones as
  // arguments.
  CompositeDisposable owner_;
  LogLines log_;
  Savegame savegame_;
  FakeServerState server_;
  ReactiveDispatcher dispatcher_;
  CipherService cipher_;
  AbTestInfoConfig config_{"pK4r!Tn2Gx8m#Vq1"};
  HeldMetadata metadata_;
  AbTestPushNotificationPersistence persistence_{savegame_};
  RemoteCustomAttributePersistence attributes_{*savegame_.RemoteCustomAttributeSavegame};
  RemoteCustomAttributeModel attributeModel_{attributes_};
  FeatureTestDelivery delivery_{server_, persistence_, owner_, log_};
  ActiveAbTestModel model_{persistence_, dispatcher_, CustomLifecycle::Create(owner_), owner_};
  ActiveAbTestReporter reporter_{model_, attributeModel_, metadata_, owner_};
  ActiveAbTestInfoStringService strings_{cipher_, config_};
  ActiveAbTestInfoModel info_{strings_, model_, owner_};
};

TEST_F(ActiveAbTestTest, ADeliveredTestReachesTheAttributeTheMetadataAndTheInfo) {
  Start();
  // The attribute is written even without a test, so the absence of a test is reported too.
  EXPECT_EQ(AbTestAttribute(), "NotInAbTest");
  EXPECT_EQ(info_.ActiveTestInfo().Value(), "");
  EXPECT_FALSE(metadata_.Test);

  server_.Answer(std::nullopt, std::vector{Test("Spring", -10, 3600)});
  EXPECT_EQ(AbTestAttribute(), "Spring");
  ASSERT_TRUE(metadata_.Test);
  EXPECT_EQ(metadata_.Test->Group, "B");
  const std::string info = info_.ActiveTestInfo().Value();
  // 24 characters fit one 16-byte block in Base64: six groups of four characters.
  EXPECT_EQ(info.size(), 24u);  // "Spring" "B" is 12 bytes: one block
  EXPECT_EQ(cipher_.Decrypt(info, config_.PassPhrase, 128, CipherMode::ECB).substr(0, 12), "\"Spring\" \"B\"");
}

TEST_F(ActiveAbTestTest, TheNewestTestInItsWindowIsActiveBothEndsIncluded) {
  Start();
  server_.Answer(std::nullopt, std::vector{Test("Early", -100, 200)});
  RunSeconds(1);
  // One second has passed, so Early's shifted offsets name the same window as before: 0 to 200
  // seconds after the start at its open part. Later runs from second 61 to second 121.
  server_.Answer(std::nullopt, std::vector{Test("Early", -101, 199), Test("Later", 60, 120)});
  EXPECT_EQ(ActiveName(), "Early");
  // The clock is now at 61.5 seconds, inside both windows. The next steps reach 122.5, where Later
  // is over and Early still runs, and 202.5, where both are over.
  RunSeconds(60.5);
  EXPECT_EQ(ActiveName(), "Later");  // it arrived after Early
  RunSeconds(61);
  EXPECT_EQ(ActiveName(), "Early");
  RunSeconds(80);
  EXPECT_EQ(ActiveName(), "none");
  EXPECT_EQ(AbTestAttribute(), "NotInAbTest");
  EXPECT_EQ(info_.ActiveTestInfo().Value(), "");
}

TEST_F(ActiveAbTestTest, AnAnswerAgainChangesNothingUnlessTheTestWasUpdated) {
  Start();
  int changes = 0;
  // Without the skip, the value present at subscription would be counted as a change.
  model_.ActiveAbTest().SkipLatestValueOnSubscribe().Subscribe(owner_, [&changes] { ++changes; });
  server_.Answer(std::nullopt, std::vector{Test("Spring", -10, 3600)});
  RunSeconds(5);
  // Five seconds on, the offsets are five lower, so the window and the update number are unchanged
  // and nobody is notified. With update number 2 the same window does notify, and the stored
  // record is replaced rather than joined by a second one.
  server_.Answer(std::nullopt, std::vector{Test("Spring", -15, 3595)});
  EXPECT_EQ(changes, 1);
  server_.Answer(std::nullopt, std::vector{Test("Spring", -15, 3595, 2)});
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(savegame_.AbTests.size(), 1u);
}

TEST_F(ActiveAbTestTest, ATestWithTimesOutOfRangeOrAnUnknownFeatureIsLogged) {
  Start();
  FeatureTestDto unknown = Test("Unknown", -10, 3600);
  unknown.Feature = 99;
  unknown.FeatureEnabled = true;
  server_.Answer(std::nullopt, std::vector{Test("Broken", -10, 1e300), unknown});
  // Both tests are logged, but just one is left out of the savegame; the other is stored without
  // feature data.
  EXPECT_EQ(log_.Lines.size(), 2u);
  EXPECT_EQ(savegame_.AbTests.size(), 1u);
  EXPECT_FALSE(savegame_.AbTests[0]->ContainsFeatureData);
}

}  // namespace
}  // namespace lw

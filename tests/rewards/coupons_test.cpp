#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "engine/files/files.h"
#include "engine/json/json.h"
#include "rewards/coupons/coupons.h"
#include "support/game_test.h"

namespace lw {
namespace {

TEST(CouponAnswer, ReadsOnlyAWellFormedValidAnswerAsValid) {
  using enum CouponValidationStatus;
  const struct {
    const char* Body;
    CouponValidationStatus Status;
    double Amount;
  } cases[] = {
      {R"({"status": 1, "superCashAmount": 1500, "couponCode": "A"})", Valid, 1500},
      {R"({"status": 0, "superCashAmount": 1500})", Invalid, 0},
      {R"({"status": 2, "superCashAmount": 0})", Unverified, 0},
      {R"({"status": 1, "superCashAmount": -5})", Invalid, 0},
      {R"({"status": 1, "superCashAmount": 0})", Invalid, 0},
      {R"({"status": 1, "superCashAmount": 1e999})", Invalid, 0},
      {R"({"status": 1, "superCashAmount": 10000})", Valid, 10000},
      {R"({"status": 1, "superCashAmount": 10001})", Invalid, 0},
      {R"({"status": 1})", Invalid, 0},
      {R"({"status": 3, "superCashAmount": 10})", Invalid, 0},
      {R"({"status": -1, "superCashAmount": 10})", Invalid, 0},
      {R"({"status": "1", "superCashAmount": 10})", Invalid, 0},
      {R"([1, 1500])", Invalid, 0},
      {"<html>oops</html>", Invalid, 0},
      {"", Invalid, 0},
  };
  for (const auto& answer : cases) {
    const CouponRedeemSucceededEvent read = ReadCouponAnswer(answer.Body, 10000);
    EXPECT_EQ(read.Status, answer.Status) << answer.Body;
    EXPECT_EQ(read.SuperCashAmount, answer.Amount) << answer.Body;
  }
}

// Files of more than a few bytes cannot be written while it lives, as on a full disk.
class FullDisk {
 public:
  FullDisk() : handler_(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &usual_);
    const rlimit tight{100, usual_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &tight);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &usual_);
    std::signal(SIGXFSZ, handler_);
  }

 private:
  rlimit usual_{};
  void (*handler_)(int);
};

// The service takes a code as it answers: while the game cannot be saved the code is not sent, and the player is told
// that it goes once the game is saved again. It goes then by itself, and pays once, with its popup.
TEST_F(GameTest, ACouponWaitsWhileTheGameCannotBeSavedAndGoesOnceItIs) {
  UseSavegame("daily_reward_today.json");
  Play(
      "ready\nwait 1\ntap SettingsButton\nwait 1\ntap \"Redeem a code\"\nwait 1\ntap InputField\ntype \"GOLDRUSH\"\n"
      "expect-error \"Error while writing savegame\"\nexpect-error \"File too large\"");
  {
    const FullDisk full;
    Play("tap ClaimButton\nwait 2");
  }
  Play(
      "see \"The game could not be saved. The code is sent once it is saved, and its reward comes then.\"\n"
      "state /Data/Resources/SuperCash == 20");
  EXPECT_FALSE(files::Exists(dataFolder_.File("standin_coupons.json")));
  Play("await \"Coupon redeemed!\" 15\nstate /Data/Resources/SuperCash == 1520");
  Restart();
  Play(
      "ready\nwait 3\nstate /Data/Resources/SuperCash == 1520\nstate /Data/OneTimeGiftSavegame/CouponCodeBeingRedeemed "
      "== \"\"");
}

// The stand-in forgets the codes it took when its file is lost or damaged, and then takes the code again: the
// savegame, which keeps the codes it paid, refuses it, also after a restart.
TEST_F(GameTest, ACodeThatWasPaidIsRefusedWhateverTheServiceRemembers) {
  UseSavegame("daily_reward_today.json");
  const std::string redeem =
      "tap SettingsButton\nwait 1\ntap \"Redeem a code\"\nwait 1\ntap InputField\ntype \"GOLDRUSH\"\n"
      "tap ClaimButton\nwait 2\n";
  Play("ready\nwait 1\n" + redeem + "see \"Coupon redeemed!\"\nstate /Data/Resources/SuperCash == 1520");
  for (const char* stored : {"", "[not a list"}) {
    Restart();
    stored[0] ? files::Replace(dataFolder_.File("standin_coupons.json"), stored)
              : files::Remove(dataFolder_.File("standin_coupons.json"));
    Play("ready\nwait 1\n" + redeem + "see \"That code is not valid.\"\nstate /Data/Resources/SuperCash == 1520");
    EXPECT_EQ(Play("state /Data/OneTimeGiftSavegame/RedeemedCouponCodes"), "[\"GOLDRUSH\"]\n") << stored;
  }
}

// The game ended after the service took the code and before the grant was saved: the next start sends the code again
// as the same request, the service answers as it did, and the code pays once, also after another restart.
TEST_F(GameTest, ACouponWhoseAnswerWasLostPaysOnceAtTheNextStart) {
  UseSavegame("daily_reward_today.json");
  Json savegame = Json::Parse(files::Read(dataFolder_.File("savegame.json")));
  savegame.At("Data").Set("OneTimeGiftSavegame",
                          Json::Object({{"CouponCodeBeingRedeemed", "GOLDRUSH"}, {"CouponRequestId", "lost-answer"}}));
  files::Replace(dataFolder_.File("savegame.json"), savegame.ToString());
  files::Replace(dataFolder_.File("standin_coupons.json"), R"([{"Code":"GOLDRUSH","Request":"lost-answer"}])");
  Play("ready\nwait 3\nsee \"Coupon redeemed!\"\nstate /Data/Resources/SuperCash == 1520");
  EXPECT_EQ(Play("state /Data/OneTimeGiftSavegame/CouponCodeBeingRedeemed"), "\"\"\n");
  Restart();
  Play("ready\nwait 3\nstate /Data/Resources/SuperCash == 1520");
}

// The game ended after the service took the code, and both files lost the note of its request: the code is paid from
// the service's record, once, and the service hears that a save holds it. A code that the savegame paid before the
// service heard so is only told.
TEST_F(GameTest, ACodeThatTheServiceTookIsPaidOnceWhateverTheSavegameLost) {
  options_.AllowErrors = true;
  UseSavegame("daily_reward_today.json");
  const std::string untold = R"([{"Code":"GOLDRUSH","Request":"lost-note","Paid":false}])";
  const std::string told = R"([{"Code":"GOLDRUSH","Request":"lost-note","Paid":true}])";
  for (const bool paidBefore : {false, true}) {
    Json savegame = Json::Parse(files::Read(dataFolder_.File("savegame.json")));
    Json gifts = Json::Object({{"CouponCodeBeingRedeemed", 7}, {"CouponRequestId", Json::Array()}});
    if (paidBefore) gifts.Set("RedeemedCouponCodes", Json::Array({"GOLDRUSH"}));
    savegame.At("Data").Set("OneTimeGiftSavegame", gifts);
    for (const char* file : {"savegame.json", "savegame_bkp.json"}) {
      files::Replace(dataFolder_.File(file), savegame.ToString());
    }
    files::Replace(dataFolder_.File("standin_coupons.json"), untold);
    Play(std::string("ready\nwait 3\n") + (paidBefore ? "" : "see \"Coupon redeemed!\"\n") +
         "state /Data/Resources/SuperCash == 1520\nwait 1");
    EXPECT_EQ(files::Read(dataFolder_.File("standin_coupons.json")), told) << paidBefore;
    EXPECT_EQ(Play("state /Data/OneTimeGiftSavegame/RedeemedCouponCodes"), "[\"GOLDRUSH\"]\n");
    Restart();
    Play("ready\nwait 3\nstate /Data/Resources/SuperCash == 1520");
    Restart();
  }
}

// A code longer than any that the savegame keeps is not sent: it is not valid.
TEST_F(GameTest, ACodeLongerThanAnyIsNotSent) {
  UseSavegame("daily_reward_today.json");
  Play("ready\nwait 1\ntap SettingsButton\nwait 1\ntap \"Redeem a code\"\nwait 1\ntap InputField\ntype \"" +
       std::string(65, 'G') + "\"\ntap ClaimButton\nwait 2\nsee \"That code is not valid.\"");
  EXPECT_FALSE(files::Exists(dataFolder_.File("standin_coupons.json")));
  EXPECT_EQ(Play("state /Data/OneTimeGiftSavegame/CouponCodeBeingRedeemed"), "\"\"\n");
}

// A savegame that lost its list of paid codes, its super cash kept, pays no code twice: the service, which keeps the
// codes it took, refuses the code typed again, and the panel says that it is not valid.
TEST_F(GameTest, ACodeTypedAgainAfterTheSavegameLostItsPaidCodesIsRefused) {
  UseSavegame("daily_reward_today.json");
  const std::string redeem =
      "ready\nwait 1\ntap SettingsButton\nwait 1\ntap \"Redeem a code\"\nwait 1\ntap InputField\ntype \"GOLDRUSH\"\n"
      "tap ClaimButton\nwait 2\n";
  Play(redeem + "see \"Coupon redeemed!\"\nstate /Data/Resources/SuperCash == 1520");
  Restart();
  // Lost as a list that a damaged start cannot read takes its default, the empty list, in both copies.
  for (const char* file : {"savegame.json", "savegame_bkp.json"}) {
    Json savegame = Json::Parse(files::Read(dataFolder_.File(file)));
    savegame.At("Data").At("OneTimeGiftSavegame").Set("RedeemedCouponCodes", Json::Array());
    files::Replace(dataFolder_.File(file), savegame.ToString());
  }
  Play("ready\nwait 1");
  Play(redeem.substr(std::string("ready\n").size()) +
       "see \"That code is not valid.\"\n"
       "state /Data/Resources/SuperCash == 1520");
}

}  // namespace
}  // namespace lw

/*
 * Opens super cash questions one by one in a running game and reads the analytics events that
 * result. In the PurchaseInteractionEvent of a paid question, point 0 is the opening with its
 * detail and point 1 the purchase. A last case checks that a player who is short gets no question
 * to confirm.
 */
#include "currency/super_cash.h"
#include "support/analytics_test.h"
#include "ui/feedback/purchase_confirmation.h"

namespace lw {
namespace {

// Each question about super cash tells the purchase funnel what it is about when it opens, and the price once paid.
class ConfirmationFunnel : public AnalyticsGameTest {
 protected:
  void SetUp() override {
    UseSavegame("specials_rich.json");
    Play("ready\nwait 1\nhome");
  }

  IPurchaseConfirmPopupService& Confirmations() { return Resolve<IPurchaseConfirmPopupService>(); }
  // Takes the last value, that of the latest question. The placeholder makes a missing event fail
  // the comparison with a readable text, where back() on an empty list would be undefined.
  std::string Opened(const std::string& key) {
    const Names values = Arrived("PurchaseInteractionEvent", "/InteractionPoints/0/" + key);
    return values.empty() ? "(no funnel)" : values.back();
  }
};

TEST_F(ConfirmationFunnel, EachQuestionReportsWhatItIsAbout) {
  struct Case {
    const char* Name;
    Callback<void()> Ask;
    std::pair<const char*, const char*> Detail;
  };
  const Sprite currency = Sprite::Named("icons/super_cash");
  // The expected detail is the reported name, which can differ from the enum's: FireGem arrives as
  // Red.
  const std::vector<Case> cases{
      {"skill points",
       [&] { Confirmations().ConfirmBuySkillPointWithSuperCash(10, 50, SkillType::Ice); },
       {"SkillType", "Ice"}},
      {"missing skill points",
       [&] { Confirmations().ConfirmBuyMissingSkillpointsWithSuperCash(3, 30, SkillType::Fire); },
       {"SkillType", "Fire"}},
      {"missing gems",
       [&] { Confirmations().ConfirmSuperManagerUpgradeMissingGemsWithSuperCash(20, GemType::FireGem, 4); },
       {"GemType", "Red"}},
      {"season level",
       [&] { Confirmations().ConfirmSkipEventSeasonLevelWithSuperCash(7, 40, currency, 25); },
       {"EventSeasonLevel", "7"}},
      {"shaft", [&] { Confirmations().ConfirmUnlockMineshaftWithSuperCash(40); }, {"Type", "MineshaftUnlock"}},
  };
  for (const Case& question : cases) {
    SCOPED_TRACE(question.Name);
    // Refilled each round, so that no question meets a balance spent by those before it.
    Resolve<ICheatPremiumCurrencySetter>().SetSuperCash(1000);
    question.Ask();
    Play("wait 0.5\ntap Confirm\nwait 0.5");
    EXPECT_EQ(Opened("InteractionPoint"), "BuyConfirmationPopupOpen");
    EXPECT_EQ(Opened(question.Detail.first), question.Detail.second);
    EXPECT_EQ(Arrived("PurchaseInteractionEvent", "/InteractionPoints/1/InteractionPoint").back(), "Purchase");
  }
}

TEST_F(ConfirmationFunnel, SkillPointsWithoutTheSuperCashOfferMoreBeforeAsking) {
  Resolve<ICheatPremiumCurrencySetter>().SetSuperCash(10);
  // The price is 50 against a balance of 10.
  Confirmations().ConfirmBuySkillPointWithSuperCash(10, 50, SkillType::Regular);
  Play("wait 0.5\nno Confirm");
}

}  // namespace
}  // namespace lw

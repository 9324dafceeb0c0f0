/*
 * Covers the offer widget of the skill tree at two levels. The first test builds a
 * SkillTreeOfferWidgetModel from the running game's services and follows the current offer from
 * one purchase to the next; the others tap through the real screens and look for the widget. Each
 * test depends on the savegame that its fixture picks in the constructor, before the game is
 * played to "ready".
 */
#include "features/skills/shop/skill_tree_offer_widget.h"
#include "analytics/purchase_interaction.h"
#include "framework/events/event_bus.h"
#include "mine/economy/skill_points.h"
#include "shop/offer_views/offer_views_interfaces.h"
#include "shop/offers/offers_interfaces.h"
#include "shop/shop_interfaces.h"
#include "support/game_test.h"
#include "support/recorder.h"

namespace lw {
namespace {

// The skill tutorial done, 3 Regular points and 30 super cash.
class SkillTreeOfferWidget : public GameTest {
 protected:
  SkillTreeOfferWidget() { UseSavegame("skills_tree_short_of_super_cash.json"); }
  void SetUp() override { Play("ready\nwait 1"); }

  IIapOffer& Offer(int id) { return *Resolve<IIapOfferModelProvider>().GetIapOffer(id); }
  // The id of the offer on show, or 0 when there is none, so that a test can compare plain
  // numbers.
  int Current() const {
    return model_->CurrentActiveWidgetOffer().Value() ? model_->CurrentActiveWidgetOffer().Value()->IapId() : 0;
  }
  void MakeModel() {
    // Must run after SetUp, as it resolves its services from the game that is ready by then.
    model_ = &Make<SkillTreeOfferWidgetModel>(
        owner_, Resolve<IIapOfferModelProvider>(), Resolve<IIapOfferModelPoolUpdater>(), Resolve<IOfferDataService>(),
        Resolve<IPurchaseInteractionTrackingService>(), Resolve<IFullscreenOfferDoor>(), owner_);
    model_->Initialize();
  }
  void TearDown() override {
    // Goes before the base's TearDown, so that what is bound to owner_ ends while the game's
    // services still exist.
    owner_.Dispose();
    GameTest::TearDown();
  }

  CompositeDisposable owner_;
  SkillTreeOfferWidgetModel* model_ = nullptr;
};

TEST_F(SkillTreeOfferWidget, TheOfferOfHighestPriorityShowsAndTheNextTakesItsPlaceOnceItIsBought) {
  MakeModel();
  EXPECT_EQ(Current(), 53) << "the kit's priority is above the crate's";
  Recorder<OpenFullscreenOfferPanelCommand> opened(Resolve<IEventBus>().OnEvent<OpenFullscreenOfferPanelCommand>());
  model_->OpenActiveWidgetOffer();
  // Take() also empties the recorder, so the check at the end sees only what came after this one.
  ASSERT_EQ(opened.Take().size(), 1u);

  Offer(53).Buy("kit");
  // The savegame's 3 points and 10 from the kit.
  EXPECT_EQ(Resolve<ISkillPointsModel>().GetSkillPoints(SkillType::Regular).Value(), 13);
  EXPECT_EQ(Current(), 54);
  Offer(54).Buy("crate");
  EXPECT_EQ(Current(), 0);
  model_->OpenActiveWidgetOffer();
  EXPECT_TRUE(opened.Take().empty()) << "without an offer, nothing opens";
}

TEST_F(SkillTreeOfferWidget, TheTreeShowsTheOffersPictureAndItsTapOpensTheOffer) {
  Play("tap MapButton\nwait 2\ntap SkillBuilding/Icon/Zoom/OpenButton\nwait 2\nsee OfferWidget/Widget");
  Play("tap OfferWidget/Widget\nwait 1.5\nsee \"$1.99\"");
}

// During the skill tutorial the tree advertises nothing.
class SkillTreeOfferWidgetDuringTheTutorial : public GameTest {
 protected:
  SkillTreeOfferWidgetDuringTheTutorial() { UseSavegame("skills_building_bought.json"); }
};

// Seeing Node1 first proves that the tree is open, so the widget's absence is not just that of a
// closed screen.
TEST_F(SkillTreeOfferWidgetDuringTheTutorial, NoOfferShows) {
  Play(
      "ready\nwait 1\ntap MapButton\nwait 2\ntap SkillBuilding/Icon/Zoom/OpenButton\nwait 2\nsee Node1\nno "
      "OfferWidget/Widget");
}

}  // namespace
}  // namespace lw

/*
 * Checks the notices and text views that deal with savegames, each inside a running game. A server
 * load is reported as an event on the global bus, and a failed one opens a notice whose text and
 * buttons depend on the reason. The other views come from a factory or a controller, and each test
 * waits for the game to be ready before it asks for them.
 */
#include "ui/savegame_panels/savegame_panels.h"

#include "framework/events/event_bus.h"
#include "framework/views/view_factory.h"
#include "savegame/model/savegame_events.h"
#include "support/game_test.h"

namespace lw {

TEST_F(GameTest, AFailedLoadFromTheServerIsExplained) {
  Play("ready");
  int mails = 0;
  // Support requests are counted here. Only the timeout case taps the support button, hence the
  // single mail at the end.
  Resolve<SaveGameFeedbackPanelController>().OfferSupport([&mails] { ++mails; });
  // A load without an error must open no notice.
  GlobalBus().Publish(ServerSavegameLoadedEvent(LoadErrorReason::NoError));
  Play("wait 1\nno NotLoggedInOkButton");

  const std::pair<LoadErrorReason, std::string> cases[] = {
      {LoadErrorReason::Authenticate, "see \"Sign in to Lodeworks Game Services\"\nsee NotLoggedInSupportButton"},
      {LoadErrorReason::SavegameVersionTooHigh, "see \"newer version\"\nno NotLoggedInSupportButton"},
      {LoadErrorReason::Timeout, "see \"Something went wrong\"\ntap NotLoggedInSupportButton"},
  };
  for (const auto& [reason, checks] : cases) {
    GlobalBus().Publish(ServerSavegameLoadedEvent(reason));
    // Each notice is closed and seen to be gone before the next reason is published, so a leftover
    // cannot satisfy the next checks.
    Play("wait 1\n" + checks + "\ntap NotLoggedInOkButton\nwait 1\nno NotLoggedInOkButton");
  }
  EXPECT_EQ(mails, 1);
}

// The game ships with a support address, so a failed load offers to write to it.
TEST_F(GameTest, TheShippedAddressGivesTheNoticeItsSupportButton) {
  Play("ready");
  // OfferSupport is not called in this test, so the button has to come from the game's own setup.
  GlobalBus().Publish(ServerSavegameLoadedEvent(LoadErrorReason::Timeout));
  Play("wait 1\nsee NotLoggedInOkButton\nsee NotLoggedInSupportButton");
}

TEST_F(GameTest, TheBackKeyClosesTheSynchronizedNotice) {
  Play("ready");
  Resolve<IViewContextFactory<ProgressSynchronizedInstaller>>().Create();
  Play("wait 1\nsee \"up to date\"\nback\nwait 1\nno \"up to date\"");
}

TEST_F(GameTest, TheSavegameTextReachesItsField) {
  Play("ready");
  InitSavegameView& view = Resolve<IViewFactory<InitSavegameView>>().Instantiate();
  // Text set before the view is visible has to be kept until it shows, and a later call replaces
  // it in place.
  view.SetSavegameStr("before showing");
  view.SetVisible(true);
  Play("wait 1\nsee \"before showing\"");
  view.SetSavegameStr("while shown");
  Play("wait 0.1\nsee \"while shown\"");
}

// The developer tools show a savegame with it; its view goes once closed, for the text may be megabytes long.
TEST_F(GameTest, TheSavegameTextPanelShowsItsTextAndLetsGoOfItsViewOnceClosed) {
  Play("ready");
  SavegameTextPanelController& panel = Resolve<SavegameTextPanelController>();
  panel.Show("fkAAAB+LCAA");
  Play("wait 1\nsee \"fkAAAB+LCAA\"\ntap SavegameText/panel/btn_close\nwait 1\nno SavegameText");
  EXPECT_FALSE(panel.IsInitialized().Value());
}

}  // namespace lw

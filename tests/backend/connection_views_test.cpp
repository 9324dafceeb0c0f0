/*
 * Checks what the player is told about the connection and how the login follows it: the banner's
 * text, work put off until a login, the form of display names, and the look of the connection
 * button. The first two groups share a fake connection whose state the tests set directly, and the
 * services react within that same call, so no frames are run. The login keeps its last id in the
 * preferences, which outlive a service and are therefore set before one is built.
 */
#include <optional>
#include <string>
#include <vector>

#include "../ui/toolkit_fixture.h"
#include "backend/backend_events.h"
#include "backend/connections/connection_banner.h"
#include "backend/connections/connectivity.h"
#include "backend/connections/login.h"
#include "backend/connections/player_data.h"
#include "engine/core/errors.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "shop/shop_interfaces.h"
#include "support/store_fakes.h"
#include "support/test_support.h"
#include "utility/preferences/player_prefs.h"

namespace lw {
namespace {

struct FakeConnection final : IConnectionService {
  // Hands out a view of the property below, so a later Set reaches whoever watches it. The fake
  // starts out connected.
  ReadOnlyProperty<bool> IsConnected() const override { return Connected; }
  ReadOnlyProperty<lw::ConnectionState> ConnectionState() const override { return State; }
  ReactiveProperty<bool> Connected{true};
  ReactiveProperty<lw::ConnectionState> State{lw::ConnectionState::Connected};
};

class Banners : public testing::Test {
 protected:
  // Listens for the length of one publication. The banner has to be opened while Publish runs,
  // since the texts are returned right after it.
  std::vector<std::string> Publish() {
    std::vector<std::string> texts;
    CompositeDisposable watch;
    bus_.OnEvent<OpenTextBannerEvent>().Subscribe(
        watch, [&](const OpenTextBannerEvent& banner) { texts.push_back(banner.Text); });
    bus_.Publish(ConnectivityIssuesBannerEvent{});
    return texts;
  }

  ReactiveEventBus bus_;
  CompositeDisposable owner_;
  FakeConnection connection_;
  LoginService login_{connection_, owner_};
  SellingOnlyStore store_;
};

TEST_F(Banners, NameTheLikelyCause) {
  ConnectionTextBannerService banners(bus_, owner_, connection_, login_, &store_);
  banners.Initialize();
  struct Case {
    bool Online, LoggedIn, StoreReady;
    const char* Text;
  };
  // The causes are tried in order: offline, then not logged in, then the store not ready. The
  // second row has all three and names the connection; the last has none and falls back to the
  // same text.
  for (const Case& test :
       std::vector<Case>{{false, true, true, "No internet connection"},
                         {false, false, false, "No internet connection"},
                         {true, false, false, "Something went wrong (code 1). Please try again."},
                         {true, true, false, "The store is not available right now. Please try again later."},
                         {true, true, true, "No internet connection"}}) {
    connection_.Connected.Set(test.Online);
    login_.SetBackendId(test.LoggedIn ? std::optional<std::string>("9") : std::nullopt);
    store_.Ready.Set(test.StoreReady);
    EXPECT_EQ(Publish(), std::vector<std::string>{test.Text});
  }
}

TEST(LoginState, RemembersTheLastIdAndWaitsForTheNextLogin) {
  // A stored id is offered as the latest one, but it does not count as being logged in.
  Preference<std::string>("backend.lastId").Set("old");
  FakeConnection connection;
  CompositeDisposable owner;
  LoginService login(connection, owner);
  EXPECT_EQ(login.LatestBackendId().Value(), "old");
  EXPECT_FALSE(login.IsLoggedIn().Value());

  std::vector<std::string> calls;
  login.DoOnNextLogin(owner, [&] {
    calls.push_back("promise");
    return Promise<int>::Resolved(1);
  });
  login.DoOnNextLogin(Observable<int>::Return(2)).Subscribe(owner, [&] { calls.push_back("stream"); });
  // Offline first, so that the id alone can be seen to be too little: the waiting work starts only
  // when there is both an id and a connection.
  connection.Connected.Set(false);
  login.SetBackendId("new");
  EXPECT_TRUE(calls.empty());  // logged in, but offline
  connection.Connected.Set(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"promise", "stream"}));
  // A full logout and login, which would run the two again if they were still waiting.
  login.SetBackendId(std::nullopt);
  login.SetBackendId("new");
  EXPECT_EQ(calls.size(), 2U);  // each waited for one login only
  EXPECT_EQ(Preference<std::string>("backend.lastId").Get(), "new");

  // An empty stored id counts as none.
  Preference<std::string>("backend.lastId").Set("");
  LoginService fresh(connection, owner);
  EXPECT_FALSE(fresh.LatestBackendId().Value());
}

// Short names are filled with spaces (3 + 22 = 25) and long ones cut.
TEST(PlayerData, SendsNamesOfExactlyTwentyFiveCharacters) {
  EXPECT_EQ(UserDataConnection::AssureDisplayNameRestrictions("Ada"), "Ada" + std::string(22, ' '));
  EXPECT_EQ(UserDataConnection::AssureDisplayNameRestrictions(std::string(30, 'x')), std::string(25, 'x'));
  // Characters count, not bytes: 15 + 12 umlauts are 27 characters, cut to 15 + 10. In UTF-8 an
  // umlaut takes two bytes, so a cut at 25 bytes would keep only five of them.
  const std::string umlauts = UserDataConnection::AssureDisplayNameRestrictions(std::string(15, 'x') + "äöüäöüäöüäöü");
  EXPECT_EQ(umlauts, std::string(15, 'x') + "äöüäöüäöüä");
}

class ConnectionButtons : public ToolkitFixture {};

TEST_F(ConnectionButtons, ShowOneTextForEachState) {
  auto& view = Instantiate<ConnectionButtonView>("parts/connection_button", canvas_);
  // Names the active parts in a fixed order, so that one comparison also proves the others hidden.
  const auto shown = [this] {
    std::string names;
    for (const char* name : {"Icon", "LoadingImage", "ConnectingText", "NoConnectionText", "Label"})
      names += canvas_.Find(name)->IsActiveSelf() ? std::string(name) + " " : "";
    return names;
  };
  view.SetConnectionState(ConnectionState::Connecting);
  EXPECT_EQ(shown(), "LoadingImage ConnectingText ");
  EXPECT_FALSE(view.Button.Interactable());
  // Unknown looks the same as Connecting.
  view.SetConnectionState(ConnectionState::Unknown);
  EXPECT_EQ(shown(), "LoadingImage ConnectingText ");
  view.SetConnectionState(ConnectionState::NoConnection);
  EXPECT_EQ(shown(), "Icon NoConnectionText ");
  EXPECT_FALSE(view.Button.Interactable());
  view.SetConnectionState(ConnectionState::Connected);
  EXPECT_EQ(shown(), "Icon Label ");
  EXPECT_TRUE(view.Button.Interactable());
  // A number that names no state is refused with an exception instead of leaving the button as it
  // was.
  EXPECT_THROW(view.SetConnectionState(static_cast<ConnectionState>(7)), ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace lw

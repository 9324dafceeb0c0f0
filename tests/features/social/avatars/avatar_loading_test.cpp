/*
 * Checks the way from an avatar location to a picture, from the web request up to the answer the
 * game shows. AvatarLoadingConnection is run against an HTTP client that answers within the call,
 * and AvatarLoadingBackend against a connection that counts its calls, so each layer is tested
 * without a network. Both helpers, Fetch and Request, flatten a promise into an Outcome that holds
 * either a sprite or the failed mark. The last tests cover the plain functions that read an id and
 * find the highest season.
 */
#include "features/social/avatars/avatar_loading.h"

#include <gtest/gtest.h>

#include "engine/assets/picture.h"
#include "engine/core/disposable.h"
#include "engine/core/errors.h"
#include "engine/files/files.h"
#include "engine/http/http.h"
#include "features/social/avatars/social_hub_config.h"
#include "support/test_support.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

// Answers every request at once with the answer it was given, and keeps the requests.
class FakeHttp final : public IHttpClient {
 public:
  // The callback runs before Send returns, so the promise built on it is settled by the time Fetch
  // looks at it. The request is kept first, and therefore counted even when the answer is a
  // failure.
  void Send(IDisposer&, const HttpRequest& request, Callback<void(const HttpResponse&)> done) override {
    requests.push_back(request);
    done(answer);
  }

  HttpResponse answer{200};
  std::vector<HttpRequest> requests;
};

std::string PngOfSize(int width, int height) {
  // The bytes are read back while the folder is still in scope, so the result does not depend on
  // the file afterwards.
  const TemporaryFolder folder;
  SavePng(Bitmap(width, height, {10, 20, 30, 255}), folder.File("picture.png"));
  return files::Read(folder.File("picture.png"));
}

struct Outcome {
  std::optional<std::string> Sprite;
  bool Failed = false;
};

// Turns the promise into a plain value. The outcome is returned straight after subscribing, so the
// connection has to settle within the call: with a later answer Sprite would still be empty and
// Failed still false.
Outcome Fetch(IAvatarLoadingConnection& connection, const std::string& address) {
  CompositeDisposable owner;
  Outcome outcome;
  connection.GetAvatarPicture(owner, address)
      .Then(
          owner, [&](const std::string& sprite) { outcome.Sprite = sprite; }, [&] { outcome.Failed = true; });
  return outcome;
}

// Only a PNG face from an http or https address is taken: anything else fails, and another scheme asks nobody.
TEST(AvatarLoadingConnection, TakesOnlySmallPicturesFromTheWeb) {
  const std::string small = PngOfSize(128, 96);
  struct Case {
    std::string Address;
    HttpResponse Answer;
    bool Loads;
    bool Asked;
  };
  const std::vector<Case> cases{
      {"https://pictures.test/a.png", {200, small}, true, true},
      {"HTTP://pictures.test/a.png", {200, small}, true, true},
      {"ftp://pictures.test/a.png", {200, small}, false, false},
      {"file:///etc/passwd", {200, small}, false, false},
      {"javascript:alert(1)", {200, small}, false, false},
      {"https://pictures.test/missing.png", {404, ""}, false, true},
      {"https://pictures.test/page.html", {200, "<html></html>"}, false, true},
      {"https://pictures.test/huge.png", {200, PngOfSize(600, 20)}, false, true},
      {"https://pictures.test/long.png", {200, std::string(AvatarLoadingConnection::K_maxBytes + 1, 'x')}, false, true},
      {"https://pictures.test/cut.png", {.Error = "Timeout"}, false, true},
  };
  for (const Case& each : cases) {
    FakeHttp http;
    http.answer = each.Answer;
    AvatarLoadingConnection connection(http);
    const Outcome outcome = Fetch(connection, each.Address);
    EXPECT_EQ(outcome.Sprite.has_value(), each.Loads) << each.Address;
    EXPECT_EQ(outcome.Failed, !each.Loads) << each.Address;
    // This one is an ASSERT because the lines after it read requests[0], which does not exist if
    // nothing was sent.
    ASSERT_EQ(http.requests.size(), each.Asked ? 1u : 0u) << each.Address;
    if (!each.Asked) continue;
    EXPECT_EQ(http.requests[0].Method, "GET");
    EXPECT_EQ(http.requests[0].TimeoutSeconds, 10);
    EXPECT_EQ(http.requests[0].MaxBodyBytes, 1024u * 1024u);
    EXPECT_TRUE(http.requests[0].Headers.empty());
  }
}

// Settles at once like the HTTP fake, and puts the address into the sprite name so that a test can
// tell which download an answer came from. Failed calls are counted too, which is what makes a
// retry visible.
class CountingConnection final : public IAvatarLoadingConnection {
 public:
  Promise<std::string> GetAvatarPicture(IDisposer&, const std::string& url) override {
    ++requests;
    if (fails) return Promise<std::string>::Rejected(IoError("down"));
    return Promise<std::string>::Resolved("avatars/downloaded_" + url);
  }

  int requests = 0;
  bool fails = false;
};

class AvatarLoadingBackendTest : public ::testing::Test {
 protected:
  AvatarLoadingBackendTest() {
    config_.DefaultAvatarSprite = "portraits/miner";
    config_.Avatars = {
        {.Name = "Pictured", .Id = "5a17c0de-0000-0000-0000-000000000003", .Image = "portraits/operator"},
        {.Name = "Blank", .Id = "5a17c0de-0000-0000-0000-000000000004"}};
  }

  // An empty AvatarPicture is a successful answer that means the initials, so it is written as
  // "initials" to keep it apart from a failure, where Sprite stays without a value.
  Outcome Request(const std::string& location) {
    Outcome outcome;
    backend_.RequestAvatarPicture(location).Then(
        owner_, [&](const AvatarPicture& picture) { outcome.Sprite = picture.value_or("initials"); },
        [&] { outcome.Failed = true; });
    return outcome;
  }

  SocialHubConfig config_;
  CountingConnection connection_;
  Logger logger_{"AvatarLoadingBackend"};
  CompositeDisposable owner_;
  // Stands last because it is built from the members above, which are constructed in the order of
  // their declaration. The catalogue is filled in the constructor's body, after this member
  // exists, so the backend has to read the config at the request and not at its own construction.
  AvatarLoadingBackend backend_{config_, connection_, logger_, owner_};
};

// The catalogue answers its ids without a download; an id of no entry is the default picture.
TEST_F(AvatarLoadingBackendTest, AnswersTheLocationsOfTheCatalogue) {
  EXPECT_EQ(Request("").Sprite, "initials");
  EXPECT_EQ(Request("  ").Sprite, "initials");
  EXPECT_EQ(Request("5A17C0DE-0000-0000-0000-000000000003").Sprite, "portraits/operator");
  EXPECT_EQ(Request("5a17c0de-0000-0000-0000-0000000000ff").Sprite, "portraits/miner");
  // This entry is in the catalogue but names no image. It fails instead of falling back to the
  // default picture, which is kept for ids without an entry.
  EXPECT_TRUE(Request("5a17c0de-0000-0000-0000-000000000004").Failed);
  EXPECT_EQ(connection_.requests, 0);
  // The switch comes before the catalogue: the same id gave "portraits/operator" above.
  backend_.SetForceUserNameInitials(true);
  EXPECT_EQ(Request("5a17c0de-0000-0000-0000-000000000003").Sprite, "initials");
}

// One download per address while it succeeds; a failed one is tried again at the next request.
TEST_F(AvatarLoadingBackendTest, DownloadsAnAddressOnceAndRetriesAFailure) {
  connection_.fails = true;
  EXPECT_TRUE(Request("https://a.test/x.png").Failed);
  connection_.fails = false;
  EXPECT_EQ(Request("https://a.test/x.png").Sprite, "avatars/downloaded_https://a.test/x.png");
  EXPECT_EQ(Request("https://a.test/x.png").Sprite, "avatars/downloaded_https://a.test/x.png");
  // Three requests lead to two downloads: the failed one and the first that succeeded. The third
  // is answered from what the backend kept, so keeping the failure as well would give 1 here, and
  // keeping nothing would give 3.
  EXPECT_EQ(connection_.requests, 2);
}

TEST(AvatarGuid, ReadsTheFormsOfAnIdAndNothingElse) {
  // Every accepted form comes out in lower case with dashes, so that ids can be compared as text.
  // The form with its first dash one place late still has 36 characters, which shows that a check
  // of the length alone is not enough; the one ending in 0640 has a digit too many.
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
      {"5a17c0de-0000-0000-0000-000000000064", "5a17c0de-0000-0000-0000-000000000064"},
      {"5A17C0DE-0000-0000-0000-00000000006F", "5a17c0de-0000-0000-0000-00000000006f"},
      {"{5a17c0de-0000-0000-0000-000000000064}", "5a17c0de-0000-0000-0000-000000000064"},
      {"5a17c0de000000000000000000000064", "5a17c0de-0000-0000-0000-000000000064"},
      {"", std::nullopt},
      {"5a17c0de-0000-0000-0000-00000000006g", std::nullopt},
      {"5a17c0de0-000-0000-0000-000000000064", std::nullopt},
      {"5a17c0de-0000-0000-0000-0000000000640", std::nullopt},
      {"https://pictures.test/a.png", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseAvatarGuid(text), expected) << text;
}

TEST(AvatarCatalogue, TheHighestSeasonIsTheLargestNamedAmongTheSeasonsAvatars) {
  SocialHubConfig config;
  EXPECT_EQ(HighestSeasonOfAvatars(config), 1);
  // Seasons are compared as numbers: 12 beats 7, though as text "7" would come later. The 2 at the
  // end of EventSeason12Avatar2 does not count, EventSeasonAvatar has no number to give, and
  // Season40Avatar lacks the leading "Event", so its 40 is passed over. With no avatars at all the
  // answer is 1.
  config.Avatars = {{.Name = "AvatarMiner"},
                    {.Name = "EventSeason7Avatar"},
                    {.Name = "EventSeason12Avatar2"},
                    {.Name = "EventSeasonAvatar"},
                    {.Name = "Season40Avatar"}};
  EXPECT_EQ(HighestSeasonOfAvatars(config), 12);
}

}  // namespace
}  // namespace lw

/*
 * Runs the curl client against a loopback server in the same thread, so neither side moves unless
 * the fixture drives it. A test sets `reply_`, calls Send, and then Await steps frames and server
 * in turn until the callback has stored a response. The server's handler keeps the last request,
 * which lets tests check what was really sent.
 */
#include <unistd.h>

#include <optional>

#include "engine/http/curl_http_client.h"
#include "support/loopback_server.h"
#include "support/test_support.h"

namespace lw {
namespace {

class Http : public testing::Test {
 protected:
  void RunUntil(const Callback<bool()>& condition) {
    // Gives up after 20,000 rounds of about a millisecond, so some 20 seconds, without saying so.
    // Await then throws on the empty response.
    for (int i = 0; i < 20'000 && !condition(); ++i) {
      RunFrames();
      server_.Poll();
      usleep(1000);
    }
  }
  void Send(const HttpRequest& request) {
    // Clears the last answer, or Await would return it at once for the new request. After an
    // answer, Await may be called repeatedly and gives the same one.
    response_.reset();
    client_.Send(owner_, request, [this](const HttpResponse& response) { response_ = response; });
  }
  HttpResponse Await() {
    RunUntil([this] { return response_.has_value(); });
    return response_.value();
  }

  // The server's handler uses the request and reply, so both are declared before it and outlive
  // it; `url_` in turn needs the running server.
  std::optional<LoopbackServer::Request> request_;
  LoopbackServer::Reply reply_;
  LoopbackServer server_{[this](const LoopbackServer::Request& request) {
    request_ = request;
    return reply_;
  }};
  std::string url_ = server_.Url();
  CompositeDisposable owner_;
  CurlHttpClient client_;
  std::optional<HttpResponse> response_;
};

TEST_F(Http, SendsTheRequestAndGivesTheAnswer) {
  reply_ = LoopbackServer::Http(503, "later");
  Send({"POST", url_ + "/events?q=" + EscapeUrlPiece("a b&c"), {{"Authorization", "token"}}, "{\"n\":1}"});
  // An error status is still an answer: the body arrives with it.
  EXPECT_EQ(Await().Status, 503);
  EXPECT_EQ(Await().Body, "later");

  const auto& [head, body] = request_.value();
  EXPECT_TRUE(head.starts_with("POST /events?q=a%20b%26c HTTP/1.1\r\n")) << head;
  EXPECT_NE(head.find("\r\nAuthorization: token\r\n"), std::string::npos);
  EXPECT_EQ(body, "{\"n\":1}");
}

TEST_F(Http, ReportsFailuresInALaterFrame) {
  for (const HttpRequest& request :
       {HttpRequest{.Url = url_, .TimeoutSeconds = 0.05}, HttpRequest{.Url = "file:///etc/passwd"},
        HttpRequest{.Url = url_, .Headers = {{"A", "b\r\nC: d"}}}}) {
    Send(request);
    // Even a request that can be refused at once must not call back from inside Send, so callers
    // need not expect the callback before Send returns.
    EXPECT_FALSE(response_);
    EXPECT_EQ(Await().Status, 0);
    EXPECT_NE(Await().Error, "");
  }
}

// An answer longer than the request takes fails as it arrives; one that fits is whole.
TEST_F(Http, GivesUpAnAnswerLongerThanTheRequestTakes) {
  reply_ = LoopbackServer::Http(200, std::string(5000, 'x'));
  // One byte below the body's 5000. The limit itself is still allowed, as the second request
  // shows, and a body that is too long is dropped whole.
  Send({.Url = url_, .MaxBodyBytes = 4999});
  EXPECT_EQ(Await().Status, 0);
  EXPECT_TRUE(Await().IsTooLong);
  EXPECT_EQ(Await().Body, "");
  EXPECT_NE(Await().Error, "");
  Send({.Url = url_, .MaxBodyBytes = 5000});
  EXPECT_EQ(Await().Status, 200);
  EXPECT_EQ(Await().Body.size(), 5000u);
  EXPECT_FALSE(Await().IsTooLong);
}

TEST_F(Http, AbandonsARequestWithItsOwner) {
  reply_ = LoopbackServer::Http(200);
  Send({.Url = url_});
  // Waits until the server has the request, so it is under way when its owner ends. No client
  // frame runs in between, so the answer cannot have been delivered yet.
  RunUntil([this] { return request_.has_value(); });
  owner_.Dispose();
  RunFrames(10);
  EXPECT_FALSE(response_);
}

TEST(EscapeUrlPiece, KeepsOnlyUnreservedCharacters) {
  EXPECT_EQ(EscapeUrlPiece(""), "");
  EXPECT_EQ(EscapeUrlPiece("Az09-._~"), "Az09-._~");
  EXPECT_EQ(EscapeUrlPiece("a b&c/d?e=f%"), "a%20b%26c%2Fd%3Fe%3Df%25");
  // Escaping goes byte by byte, so a two-byte UTF-8 character becomes two escapes.
  EXPECT_EQ(EscapeUrlPiece("\xC3\xBC"), "%C3%BC");
}

}  // namespace
}  // namespace lw

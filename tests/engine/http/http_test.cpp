#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>

#include "engine/http/curl_http_client.h"
#include "support/test_support.h"

namespace lw {
namespace {

// The server runs on the test's own thread, between frames, so a client that waited for it would never return.
class Http : public testing::Test {
 protected:
  Http() {
    setenv("no_proxy", "*", 1);
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), size), 0);
    listen(listener_, 4);
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    url_ = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
  }

  ~Http() override {
    close(connection_);
    close(listener_);
  }

  void RunUntil(const Callback<bool()>& condition) {
    for (int i = 0; i < 20'000 && !condition(); ++i) {
      RunFrames();
      usleep(1000);
    }
  }

  std::string Receive(std::string_view ending) {
    std::string request;
    RunUntil([&] {
      if (connection_ < 0) connection_ = accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK);
      char bytes[1024];
      request.append(bytes, std::max<ssize_t>(read(connection_, bytes, sizeof bytes), 0));
      return request.ends_with(ending);
    });
    return request;
  }

  void Send(const HttpRequest& request) {
    response_.reset();
    client_.Send(owner_, request, [this](const HttpResponse& response) { response_ = response; });
  }
  void Answer(std::string_view text) const { send(connection_, text.data(), text.size(), MSG_NOSIGNAL); }
  HttpResponse Await() {
    RunUntil([this] { return response_.has_value(); });
    return response_.value();
  }

  int listener_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
  int connection_ = -1;
  std::string url_;
  CompositeDisposable owner_;
  CurlHttpClient client_;
  std::optional<HttpResponse> response_;
};

TEST_F(Http, SendsTheRequestAndGivesTheAnswer) {
  Send({"POST", url_ + "/events?q=" + EscapeUrlPiece("a b&c"), {{"Authorization", "token"}}, "{\"n\":1}"});
  const std::string request = Receive("{\"n\":1}");
  EXPECT_TRUE(request.starts_with("POST /events?q=a%20b%26c HTTP/1.1\r\n")) << request;
  EXPECT_NE(request.find("\r\nAuthorization: token\r\n"), std::string::npos);

  Answer("HTTP/1.1 503 Busy\r\nContent-Length: 5\r\n\r\nlater");
  EXPECT_EQ(Await().Status, 503);
  EXPECT_EQ(Await().Body, "later");
}

TEST_F(Http, ReportsFailuresInALaterFrame) {
  for (const HttpRequest& request :
       {HttpRequest{.Url = url_, .TimeoutSeconds = 0.05}, HttpRequest{.Url = "file:///etc/passwd"},
        HttpRequest{.Url = url_, .Headers = {{"A", "b\r\nC: d"}}}}) {
    Send(request);
    EXPECT_FALSE(response_);
    EXPECT_EQ(Await().Status, 0);
    EXPECT_NE(Await().Error, "");
  }
}

TEST_F(Http, AbandonsARequestWithItsOwner) {
  Send({.Url = url_});
  Receive("\r\n\r\n");
  Answer("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
  owner_.Dispose();
  RunFrames(10);
  EXPECT_FALSE(response_);
}

}  // namespace
}  // namespace lw

/*
 * Answers HTTP requests on a loopback port through a callback that the test supplies. Poll()
 * accepts the waiting clients and moves each connection on: Serve gathers a request until it is
 * whole and asks the callback once, then SendMore pushes out the reply and hangs up. The sockets
 * are non-blocking, so a test has to alternate Poll() with its client's own work.
 */
#pragma once

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/errors.h"

namespace lw {

// A web server on the test's own thread. It works only while it is polled, so a client that waited for it would hang.
class LoopbackServer {
 public:
  struct Request {
    std::string Head;
    std::string Body;
  };
  // The bytes to send before hanging up; none keeps the client waiting.
  using Reply = std::optional<std::string>;

  static Reply Http(int status, const std::string& body = {}) {
    return "HTTP/1.1 " + std::to_string(status) +
           " X\r\nConnection: close\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  }

  explicit LoopbackServer(Callback<Reply(const Request&)> answer) : answer_(std::move(answer)) {
    // Keeps clients that honour this variable from going through a proxy. It holds for the whole
    // process and outlives the server.
    setenv("no_proxy", "*", 1);
    // The port stays 0, so the system picks a free one, which getsockname reads back for the URL.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0) throw IoError("No loopback port");
    listen(listener_, 64);
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    url_ = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
  }
  ~LoopbackServer() {
    for (const Connection& connection : connections_) close(connection.Socket);
    close(listener_);
  }

  const std::string& Url() const { return url_; }

  void Poll() {
    for (int client; (client = accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK)) >= 0;)
      connections_.push_back({client});
    for (Connection& connection : connections_) Serve(connection);
  }

 private:
  struct Connection {
    int Socket;
    std::string Received;
    bool IsServed = false;
    // What the socket did not take yet: a long reply goes out over several polls, as the client reads it.
    std::string Unsent;
    bool IsReplying = false;
    bool IsClosed = false;
  };

  void Serve(Connection& connection) {
    if (connection.IsServed) return SendMore(connection);
    char bytes[8192];
    std::string& text = connection.Received;
    // With nothing to read, read gives -1, which the max turns into no bytes. A poll takes at most
    // 8192 bytes, so a 20000-byte request needs at least three.
    text.append(bytes, std::max<ssize_t>(read(connection.Socket, bytes, sizeof bytes), 0));
    const std::size_t headEnd = text.find("\r\n\r\n");
    if (headEnd == std::string::npos) return;
    const Request request{text.substr(0, headEnd + 2), text.substr(headEnd + 4)};
    const std::size_t length = request.Head.find("Content-Length:");
    // The 15 skips the header's name and colon. With a length of 10 and 4 body bytes so far, a
    // later poll tries again.
    if (length != std::string::npos && request.Body.size() < std::stoul(request.Head.substr(length + 15))) return;

    connection.IsServed = true;
    if (const Reply reply = answer_(request)) {
      connection.Unsent = *reply;
      connection.IsReplying = true;
      SendMore(connection);
    }
  }

  void SendMore(Connection& connection) {
    if (connection.IsClosed || !connection.IsReplying) return;
    if (!connection.Unsent.empty()) {
      // MSG_NOSIGNAL makes a vanished client an error instead of a signal that would end the
      // process.
      const ssize_t sent = send(connection.Socket, connection.Unsent.data(), connection.Unsent.size(), MSG_NOSIGNAL);
      // A full socket buffer keeps the rest for the next poll; another error drops it, so that the
      // connection is shut down below.
      if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK) connection.Unsent.clear();
      if (sent > 0) connection.Unsent.erase(0, static_cast<std::size_t>(sent));
    }
    if (!connection.Unsent.empty()) return;
    // The client sees the end now, but the descriptor stays open until the destructor closes it.
    shutdown(connection.Socket, SHUT_RDWR);
    connection.IsClosed = true;
  }

  Callback<Reply(const Request&)> answer_;
  int listener_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
  std::string url_;
  std::list<Connection> connections_;
};

}  // namespace lw

#pragma once
// Helpers of the web and bundle tests: running frames until worker-thread
// work has finished (in real time, bounded), files in a temporary folder, and
// a tiny HTTP server on 127.0.0.1 that answers a fixed table of paths.

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/headless_app.h"

namespace engine::webtest {

/// Runs frames until `done()`; false when 10 s of real time passed first.
inline bool RunUntil(HeadlessApp& app, const std::function<bool()>& done, double seconds = 10.0) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // The condition is checked before the deadline and before a frame is run, so work that is
  // already finished returns true without a frame.
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    app.RunFrame();
    // Leaves worker threads time to progress; without the pause the loop would spin through frames
    // at full speed.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  // An existing file is replaced. The stream closes on return, so the bytes are written out before
  // a request opens the file.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::string FileUrl(const std::filesystem::path& path) { return "file://" + path.string(); }

/// Answers HTTP/1.1 requests on 127.0.0.1 from a table: path -> whole
/// response text. Unknown paths get 404. Stops (and joins) when destroyed.
class TinyHttpServer {
 public:
  explicit TinyHttpServer(std::map<std::string, std::string> responses) : responses_(std::move(responses)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system for a free port, so tests running side by side do not collide;
    // getsockname then tells which one it was.
    address.sin_port = 0;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::listen(listener_, 8);
    socklen_t length = sizeof(address);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, because Serve uses the listening socket at once.
    thread_ = std::thread([this] { Serve(); });
  }
  ~TinyHttpServer() {
    stop_ = true;
    // The thread must end before the socket is closed, since Serve still polls it. An idle server
    // notices the flag within about 20 ms.
    thread_.join();
    ::close(listener_);
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  /// Request lines seen ("GET /a HTTP/1.1").
  std::vector<std::string> Seen() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_;
  }

  // Each header line in extra must end with its own \r\n, since the next header follows directly.
  static std::string Ok(const std::string& body, const std::string& extra = "") {
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + extra +
           "Connection: close\r\n\r\n" + body;
  }

 private:
  void Serve() {
    while (!stop_) {
      pollfd p{listener_, POLLIN, 0};
      // The short timeout brings the loop back to check stop_ when nobody connects.
      if (::poll(&p, 1, 20) <= 0) continue;
      const int client = ::accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      std::string request;
      char buffer[2048];
      // A request may arrive in pieces, so reading goes on until the blank line that ends the
      // headers. It also ends at 64 KB, after 2 s of silence or when the client closes; whatever
      // came by then is answered.
      while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        pollfd c{client, POLLIN, 0};
        if (::poll(&c, 1, 2000) <= 0) break;
        const ssize_t got = ::recv(client, buffer, sizeof(buffer), 0);
        if (got <= 0) break;
        request.append(buffer, static_cast<std::size_t>(got));
      }
      const std::string line = request.substr(0, request.find("\r\n"));
      {
        std::lock_guard<std::mutex> lock(mutex_);
        seen_.push_back(line);
      }
      // For "GET /a?x=1 HTTP/1.1" start is 4, the path is first "/a?x=1" and then "/a". Without a
      // space, npos + 1 wraps to 0 and the whole line is taken as the path.
      const std::size_t start = line.find(' ') + 1;
      std::string path = line.substr(start, line.find(' ', start) - start);
      path = path.substr(0, path.find('?'));
      auto it = responses_.find(path);
      std::string response = it != responses_.end()
                                 ? it->second
                                 : "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
      // The 4 keeps the blank line that ends the headers. Content-Length still states the size of
      // the body left out.
      if (line.rfind("HEAD ", 0) == 0) response = response.substr(0, response.find("\r\n\r\n") + 4);
      std::size_t sent = 0;
      while (sent < response.size()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL makes a client that
        // has gone an error here instead of a SIGPIPE that would end the test process.
        const ssize_t wrote = ::send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
        if (wrote <= 0) break;
        sent += static_cast<std::size_t>(wrote);
      }
      ::close(client);
    }
  }

  std::map<std::string, std::string> responses_;
  int listener_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  // Mutable so that Seen, which is const, can lock it.
  mutable std::mutex mutex_;
  std::vector<std::string> seen_;
  std::thread thread_;
};

/// A server on 127.0.0.1 that accepts connections, reads what comes and never
/// answers: a stalled CDN. Connections stay open until it is destroyed.
class SilentServer {
 public:
  SilentServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::listen(listener_, 16);
    socklen_t length = sizeof(address);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~SilentServer() {
    stop_ = true;
    thread_.join();
    for (int client : clients_) ::close(client);
    ::close(listener_);
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  /// Connections accepted so far.
  int Accepted() const { return accepted_.load(); }

 private:
  void Serve() {
    while (!stop_) {
      std::vector<pollfd> polls{{listener_, POLLIN, 0}};
      for (int client : clients_) polls.push_back({client, POLLIN, 0});
      if (::poll(polls.data(), polls.size(), 20) <= 0) continue;
      if (polls[0].revents & POLLIN) {
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client >= 0) {
          clients_.push_back(client);
          ++accepted_;
        }
      }
      char buffer[2048];
      for (std::size_t i = 1; i < polls.size(); ++i) {
        if (polls[i].revents & POLLIN) (void)::recv(polls[i].fd, buffer, sizeof(buffer), 0);
      }
    }
  }

  int listener_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> accepted_{0};
  std::vector<int> clients_;  // the serving thread's
  std::thread thread_;
};

}  // namespace engine::webtest

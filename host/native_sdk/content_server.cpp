#include "host/native_sdk/content_server.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace host {

struct ContentServer::Running {
  httplib::Server server;
  std::thread thread;
  std::atomic<bool> listening{true};  // false once listen_after_bind returned
};

std::vector<ContentServer::Folder> ContentServer::ServedFolders(const std::filesystem::path& contentFolder) {
  // Prefix -> folder inside the content folder.
  static const std::pair<const char*, const char*> kTable[] = {
      {"bundles", "bundles"},
      {"images", "images"},
  };
  std::vector<Folder> folders;
  for (const auto& [prefix, name] : kTable) {
    std::error_code error;
    const std::filesystem::path folder = contentFolder / name;
    if (std::filesystem::is_directory(folder, error)) folders.push_back({prefix, folder});
  }
  return folders;
}

ContentServer::ContentServer(std::vector<Folder> folders) : folders_(std::move(folders)) {}

ContentServer::~ContentServer() {
  if (!running_) return;
  // stop() does nothing until the server runs: one that is stopped right
  // after Start, before its thread reached accept(), would accept forever.
  // So it is stopped until its thread has left the listening loop.
  while (running_->listening.load()) {
    running_->server.stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (running_->thread.joinable()) running_->thread.join();
}

bool ContentServer::Start(std::string* error) {
  if (running_) return true;
  auto running = std::make_unique<Running>();
  httplib::Server& server = running->server;
  for (const Folder& folder : folders_) {
    if (!server.set_mount_point("/" + folder.prefix, folder.folder.string())) {
      if (error) *error = "cannot serve " + folder.folder.string();
      return false;
    }
  }
  server.set_file_extension_and_mimetype_mapping("bundle", "application/zip");
  // Short keep-alive and read limits: a client that goes quiet holds one of
  // the server's threads only briefly, and stopping never waits long.
  server.set_keep_alive_max_count(4);
  server.set_keep_alive_timeout(1);
  server.set_read_timeout(5);
  server.set_write_timeout(5);
  const int port = server.bind_to_any_port("127.0.0.1");
  if (port <= 0) {
    if (error) *error = "cannot listen on 127.0.0.1";
    return false;
  }
  running->thread = std::thread([&server, &listening = running->listening] {
    server.listen_after_bind();
    listening = false;
  });
  port_ = port;
  running_ = std::move(running);
  return true;
}

std::optional<std::string> ContentServer::AddressOf(const std::string& relative) const {
  if (!running_ || port_ <= 0) return std::nullopt;
  const std::size_t slash = relative.find('/');
  if (slash == std::string::npos || slash == 0) return std::nullopt;
  const std::string prefix = relative.substr(0, slash);
  for (const Folder& folder : folders_) {
    if (folder.prefix == prefix) return "http://127.0.0.1:" + std::to_string(port_) + "/" + relative;
  }
  return std::nullopt;
}

}  // namespace host

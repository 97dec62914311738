#pragma once
// ContentServer: the host's own web server on the loopback interface, so the
// game fetches asset bundles and shop pictures over real HTTP (HEAD and GET
// through the network stack, as from a CDN) without leaving the machine.
//
// It binds 127.0.0.1 on a port the system picks (never another interface,
// never a fixed port) and serves the folders of ServedFolders(): every path
// under "/<prefix>/" is a regular file of that folder; anything outside
// ("..", absolute paths) is refused by the server library. GET answers with
// the file and its Content-Length, HEAD with the headers only.
//
// Threads: the server runs on its own threads from Start() until the object
// is destroyed; AddressOf and Port are safe from any thread.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host {

class ContentServer {
 public:
  /// One served folder: "/<prefix>/..." maps to files under `folder`.
  struct Folder {
    std::string prefix;
    std::filesystem::path folder;
  };
  /// The folders of the content folder the server offers: the asset bundles
  /// ("bundles") and the shop's pictures ("images"). A folder that does not
  /// exist is left out.
  static std::vector<Folder> ServedFolders(const std::filesystem::path& contentFolder);

  explicit ContentServer(std::vector<Folder> folders);
  ~ContentServer();
  ContentServer(const ContentServer&) = delete;
  ContentServer& operator=(const ContentServer&) = delete;

  /// Binds and starts serving; false (with `error` set) when it cannot.
  bool Start(std::string* error);
  /// The bound port (0 before Start or after a failed one).
  int Port() const { return port_; }
  /// "http://127.0.0.1:<port>/<relative>" for a relative address whose first
  /// segment is a served prefix ("bundles/town.bundle"); nothing otherwise
  /// or when the server is not running.
  std::optional<std::string> AddressOf(const std::string& relative) const;

 private:
  struct Running;
  std::vector<Folder> folders_;
  int port_ = 0;
  std::unique_ptr<Running> running_;
};

}  // namespace host

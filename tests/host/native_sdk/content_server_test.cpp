// The host's loopback content server: what it serves (the served folders'
// files, with their sizes on HEAD), what it refuses (anything outside them),
// and which addresses it hands out.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/headless_app.h"
#include "engine/log_capture.h"
#include "engine/web/web_request.h"
#include "host/native_sdk/content_server.h"
#include "tests/host/native_sdk/host_fixture.h"

namespace host::testing {
namespace {

// Runs a real ContentServer on a loopback port and talks to it with the engine's own web requests.
// The fixture writes a small content tree, starts the server on it and stops it by destruction;
// each test then asks for an address, makes requests and runs frames until they finish. One file
// is left beside the served folders on purpose, with a marker word that no reply may contain. The
// last test needs no requests: it only starts and destroys servers in a loop.
void Write(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Checks for completion before the deadline, so a finished request returns true without running a
// frame. Each call has its own 30 seconds; false means the time ran out, not that the request
// failed, so callers still check Result().
bool RunUntilDone(engine::HeadlessApp& app, const engine::WebRequest& request) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!request.IsDone()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    app.RunFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

class ContentServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The files must exist before ServedFolders is called, because it leaves out folders that are
    // missing at that moment.
    Write(content_.path / "bundles" / "town.bundle", std::string(1234, 'z'));
    Write(content_.path / "images" / "chest.png", "png");
    Write(content_.path / "catalogue.json", "{\"secret\": true}");
    server_ = std::make_unique<ContentServer>(ContentServer::ServedFolders(content_.path));
    std::string why;
    ASSERT_TRUE(server_->Start(&why)) << why;
  }
  // Builds the address by hand, so a test can also ask for paths that AddressOf would not hand
  // out. Needs a started server for the port.
  std::string At(const std::string& path) { return "http://127.0.0.1:" + std::to_string(server_->Port()) + path; }

  // Declared before server_ and so destroyed after it: the server is gone before its folder's
  // owner is.
  TempDir content_;
  std::unique_ptr<ContentServer> server_;
};

TEST_F(ContentServerTest, ServesTheFilesOfItsFoldersAndTheirSizeOnHead) {
  engine::HeadlessApp app;
  const std::string address = server_->AddressOf("bundles/town.bundle").value();
  EXPECT_EQ(address, At("/bundles/town.bundle"));
  engine::WebRequest head = engine::WebRequest::Head(address);
  engine::WebRequest get = engine::WebRequest::Get(address);
  engine::WebRequest picture = engine::WebRequest::Get(server_->AddressOf("images/chest.png").value());
  ASSERT_TRUE(RunUntilDone(app, head) && RunUntilDone(app, get) && RunUntilDone(app, picture));
  EXPECT_EQ(head.Result(), engine::WebResult::Success) << head.Error();
  EXPECT_EQ(head.GetResponseHeader("Content-Length"), "1234");
  EXPECT_TRUE(head.Data().empty());
  EXPECT_EQ(get.Result(), engine::WebResult::Success) << get.Error();
  EXPECT_EQ(get.Data().size(), 1234u);
  EXPECT_EQ(picture.Text(), "png");
}

TEST_F(ContentServerTest, NothingOutsideTheServedFoldersIsReachable) {
  engine::HeadlessApp app;
  engine::LogCapture log;
  // In turn: a file beside the folders, a climb out with dots, the same climb percent-encoded (%2e
  // is a dot), a missing file, a folder itself, and an absolute system path.
  for (const std::string path : {"/catalogue.json", "/bundles/../catalogue.json", "/bundles/%2e%2e/catalogue.json",
                                 "/bundles/missing.bundle", "/images/", "/etc/passwd"}) {
    SCOPED_TRACE(path);
    engine::WebRequest get = engine::WebRequest::Get(At(path));
    ASSERT_TRUE(RunUntilDone(app, get));
    EXPECT_NE(get.Result(), engine::WebResult::Success);
    EXPECT_EQ(get.Text().find("secret"), std::string::npos);
  }
}

TEST_F(ContentServerTest, HandsOutAddressesOnlyForServedFolders) {
  struct Case {
    const char* relative;
    bool served;
  };
  // A path counts as served only when it starts with a folder's name, so the same bundle with a
  // leading slash gets no address.
  const Case cases[] = {
      {"bundles/town.bundle", true}, {"images/chest.png", true}, {"catalogue.json", false},
      {"other/x.png", false},        {"/bundles/town.bundle", false}, {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(server_->AddressOf(c.relative).has_value(), c.served) << c.relative;
  // A folder that does not exist is not in the table.
  TempDir empty;
  EXPECT_TRUE(ContentServer::ServedFolders(empty.path).empty());
  // Same folders as the running server, but never started: a known path alone is not enough for an
  // address.
  ContentServer stopped(ContentServer::ServedFolders(content_.path));
  EXPECT_FALSE(stopped.AddressOf("bundles/town.bundle").has_value());
}

}  // namespace
}  // namespace host::testing

namespace host::testing {
namespace {

// A server stopped right after it started must end: one stopped before its
// thread was listening used to listen on, and its destructor waited forever.
TEST(ContentServerLifetime, AServerStoppedAtOnceAfterStartingEnds) {
  TempDir content;
  Write(content.path / "images" / "chest.png", "png");
  // The destructor runs at the end of every pass, straight after Start. The overlap with the
  // server's thread depends on timing, hence many passes; a failure would show as a hang, not as a
  // failed check.
  for (int i = 0; i < 200; ++i) {
    ContentServer server(ContentServer::ServedFolders(content.path));
    std::string why;
    ASSERT_TRUE(server.Start(&why)) << why;
  }
}

}  // namespace
}  // namespace host::testing

// Servers that accept a connection and never answer: they must not hold every
// web worker (other requests still finish while they stall), and a stalled
// transfer ends by the low-speed limit long before its whole-transfer
// timeout. No test here depends on how fast the machine is: the stalled
// requests never finish on their own within the test, and the bounds are
// generous deadlines, not measurements.

#include <gtest/gtest.h>

#include "engine/log_capture.h"
#include "engine/web/url_text.h"
#include "engine/web/web_request.h"
#include "engine/web/web_requests.h"
#include "tests/engine/web/web_test_support.h"

namespace engine {
namespace {

using webtest::RunUntil;

WebRequestOptions NeverEnding() {
  WebRequestOptions options;
  options.timeoutSeconds = 3600;
  options.stallSeconds = 3600;
  return options;
}

TEST(WebRequestStallTest, TwoStalledServersLeaveWorkersForEveryOtherRequest) {
  HeadlessApp app;
  LogCapture log;
  webtest::SilentServer first, second;
  webtest::TinyHttpServer answering({{"/ok", webtest::TinyHttpServer::Ok("fine")}});
  std::vector<WebRequest> stalled;
  // More stalled requests than the old pool had workers, several per server.
  for (int i = 0; i < 3; ++i) {
    stalled.push_back(WebRequest::Get(first.Url("/bundle" + std::to_string(i)), NeverEnding()));
    stalled.push_back(WebRequest::Get(second.Url("/bundle" + std::to_string(i)), NeverEnding()));
  }
  ASSERT_TRUE(RunUntil(app, [&] { return first.Accepted() >= 1 && second.Accepted() >= 1; }, 30.0));

  const std::filesystem::path file = app.DataDir() / "files" / "local.bin";
  webtest::WriteFile(file, std::vector<uint8_t>(100, 3));
  WebRequest local = WebRequest::Get(webtest::FileUrl(file));
  WebRequest other = WebRequest::Get(answering.Url("/ok"));
  ASSERT_TRUE(RunUntil(app, [&] { return local.IsDone() && other.IsDone(); }, 30.0))
      << "requests to other servers waited behind the stalled ones";
  EXPECT_EQ(local.Result(), WebResult::Success) << local.Error();
  EXPECT_EQ(other.Result(), WebResult::Success) << other.Error();
  EXPECT_EQ(other.Text(), "fine");
  for (const WebRequest& request : stalled) EXPECT_FALSE(request.IsDone());
  // Each stalled server holds at most its share of the workers.
  EXPECT_LE(first.Accepted(), WebRequests::kPerServer);
  EXPECT_LE(second.Accepted(), WebRequests::kPerServer);
}

TEST(WebRequestStallTest, AStalledTransferEndsByTheLowSpeedLimit) {
  HeadlessApp app;
  LogCapture log;
  webtest::SilentServer silent;
  WebRequestOptions options;
  options.timeoutSeconds = 3600;
  options.stallSeconds = 1;
  WebRequest get = WebRequest::Get(silent.Url("/bundle.zip"), options);
  WebRequest head = WebRequest::Head(silent.Url("/bundle.zip"), options);
  ASSERT_TRUE(RunUntil(app, [&] { return get.IsDone() && head.IsDone(); }, 60.0));
  EXPECT_EQ(get.Result(), WebResult::ConnectionError);
  EXPECT_EQ(head.Result(), WebResult::ConnectionError);
  EXPECT_TRUE(get.Data().empty());
}

TEST(UrlTextServerKeyTest, OneKeyPerServerAndNoneForLocalFiles) {
  struct Case {
    const char* url;
    const char* key;
  };
  const Case cases[] = {
      {"http://127.0.0.1:8080/bundles/a.zip", "http://127.0.0.1:8080"},
      {"HTTP://CDN.example/x?token=1", "http://cdn.example"},
      {"https://user:secret@cdn.example/x", "https://cdn.example"},
      {"https://cdn.example", "https://cdn.example"},
      {"file:///tmp/a.zip", ""},
      {"not an address", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(UrlText::ServerKey(c.url), c.key) << c.url;
}

}  // namespace
}  // namespace engine

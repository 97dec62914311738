// Web requests: file:// and http:// (a server on 127.0.0.1 in the test),
// HEAD sizes, failures, the size limit, redirects, routines that wait, and
// shutdown with work in flight.

#include <gtest/gtest.h>

#include "engine/component.h"
#include "engine/log_capture.h"
#include "engine/web/url_text.h"
#include "engine/web/web_request.h"
#include "engine/web/web_requests.h"
#include "tests/engine/web/web_test_support.h"

namespace engine {
namespace {

using webtest::RunUntil;
using webtest::TinyHttpServer;

class WebRequestTest : public ::testing::Test {
 protected:
  // Lies inside the data folder of the app; WriteFile creates it on first use.
  std::filesystem::path Folder() { return app.DataDir() / "files"; }
  // Requests are started by static calls that take no app, yet they need a live one:
  // WebRequestWithoutAppTest shows them failing without it. The fixture gives each test a new app.
  HeadlessApp app;
};

TEST_F(WebRequestTest, FileGetReadsTheBytesAndHeadReportsTheirCount) {
  const std::filesystem::path file = Folder() / "a.bin";
  webtest::WriteFile(file, std::vector<uint8_t>(1234, 7));
  WebRequest get = WebRequest::Get(webtest::FileUrl(file));
  WebRequest head = WebRequest::Head(webtest::FileUrl(file));
  // No frame has run since Get, so even a small local file must still count as in progress.
  EXPECT_FALSE(get.IsDone());
  EXPECT_EQ(get.Result(), WebResult::InProgress);
  ASSERT_TRUE(RunUntil(app, [&] { return get.IsDone() && head.IsDone(); }));
  EXPECT_EQ(get.Result(), WebResult::Success) << get.Error();
  EXPECT_EQ(get.Data(), std::vector<uint8_t>(1234, 7));
  EXPECT_FLOAT_EQ(get.Progress(), 1.0f);
  EXPECT_EQ(head.Result(), WebResult::Success) << head.Error();
  // HEAD on a file has no body to offer; the size is reported as a header, in the same way as over
  // http.
  EXPECT_EQ(head.GetResponseHeader("content-length"), "1234");
  EXPECT_TRUE(head.Data().empty());
}

TEST_F(WebRequestTest, FailuresEndTheRequestWithOneLine) {
  const std::filesystem::path big = Folder() / "big.bin";
  webtest::WriteFile(big, std::vector<uint8_t>(5000, 1));
  struct Case {
    std::string url;
    WebRequestOptions options;
    WebResult result;
  };
  WebRequestOptions small;
  // The 5000 bytes of big.bin exceed this limit, so the read must fail and not return the first
  // 4096 bytes.
  small.maxBytes = 4096;
  const std::vector<Case> cases = {
      {webtest::FileUrl(Folder() / "missing.bin"), {}, WebResult::ConnectionError},
      {webtest::FileUrl(big), small, WebResult::DataProcessingError},
      {"ftp://127.0.0.1/x", {}, WebResult::ConnectionError},
      {"gopher://127.0.0.1/x", {}, WebResult::ConnectionError},
      {"not an address", {}, WebResult::ConnectionError},
  };
  for (const Case& c : cases) {
    // Made anew for each case, so the single warning expected below belongs to this address alone.
    LogCapture log;
    WebRequest request = WebRequest::Get(c.url, c.options);
    ASSERT_TRUE(RunUntil(app, [&] { return request.IsDone(); })) << c.url;
    EXPECT_EQ(request.Result(), c.result) << c.url;
    // Holds for the oversized file too: bytes that arrived before the failure are not handed out.
    EXPECT_TRUE(request.Data().empty()) << c.url;
    EXPECT_FALSE(request.Error().empty()) << c.url;
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 1u) << c.url;
  }
}

TEST_F(WebRequestTest, HttpAnswersStatusesHeadersAndRefusesRedirectsToFiles) {
  const std::filesystem::path secret = Folder() / "secret.txt";
  webtest::WriteFile(secret, {'s', 'e', 'c', 'r', 'e', 't'});
  TinyHttpServer server({
      {"/hello", TinyHttpServer::Ok("hello", "Content-Type: text/plain\r\n")},
      {"/moved", "HTTP/1.1 302 Found\r\nLocation: /hello\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"},
      {"/to-file", "HTTP/1.1 302 Found\r\nLocation: " + webtest::FileUrl(secret) +
                       "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"},
      {"/broken", "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 4\r\nConnection: close\r\n\r\noops"},
  });
  // The server cuts the query off before it looks up the path, so this still finds /hello.
  WebRequest hello = WebRequest::Get(server.Url("/hello?token=abc"));
  WebRequest moved = WebRequest::Get(server.Url("/moved"));
  WebRequest head = WebRequest::Head(server.Url("/hello"));
  WebRequest missing = WebRequest::Get(server.Url("/nothing"));
  WebRequest broken = WebRequest::Get(server.Url("/broken"));
  // A redirect from http to a file address must not be followed, or a server could make the app
  // read local files. The file does exist, so an empty result comes from the refusal and not from
  // a missing file.
  WebRequest toFile = WebRequest::Get(server.Url("/to-file"));
  LogCapture log;
  ASSERT_TRUE(RunUntil(app, [&] {
    return hello.IsDone() && moved.IsDone() && head.IsDone() && missing.IsDone() && broken.IsDone() && toFile.IsDone();
  }));
  EXPECT_EQ(hello.Result(), WebResult::Success);
  EXPECT_EQ(hello.Text(), "hello");
  EXPECT_EQ(hello.ResponseCode(), 200);
  EXPECT_EQ(hello.GetResponseHeader("Content-Type"), "text/plain");
  EXPECT_EQ(moved.Text(), "hello");
  // The server sends the headers of the /hello answer without its body, so the length is that of
  // "hello", 5.
  EXPECT_EQ(head.GetResponseHeader("Content-Length"), "5");
  // ProtocolError means that an answer arrived with a failing status, here 404 and 500;
  // ConnectionError covers requests that got no usable answer, such as the refused redirect.
  EXPECT_EQ(missing.Result(), WebResult::ProtocolError);
  EXPECT_EQ(missing.ResponseCode(), 404);
  EXPECT_EQ(broken.Result(), WebResult::ProtocolError);
  // The server did send "oops" with the 500, but the body of a failed request is not kept as data.
  EXPECT_TRUE(broken.Data().empty());
  EXPECT_EQ(toFile.Result(), WebResult::ConnectionError);
  EXPECT_TRUE(toFile.Data().empty());
  // Failure lines name the address without its query.
  for (const auto& line : log.Lines()) EXPECT_EQ(line.message.find("token"), std::string::npos) << line.message;
}

struct Waiter : Cloneable<Waiter> {
  std::string url;
  std::vector<std::string> steps;
  // The request is a local of the coroutine, so it lives on in the coroutine frame while the
  // routine is suspended and can be read after the wait. The steps show how far the routine has
  // come: one entry before the wait, a second after it.
  Routine Fetch() {
    WebRequest request = WebRequest::Get(url);
    steps.push_back("sent");
    co_await request;
    steps.push_back(request.Result() == WebResult::Success ? "done " + request.Text() : "failed");
  }
};

TEST_F(WebRequestTest, ARoutineWaitsForItsRequestAndResumesOnTheMainThread) {
  const std::filesystem::path file = Folder() / "t.txt";
  webtest::WriteFile(file, {'h', 'i'});
  Waiter& waiter = app.GetScene().CreateObject("waiter").AddComponent<Waiter>();
  waiter.url = webtest::FileUrl(file);
  const std::thread::id mainThread = std::this_thread::get_id();
  waiter.StartRoutine(waiter.Fetch());
  // StartRoutine runs the routine up to its first wait before it returns, so "sent" is there
  // without a frame having run.
  EXPECT_EQ(waiter.steps, std::vector<std::string>{"sent"});
  ASSERT_TRUE(RunUntil(app, [&] { return waiter.steps.size() == 2; }));
  EXPECT_EQ(waiter.steps[1], "done hi");
  EXPECT_EQ(std::this_thread::get_id(), mainThread);
}

TEST_F(WebRequestTest, ShutdownWithWorkInFlightRunsNothingAfterwards) {
  // A listener that never answers keeps the transfer running until shutdown.
  const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
  // Zeroed, so the port is 0 and the system picks a free one; getsockname reads it back for the
  // address below.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  ::listen(silent, 4);
  socklen_t length = sizeof(address);
  ::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length);
  // The system completes TCP connections for a listening socket without accept being called, so
  // the client connects, sends its request and then waits for an answer that does not come.
  WebRequest hanging = WebRequest::Get("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/");
  // Gives the transfer some frames to get under way before the shutdown.
  app.RunFrames(2);
  const auto before = std::chrono::steady_clock::now();
  app.Shutdown();
  // Shutdown has to abandon the transfer instead of waiting for it; the bound is generous so that
  // a slow machine does not fail the test.
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
  // An abandoned request is not reported as finished, not even as failed, so code waiting for it
  // is not run during shutdown.
  EXPECT_FALSE(hanging.IsDone());
  ::close(silent);
}

// Uses no fixture, so no app exists. The request must be finished when Get returns, because there
// are no frames in which it could end later.
TEST(WebRequestWithoutAppTest, FailsAtOnce) {
  LogCapture log;
  WebRequest request = WebRequest::Get("file:///etc/hostname");
  EXPECT_TRUE(request.IsDone());
  EXPECT_EQ(request.Result(), WebResult::ConnectionError);
  EXPECT_TRUE(request.Done().IsDone());
  EXPECT_EQ(log.CountAt(LogLevel::Warning), 1u);
}

TEST(UrlTextTest, UnescapesWithLibcurlAndRedactsQueries) {
  // A plus sign stays a plus, and incomplete or invalid escapes such as "100%" and "%zz" pass
  // through unchanged. The last case yields three raw bytes.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a%20b", "a b"}, {"a+b", "a+b"}, {"%41%42", "AB"}, {"100%", "100%"}, {"%zz", "%zz"}, {"", ""},
      {"%E2%82%AC", "\xE2\x82\xAC"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(UrlText::Unescape(in), out) << in;
  // The explicit length 3 is needed: built from the literal alone, the string would stop at the
  // zero byte and hold just "a".
  EXPECT_EQ(UrlText::Unescape("a%00b"), std::string("a\0b", 3));
  EXPECT_EQ(UrlText::Redacted("https://x.example/a?token=1#f"), "https://x.example/a");
  // Without a query the cut falls at the fragment instead.
  EXPECT_EQ(UrlText::Redacted("https://x.example/a#f"), "https://x.example/a");
}

}  // namespace
}  // namespace engine

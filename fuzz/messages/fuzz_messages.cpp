// Native messages from outside, one family of the receiver's dispatch table
// per target (FUZZ_MESSAGE_FAMILY names it; see message_families.h). One
// receiver over the recording activity lives across inputs, as in a
// player's session, so a message meets whatever the earlier ones left.
//
// Input: records separated by the byte 0x1e; a record's first byte picks the
// family's message, the rest is its text. Each record is delivered to
// "OrvexSDK" and one frame runs. A message either is handled or is dropped
// with its log line: no crash, and no other failure escaping to the engine
// (an Exception line is a finding).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/recording_runtime.h"
#include "bridge/runtime_testing.h"
#include "engine/game_object.h"
#include "engine/headless_app.h"
#include "engine/log.h"
#include "engine/messages.h"
#include "engine/scene.h"
#include "fuzz/messages/message_families.h"
#include "sdk/core/orvex.h"
#include "sdk/core/orvex_android_implementation.h"
#include "sdk/core/orvex_testing.h"

namespace {

[[noreturn]] void Broken(const std::string& what) {
  std::fprintf(stderr, "fuzz_messages: %s\n", what.c_str());
  std::abort();
}

struct Session {
  std::unique_ptr<engine::HeadlessApp> app;
  std::unique_ptr<bridge::RecordingRuntime> java;
  const std::vector<std::string>* messages = nullptr;
  std::size_t delivered = 0;   // messages of the current session
  std::size_t exceptions = 0;  // Exception lines of the current input
};

// A fresh app, recording activity and SDK with a receiver that has woken.
void Start(Session& s) {
  orvex::testing::ResetOrvexForTests();
  s.java.reset();
  s.app.reset();
  s.app = std::make_unique<engine::HeadlessApp>();
  bridge::testing::ResetRuntime();
  s.java = std::make_unique<bridge::RecordingRuntime>();
  s.java->InstallActivity(orvex::OrvexAndroidImplementation::PlayerActivityClassName);
  orvex::testing::ResetOrvexForTests();
  engine::GameObject& object = s.app->GetScene().CreateObject("Receiver");
  object.SetActive(false);
  orvex::Orvex& receiver = object.AddComponent<orvex::Orvex>();
  receiver.initializeOnAwake = false;  // the messages, not the start-up, are under test
  object.SetActive(true);
  object.SetName(orvex::Orvex::ReceiverObjectName);
  s.app->RunFrame();
}

Session& TheSession() {
  static Session* session = new Session();  // lives for the whole run
  return *session;
}

// The families hold every message of the table exactly once.
void CheckFamilies() {
  std::multiset<std::string> grouped;
  for (const auto& [family, names] : fuzzing::MessageFamilies()) grouped.insert(names.begin(), names.end());
  const std::vector<std::string>& table = orvex::Orvex::MessageNames();
  const std::multiset<std::string> dispatched(table.begin(), table.end());
  for (const std::string& name : dispatched)
    if (grouped.count(name) != 1) Broken("message " + name + " is not in exactly one family");
  for (const std::string& name : grouped)
    if (!dispatched.count(name)) Broken("family message " + name + " is not in the dispatch table");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetQuiet(true);
  CheckFamilies();
  Session& s = TheSession();
  for (const auto& [family, names] : fuzzing::MessageFamilies())
    if (family == FUZZ_MESSAGE_FAMILY) s.messages = &names;
  if (!s.messages) Broken(std::string("no message family ") + FUZZ_MESSAGE_FAMILY);
  Start(s);

  engine::Log::MessageReceived().Add("fuzz", [&s](const std::string&, const std::string&, engine::LogLevel level) {
    if (level == engine::LogLevel::Exception) ++s.exceptions;
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  Session& s = TheSession();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t delivered = 0;
  s.exceptions = 0;
  for (std::size_t at = 0; at <= input.size() && delivered < 16; ++delivered) {
    std::size_t end = input.find('\x1e', at);
    if (end == std::string_view::npos) end = input.size();
    const std::string_view record = input.substr(at, end - at);
    at = end + 1;
    if (record.empty()) continue;
    const std::string& name = (*s.messages)[static_cast<uint8_t>(record[0]) % s.messages->size()];
    engine::Messages::Send(orvex::Orvex::ReceiverObjectName, name, std::string(record.substr(1)));
    s.app->RunFrame();
    ++s.delivered;
  }
  if (s.exceptions) Broken("a message's failure escaped its handler (see the Exception line)");
  // A session is a hundred-odd messages long: what the SDK keeps adding
  // (the recorder's calls, the crash handlers each accepted privacy policy
  // subscribes again) would otherwise grow for the whole run.
  if (s.delivered >= 128) {
    Start(s);
    s.delivered = 0;
  }
  return 0;
}

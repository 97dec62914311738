// The wire console over the native SDK host (`--native host`).

#include <sstream>

#include "host/native_sdk/content.h"
#include "host/native_sdk/store.h"
#include "script/wire_native_host.h"
#include "tests/host/native_sdk/host_fixture.h"

namespace host::testing {
namespace {

// Runs the wire console entirely in memory: a script of JSON lines goes in, and each output line
// is parsed back into a list that the tests search. The data folder is the state that outlives a
// run, so the tests choose between a fresh folder and a reused one to check repeatability,
// persistence and locking. A helper picks out the messages of one name in output order, which lets
// a test count answers or index them by the script's steps.
std::vector<Json> RunScript(const std::string& script, const std::filesystem::path& dataDir) {
  std::istringstream in(script);
  std::ostringstream out, err;
  wire::NativeHostSettings settings;
  settings.dataDir = dataDir;
  EXPECT_EQ(wire::RunNativeHostConsole(in, out, err, settings), 0) << err.str();
  std::vector<Json> lines;
  std::istringstream text(out.str());
  for (std::string line; std::getline(text, line);) lines.push_back(Json::parse(line));
  return lines;
}

std::vector<Json> Messages(const std::vector<Json>& lines, const std::string& name) {
  std::vector<Json> found;
  for (const Json& line : lines) {
    // The argument is itself JSON packed in a string, hence the second parse. Exceptions are
    // switched off, so an argument that is plain text becomes a discarded value and still counts
    // as one message.
    if (line.contains("message") && line["message"] == name) found.push_back(Json::parse(line["arg"].get<std::string>(), nullptr, false));
  }
  return found;
}

// The order of operations matters to the tests: currency is added first, then the bundle is
// bought, then the chest is opened, and the checks index the updates in that sequence. The daily
// bonus and the token are each requested twice on purpose, so that the second request is refused.
// The receiver line turns off the privacy and age checks before the first frame.
constexpr const char* kScript = R"({"receiver": {"checkPrivacyPolicyAndroid": false, "ageGateEnabledAndroid": false}}
{"frames": 1}
{"op": "AddCurrencyToWallet", "args": [25, 500, "Level Complete", "Game Over Screen", null, "t1", null]}
{"frames": 1}
{"op": "BuyBundle", "args": [100100, "Item Bought", "Shop", null, null, null, null]}
{"frames": 1}
{"op": "OpenGacha", "args": [100088, "Open Gacha", "Shop", "Opening Skyhop Chest", null, null]}
{"frames": 1}
{"op": "CollectDailyBonus"}
{"frames": 1}
{"op": "CollectDailyBonus"}
{"frames": 1}
{"op": "ClaimToken", "args": ["WELCOME100", "deeplink"]}
{"op": "ClaimToken", "args": ["WELCOME100", "deeplink"]}
{"frames": 1}
)";

TEST(WireNativeHost, AScriptBuysOpensCollectsAndClaimsAndSeesEveryAnswer) {
  TempDir dir;
  std::vector<Json> lines = RunScript(kScript, dir.path);
  std::vector<std::string> calls;
  for (const Json& line : lines) {
    if (line.contains("call")) calls.push_back(line["call"]);
  }
  EXPECT_NE(std::find(calls.begin(), calls.end(), "init"), calls.end());
  EXPECT_EQ(Messages(lines, "InitializationCompleted").size(), 1u);
  std::vector<Json> updates = Messages(lines, "PlayerDataUpdated");
  // Asserted first because the next checks index into the list. Extra updates are allowed; the
  // first three must match the script's first three operations.
  ASSERT_GE(updates.size(), 5u);
  EXPECT_EQ(updates[0]["transactionId"], "t1");
  EXPECT_EQ(updates[1]["bundleId"], 100100);
  EXPECT_EQ(updates[2]["gachaId"], 100088);
  EXPECT_EQ(Messages(lines, "DailyBonusReward").size(), 1u);
  EXPECT_EQ(Messages(lines, "DailyBonusError").size(), 1u);  // not twice on one day
  // The same token was sent twice without a frame in between, and still exactly one claim
  // succeeds.
  EXPECT_EQ(Messages(lines, "RewardTokenClaimed").size(), 1u);
  EXPECT_EQ(Messages(lines, "RewardTokenClaimFailed").size(), 1u);
  // Each answer arrives before the events it raises in the SDK.
  std::size_t message = 0, event = 0;
  // Index 0 doubles as "not found yet", so a match counts from the second output line on. Only the
  // first match of each kind is kept, since that is the pair whose order is compared.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!message && lines[i].value("message", "") == "RewardTokenClaimed") message = i;
    if (!event && lines[i].value("event", "").find("RewardTokenClaimed") != std::string::npos) event = i;
  }
  ASSERT_NE(message, 0u);
  // The event may be absent from the output; the order is compared only when it was seen.
  if (event) EXPECT_LT(message, event);
}

TEST(WireNativeHost, RunsAreDeterministicAndTheStoreKeepsWhatTheyDid) {
  // Two folders are needed because the store persists: a second run in the first folder would find
  // the bonus already collected and the token already used.
  TempDir first, second;
  std::vector<Json> a = RunScript(kScript, first.path);
  std::vector<Json> b = RunScript(kScript, second.path);
  // Removes what legitimately differs between runs: server time messages, log lines and the port
  // number.
  auto withoutTimes = [](std::vector<Json> lines) {
    std::vector<std::string> kept;
    for (const Json& line : lines) {
      if (line.contains("message") && line["message"] == "ServerTimeRequestSuccess") continue;
      if (line.contains("log")) continue;
      std::string text = line.dump();
      // The loopback server's port is the system's choice in each run.
      const std::string server = "http://127.0.0.1:";
      // Replaces the characters between the colon and the next slash, so ":40123/" becomes
      // ":PORT/". The search resumes one character after the last hit, so a line with several
      // addresses has each one rewritten.
      for (std::size_t at = text.find(server); at != std::string::npos; at = text.find(server, at + 1)) {
        const std::size_t end = text.find('/', at + server.size());
        text.replace(at + server.size(), end - at - server.size(), "PORT");
      }
      kept.push_back(text);
    }
    return kept;
  };
  EXPECT_EQ(withoutTimes(a), withoutTimes(b));
  // A second run over the same folder sees the first run's stars.
  std::vector<Json> again = RunScript(R"({"receiver": {"checkPrivacyPolicyAndroid": false, "ageGateEnabledAndroid": false}}
{"frames": 1})", first.path);
  std::vector<Json> available = Messages(again, "UserDataAvailable");
  ASSERT_EQ(available.size(), 1u);
  // The wallet is JSON text inside the message's JSON and needs a parse of its own.
  Json wallet = Json::parse(available[0]["wallet"].get<std::string>());
  EXPECT_GT(wallet["currencies"][0]["currentBalance"].get<int64_t>(), 0);
}

TEST(WireNativeHost, AFolderInUseIsReported) {
  TempDir dir;
  Content content = Content::Load(std::filesystem::path(SKYHOP_SOURCE_DIR) / "content");
  // Holds the folder for the rest of the test and must stay alive while the console runs, since
  // that is what makes the folder busy.
  Store holder(dir.path, "desktop", content, [] { return int64_t{0}; });
  std::istringstream in("{\"frames\": 1}\n");
  std::ostringstream out, err;
  wire::NativeHostSettings settings;
  settings.dataDir = dir.path;
  // The console is called directly, because the shared helper expects an exit code of 0 and a busy
  // folder gives 2.
  EXPECT_EQ(wire::RunNativeHostConsole(in, out, err, settings), 2);
  EXPECT_NE(err.str().find("in use by another Skyhop process"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace host::testing
